// The application-link and bank-account look-ups on the offscreen platform, over
// tests/fixtures/data/extrato.sql and two groups of three links: the tree's codes, the message
// without a choice, the search conditions with their bound values, typed text that breaks
// nothing, and the account chosen last found again on reopening; and the bank statement's
// dialog asking about a bank that is not registered.
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "platform/messages/Mensagens.h"
#include "reports/Pesquisas.h"
#include "reports/ui/FrmExtrato.h"
#include "reports/ui/Pesquisas.h"
#include "tests/support/TestInstall.h"
#include "tests/ui/FrameSupport.h"
#include "base/ui/CampoData.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace relatorios;

namespace {

class PesquisasDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the extrato.sql seed is added to the defaults, so the four accounts the search
        // cases expect are the ones it holds.
        TestInstallOptions o;
        o.yearSeeds << QStringLiteral("extrato.sql");
        inst = std::make_unique<TestInstall>(o);
        // The six link rows reuse the codes 001 to 003 under both groups, so a link is told apart
        // only by group and code together. The tree test relies on group 200's third child being
        // 003 RPPS.
        inst->execYear(QStringLiteral(
            "INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('100', 'RECURSOS ORDINÁRIOS');"
            "INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('200', 'RECURSOS VINCULADOS');"
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('100', '001', 'TESOURO');"
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('100', '002', 'FPM');"
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('100', '003', 'ICMS');"
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('200', '001', 'FUNDEB');"
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('200', '002', 'SUS');"
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('200', '003', 'RPPS');"));
        // The handle is opened on the year database after the seeding, and every query in these
        // tests goes through it.
        db = std::make_unique<fb::Database>(inst->yearParams());
    }

    // Runs the condition condicaoContas builds against DESCON and returns the matching account
    // codes in order. Each case therefore checks what the condition really selects, not only its
    // text. c.sql is appended right after the table name, so it is either empty or starts with a
    // space, as the expected " WHERE ..." strings show.
    QStringList contas(const FiltroContas& f)
    {
        const funcoes::SqlCondition c = condicaoContas(f);
        fb::Transaction tr = db->startTransaction();
        // The parameters are bound by position, one value for each ? in c.sql.
        fb::Cursor cur = tr.query(QStringLiteral("SELECT CONTA FROM DESCON") + c.sql + QStringLiteral(" ORDER BY CONTA"), c.params);
        QStringList r;
        while (cur.next()) r << cur[0].toString();
        return r;
    }

    std::unique_ptr<TestInstall> inst;
    std::unique_ptr<fb::Database> db;
};

}  // namespace

