#include "reports/anexos/Buscas.h"

namespace anexos {

namespace {

QString textoChave(const fb::Value& v)
{
    if (v.isNull()) return QString();
    QString t = v.toString();
    while (!t.isEmpty() && t.back() == u' ') t.chop(1);
    return t;
}

}  // namespace

Buscas::Buscas(fb::Transaction& tr, int colunasChave) : m_tr(tr), m_colunasChave(colunasChave) {}

void Buscas::adiciona(const QString& campo, const QString& sql, const fb::Params& params)
{
    QHash<QString, Decimal>& somas = m_somas[campo.toUpper()];
    fb::Cursor c = m_tr.query(sql, params);
    while (c.next()) {
        const fb::Value& soma = c[m_colunasChave];
        if (soma.isNull()) continue;
        QStringList partes;
        for (int i = 0; i < m_colunasChave; ++i) partes << textoChave(c[i]);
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

Decimal ouZero(const report::Value& v)
{
    if (const Decimal* d = std::get_if<Decimal>(&v)) return *d;
    if (const qint64* i = std::get_if<qint64>(&v)) return Decimal::fromInt(*i);
    return zero2();
}

}  // namespace anexos
