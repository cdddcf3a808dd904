/*
 * Implements the keyed sums of Buscas and the in-memory joins the annexes use. adiciona reads a
 * GROUP BY query once and files its sums by field and by a key text built from the key columns.
 * chave builds the same text from a line's values, so look-ups match only while both use
 * textoChave and the same separator. linhasComBuscas runs every look-up field first, then the main
 * query, appending each line's sums and calculated amounts. leLinhas, valoresDasChaves and
 * valoresOuNulo together make an outer join: read the outer rows and their keys, fetch the inner
 * rows of those keys, then give each outer row its matches or one null.
 */
#include "reports/anexos/Buscas.h"

#include "platform/report/DbTable.h"

#include <algorithm>

namespace anexos {

namespace {

QString textoChave(const fb::Value& v)
{
    // Null becomes empty and only trailing blanks go, so "A01  " and "A01" match while leading
    // blanks still count.
    if (v.isNull()) return QString();
    QString t = v.toString();
    while (!t.isEmpty() && t.back() == u' ') t.chop(1);
    return t;
}

}  // namespace

// Holds the transaction by reference, so the object must not outlive it.
Buscas::Buscas(fb::Transaction& tr, int colunasChave) : m_tr(tr), m_colunasChave(colunasChave) {}

void Buscas::adiciona(const QString& campo, const QString& sql, const fb::Params& params)
{
    // Field names are upper-cased here and in busca, so "saldo" and "SALDO" are one field; a
    // second adiciona for a field adds into its existing sums.
    QHash<QString, Decimal>& somas = m_somas[campo.toUpper()];
    fb::Cursor c = m_tr.query(sql, params);
    while (c.next()) {
        const fb::Value& soma = c[m_colunasChave];
        // A null sum adds no entry, so a key whose sums are all null reads as absent.
        if (soma.isNull()) continue;
        QStringList partes;
        for (int i = 0; i < m_colunasChave; ++i) partes << textoChave(c[i]);
        // The parts are joined with the unit separator (0x1f), so the keys ("1","23") and
        // ("12","3") stay apart.
        const QString k = partes.join(QChar(0x1f));
        auto it = somas.find(k);
        if (it == somas.end())
            somas.insert(k, soma.toDecimal());
        else
            *it += soma.toDecimal();
    }
}

std::optional<Decimal> Buscas::busca(const QString& campo, const QString& chave) const
{
    const auto f = m_somas.constFind(campo.toUpper());
    if (f == m_somas.constEnd()) return std::nullopt;
    const auto it = f->constFind(chave);
    if (it == f->constEnd()) return std::nullopt;
    return *it;
}

report::Value Buscas::valor(const QString& campo, const QString& chave) const
{
    const std::optional<Decimal> v = busca(campo, chave);
    return v ? report::Value(*v) : report::Value();
}

Decimal Buscas::ouZero(const QString& campo, const QString& chave) const
{
    return busca(campo, chave).value_or(zero2());
}

QString Buscas::chave(const QList<fb::Value>& valores)
{
    QStringList partes;
    for (const fb::Value& v : valores) partes << textoChave(v);
    return partes.join(QChar(0x1f));
}

report::Table linhasComBuscas(fb::Transaction& tr, const QString& sql, const fb::Params& params, std::span<const CampoSoma> somas,
                              const fb::Params& paramsSomas, const QStringList& chave, const QStringList& calculados, const Calculo& calcula)
{
    Buscas b(tr, static_cast<int>(chave.size()));
    for (const CampoSoma& s : somas) {
        const QString q = QString::fromLatin1(s.sql);
        fb::Params p;
        const qsizetype marcas = q.count(u'?');
        // Binds paramsSomas cyclically: {mes} fills two marks as mes, mes, and {inicio, fim} fills
        // four as inicio, fim, inicio, fim. An empty list binds nothing.
        for (qsizetype i = 0; i < marcas && !paramsSomas.isEmpty(); ++i) p << paramsSomas.at(i % paramsSomas.size());
        b.adiciona(QString::fromLatin1(s.campo), q, p);
    }
    fb::Cursor c = tr.query(sql, params);
    QStringList colunas = c.columns().names();
    const int principais = static_cast<int>(colunas.size());
    for (const CampoSoma& s : somas) colunas << QString::fromLatin1(s.campo);
    colunas << calculados;
    report::Table t(colunas);
    while (c.next()) {
        std::vector<report::Value> row;
        QList<fb::Value> valoresChave;
        for (const QString& k : chave) valoresChave << c[k];
        const QString k = Buscas::chave(valoresChave);
        for (int i = 0; i < principais; ++i) row.push_back(report::fromDb(c[i]));
        for (const CampoSoma& s : somas) row.push_back(b.valor(QString::fromLatin1(s.campo), k));
        if (calcula) {
            // Reads only columns already filled in this row, so a calculated amount cannot see
            // itself or later ones; an unknown name counts zero.
            const auto valor = [&](const char* nome) {
                const qsizetype i = colunas.indexOf(QString::fromLatin1(nome));
                return i >= 0 && i < static_cast<qsizetype>(row.size()) ? ouZero(row[static_cast<size_t>(i)]) : zero2();
            };
            for (report::Value& v : calcula(valor)) row.push_back(std::move(v));
        }
        t.addRow(std::move(row));
    }
    return t;
}

LinhasLidas leLinhas(fb::Transaction& tr, const QString& sql, const fb::Params& params, int colunaChave)
{
    LinhasLidas l;
    fb::Cursor c = tr.query(sql, params);
    while (c.next()) {
        l.linhas.push_back(c.row().values());
        if (colunaChave >= 0 && !c[colunaChave].isNull()) l.chaves.insert(c[colunaChave].toInt64());
    }
    l.colunas = c.columns().names();
    return l;
}

QMultiHash<qint64, fb::Value> valoresDasChaves(fb::Transaction& tr, const QString& sql, const QSet<qint64>& chaves)
{
    QMultiHash<qint64, fb::Value> valores;
    // With no keys, no query runs.
    if (chaves.isEmpty()) return valores;
    // Example: keys {3, 9} read every key from 3 to 9, and the rows of 4 to 8 are dropped below.
    const auto [menor, maior] = std::minmax_element(chaves.cbegin(), chaves.cend());
    fb::Cursor c = tr.query(sql, {*menor, *maior});
    while (c.next()) {
        if (c[0].isNull()) continue;
        const qint64 k = c[0].toInt64();
        if (chaves.contains(k)) valores.insert(k, c[1]);
    }
    return valores;
}

QList<fb::Value> valoresOuNulo(const QMultiHash<qint64, fb::Value>& valores, const fb::Value& chave)
{
    QList<fb::Value> v;
    if (!chave.isNull()) v = valores.values(chave.toInt64());
    // Always at least one element, so a loop over the result still emits the outer row once when
    // nothing matches.
    if (v.isEmpty()) v << fb::Value();
    return v;
}

Decimal ouZero(const report::Value& v)
{
    // Integers are converted; a null or text value counts zero.
    if (const Decimal* d = std::get_if<Decimal>(&v)) return *d;
    if (const qint64* i = std::get_if<qint64>(&v)) return Decimal::fromInt(*i);
    return zero2();
}

}  // namespace anexos