// The picker's tree has one top-level item per group, shown as code and name with three spaces
// between them. Each child shows group, code and name.
TEST_F(PesquisasDb, TreeOfGroupsGivesTheCodesOfTheLinkChosen)
{
    msg::RecordingSink sink;
    TFrmPesquisaVinculo w(*db);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTreeWidget* t = w.TreeView1;
    // There are two seeded groups, so two top-level items; group 200 has three children.
    ASSERT_EQ(t->topLevelItemCount(), 2);
    EXPECT_EQ(t->topLevelItem(0)->text(0), QStringLiteral("100   RECURSOS ORDINÁRIOS"));
    ASSERT_EQ(t->topLevelItem(1)->childCount(), 3);
    EXPECT_EQ(t->topLevelItem(1)->child(2)->text(0), QStringLiteral("200 003   RPPS"));

    // Selecting a child fills escolhido from that row. The next selection is a later child of the
    // other group, so a value left over from the first choice would show up in the checks.
    t->setCurrentItem(t->topLevelItem(1)->child(0));  // the first link of a group
    EXPECT_EQ(w.escolhido.VINGRUPO, QStringLiteral("200"));
    EXPECT_EQ(w.escolhido.VINCODIGO, QStringLiteral("001"));
    EXPECT_EQ(w.escolhido.VINCODIGONOME, QStringLiteral("FUNDEB"));
    t->setCurrentItem(t->topLevelItem(0)->child(2));  // a later one
    EXPECT_EQ(w.escolhido.VINGRUPO, QStringLiteral("100"));
    EXPECT_EQ(w.escolhido.VINCODIGO, QStringLiteral("003"));
    EXPECT_EQ(w.escolhido.VINGRUPONOME, QStringLiteral("RECURSOS ORDINÁRIOS"));
    // With a link chosen, OK closes with Ok and shows no message.
    w.btnOkClick();
    EXPECT_EQ(w.modalResult(), ModalResult::Ok);
    EXPECT_TRUE(sink.shown.isEmpty());

    TFrmPesquisaVinculo nada(*db);
    nada.show();
    // A null current item means nothing is chosen, so PEGA must warn instead of filling escolhido.
    nada.TreeView1->setCurrentItem(nullptr);
    nada.PEGA();
    // This is an ASSERT because .last() below needs at least one message.
    ASSERT_FALSE(sink.shown.isEmpty());
    EXPECT_EQ(sink.shown.last().text, QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!"));
    EXPECT_EQ(sink.shown.last().title, QStringLiteral("Atenção"));
}

// Each case gives the filter, the expected SQL text (null means not checked), the expected bound
// values (empty means not checked) and the accounts it must select. For example, the grupo "1 "
// case turns the typed blank into a one-character wildcard, giving "1_%", while the code "002"
// becomes the prefix pattern "002%".
TEST_F(PesquisasDb, SearchConditionsWithTheirBoundValues)
{
    struct Caso {
        const char* nome;
        FiltroContas f;
        QString sql;
        QStringList valores;
        QStringList contas;
    };
    // The multi-word case takes its expected text and values from FiltroPalavras itself, with the
    // same column and input "9;0", so the test does not fix how the words are split.
    const funcoes::SqlCondition palavras = funcoes::FiltroPalavras(QStringLiteral("DESCON.CONTA"), QStringLiteral("9;0"));
    QStringList valoresPalavras;
    for (const fb::Value& v : palavras.params) valoresPalavras << v.toString();
    const std::vector<Caso> casos{
        {"tudo em branco", {}, QString(), {}, {"1234-5", "77'1", "9876-0", "CAIXA"}},
        {"várias palavras", {.conta = QStringLiteral("9;0")}, QStringLiteral(" WHERE ") + palavras.sql, valoresPalavras, {"9876-0"}},
        {"recurso", {.recur = QStringLiteral("fundeb")}, QString(), {}, {"9876-0"}},
        {"banco", {.banco = QStringLiteral("104")}, QStringLiteral(" WHERE DESCON.BANCO = CAST(? AS VARCHAR(60))"), {"104"}, {"77'1", "9876-0"}},
        {"tipos", {.tipos = {QStringLiteral("FM"), QStringLiteral("EI")}}, QStringLiteral(" WHERE (  DESCON.TIPO = ? or   DESCON.TIPO = ?)"), {"FM", "EI"},
         {"1234-5", "CAIXA"}},
        {"grupo \"1 \"", {.grupo = QStringLiteral("1 ")}, QStringLiteral(" WHERE DESCON.VINGRUPO LIKE CAST(? AS VARCHAR(3))"), {"1_%"}, {"1234-5", "9876-0"}},
        {"vínculo", {.codigo = QStringLiteral("002")}, QStringLiteral(" WHERE DESCON.VINCODIGO LIKE CAST(? AS VARCHAR(4))"), {"002%"}, {"77'1", "9876-0"}},
        {"conta patrimonial", {.balco = QStringLiteral("3111")}, QStringLiteral(" WHERE DESCON.BALCO LIKE CAST(? AS VARCHAR(5))"), {"3111%"}, {"CAIXA"}},
        {"apóstrofo", {.conta = QStringLiteral("77'")}, QString(), {}, {"77'1"}},
        {"injeção", {.banco = QStringLiteral("1' OR '1'='1")}, QString(), {"1' OR '1'='1"}, {}},
        {"injeção no grupo", {.grupo = QStringLiteral("1' OR '1'='1")}, QString(), {}, {}},
    };
    // SCOPED_TRACE puts the case's name on any failure inside the loop.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const funcoes::SqlCondition cond = condicaoContas(c.f);
        // The text is compared only where the case gives one. The apostrophe and injection cases
        // are judged only by their bound values and the rows they select.
        if (!c.sql.isNull() || c.f.conta.isEmpty()) {
            if (!c.sql.isNull()) EXPECT_EQ(cond.sql, c.sql);
        }
        if (!c.valores.isEmpty()) {
            QStringList v;
            for (const fb::Value& p : cond.params) v << p.toString();
            EXPECT_EQ(v, c.valores);
        }
        // This runs the real query. If a placeholder and its parameter disagree, or typed quotes
        // end a literal, it fails here or returns the wrong rows. In the injection cases it must
        // return no account.
        EXPECT_EQ(contas(c.f), c.contas);
    }
    // An empty filter must bind nothing, which the table cannot state because an empty valores
    // skips the check.
    EXPECT_TRUE(condicaoContas({}).params.isEmpty());

    // The link checks.
    fb::Transaction tr = db->startTransaction();
    // confereGrupo returns no value when some group starts with the text, and the message
    // otherwise. "2" matches 200, while "9" matches no group.
    EXPECT_FALSE(confereGrupo(tr, QStringLiteral("2")));
    EXPECT_EQ(confereGrupo(tr, QStringLiteral("9")), QStringLiteral("Não existem vinculos iniciando com 9"));
    // Group 100 with the prefix "00" matches 001 to 003, so no message is returned.
    EXPECT_FALSE(confereVinculo(tr, QStringLiteral("100"), QStringLiteral("00")));
    EXPECT_EQ(confereVinculo(tr, QStringLiteral("100"), QStringLiteral("9")),
              QStringLiteral("Não existem vinculos iniciando com grupo \"100\" and subgrupo iniciando com \"9\""));
    // The quoted text matches no group as typed, so it yields a message instead of widening the
    // search.
    EXPECT_TRUE(confereGrupo(tr, QStringLiteral("1' OR '1'='1")).has_value());
}

