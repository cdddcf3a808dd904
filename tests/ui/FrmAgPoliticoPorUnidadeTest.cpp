// The ordering officers' and managers' registers on a test installation: the twins' texts,
// the agent and unit code entries, the look-ups, the same agent for every unit (in one
// transaction), "&Excluir" and "&Excluir Todos", with every message box scripted.
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "platform/messages/Mensagens.h"
#include "base/ui/CampoData.h"
#include "registers/ui/FrmAgPoliticoPorUnidade.h"
#include "registers/ui/FrmPesqAgentePublico.h"
#include "registers/ui/FrmPesqUnidadeOrc.h"
#include "tests/ui/CadastroSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

namespace porunidade = registros::porunidade;
using registros::ui::JanelaPesquisa;
using registros::ui::TFrmAgPoliticoGestorUnidade;
using registros::ui::TFrmAgPoliticoOrdenador;
using registros::ui::TFrmAgPoliticoPorUnidade;
using registros::ui::TFrmPesqAgentePublico;
using registros::ui::TFrmPesqUnidadeOrc;

// Chooses which of the two twin windows a test opens: ordering officers or managers.
enum class Gemeo { Ordenadores, Gestores };

using cadastro_teste::digita;

// The tests below rely on what the two scripts load: agents 1 to 3, units 01001, 02001 and 02002,
// and one ordering-officer row (code 1, agent 2, unit 01001) with no manager rows.
class AgPoliticoPorUnidadeDb : public cadastro_teste::CadastroDb {
protected:
    AgPoliticoPorUnidadeDb() : CadastroDb({QStringLiteral("cadastro-agentes.sql"), QStringLiteral("cadastro-unidades.sql")}) {}

    // The global pointers are checked after the base teardown, so any window still registered at
    // that point fails the test.
    void TearDown() override
    {
        CadastroDb::TearDown();
        EXPECT_EQ(FrmAgPoliticoOrdenador, nullptr);
        EXPECT_EQ(FrmAgPoliticoGestorUnidade, nullptr);
    }

    // Opens the twin's window (on a data module made for it).
    void abre(Gemeo g)
    {
        if (g == Gemeo::Gestores)
            w = CadastroDb::abre<TFrmAgPoliticoGestorUnidade>();
        else
            w = CadastroDb::abre<TFrmAgPoliticoOrdenador>();
        // The table name comes from the twin's description. linhas() reads that table directly, so
        // the same helpers serve both twins.
        tabela = w->gemeo().tabela;
    }

    // Types in an entry and leaves it with Enter.
    static void informa(QLineEdit* e, const QString& texto)
    {
        // Typing alone does not look a code up; leaving the entry with Enter is what fills the
        // record or shows the warning.
        digita(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }

    // "&Inserir", the agent and the start date.
    void novo(const QString& agente = QStringLiteral("1"), const QString& inicio = QStringLiteral("01022016"))
    {
        // An empty agent or start date skips that entry, so a test can leave a required field
        // blank.
        w->btnInserir->click();
        if (!agente.isEmpty()) informa(w->edCodigoAg, agente);
        if (!inicio.isEmpty()) informa(w->edDtIni, inicio);
    }

    // The twin's rows: "CODIGO CODIGO_AG UNIDADE DTINI DTFIM" each, by CODIGO.
    QStringList linhas()
    {
        // The rows are read in a transaction of their own, straight from the table, so only what
        // was committed shows and the window's datasets are bypassed. A NULL becomes "-". For
        // example, "11 3 01001 2016-03-01 -" is a row with no end date.
        QStringList r;
        fb::Transaction tr = dm->Conexao.startTransaction();
        fb::Cursor c = tr.query(QStringLiteral("SELECT CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM FROM %1 ORDER BY CODIGO").arg(tabela));
        while (c.next()) {
            QStringList campos;
            for (int i = 0; i < 5; ++i) campos << (c[i].isNull() ? QStringLiteral("-") : c[i].toString());
            r << campos.join(u' ');
        }
        // Committing ends the read transaction, so later writes by the window are not held against
        // an open snapshot.
        tr.commit();
        return r;
    }
    // Set by abre() and replaced each time another twin is opened.
    TFrmAgPoliticoPorUnidade* w = nullptr;
    QString tabela;
};

}  // namespace

