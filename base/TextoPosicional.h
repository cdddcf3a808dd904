#pragma once
// Position-based text slicing for the error translators, which cut names out of error
// messages at computed positions. Positions count from 1; a position or count out of range
// is clamped, and a count of zero or less gives the empty text (never an exception).

#include <QString>

namespace app::texto {

// The position of the first `sub` in `s` at or after `desde`, 0 when absent.
inline int pos(const QString& sub, const QString& s, int desde = 1)
{
    if (desde < 1) desde = 1;
    return static_cast<int>(s.indexOf(sub, desde - 1)) + 1;
}

// `quantos` characters of `s` from position `inicio`.
inline QString copia(const QString& s, int inicio, int quantos)
{
    if (inicio < 1) inicio = 1;
    if (quantos <= 0 || inicio > s.size()) return {};
    return s.mid(inicio - 1, quantos);
}

// `s` from position `inicio` to its end.
inline QString copiaAteFim(const QString& s, int inicio)
{
    return copia(s, inicio, static_cast<int>(s.size()));
}

// `s` from position `inicio` up to, not including, the next `fim` (or to the end).
inline QString copiaAte(const QString& s, int inicio, QChar fim)
{
    if (inicio < 1) inicio = 1;
    const int f = pos(QString(fim), s, inicio);
    return f ? copia(s, inicio, f - inicio) : copiaAteFim(s, inicio);
}

// Upper case of the ASCII letters a-z only: accented letters keep their case.
inline QString maiusculasAscii(QString s)
{
    for (QChar& c : s)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - (u'a' - u'A'));
    return s;
}

}  // namespace app::texto