TEST_F(PesquisasDb, ReopeningLandsOnTheLastAccountAndNovoRegistersNothing)
{
    // This points the settings at the installation's INI, where the chosen account is stored and
    // read back by the second window. The empty path at the end restores the default.
    DefineLocalINI(inst->iniPath());
    {
        TFrmpesqconta w(*db);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_FALSE(w.btnNovo->isEnabled());
        // With every filter blank, all four seeded accounts are listed.
        ASSERT_EQ(w.gridpesquisa->rowCount(), 4);
        w.editbanco->setText(QStringLiteral("104"));
        // Bank 104 leaves the two accounts the banco case above selects.
        w.btnprocuraClick();
        ASSERT_EQ(w.gridpesquisa->rowCount(), 2);
        // Sorted by a click on a column's title.
        w.gridpesquisa->horizontalHeader()->sectionClicked(1);
        EXPECT_EQ(w.gridpesquisa->item(0, 1)->text(), QStringLiteral("77'1"));
        // After sorting, row 1 is 9876-0, and CONTA reads the current row.
        w.gridpesquisa->setCurrentCell(1, 1);
        EXPECT_EQ(w.CONTA(), QStringLiteral("9876-0"));
        w.btnOkClick();
        EXPECT_EQ(w.modalResult(), ModalResult::Ok);
        // The brace below destroys this window before the second one is built, so the second reads
        // only what was stored.
        frame_teste::salvaTela(&w, QStringLiteral("pesquisa-contas"));
    }
    // No filter is typed here. The window must land on 9876-0, the account chosen in the first
    // window.
    TFrmpesqconta w(*db);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.CONTA(), QStringLiteral("9876-0"));
    DefineLocalINI(QString());
}

TEST_F(PesquisasDb, StatementDialogAsksAboutABankNotRegistered)
{
    msg::RecordingSink sink;
    // The only question asked is answered No.
    sink.answers << ModalResult::No;
    Extrato r;
    // The dates are given with dots; the start field shows them with slashes, as checked below.
    r.DTAINICIO = QStringLiteral("01.03.2016");
    r.DTAFIM = QStringLiteral("31.03.2016");
    TFrmextrato d(r, *db);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.DataInicial->text(), QStringLiteral("01/03/2016"));
    d.checkbanco->click();
    d.editbanco->setText(QStringLiteral("341"));
    // The exit handler is called directly, as when focus leaves the field. Bank 341 is not in the
    // seed, so the dialog asks whether to register it.
    d.editbancoExit();
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].text, QStringLiteral("Banco não cadastrado! Deseja cadastrar?"));
    EXPECT_EQ(sink.shown[0].defaultButton, ModalResult::No);
    EXPECT_EQ(d.editbanco->text(), QStringLiteral("341"));  // answered No: the code stays
    // The dialog's choices as the statement asks EXTRATO for them.
    d.chordem->setCurrentIndex(1);
    d.CHCAIXA->setChecked(true);
    d.checkdesconto->setChecked(true);
    d.chpage->setChecked(true);
    // aplicaEscolhas copies the dialog's choices into r, and consulta builds the query values from
    // them. Without an account filter, conta is the wildcard "%". Order index 1 gives "V".
    d.aplicaEscolhas();
    ConsultaExtrato q = r.consulta();
    EXPECT_EQ(q.conta, QStringLiteral("%"));
    EXPECT_EQ(q.banco, QStringLiteral("341"));
    EXPECT_EQ(q.ordem, QStringLiteral("V"));
    EXPECT_EQ(q.desconto, QStringLiteral("D"));
    EXPECT_TRUE(q.semCaixa);
    EXPECT_TRUE(r.paginaPorConta);
    // With an account ticked and typed, conta takes it and banco falls back to "%", even though
    // 341 is still typed.
    d.checkconta->click();
    d.editconta->setText(QStringLiteral("1234-5"));
    d.aplicaEscolhas();
    q = r.consulta();
    EXPECT_EQ(q.conta, QStringLiteral("1234-5"));
    EXPECT_EQ(q.banco, QStringLiteral("%"));
    EXPECT_EQ(q.inicio, QDate(2016, 3, 1));

    d.DataInicial->clear();
    // Once the start date is cleared, BitBtn1Click refuses with false and a warning.
    EXPECT_FALSE(d.BitBtn1Click());
    EXPECT_EQ(sink.shown.last().text, QStringLiteral("Entre com a data inicial"));
    frame_teste::salvaTela(&d, QStringLiteral("extrato-dialogo"));
}
