#include "reports/regionais/Tabelas.h"

#include "platform/report/DbTable.h"
#include "platform/report/Listing.h"
#include "reports/anexos/RestosAPagar.h"
#include "reports/MenuRegionais.h"

#include <QRegularExpression>

#include <map>

namespace relatorios {

namespace {

using report::Column;
using report::Format;

// Returns the cursor column's text with the surrounding spaces removed, so the address and
// procurement helpers test emptiness on the trimmed value.
QString campo(const fb::Cursor& c, const char* nome)
{
    return c[nome].toString().trimmed();
}

// A null sum becomes a default Decimal instead of being converted.
Decimal valorDe(const fb::Value& v)
{
    return v.isNull() ? Decimal() : v.toDecimal();
}

// dataDeCorte gives an invalid date when MEXER is not a year. The refusal quotes the stored value
// so the user can find the bad record.
QDate corte(const Relatorio& r, const Cliente& c)
{
    const QDate d = dataDeCorte(r.mes(), c.MEXER);
    if (!d.isValid())
        throw RelatorioRecusado(QStringLiteral("O exercício do cadastro do cliente (CADCLI.MEXER = \"%1\") não é um ano válido.").arg(c.MEXER));
    return d;
}

// The court's block of the regional tables: the table's title, the month ("03/2016") and the
// entity.
report::CourtHeader cabecalhoTabela(const char* titulo)
{
    return {.title = QString::fromUtf8(titulo)};
}

// DISTINCT makes a supplier with several commitments under the same process show once. The LEFT
// JOIN keeps commitments with no matching supplier, and these give a row with an empty name.
const QString kSqlTabela1 = QStringLiteral(
    "SELECT DISTINCT B.NOME, B.ENDER, B.COMPL, B.CEPCI, B.UF, B.CEP, B.INSMF, A.LICIT, A.PROCLIC AS NUMLIC "
    "FROM DESPES A LEFT JOIN DESFOR B ON B.CODIF = A.CODIF "
    "WHERE A.DATAE <= ? AND A.ELEMENTO LIKE '3%' ORDER BY B.NOME");

// The three amounts are stages, not running totals. For example, VADEM 100, VALIQ 60 and VAPAG 40
// give EMPENHADO 40, LIQUIDADO 20 and PAGO 40, which add up to the 100 committed.
const QString kSqlTabela2 = QStringLiteral(
    "SELECT A.CODIF, DESFOR.NOME, (SUM(A.VADEM) - SUM(A.VALIQ)) AS EMPENHADO, (SUM(A.VALIQ) - SUM(A.VAPAG)) AS LIQUIDADO, SUM(A.VAPAG) AS PAGO "
    "FROM CALCULA_SITUACAO(?) A LEFT JOIN DESFOR ON DESFOR.CODIF = A.CODIF "
    "WHERE A.ELEMENTO LIKE '3%' GROUP BY A.CODIF, DESFOR.NOME ORDER BY DESFOR.NOME");

// Every supplier's commitment numbers in one pass.
const QString kSqlEmpenhos = QStringLiteral(
    "SELECT DISTINCT A.CODIF, A.NEMPG FROM DESPES A WHERE A.DATAE <= ? AND A.ELEMENTO LIKE '3%' ORDER BY A.CODIF, A.NEMPG");

// The annex's commitments of the period and the kind, with their amounts ...
QString sqlSituacao(const QString& condicao)
{
    // The caller's condition is appended after the final AND. The two parameters are bound in
    // order: the cut-off for CALCULA_SITUACAO first, then the period's start date.
    return QStringLiteral(
               "SELECT A.PKEMP, DESPES.NEMPG, A.NUMSUB, A.DATAE, SUM(A.VADEM) AS V, SUM(A.VALIQ) AS L, SUM(A.VAPAG) AS P "
               "FROM CALCULA_SITUACAO(?) A INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
               "WHERE A.DATAE >= ? AND ") +
           condicao + QStringLiteral(" GROUP BY A.PKEMP, DESPES.NEMPG, A.NUMSUB, A.DATAE ORDER BY DESPES.NEMPG, A.DATAE, A.NUMSUB");
}

// ... and what each commitment says of itself, by PKEMP.
QString sqlDadosEmpenho(const QString& condicao)
{
    // It applies the same kind condition as sqlSituacao, so the commitments it returns include
    // those of the period's rows.
    return QStringLiteral(
               "SELECT DESPES.PKEMP, DESPES.TPEM, DESFOR.INSMF, DESFOR.NOME, DESDIS.PODER, DESDIS.ORGAO, DESDIS.UNIDADE, DESDIS.FUNCAO, "
               "DESDIS.SUBFUNCAO, DESDIS.PROGRAMA, DESDIS.PROJATIV, DESPES.ELEMENTO, DESPES.DESDOBRO, DESPES.VINGRUPO, DESPES.VINCODIGO, DESPES.PRODU "
               "FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA INNER JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF "
               "WHERE DESPES.DATAE <= ? AND ") +
           condicao;
}

// This order fixes the column order both of the fifteen table columns that follow the ten fixed
// ones and of every vector stored in dadosEmpenho.
const char* const kCamposEmpenho[] = {"TPEM",     "INSMF",    "NOME",     "PODER",    "ORGAO",     "UNIDADE", "FUNCAO", "SUBFUNCAO",
                                      "PROGRAMA", "PROJATIV", "ELEMENTO", "DESDOBRO", "VINGRUPO", "VINCODIGO", "PRODU"};

}  // namespace

// For example, "Rua A", "", "Centro", "SP", "01000-000" gives "Rua A - Centro/SP - 01000-000". The
// state is joined with "/" and no spaces, even when the city is empty, giving "Rua A/SP".
QString cpEndereco(const QString& ENDER, const QString& COMPL, const QString& CEPCI, const QString& UF, const QString& CEP)
{
    QString e = ENDER.trimmed();
    if (!COMPL.trimmed().isEmpty()) e += QStringLiteral(" - ") + COMPL.trimmed();
    if (!CEPCI.trimmed().isEmpty()) e += QStringLiteral(" - ") + CEPCI.trimmed();
    if (!UF.trimmed().isEmpty()) e += u'/' + UF.trimmed();
    if (!CEP.trimmed().isEmpty()) e += QStringLiteral(" - ") + CEP.trimmed();
    return e;
}

QString cpLicitacao(const QString& LICIT, const QString& NUMLIC)
{
    // The comparison is made on the trimmed text and is exact, letter case included.
    if (LICIT.trimmed() == u"DISPENSA") return QStringLiteral("não há");
    return LICIT.trimmed() + u' ' + NUMLIC.trimmed();
}

QString mesRefRegional(int mes, const QString& exercicio)
{
    // The month is padded to two digits; the year is used as stored, only trimmed.
    return QStringLiteral("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(exercicio.trimmed());
}

QString Tabela_I::mensagemSemMes() const
{
    return mensagemSemMesRegional();
}

QString Tabela_II::mensagemSemMes() const
{
    return mensagemSemMesRegional();
}

QString AnexoExtra::mensagemSemMes() const
{
    return mensagemSemMesRegional();
}

std::vector<Impressao> Tabela_I::monta(fb::Transaction& tr, const Cliente& cliente)
{
    report::Table t({QStringLiteral("NOME"), QStringLiteral("cpEndereco"), QStringLiteral("INSMF"), QStringLiteral("cpLicitacao")});
    // The single parameter is the cut-off date.
    fb::Cursor c = tr.query(kSqlTabela1, {corte(*this, cliente)});
    while (c.next())
        t.addRow({campo(c, "NOME"), cpEndereco(campo(c, "ENDER"), campo(c, "COMPL"), campo(c, "CEPCI"), campo(c, "UF"), campo(c, "CEP")),
                  campo(c, "INSMF"), cpLicitacao(campo(c, "LICIT"), campo(c, "NUMLIC"))});
    report::Report r = report::Listing(QStringLiteral("TABELA 1 - INFORMAÇÕES GERAIS"), report::PageSetup::letter(report::Orientation::Landscape))
                           .courtHeader(cabecalhoTabela("TABELA 1 - INFORMAÇÕES GERAIS"))
                           .columns({
                               {.caption = QStringLiteral("Razão Social"), .field = QStringLiteral("NOME"), .width = 80, .wrap = true},
                               {.caption = QStringLiteral("Endereço Completo"), .field = QStringLiteral("cpEndereco"), .width = 0, .wrap = true},
                               {.caption = QStringLiteral("CNPJ / CGC / CPF"), .field = QStringLiteral("INSMF"), .width = 36},
                               {.caption = QStringLiteral("Nº do Processo\nLicitatório de Origem"), .field = QStringLiteral("cpLicitacao"), .width = 62,
                                .wrap = true},
                           })
                           .whenEmpty(QStringLiteral("Não há fornecedores com empenhos até a data."))
                           .build();
    report::Data d(std::move(t));
    d.params.insert(QStringLiteral("MesRef"), mesRefRegional(mes(), cliente.MEXER));
    return {{std::move(r), std::move(d)}};
}

std::vector<Impressao> Tabela_II::monta(fb::Transaction& tr, const Cliente& cliente)
{
    const QDate d = corte(*this, cliente);
    // Keyed by CODIF, with -1 standing for a null supplier, so the numbers of commitments without
    // a supplier meet the null-CODIF row of the totals query. Rows with a null NEMPG add nothing.
    std::map<qint64, QStringList> empenhos;
    {
        fb::Cursor c = tr.query(kSqlEmpenhos, {d});
        while (c.next())
            if (!c["NEMPG"].isNull()) empenhos[c["CODIF"].isNull() ? -1 : c["CODIF"].toInt64()] << QString::number(c["NEMPG"].toInt64());
    }
    // CODIF is kept in the data although no printed column shows it.
    report::Table t({QStringLiteral("CODIF"), QStringLiteral("NOME"), QStringLiteral("LISTA"), QStringLiteral("EMPENHADO"), QStringLiteral("LIQUIDADO"),
                     QStringLiteral("PAGO")});
    fb::Cursor c = tr.query(kSqlTabela2, {d});
    while (c.next()) {
        const qint64 codif = c["CODIF"].isNull() ? -1 : c["CODIF"].toInt64();
        const auto lista = empenhos.find(codif);
        // A supplier that has totals but no commitment numbers gets an empty list.
        t.addRow({codif, campo(c, "NOME"), lista == empenhos.end() ? QString() : lista->second.join(QStringLiteral(", ")), valorDe(c["EMPENHADO"]),
                  valorDe(c["LIQUIDADO"]), valorDe(c["PAGO"])});
    }
    auto valor = [](const char* legenda, const char* nome) {
        return Column{.caption = QString::fromUtf8(legenda), .field = QString::fromLatin1(nome), .width = 27, .align = Qt::AlignRight,
                      .format = Format::money(), .total = true};
    };
    report::Report r = report::Listing(QStringLiteral("TABELA 2 - RELATÓRIO DE EMPENHOS"), report::PageSetup::letter())
                           .courtHeader(cabecalhoTabela("TABELA 2 - RELATÓRIO DE EMPENHOS"))
                           .columns({
                               {.caption = QStringLiteral("Razão Social"), .field = QStringLiteral("NOME"), .width = 58, .wrap = true},
                               {.caption = QStringLiteral("Listagem com o Número dos\nEmpenhos"), .field = QStringLiteral("LISTA"), .width = 0, .wrap = true},
                               valor("Valor Total\nEmpenhado", "EMPENHADO"),
                               valor("Valor Total\nLiquidado", "LIQUIDADO"),
                               valor("Valor Total\nPago", "PAGO"),
                           })
                           .totals(QStringLiteral("TOTAL"))
                           .whenEmpty(QStringLiteral("Não há empenhos até a data."))
                           .build();
    report::Data dados(std::move(t));
    dados.params.insert(QStringLiteral("MesRef"), mesRefRegional(mes(), cliente.MEXER));
    return {{std::move(r), std::move(dados)}};
}

QString condicaoTipoEmpenhos(TipoEmpenhos tipo)
{
    // Orcamentarios takes EXTRA 'N'. Extra and Restos both take EXTRA 'S' and are split on whether
    // BALCO starts with 3211. Under SQL, a null BALCO matches neither LIKE nor NOT LIKE.
    switch (tipo) {
    case TipoEmpenhos::Orcamentarios:
        return QStringLiteral("DESDIS.EXTRA = 'N'");
    case TipoEmpenhos::Extra:
        return QStringLiteral("DESDIS.EXTRA = 'S' AND DESDIS.BALCO NOT LIKE '3211%'");
    case TipoEmpenhos::Restos:
        return QStringLiteral("DESDIS.EXTRA = 'S' AND DESDIS.BALCO LIKE '3211%'");
    }
    return {};
}

std::pair<QDate, QDate> periodoAnexoExtra(int mes, int ano)
{
    const QDate primeiro(ano, mes, 1);
    // For example, month 1 of 2016 gives 2016-01-02 to 2016-01-31, and month 2 gives 2016-02-01 to
    // 2016-02-29.
    return {mes == 1 ? QDate(ano, 1, 2) : primeiro, primeiro.addMonths(1).addDays(-1)};
}

std::vector<Opcao> AnexoExtra::opcoes() const
{
    return {{QStringLiteral("tipo"), QStringLiteral("orcamentarios (padrão), extra ou restos: o tipo dos empenhos"), {}}};
}

void AnexoExtra::defineOpcao(const QString& nome, const QString& valor)
{
    // Any option other than tipo is left to the base class.
    if (nome != u"tipo") {
        Relatorio::defineOpcao(nome, valor);
        return;
    }
    // NFD splits each accented letter into its base and a combining mark, and \p{Mn} removes the
    // mark. So "Orçamentários" becomes "orcamentarios".
    const QString v = valor.trimmed().toLower().normalized(QString::NormalizationForm_D).remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
    // Each kind also accepts a longer synonym. Any other value is refused, and the message quotes
    // the text exactly as typed.
    if (v == u"orcamentarios")
        tipo = TipoEmpenhos::Orcamentarios;
    else if (v == u"extra" || v == u"extra-orcamentarios")
        tipo = TipoEmpenhos::Extra;
    else if (v == u"restos" || v == u"restos a pagar")
        tipo = TipoEmpenhos::Restos;
    else
        throw RelatorioRecusado(QStringLiteral("Tipo de empenhos inválido: %1 (use orcamentarios, extra ou restos).").arg(valor));
}

std::vector<Impressao> AnexoExtra::monta(fb::Transaction& tr, const Cliente& cliente)
{
    const QDate fimMes = corte(*this, cliente);
    // The period's year is taken from the cut-off date, that is, from the client's working year.
    const auto [inicioPeriodo, fimPeriodo] = periodoAnexoExtra(mes(), fimMes.year());
    const QString condicao = condicaoTipoEmpenhos(tipo);

    QStringList colunas{QStringLiteral("PKEMP"), QStringLiteral("NEMPG"), QStringLiteral("NUMSUB"), QStringLiteral("DATAE"),
                        QStringLiteral("DTEMP"), QStringLiteral("DTLIQ"),  QStringLiteral("DTPAG"),  QStringLiteral("V"),
                        QStringLiteral("L"),     QStringLiteral("P")};
    for (const char* nome : kCamposEmpenho) colunas << QString::fromLatin1(nome);
    // The rows of the period first, then what their commitments say of themselves: only theirs
    // are kept, not those of every commitment of the year (most of them, in December).
    std::vector<std::vector<report::Value>> linhas;
    std::map<qint64, std::vector<report::Value>> dadosEmpenho;  // by PKEMP, in the order of kCamposEmpenho
    {
        // The parameters follow the order of the placeholders in sqlSituacao: the end of the
        // period, then its start.
        fb::Cursor c = tr.query(sqlSituacao(condicao), {fimPeriodo, inicioPeriodo});
        while (c.next()) {
            const qint64 pkemp = c["PKEMP"].toInt64();
            const QDate data = c["DATAE"].isNull() ? QDate() : c["DATAE"].toDate();
            const Decimal v = valorDe(c["V"]), l = valorDe(c["L"]), p = valorDe(c["P"]);
            // Each date shows under the column of what happened that day.
            auto dataSe = [&](const Decimal& d) { return d.isZero() || !data.isValid() ? report::Value() : report::Value(data); };
            std::vector<report::Value> linha{pkemp,
                                             c["NEMPG"].isNull() ? report::Value() : report::Value(c["NEMPG"].toInt64()),
                                             c["NUMSUB"].isNull() ? report::Value() : report::Value(c["NUMSUB"].toInt64()),
                                             data.isValid() ? report::Value(data) : report::Value(),
                                             dataSe(v),
                                             dataSe(l),
                                             dataSe(p),
                                             v,
                                             l,
                                             p};
            // Reserves room for the fifteen descriptive values appended after the second query.
            linha.reserve(linha.size() + std::size(kCamposEmpenho));
            // Creates an empty entry once per commitment. An entry still empty after the second
            // query marks a commitment whose own fields were not found.
            dadosEmpenho.try_emplace(pkemp);
            linhas.push_back(std::move(linha));
        }
    }
    {
        // This query returns every commitment of the kind up to the cut-off; those without a row
        // in the period are skipped.
        fb::Cursor c = tr.query(sqlDadosEmpenho(condicao), {fimPeriodo});
        while (c.next()) {
            const auto e = dadosEmpenho.find(c["PKEMP"].toInt64());
            if (e == dadosEmpenho.end()) continue;
            std::vector<report::Value> v;
            for (const char* nome : kCamposEmpenho) v.push_back(c[nome].isNull() ? report::Value() : report::Value(c[nome].toString().trimmed()));
            e->second = std::move(v);
        }
    }
    report::Table t(colunas);
    for (std::vector<report::Value>& linha : linhas) {
        // at() finds every key, because each PKEMP in linhas was inserted at the try_emplace
        // above. The first value is always the qint64 pkemp.
        const std::vector<report::Value>& dados = dadosEmpenho.at(std::get<qint64>(linha.front()));
        // A commitment whose fields were not found gets fifteen empty values, so every row has as
        // many values as there are columns.
        for (size_t i = 0; i < std::size(kCamposEmpenho); ++i) linha.push_back(dados.empty() ? report::Value() : dados[i]);
        t.addRow(std::move(linha));
    }

    auto texto = [](const char* legenda, const char* nome, double largura, bool quebra = false) {
        return Column{.caption = QString::fromUtf8(legenda), .field = QString::fromLatin1(nome), .width = largura, .wrap = quebra};
    };
    auto data = [](const char* legenda, const char* nome) {
        return Column{.caption = QString::fromUtf8(legenda), .field = QString::fromLatin1(nome), .width = 19, .format = Format::date()};
    };
    auto valor = [](const char* legenda, const char* nome) {
        return Column{.caption = QString::fromUtf8(legenda), .field = QString::fromLatin1(nome), .width = 18, .align = Qt::AlignRight,
                      .format = Format::money(), .total = true};
    };
    report::Listing listing(QStringLiteral("RELAÇÃO DE EMPENHOS - LIQUIDAÇÕES - PAGAMENTOS"), report::PageSetup::a4(report::Orientation::Landscape));
    listing.courtHeader({.annex = QStringLiteral("ANEXO EXTRA"),
                         .title = QStringLiteral("RELAÇÃO DE EMPENHOS - LIQUIDAÇÕES - PAGAMENTOS"),
                         .entity = QStringLiteral("{PPNOME}"),
                         .period = QStringLiteral("{PPMES}")})
        .columns({
            {.caption = QStringLiteral("Emp."), .field = QStringLiteral("NEMPG"), .width = 10, .align = Qt::AlignRight},
            {.caption = QStringLiteral("Sub"), .field = QStringLiteral("NUMSUB"), .width = 8, .align = Qt::AlignRight},
            texto("Tp", "TPEM", 6),
            data("EMPENHO", "DTEMP"),
            data("LIQUIDAÇÃO", "DTLIQ"),
            data("PAGTO", "DTPAG"),
            texto("CNPJ/CPF", "INSMF", 26),
            texto("Credor", "NOME", 28, true),
            // The record's classification and the commitment's element and link, each in one
            // column (the data keeps every part in a field of its own).
            {.caption = QStringLiteral("Dotação"), .width = 28, .wrap = true,
             .content = report::templ(QStringLiteral("{PODER}.{ORGAO} {FUNCAO}.{SUBFUNCAO}.{PROGRAMA}.{PROJATIV}"))},
            {.caption = QStringLiteral("Elem."), .width = 10, .content = report::templ(QStringLiteral("{ELEMENTO}.{DESDOBRO}"))},
            {.caption = QStringLiteral("Vínculo"), .width = 12, .content = report::templ(QStringLiteral("{VINGRUPO}.{VINCODIGO}"))},
            valor("Empenhado", "V"),
            valor("Liquidado", "L"),
            valor("Pago", "P"),
            texto("Histórico", "PRODU", 0, true),
        })
        .totals(QStringLiteral("TOTAIS"))
        .signatures({{QStringLiteral("{nome1}"), QStringLiteral("{cargo1}")},
                     {QStringLiteral("{nome2}"), QStringLiteral("{cargo2}")},
                     {QStringLiteral("{nome3}"), QStringLiteral("{cargo3}")}})
        .whenEmpty(QStringLiteral("Sem Movimento no Período"))
        .fontSize(6.5);
    report::Data d(std::move(t));
    // These fill the {PPNOME} and {PPMES} placeholders of the court header.
    d.params.insert(QStringLiteral("PPNOME"), cliente.CLNT1);
    d.params.insert(QStringLiteral("PPMES"), textoMesMenu());
    return {{listing.build(), std::move(d)}};
}

}  // namespace relatorios
