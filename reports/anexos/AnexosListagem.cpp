#include "reports/anexos/AnexosListagem.h"

#include "reports/anexos/Buscas.h"
#include "reports/anexos/Formularios.h"

namespace anexos {

namespace {

using report::Value;

QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// ---- Annex IV: extra-budget accounts ------------------------------------------------------

// One line per account, whatever titles the journal gives it (the first in order).
const char* const kLinhasIV =
    "SELECT CD.BALCO, MIN(CD.TITCO) AS TITCO FROM CONDIA CD "
    "INNER JOIN (SELECT DISTINCT BALCO FROM DESDIS WHERE EXTRA = 'S') DD ON DD.BALCO = CD.BALCO GROUP BY CD.BALCO ORDER BY CD.BALCO";

#define CONDIA_IV(soma) "SELECT BALCO, SUM(CAST(" soma " AS NUMERIC(15,2))) FROM CONDIA WHERE "
const CampoSoma kSomasIV[] = {
    {"ANTCRE", CONDIA_IV("CREDI") "DATAE < ? GROUP BY BALCO"},
    {"ANTDEB", CONDIA_IV("DEBIT") "DATAE < ? GROUP BY BALCO"},
    {"INSCRICAO", CONDIA_IV("CREDI") "DATAE >= ? AND DATAE <= ? GROUP BY BALCO"},
    {"BAIXA", CONDIA_IV("DEBIT") "DATAE >= ? AND DATAE <= ? GROUP BY BALCO"},
};

}  // namespace

report::Table linhasAnexoIV(fb::Transaction& tr, const QDate& inicio, const QDate& fim)
{
    // The balance before the period takes its start alone; the period's sums, start and end.
    report::Table t({"BALCO", "TITCO", "ANTCRE", "ANTDEB", "INSCRICAO", "BAIXA", "ATUCRED", "ATUDEV"});
    Buscas b(tr);
    b.adiciona(QStringLiteral("ANTCRE"), QString::fromLatin1(kSomasIV[0].sql), {inicio});
    b.adiciona(QStringLiteral("ANTDEB"), QString::fromLatin1(kSomasIV[1].sql), {inicio});
    b.adiciona(QStringLiteral("INSCRICAO"), QString::fromLatin1(kSomasIV[2].sql), {inicio, fim});
    b.adiciona(QStringLiteral("BAIXA"), QString::fromLatin1(kSomasIV[3].sql), {inicio, fim});
    fb::Cursor c = tr.query(QString::fromLatin1(kLinhasIV));
    while (c.next()) {
        const QString k = Buscas::chave({c[0]});
        std::vector<Value> row{c[0].toString().trimmed(), c[1].toString()};
        for (const CampoSoma& s : kSomasIV) row.push_back(b.valor(QString::fromLatin1(s.campo), k));
        const Decimal f = b.ouZero(QStringLiteral("ANTCRE"), k) - b.ouZero(QStringLiteral("ANTDEB"), k) + b.ouZero(QStringLiteral("INSCRICAO"), k) - b.ouZero(QStringLiteral("BAIXA"), k);
        row.push_back(f.isNegative() ? Value(-f) : Value());
        row.push_back(f.isNegative() ? Value() : Value(f));
        t.addRow(std::move(row));
    }
    return t;
}

report::Report layoutAnexoIV()
{
    const double w = 30;
    return report::Listing(u8("BALANCETE EXTRA ORÇAMENTARIO"), report::PageSetup::a4(report::Orientation::Landscape))
        .courtHeader({.annex = QStringLiteral("ANEXO TC-04")})
        .columns({{.caption = u8("Descrição"), .field = QStringLiteral("TITCO"), .width = 0, .wrap = true},
                  colunaValor(QStringLiteral("Devedor\nAtivo Realizado"), QStringLiteral("ANTCRE"), w),
                  colunaValor(QStringLiteral("Credor\nPassivo Financ."), QStringLiteral("ANTDEB"), w),
                  colunaValor(u8("Débito\nReceita"), QStringLiteral("INSCRICAO"), w),
                  colunaValor(u8("Crédito\nDespesa"), QStringLiteral("BAIXA"), w),
                  colunaValor(QStringLiteral("Devedor\nAtivo Realizado"), QStringLiteral("ATUCRED"), w),
                  colunaValor(QStringLiteral("Credor\nPassivo Financ."), QStringLiteral("ATUDEV"), w)})
        .captionOver(1, 2, QStringLiteral("Saldo Anterior"))
        .captionOver(3, 4, u8("Movimento do Período"))
        .captionOver(5, 6, QStringLiteral("Saldo Atual"))
        .totals(QStringLiteral("Total Geral"))
        .signatures(assinaturas(3))
        .build();
}

}  // namespace anexos

namespace relatorios {

std::vector<Impressao> AnexoIV::monta(fb::Transaction& tr, const Cliente&)
{
    return {{anexos::layoutAnexoIV(), report::Data(anexos::linhasAnexoIV(tr, inicio(), fim()))}};
}

}  // namespace relatorios