TEST_F(AgPoliticoPorUnidadeDb, EachTwinHasItsTextsTheRecordAboveTheListAndNoSearch)
{
    // The texts each twin must show. linhas is the number of rows listed at opening: 1 for the
    // ordering officers, 0 for the managers.
    struct Caso {
        Gemeo gemeo;
        const char* titulo;
        const char* lista;
        const char* aviso;
        const char* botao;
        int linhas;
    };
    const Caso casos[] = {
        {Gemeo::Ordenadores, "Cadastro de Ordenador de Despesa", "Lista de Ordenadores de Despesa",
         "Atenção! não cadastre o mesmo ordenador\npara a mesma unidade no mesmo período!", "Cadastrar Ordenador para todas as Unidade Orçamentárias", 1},
        {Gemeo::Gestores, "Cadastro de Gestores por Unidade Orçamentária ", "Lista de Gestores de Despesa",
         "Atenção! não cadastre o mesmo gestor\npara a mesma unidade no mesmo período!", "Cadastrar Gestor para todas as Unidade Orçamentárias", 0},
    };
    // Both twins are opened one after the other in the same test; cancelling at the end of each
    // pass returns the window to browsing.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        abre(c.gemeo);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(w->lblLista->text(), QString::fromUtf8(c.lista));
        EXPECT_EQ(w->lblAviso->text(), QString::fromUtf8(c.aviso));
        EXPECT_EQ(w->btnTodasUnidades->text(), QString::fromUtf8(c.botao));
        EXPECT_EQ(w->cdsLista().recordCount(), c.linhas);
        EXPECT_FALSE(w->rgPesquisa->isVisible());
        EXPECT_FALSE(w->edPesquisa->isVisible());
        // The record area lies above the list.
        EXPECT_LT(w->edCodigoAg->mapTo(w, QPoint()).y(), w->grdLista->mapTo(w, QPoint()).y());

        // The list's titles; the agent's code is not shown.
        QStringList titulos;
        // Seven titles, two of them "COD": the row's own code and the unit's code.
        for (int i = 0; i < w->grdLista->model()->columnCount(); ++i) titulos << w->grdLista->model()->headerData(i, Qt::Horizontal).toString();
        EXPECT_EQ(titulos.join(u'|'), QStringLiteral("COD|CPF|NOME|COD|UNIDADE|DTINI|DTFIM"));

        // Look-ups and all units only while editing; "&Excluir Todos" only while browsing.
        EXPECT_FALSE(w->btnPesqAgente->isEnabled());
        EXPECT_FALSE(w->btnTodasUnidades->isEnabled());
        EXPECT_TRUE(w->btnExcluirTodos->isEnabled());
        // Inserting moves focus to the agent code and flips which buttons are enabled.
        w->btnInserir->click();
        EXPECT_EQ(QApplication::focusWidget(), w->edCodigoAg);
        EXPECT_TRUE(w->btnPesqAgente->isEnabled());
        EXPECT_TRUE(w->btnPesqUnidade->isEnabled());
        EXPECT_TRUE(w->btnTodasUnidades->isEnabled());
        EXPECT_FALSE(w->btnExcluirTodos->isEnabled());
        w->btnCancelar->click();
    }
    EXPECT_TRUE(caixas.shown.isEmpty()) << vistos();
}

