// Statements that read the court ledger (CONDIA_TCE) once where their earlier texts read it
// several times return exactly the rows of those texts, which tests/fixtures/statements
// keeps: the current-account balances file's two queries (one SELECT per account type
// joined by UNION before) and the run's ledger checks (four statements before). Compared as
// multisets of rows, every column exact (its kind, and a double to its last bit), on the
// fixture ledger (every account type, blank and unknown breakdowns) and on the demo's,
// for a month, January (its movement starts on the 2nd) and the annual reference.
#include "pcasp/PCASP.h"
#include "sagres/SaldosContasCorrentes.h"
#include "sagres/VerificacoesSagres.h"
#include "tests/support/ContextoTeste.h"
#include "tests/support/ResultadoExato.h"
#include "tests/support/Statements.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <memory>

using namespace sagres;

namespace {

// What the "?" of a kept text stand for.
struct Valores {
    QDate inicio;
    QDate fim;
    QList<int> entidades;  // an entity list: its "?" in turn, the last one repeated
    int empresa = 0;
};

// The values of a kept text's "?", by what stands before each.
fb::Params valoresDoTexto(const QString& sql, const Valores& v)
{
    static const QRegularExpression lista(QStringLiteral("IN \\((\\?,\\s*)*$"));
    fb::Params p;
    for (qsizetype at = sql.indexOf(u'?'); at >= 0; at = sql.indexOf(u'?', at + 1)) {
        const QString antes = sql.left(at).simplified().toUpper();
        const QRegularExpressionMatch m = lista.match(antes);
        if (m.hasMatch()) {
            const int k = static_cast<int>(antes.mid(m.capturedStart()).count(u'?'));
            p << v.entidades.value(k, v.entidades.constLast());
        } else if (antes.endsWith(QStringLiteral("UG ="))) {
            p << v.empresa;
        } else if (antes.endsWith(QStringLiteral("<="))) {
            p << v.fim;
        } else if (antes.endsWith(QStringLiteral(">=")) || antes.endsWith(u'<')) {
            p << v.inicio;
        } else {
            ADD_FAILURE() << "no value for the mark after: " << qPrintable(antes.right(40));
            p << fb::Value();
        }
    }
    return p;
}

// The kept text, run with its values, against the program's statement.
void mesmasLinhas(fb::Database& db, const char* guardado, const Valores& v, const Sql& programa, QSet<QString>* tipos = nullptr)
{
    SCOPED_TRACE(guardado);
    const QString texto = programStatement(QString::fromLatin1(guardado));
    const Resultado antes = resultadoExato(db, texto, valoresDoTexto(texto, v));
    const Resultado agora = resultadoExato(db, programa.texto(), programa.parametros());
    EXPECT_EQ(agora.colunas, antes.colunas);
    EXPECT_EQ(agora.linhas, antes.linhas);
    if (tipos) {
        // TIPO is the third column.
        for (const QString& l : agora.linhas) tipos->insert(l.section(u'|', 2, 2));
    }
}

// The single column of a kept text's one row.
fb::Value valorGuardado(fb::Database& db, const char* guardado, const Valores& v)
{
    const QString texto = programStatement(QString::fromLatin1(guardado));
    fb::Transaction tr = db.startTransaction();
    return tr.queryValue(texto, valoresDoTexto(texto, v));
}

class LeituraUnicaDoRazaoDb : public ::testing::Test {
protected:
    void confere(TestInstall& install, const QStringList& meses, bool totaisNoPeriodo)
    {
        fb::Database db(install.yearParams());
        QSet<QString> tipos;
        for (const QString& mes : meses) {
            SCOPED_TRACE(qPrintable(mes));
            ContextoGeracao ctx = contextoDeTeste(db, {mes, 1, install.root()});
            const fb::ConnectParams pcasp = install.pcaspParams();
            ctx.PCASP_OBJ = pcasp::cria(QStringLiteral("PE"), ctx.ANO,
                                        std::make_shared<pcasp::TPCASPDataQORN>(db, [pcasp] { return pcasp; }));
            // The kept texts are a city hall's run, with up to three entities.
            ASSERT_TRUE(ctx.incluiSemEmpresa);
            ASSERT_LE(ctx.empresas.size(), 3);

            const ConsultasContaCorrente q = consultasContaCorrente(ctx, *ctx.PCASP_OBJ);
            ASSERT_TRUE(q.semChave.isEmpty() && q.desconhecidos.isEmpty());
            const bool anual = mes == u"13";
            const Valores contas{ctx.janeiro() ? QDate(2016, 1, 2) : ctx.dataIni(), ctx.dataFim(), ctx.empresas, ctx.empresa};
            mesmasLinhas(db, anual ? "saldos_cc.saldos.anual" : "saldos_cc.saldos", contas, q.saldos, &tipos);
            mesmasLinhas(db, anual ? "saldos_cc.movimento.anual" : "saldos_cc.movimento", contas, q.movimento, &tipos);

            // The checks' totals, each against its own statement.
            const Valores periodo{ctx.dataIni(), ctx.dataFim(), ctx.empresas, ctx.empresa};
            const Sql razao = consultaDoRazao(ctx);
            fb::Transaction tr = db.startTransaction();
            const std::optional<fb::Row> r = tr.queryRow(razao.texto(), razao.parametros());
            ASSERT_TRUE(r);
            const struct {
                const char* guardado;
                const char* coluna;
            } totais[] = {
                {"run.lancamentos_do_periodo", "LANCAMENTOS"},
                {"run.ultimo_lancamento", "ULTIMO"},
                {"run.total_receita_no_diario", "RECEITA"},
                {"run.total_despesa_no_diario", "DESPESA"},
            };
            for (const auto& t : totais) {
                SCOPED_TRACE(t.guardado);
                const fb::Value antes = valorGuardado(db, t.guardado, periodo);
                EXPECT_EQ(exato((*r)[t.coluna]), exato(antes));
                if (totaisNoPeriodo && !anual) EXPECT_FALSE(antes.isNull());
            }
            const TotaisDoRazao lidos = leRazao(tr, ctx);
            EXPECT_EQ(lidos.lancamentosDoPeriodo, (*r)["LANCAMENTOS"].toInt64());
            EXPECT_EQ(lidos.ultimoLancamento, (*r)["ULTIMO"].toDate());
            EXPECT_EQ(lidos.receita, (*r)["RECEITA"]);
            EXPECT_EQ(lidos.despesa, (*r)["DESPESA"]);
        }
        // Every kind of account was met: each type of the court's chart and none.
        EXPECT_EQ(tipos, (QSet<QString>{"1:(1)", "1:(2)", "1:(3)", "1:(4)", "1:(5)", "1:(6)", "1:(7)", "1:(99)"}));
    }
};

}  // namespace

