#include "base/FuncoesTce.h"

#include <algorithm>
#include <vector>

namespace tce {

namespace {

constexpr char16_t kBlank = u' ';

inline bool isAsciiLower(char16_t c) { return c >= u'a' && c <= u'z'; }
inline char16_t upperAscii(char16_t c) { return isAsciiLower(c) ? static_cast<char16_t>(c - 32) : c; }
inline bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The accent table of the court's files, as pairs of (accented letters, plain letter).
struct AccentRow {
    const char16_t* from;
    char16_t to;
};
constexpr AccentRow kAccents[] = {
    {u"áâãàäå", u'a'}, {u"ÁÂÃÀÄÅ", u'A'}, {u"éêèë", u'e'}, {u"ÉÊÈË", u'E'},
    {u"íîìï", u'i'},   {u"ÍÎÌÏ", u'I'},   {u"óôõòö", u'o'}, {u"ÓÔÕÒÖ", u'O'},
    {u"úûùü", u'u'},   {u"ÚÛÙÜ", u'U'},   {u"ç", u'c'},     {u"Ç", u'C'},
    {u"ñ", u'n'},      {u"Ñ", u'N'},      {u"ýÿ", u'y'},    {u"Ý", u'Y'},
};

// Every accented letter of the table lies in U+00C0..U+00FF: one lookup array.
struct AccentMap {
    char16_t plain[64] = {};
    constexpr AccentMap()
    {
        for (const AccentRow& row : kAccents)
            for (const char16_t* p = row.from; *p; ++p) plain[*p - 0xC0] = row.to;
    }
};
constexpr AccentMap kAccentMap;

inline char16_t removeAccent(char16_t c)
{
    if (c >= 0xC0 && c <= 0xFF && kAccentMap.plain[c - 0xC0]) return kAccentMap.plain[c - 0xC0];
    return c;
}

QString padded(const QString& text, int width, QChar fill, bool left)
{
    const qsizetype missing = width - text.size();
    if (missing <= 0) return text;
    return left ? QString(missing, fill) + text : text + QString(missing, fill);
}

QString cut(const QString& text, int width) { return text.left(std::max(width, 0)); }

// The part FormataCodigo and FormataCodigoSinal share: cleaned, trimmed, without blanks.
QString codeDigits(const QString& textWithoutDots)
{
    QString s = Trim(LimpaTexto(textWithoutDots));
    s.remove(kBlank);
    return s;
}

}  // namespace

QString Copy(const QString& text, qsizetype index, qsizetype count)
{
    if (index < 1) index = 1;
    if (count <= 0 || index > text.size()) return {};
    return text.mid(index - 1, count);
}

qsizetype Pos(const QString& sub, const QString& text)
{
    if (sub.isEmpty()) return 0;
    return text.indexOf(sub) + 1;
}

QString Trim(const QString& text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b).unicode() <= kBlank) ++b;
    while (e > b && text.at(e - 1).unicode() <= kBlank) --e;
    return (b == 0 && e == text.size()) ? text : text.mid(b, e - b);
}

QString UpperAscii(const QString& text)
{
    QString out = text;
    for (QChar& c : out) c = QChar(upperAscii(c.unicode()));
    return out;
}

QString EspacosDireita(int Tamanho, const QString& Texto)
{
    return padded(cut(Texto, Tamanho), Tamanho, QChar(kBlank), false);
}

QString ZerosEsquerda(const QString& Texto, int Tamanho)
{
    return padded(cut(Texto, Tamanho), Tamanho, u'0', true);
}

QString ZerosDireita(const QString& Texto, int Tamanho)
{
    return padded(cut(Texto, Tamanho), Tamanho, u'0', false);
}

QString PreencheZeros(const QString& Texto, int Tamanho)
{
    return padded(Texto, Tamanho, u'0', true);
}

QString FormataCodigo(const QString& Texto, int Tamanho)
{
    QString s = Texto;
    s.remove(u'.');
    return PreencheZeros(codeDigits(s), Tamanho);
}

QString FormataCodigoSinal(const QString& Texto, int Tamanho)
{
    QString s = Texto;
    s.remove(u'.');
    if (!s.contains(u'-')) return FormataCodigo(s, Tamanho);
    return u'-' + PreencheZeros(codeDigits(s), Tamanho - 1);
}

QString ValorTexto(const Decimal& Valor, int Casas)
{
    return Valor.rescaled(std::clamp(Casas, 0, 18)).toStringComma();
}