TEST_F(AgPoliticoPorUnidadeDb, CodeEntriesFillTheAgentAndTheUnitOrClearThem)
{
    abre(Gemeo::Ordenadores);
    w->btnInserir->click();
    struct Caso {
        QLineEdit* entrada;
        const char* texto;
        const char* mostrado;  // the entry, then what the record shows of it
        const char* mensagem;
    };
    // A leading space is accepted. A non-number or an unknown agent clears code, CPF and name with
    // one warning. A partial unit code takes the first unit in code order that starts with it:
    // "020" gives 02001 and "0" gives 01001. A quote in the code finds nothing and gives the
    // ordinary warning.
    const Caso casos[] = {
        {w->edCodigoAg, "2", "2|987.654.321-00|MARIA D'ÁVILA", nullptr},  // kept "98765432100": shown in one form
        {w->edCodigoAg, " 3", "3|123.456.789-09|PEDRO SANTOS", nullptr},
        {w->edCodigoAg, "12a", "||", "Código do Agente Político não Encontrada!"},
        {w->edCodigoAg, "99", "||", "Código do Agente Político não Encontrada!"},
        {w->edUnidade, "020", "02001|GABINETE DO PREFEITO", nullptr},
        {w->edUnidade, "0", "01001|CÂMARA MUNICIPAL", nullptr},
        {w->edUnidade, "99", "|", "Unidade Orçamentária não Encontrada!"},
        {w->edUnidade, "0'", "|", "Unidade Orçamentária não Encontrada!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // Cleared per case, so the box count below belongs to this entry only.
        caixas.shown.clear();
        informa(c.entrada, QString::fromUtf8(c.texto));
        // Agent cases compare code, CPF and name; unit cases compare code and unit name.
        const QStringList mostrado = c.entrada == w->edCodigoAg ? QStringList{w->edCodigoAg->text(), w->edCPF->text(), w->edNome->text()}
                                                                : QStringList{w->edUnidade->text(), w->edNomeUnidade->text()};
        EXPECT_EQ(mostrado.join(u'|'), QString::fromUtf8(c.mostrado));
        if (c.mensagem) {
            // Exactly one box: the warning, with no second message.
            ASSERT_EQ(caixas.shown.size(), 1) << vistos();
            EXPECT_EQ(caixas.shown[0].text, QString::fromUtf8(c.mensagem));
        } else {
            EXPECT_TRUE(caixas.shown.isEmpty()) << vistos();
        }
    }
    // The unit entry takes five characters typed.
    digita(w->edUnidade, QStringLiteral("0200101"));
    EXPECT_EQ(w->edUnidade->text(), QStringLiteral("02001"));

    // The record holds what the entries show.
    informa(w->edCodigoAg, QStringLiteral("2"));
    informa(w->edUnidade, QStringLiteral("02002"));
    // The lookup writes through to the dataset's fields, including the unit's name.
    EXPECT_EQ(dm->cdsORDENADOR.value("CODIGO_AG").toInt(), 2);
    EXPECT_EQ(dm->cdsORDENADOR.value("UNIDADE").toString(), QStringLiteral("02002"));
    EXPECT_EQ(dm->cdsORDENADOR.value("NOME_UNIDADE").toString(), QStringLiteral("SECRETARIA DE FINANÇAS"));
}

TEST_F(AgPoliticoPorUnidadeDb, OkRequiresTheAgentAndTheUnitThenSaves)
{
    abre(Gemeo::Gestores);
    struct Caso {
        const char* agente;
        const char* unidade;
        const char* mensagem;
        QLineEdit* foco;
    };
    // The agent is checked before the unit, so when both are blank only the agent's message
    // appears and focus goes to its entry.
    const Caso casos[] = {
        {"", "02001", "Campo \"Agente Político\" de Preenchimento Obrigatório", w->edCodigoAg},
        {"1", "", "Campo \"Unidade Orçamentária\" de Preenchimento Obrigatório", w->edUnidade},
        {"", "", "Campo \"Agente Político\" de Preenchimento Obrigatório", w->edCodigoAg},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        novo(QString::fromUtf8(c.agente));
        // An empty unit is skipped, so the unit entry is never touched in that case.
        if (*c.unidade) informa(w->edUnidade, QString::fromUtf8(c.unidade));
        caixas.shown.clear();
        w->btnOk->click();
        ASSERT_EQ(caixas.shown.size(), 1) << vistos();
        EXPECT_EQ(caixas.shown[0].text, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(QApplication::focusWidget(), c.foco);
        // A refused Ok leaves the record being inserted; the Cancel below resets it for the next
        // case.
        EXPECT_TRUE(w->emEdicao());
        w->btnCancelar->click();
    }
    EXPECT_TRUE(linhas().isEmpty());

    // Agent, unit and start date: saved, with a key of its own, and listed.
    caixas.shown.clear();
    novo(QStringLiteral("3"), QStringLiteral("01032016"));
    // "01" completes to unit 01001, as the saved row shows.
    informa(w->edUnidade, QStringLiteral("01"));
    w->btnOk->click();
    EXPECT_TRUE(caixas.shown.isEmpty()) << vistos();
    EXPECT_EQ(linhas(), QStringList({"11 3 01001 2016-03-01 -"}));
    EXPECT_EQ(w->cdsLista().recordCount(), 1);
    EXPECT_FALSE(w->emEdicao());
}

TEST_F(AgPoliticoPorUnidadeDb, TheSameAgentForEveryUnitWritesOneRowEachWithItsOwnKey)
{
    for (Gemeo g : {Gemeo::Ordenadores, Gemeo::Gestores}) {
        abre(g);
        SCOPED_TRACE(tabela.toStdString());
        const QStringList antes = linhas();
        novo(QStringLiteral("1"), QStringLiteral("01022016"));
        informa(w->edDtFim, QStringLiteral("31122016"));
        caixas.shown.clear();
        // The queued Yes answers the question. The second box is the success notice, so two boxes
        // are expected.
        caixas.answers = {ModalResult::Yes};
        w->btnTodasUnidades->click();
        ASSERT_EQ(caixas.shown.size(), 2) << vistos();
        EXPECT_EQ(caixas.shown[0].text, w->gemeo().perguntaTodas);
        EXPECT_EQ(caixas.shown[0].title, QStringLiteral("TCE-PE"));
        EXPECT_EQ(caixas.shown[0].buttons, msg::Buttons::YesNo);
        EXPECT_EQ(caixas.shown[0].icon, msg::Icon::Question);
        EXPECT_EQ(caixas.shown[1].text, w->gemeo().sucessoTodas);
        // One row per unit in unit order, each with the same agent and dates, and keys following
        // one another from 11.
        EXPECT_EQ(linhas(), antes + QStringList({"11 1 01001 2016-02-01 2016-12-31", "12 1 02001 2016-02-01 2016-12-31",
                                                 "13 1 02002 2016-02-01 2016-12-31"}));
        EXPECT_FALSE(w->emEdicao());
        EXPECT_EQ(w->cdsLista().recordCount(), antes.size() + 3);
        // After the run neither dataset holds pending changes, so what was written is all in the
        // table.
        EXPECT_EQ(dm->cdsORDENADOR.changeCount() + dm->cdsGESTOR.changeCount(), 0);
    }
    // The success texts are read from the twin descriptions without a window.
    EXPECT_EQ(porunidade::ordenadores().sucessoTodas, QStringLiteral("Ordenadores de Despesa Cadastrados Com Sucesso!"));
    EXPECT_EQ(porunidade::gestores().sucessoTodas, QStringLiteral("Gestores Cadastrados Com Sucesso!"));
}

TEST_F(AgPoliticoPorUnidadeDb, EveryGuardAndNoWriteNothing)
{
    abre(Gemeo::Ordenadores);
    const QStringList antes = linhas();
    struct Caso {
        const char* agente;
        const char* inicio;
        ModalResult resposta;
        const char* mensagem;
    };
    // A missing agent and a missing start date each give a single refusal and no question.
    // Answering No leaves only the question. In all three cases the record stays in edit and
    // nothing is written.
    const Caso casos[] = {
        {"", "01022016", ModalResult::Yes, "Selecione um Agente Político Antes de Continuar!, Operação Cancelada."},
        {"1", "", ModalResult::Yes, "Data Inicial não pode Ser Vázia!, Operação Cancelada."},
        {"1", "01022016", ModalResult::No, "Deseja Cadastrar o Mesmo Ordenador de Despesa para Todas a Unidades Orçamentárias?"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        novo(QString::fromUtf8(c.agente), QString::fromUtf8(c.inicio));
        caixas.shown.clear();
        caixas.answers = {c.resposta};
        w->btnTodasUnidades->click();
        ASSERT_EQ(caixas.shown.size(), 1) << vistos();
        EXPECT_EQ(caixas.shown[0].text, QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(w->emEdicao());
        EXPECT_EQ(linhas(), antes);
        w->btnCancelar->click();
    }

    // A start date that does not exist is refused before the question.
    novo(QStringLiteral("1"), QString());
    digita(w->edDtIni, QStringLiteral("31022016"));
    caixas.shown.clear();
    w->btnTodasUnidades->click();
    ASSERT_EQ(caixas.shown.size(), 1) << vistos();
    EXPECT_TRUE(caixas.shown[0].text.contains(QStringLiteral("'31/02/2016' não é uma data válida."))) << vistos();
    EXPECT_EQ(QApplication::focusWidget(), w->edDtIni);
    w->btnCancelar->click();

    // No budget unit at all.
    dm->executa(QStringLiteral("DELETE FROM DESDIS"));
    dm->executa(QStringLiteral("DELETE FROM DESPES"));
    novo();
    caixas.shown.clear();
    caixas.answers = {ModalResult::Yes};
    w->btnTodasUnidades->click();
    ASSERT_EQ(caixas.shown.size(), 2) << vistos();
    EXPECT_EQ(caixas.shown[1].text, QStringLiteral("Nenhuma Unidade Orçamentária Encontrada, Operação Cancelada!"));
    EXPECT_TRUE(w->emEdicao());
    EXPECT_EQ(linhas(), antes);
}

TEST_F(AgPoliticoPorUnidadeDb, AnExistingRowKeepsItsKeyAndTakesTheFirstUnit)
{
    abre(Gemeo::Ordenadores);
    // The first row is the preloaded one: code 1, agent 2, unit 01001.
    w->btnPrimeiro->click();
    ASSERT_EQ(w->edCodigoAg->text(), QStringLiteral("2"));
    w->btnAlterar->click();
    caixas.answers = {ModalResult::Yes};
    w->btnTodasUnidades->click();
    EXPECT_EQ(caixas.shown.size(), 2) << vistos();
    // The edited row keeps key 1 and takes the first unit. The other two units get new keys 11 and
    // 12, with the same start date.
    EXPECT_EQ(linhas(), QStringList({"1 2 01001 2016-01-01 -", "11 2 02001 2016-01-01 -", "12 2 02002 2016-01-01 -"}));
    // Next and prior step through the new rows from the one shown.
    EXPECT_EQ(dm->cdsORDENADOR.value("CODIGO").toInt(), 12);
    w->btnAnterior->click();
    EXPECT_EQ(dm->cdsORDENADOR.value("CODIGO").toInt(), 11);
    EXPECT_EQ(w->edNomeUnidade->text(), QStringLiteral("GABINETE DO PREFEITO"));
}

TEST_F(AgPoliticoPorUnidadeDb, AUnitTheDatabaseRefusesLeavesNoneWrittenAndTheRecordInEdit)
{
    // A trigger that raises an exception for any insert with unit 02001. The run writes 01001
    // first, so the exception comes from the second insert.
    inst.execYear(QStringLiteral(R"(
        CREATE TABLE RECUSA_UNIDADE (CODLO VARCHAR(10));
        CREATE EXCEPTION E_UNIDADE_RECUSADA 'Unidade recusada pelo teste';
        SET TERM ^ ;
        CREATE TRIGGER QUELT_ORDENADOR_RECUSA FOR QUELT_ORDENADOR BEFORE INSERT POSITION 5 AS
        BEGIN
          IF (EXISTS (SELECT 1 FROM RECUSA_UNIDADE WHERE CODLO = NEW.UNIDADE)) THEN EXCEPTION E_UNIDADE_RECUSADA;
        END^
        SET TERM ; ^
        INSERT INTO RECUSA_UNIDADE VALUES ('02001');
        COMMIT;
    )"));
    abre(Gemeo::Ordenadores);
    const QStringList antes = linhas();
    novo(QStringLiteral("3"), QStringLiteral("01042016"));
    caixas.answers = {ModalResult::Yes};
    w->btnTodasUnidades->click();
    // The second box carries the database's exception text after the question.
    ASSERT_EQ(caixas.shown.size(), 2) << vistos();
    EXPECT_TRUE(caixas.shown[1].text.contains(QStringLiteral("Unidade recusada pelo teste"))) << vistos();
    // Even the 01001 row written before the refusal is gone, so the run is committed or discarded
    // as a whole.
    EXPECT_EQ(linhas(), antes);
    // The record is back as it was typed, still being inserted.
    EXPECT_TRUE(w->emEdicao());
    EXPECT_TRUE(dm->cdsORDENADOR.isEditing());
    // The dataset holds only the record being inserted, as it was before the run.
    EXPECT_EQ(dm->cdsORDENADOR.recordCount(), 1);
    EXPECT_EQ(w->edCodigoAg->text(), QStringLiteral("3"));
    EXPECT_EQ(w->edNome->text(), QStringLiteral("PEDRO SANTOS"));
    EXPECT_EQ(w->edDtIni->data(), QDate(2016, 4, 1));
    // The unit entry is empty, as it was before the run; the run's units did not stay in it.
    EXPECT_TRUE(w->edUnidade->text().isEmpty());

    // Once the database takes them, the same run writes every unit, once.
    dm->executa(QStringLiteral("DELETE FROM RECUSA_UNIDADE"));
    caixas.shown.clear();
    caixas.answers = {ModalResult::Yes};
    // The same record, still in edit, is run again without retyping anything.
    w->btnTodasUnidades->click();
    ASSERT_EQ(caixas.shown.size(), 2) << vistos();
    EXPECT_EQ(caixas.shown[1].text, QStringLiteral("Ordenadores de Despesa Cadastrados Com Sucesso!"));
    EXPECT_EQ(linhas().size(), antes.size() + 3);
    EXPECT_FALSE(w->emEdicao());
}

TEST_F(AgPoliticoPorUnidadeDb, DeleteTakesTheRecordShownAndDeleteAllEmptiesTheTable)
{
    abre(Gemeo::Ordenadores);
    // The record shown (the list's only one, shown at the opening) goes without a question.
    ASSERT_FALSE(w->edCodigoAg->text().isEmpty());
    // The single Delete asks nothing and removes the row from both the table and the list.
    w->btnExcluir->click();
    EXPECT_TRUE(caixas.shown.isEmpty()) << vistos();
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_EQ(w->cdsLista().recordCount(), 0);

    // Nothing shown: nothing happens.
    EXPECT_TRUE(w->edCodigoAg->text().isEmpty());
    // With no record shown, Delete shows nothing and changes nothing.
    w->btnExcluir->click();
    EXPECT_TRUE(caixas.shown.isEmpty()) << vistos();

    // "&Excluir Todos": No keeps them, Yes deletes every row.
    novo(QStringLiteral("1"), QStringLiteral("01012016"));
    caixas.answers = {ModalResult::Yes};
    w->btnTodasUnidades->click();
    ASSERT_EQ(linhas().size(), 3);
    caixas.shown.clear();
    // No keeps all three rows; only the question is shown.
    caixas.answers = {ModalResult::No};
    w->btnExcluirTodos->click();
    ASSERT_EQ(caixas.shown.size(), 1) << vistos();
    EXPECT_EQ(caixas.shown[0].text, QStringLiteral("Deseja Realmente Excluir Toda a Lista de Ordenadores?"));
    EXPECT_EQ(caixas.shown[0].title, QStringLiteral("TCE-PE"));
    EXPECT_EQ(caixas.shown[0].buttons, msg::Buttons::YesNo);
    EXPECT_EQ(linhas().size(), 3);

    caixas.shown.clear();
    caixas.answers = {ModalResult::Yes};
    w->btnExcluirTodos->click();
    // Yes deletes, then confirms with a second box, and the record area is left empty.
    ASSERT_EQ(caixas.shown.size(), 2) << vistos();
    EXPECT_EQ(caixas.shown[1].text, QStringLiteral("Operação Realizada com Sucesso!"));
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_EQ(w->cdsLista().recordCount(), 0);
    EXPECT_TRUE(w->edCodigoAg->text().isEmpty());
}

TEST_F(AgPoliticoPorUnidadeDb, TheLookUpsCopyTheRowChosenAndAnythingElseClearsIt)
{
    abre(Gemeo::Ordenadores);
    // A record being inserted with agent 1 and no start date, so the lookups have a record to
    // fill.
    novo(QStringLiteral("1"), QString());

    // The agents: nothing listed before the first search; Enter in the text searches and Enter
    // on the grid chooses.
    bool visto = false;
    // The script is registered before the click, because the click blocks in the lookup's modal
    // loop. quandoModal polls the active modal widget every 10 ms until one of this class is
    // visible.
    frame_teste::quandoModal<TFrmPesqAgentePublico>([&](TFrmPesqAgentePublico& p) {
        visto = true;
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Pesquisa de Agentes Políticos"));
        EXPECT_EQ(p.rgOpcoes->title(), QStringLiteral(" Opções de Pesquisa: "));
        EXPECT_TRUE(p.rbComecaCom->isChecked());
        // Nothing is queried until the first search.
        EXPECT_FALSE(p.cdsPesquisa.isActive());
        EXPECT_EQ(p.focusWidget(), p.edPesquisa);
        // With the "starts with" option, "maria" in lower case finds exactly one agent; Enter runs
        // the search and moves focus to the grid.
        QTest::keyClicks(p.edPesquisa, QStringLiteral("maria"));
        QTest::keyClick(p.edPesquisa, Qt::Key_Return);
        EXPECT_EQ(p.cdsPesquisa.recordCount(), 1);
        EXPECT_EQ(p.lblRegistro->text(), QStringLiteral(" Registro 1 de 1"));
        EXPECT_EQ(p.focusWidget(), p.grdPesquisa);
        // Enter on the grid chooses the current row and closes the lookup.
        QTest::keyClick(p.grdPesquisa, Qt::Key_Return);
    });
    w->btnPesqAgente->click();
    ASSERT_TRUE(visto);
    EXPECT_EQ(w->edCodigoAg->text(), QStringLiteral("2"));
    EXPECT_EQ(w->edNome->text(), QStringLiteral("MARIA D'ÁVILA"));
    // Focus returns to the code entry after the lookup closes.
    EXPECT_EQ(QApplication::focusWidget(), w->edCodigoAg);

    // "&Voltar" clears the agent chosen.
    frame_teste::quandoModal<TFrmPesqAgentePublico>([&](TFrmPesqAgentePublico& p) { p.btnVoltar->click(); });
    w->btnPesqAgente->click();
    EXPECT_TRUE(w->edCodigoAg->text().isEmpty());
    EXPECT_TRUE(w->edCPF->text().isEmpty());
    EXPECT_TRUE(dm->cdsORDENADOR.value("CODIGO_AG").isNull());

    // The units: by code, the picture buttons move and count, a double click chooses.
    visto = false;
    frame_teste::quandoModal<TFrmPesqUnidadeOrc>([&](TFrmPesqUnidadeOrc& p) {
        visto = true;
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Pesquisa Unidade Orçamentária"));
        // Switching to code search moves focus to the text entry.
        p.rbCodigo->click();
        EXPECT_EQ(p.focusWidget(), p.edPesquisa);
        // "0200" matches 02001 and 02002.
        QTest::keyClicks(p.edPesquisa, QStringLiteral("0200"));
        p.btnPesquisar->click();
        ASSERT_EQ(p.cdsPesquisa.recordCount(), 2);
        QStringList titulos;
        for (int i = 0; i < p.grdPesquisa->model()->columnCount(); ++i) titulos << p.grdPesquisa->model()->headerData(i, Qt::Horizontal).toString();
        EXPECT_EQ(titulos.join(u'|'), QStringLiteral("UNIDADE|DESCRIÇÃO DA UNIDADE"));
        // The record label follows each move: Last shows 2 of 2, and First then Next also reaches
        // 2.
        p.btnUltimo->click();
        EXPECT_EQ(p.lblRegistro->text(), QStringLiteral(" Registro 2 de 2"));
        p.btnPrimeiro->click();
        p.btnProximo->click();
        EXPECT_EQ(p.lblRegistro->text(), QStringLiteral(" Registro 2 de 2"));
        // A click selects row 1 (02002), and the double click chooses it.
        const QRect celula = p.grdPesquisa->visualRect(p.grdPesquisa->model()->index(1, 1));
        QTest::mouseClick(p.grdPesquisa->viewport(), Qt::LeftButton, {}, celula.center());
        QTest::mouseDClick(p.grdPesquisa->viewport(), Qt::LeftButton, {}, celula.center());
    });
    w->btnPesqUnidade->click();
    ASSERT_TRUE(visto);
    EXPECT_EQ(w->edUnidade->text(), QStringLiteral("02002"));
    EXPECT_EQ(w->edNomeUnidade->text(), QStringLiteral("SECRETARIA DE FINANÇAS"));

    // Esc on the look-up clears the unit; "&OK" with nothing listed clears it too.
    frame_teste::quandoModal<TFrmPesqUnidadeOrc>([&](TFrmPesqUnidadeOrc& p) { QTest::keyClick(&p, Qt::Key_Escape); });
    w->btnPesqUnidade->click();
    EXPECT_TRUE(w->edUnidade->text().isEmpty());
    informa(w->edUnidade, QStringLiteral("01"));
    // "&OK" with nothing listed clears the unit just typed, so its name entry ends empty.
    frame_teste::quandoModal<TFrmPesqUnidadeOrc>([&](TFrmPesqUnidadeOrc& p) { p.btnOk->click(); });
    w->btnPesqUnidade->click();
    EXPECT_TRUE(w->edNomeUnidade->text().isEmpty());
    // None of the lookups or entries in this test showed a message box.
    EXPECT_TRUE(caixas.shown.isEmpty()) << vistos();
}