TEST_F(LeituraUnicaDoRazaoDb, TheFixtureLedgerGivesTheRowsOfTheKeptTexts)
{
    TestInstallOptions o;
    o.yearSeeds << QStringLiteral("sagres-contacorrente.sql") << QStringLiteral("sagres-contacorrente-tipos.sql");
    TestInstall install(o);
    confere(install, {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("13")}, true);
}

TEST_F(LeituraUnicaDoRazaoDb, TheDemoLedgerGivesTheRowsOfTheKeptTexts)
{
    TestInstall install(demoInstallOptions());
    // The demo has no account of type 5: one takes the entries of its type 4 account.
    install.execYear(QStringLiteral(
        "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESCRITURACAO, ESPECIFIC) "
        "VALUES ('539900500', 'RP A CLASSIFICAR POR EXERCÍCIO', 'C', 'A', 'S', '(5) CLASSIFICAÇÃO E EXERCÍCIO')"));
    install.execYear(QStringLiteral(
        "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, ANO_DOC, CDFUNCAO, CDSUBFUNCAO, CDCATEC, VINGRUPO, VINCODIGO) "
        "SELECT UG, '539900500', DATAE, IE, CREDI, DEBIT, ANO_DOC, CDFUNCAO, CDSUBFUNCAO, CDCATEC, VINGRUPO, VINCODIGO "
        "FROM CONDIA_TCE WHERE BALCO = '531100000'"));
    confere(install, {QStringLiteral("01"), QStringLiteral("07"), QStringLiteral("13")}, false);
}