Decimal Arredonda(const Decimal& Valor, int Casas)
{
    return Valor.rounded(Casas);
}

QString SoNumeros(const QString& Texto)
{
    QString out;
    out.reserve(Texto.size());
    for (QChar c : Texto)
        if (isDigit(c.unicode())) out.append(c);
    return out;
}

namespace {

// The value as the accounting program's general number format writes it, with the decimal
// comma: at most 15 significant digits (rounded half away from zero), no trailing decimal
// zeros, no thousands separator; the scientific form when more than 15 digits stand before
// the comma or the value is below 0.00001 ("1,5E16", "1E-6").
QString FormatoGeral(const Decimal& Valor)
{
    if (Valor.isZero()) return QStringLiteral("0");
    const std::uint64_t units = Valor.units() < 0 ? 0 - static_cast<std::uint64_t>(Valor.units())
                                                  : static_cast<std::uint64_t>(Valor.units());
    QString digitos = QString::number(units);
    // value = 0,d1d2d3... x 10^(expoente + 1): the first digit stands at 10^expoente
    int expoente = static_cast<int>(digitos.size()) - 1 - Valor.scale();
    while (digitos.endsWith(u'0')) digitos.chop(1);
    if (digitos.size() > 15) {
        const bool sobe = digitos.at(15) >= u'5';
        digitos.truncate(15);
        if (sobe) {
            qsizetype i = digitos.size() - 1;
            while (i >= 0 && digitos.at(i) == u'9') digitos[i--] = u'0';
            if (i >= 0) {
                digitos[i] = QChar(digitos.at(i).unicode() + 1);
            } else {
                digitos.prepend(u'1');
                digitos.chop(1);
                ++expoente;
            }
        }
        while (digitos.endsWith(u'0')) digitos.chop(1);
    }
    const QString sinal = Valor.isNegative() ? QStringLiteral("-") : QString();
    if (expoente >= 15 || expoente < -5) {
        QString s = sinal + digitos.at(0);
        if (digitos.size() > 1) s += u',' + digitos.mid(1);
        return s + u'E' + QString::number(expoente);
    }
    if (expoente < 0) return sinal + QStringLiteral("0,") + QString(-expoente - 1, u'0') + digitos;
    const qsizetype inteiros = expoente + 1;
    if (digitos.size() <= inteiros) return sinal + digitos + QString(inteiros - digitos.size(), u'0');
    return sinal + digitos.left(inteiros) + u',' + digitos.mid(inteiros);
}

}  // namespace

QString ValorCOP(const Decimal& Valor)
{
    QString texto = FormatoGeral(Valor);
    texto.remove(u'.');
    texto.remove(u',');
    texto = Trim(LimpaTexto(texto));  // the sign goes with the "-"
    texto.remove(kBlank);
    return (Valor.isNegative() ? QStringLiteral("-") : QStringLiteral("+")) + PreencheZeros(texto, 17);
}

QString DebitoCredito(const QString& Natureza, const QString& Conta, const Decimal& Valor)
{
    if (Valor.isNegative()) return QStringLiteral("1");
    if (!Valor.isZero()) return QStringLiteral("0");
    if (!Natureza.isEmpty()) return Natureza == u"C" ? QStringLiteral("1") : QStringLiteral("0");
    if (Conta.isEmpty()) return {};
    switch (Conta.at(0).unicode()) {
    case u'1': case u'3': case u'5': case u'7': return QStringLiteral("0");
    case u'2': case u'4': case u'6': case u'8': return QStringLiteral("1");
    default: return {};  // the court's chart has no such account
    }
}

QString RemoveAcentos(const QString& Texto)
{
    QString out = Texto;
    for (QChar& c : out) c = QChar(removeAccent(c.unicode()));
    return out;
}

QString RemoveEnter(const QString& Texto)
{
    QString out = Texto;
    out.remove(u'\r');
    out.remove(u'\n');
    return out;
}

namespace {

// The court's cleaning before its final trim, from `in` to `out` (never longer than the
// input), in one pass doing its steps in their order:
//  - quotes, backslash, slash and carriage return become blanks; "-", "`", "´", the en
//    dash and "_" go (before the blanks are counted, so "a - b" has a run of two);
//  - two passes of "  " to " " (left to right, no overlap) turn a run of n blanks into
//    ceil(n / 4): runs of 2 to 4 become one, 5 to 8 two;
//  - the bullet goes only afterwards: it separates the runs around it;
//  - accents removed, "a" to "z" upper-cased.
// A run of blanks at the end is written only when the text ends there (`inteiro`): in a
// text that goes on, it depends on what follows. Returns the characters written.
qsizetype limpa(QStringView in, char16_t* out, bool inteiro)
{
    char16_t* o = out;
    qsizetype blanks = 0;
    const auto flushBlanks = [&] {
        for (qsizetype k = (blanks + 3) / 4; k > 0; --k) *o++ = kBlank;
        blanks = 0;
    };
    for (const QChar c : in) {
        const char16_t ch = c.unicode();
        switch (ch) {
        case u' ': case u'\'': case u'"': case u'\\': case u'/': case u'\r': ++blanks; continue;
        case u'-': case u'`': case u'\u00B4': case u'\u2013': case u'_': continue;
        case u'\u2022': flushBlanks(); continue;
        default: flushBlanks(); *o++ = upperAscii(removeAccent(ch));
        }
    }
    if (inteiro) flushBlanks();
    return o - out;
}

}  // namespace

QString LimpaTexto(const QString& Texto)
{
    QString out(Texto.size(), Qt::Uninitialized);
    out.truncate(limpa(Texto, reinterpret_cast<char16_t*>(out.data()), true));
    return Trim(out);
}

bool LimpaTextoDefinido(QStringView Inicio, int Tamanho)
{
    if (Tamanho <= 0) return true;
    std::vector<char16_t> out(static_cast<size_t>(Inicio.size()));
    const qsizetype n = limpa(Inicio, out.data(), false);
    // Its characters up to the last one that is not a blank or a control are those of any
    // longer text: the trim at the end cannot reach them. From the first such character on
    // (the trim at the start takes what comes before it), Tamanho of them settle the cut.
    qsizetype primeiro = 0;
    while (primeiro < n && out[primeiro] <= kBlank) ++primeiro;
    qsizetype ultimo = n - 1;
    while (ultimo >= primeiro && out[ultimo] <= kBlank) --ultimo;
    return ultimo - primeiro + 1 >= Tamanho;
}

QString UltimoCaracter(const QString& Texto)
{
    if (Texto.isEmpty()) return {};
    return QString(QChar(upperAscii(Texto.back().unicode())));
}

QDate DataZero()
{
    return QDate(1899, 12, 30);
}

QString DataDDMMAAAA(const QDate& Data)
{
    const QDate d = Data.isValid() ? Data : DataZero();
    return QStringLiteral("%1%2%3")
        .arg(d.day(), 2, 10, QChar(u'0'))
        .arg(d.month(), 2, 10, QChar(u'0'))
        .arg(d.year(), 4, 10, QChar(u'0'));
}

bool DataValida(const QDate& Data)
{
    return Data.isValid() && Data != DataZero() && Data.year() >= 1 && Data.year() <= 9999;
}

int UltimoDiaMes(int Mes, int Ano)
{
    if (Mes < 1 || Mes > 12) return 0;
    // The day before the first of the next month, December rolling into January.
    const QDate next = Mes == 12 ? QDate(Ano + 1, 1, 1) : QDate(Ano, Mes + 1, 1);
    return next.addDays(-1).day();
}

QString FormataConta(const QString& Texto)
{
    if (Texto.isEmpty() || Texto.back() == QChar(kBlank)) return {};
    return SoNumeros(Texto.left(Texto.size() - 1)) + UltimoCaracter(Texto);
}

QString FormataAgencia(const QString& Texto)
{
    const QString d = SoNumeros(Texto);
    const QString digito = d.size() >= 6 ? QString(d.at(5)) : QStringLiteral("0");
    return ZerosEsquerda(Copy(d, 1, 4), 5) + digito;
}

QString FormataEmpenho(const QString& Numero, const QString& Tipo)
{
    const qsizetype l = Numero.size();
    if (l < 6) return Numero;
    if (Tipo == u"D") {
        if (l == 6) return Numero;
        if (l == 7) return Numero.at(3) == u'0' ? u'0' + Copy(Numero, 1, 3) + Copy(Numero, 5, 3) : Numero;
        return Copy(Numero, 1, 4) + Copy(Numero, 6, 3);
    }
    if (Tipo == u"M") return l == 6 ? u'0' + Numero : Numero;
    return Numero;
}

}  // namespace tce
