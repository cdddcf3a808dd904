// The political agents register on a test installation: the required fields, the CPF check,
// the save, the delete paths, the navigation, the list search and the dates that do not exist,
// with every message box scripted.
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "platform/messages/Mensagens.h"
#include "base/ui/CampoCpf.h"
#include "base/ui/CampoData.h"
#include "registers/ui/FrmAgPolitico.h"
#include "tests/ui/CadastroSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

using registros::ui::TFrmAgPolitico;

using cadastro_teste::digita;
using cadastro_teste::escolhe;

// Fixture for the political agents form, seeded from cadastro-agentes.sql. The tests rely on the
// seed holding three agents with codes 1 to 3, and on the next saved agent getting code 11.
class AgPoliticoDb : public cadastro_teste::CadastroDb {
protected:
    AgPoliticoDb() : CadastroDb({QStringLiteral("cadastro-agentes.sql")}) {}

    // Each test starts with the form already open and reachable through w.
    void SetUp() override
    {
        w = abre<TFrmAgPolitico>();
        // The global FrmAgPolitico must name the window just opened, so a test never drives one
        // instance while the form's own code sees another.
        ASSERT_EQ(FrmAgPolitico, w);
    }
    void TearDown() override
    {
        CadastroDb::TearDown();
        // This runs after CadastroDb::TearDown, so it holds only if that teardown leaves no
        // FrmAgPolitico behind. Checking it before the base teardown would test a window that
        // still exists.
        EXPECT_EQ(FrmAgPolitico, nullptr);
    }

    // "&Inserir" and every field filled in; the kind is the item at `tipo` (-1: none).
    void preenche(int tipo = 5)
    {
        // Inserir comes first: it starts the pending new record and enables the fields the typing
        // below needs.
        w->btnInserir->click();
        // The date is typed as bare digits. The save test later finds 15032016 stored as
        // 2016-03-15.
        digita(w->edData, QStringLiteral("15032016"));
        digita(w->edCPF, QStringLiteral("390.533.447-05"));
        digita(w->edRG, QStringLiteral("8887776"));
        digita(w->edOrgao, QStringLiteral("SDS/PE"));
        digita(w->edNome, QStringLiteral("ANA D'ÁVILA"));
        digita(w->edCidade, QStringLiteral("SÃO JOSÉ DO BELMONTE"));
        digita(w->edUF, QStringLiteral("PE"));
        digita(w->edEmail, QStringLiteral("ana@belmonte.pe.gov.br"));
        // The default index 5 is the item "OUTROS", whose data is "6", so a saved record gets TIPO
        // 6. Passing -1 leaves the combo unset, which the required-field test needs.
        if (tipo >= 0) escolhe(w->cbTipo, tipo);
    }

    // Counts straight from the table, not the list, so a pending or refused save never shows up. A
    // result of 3 means the seed is untouched.
    int agentes() { return dm->consultaValor(QStringLiteral("SELECT COUNT(*) FROM QUELT_AGENTEPOLITICO")).toInt(); }
    // The list's rows, "CODIGO NOME TIPO" each.
    QStringList lista()
    {
        QStringList r;
        ClientDataSet& l = w->cdsLista();
        for (int i = 0; i < l.recordCount(); ++i)
            r << QStringLiteral("%1 %2 %3").arg(l.valueAt(i, l.fieldIndex("CODIGO")).toString(), l.valueAt(i, l.fieldIndex("NOME")).toString(),
                                                l.valueAt(i, l.fieldIndex("TIPO")).toString().trimmed());
        return r;
    }

    // Null until SetUp opens the form.
    TFrmAgPolitico* w = nullptr;
};

}  // namespace

TEST_F(AgPoliticoDb, OpensInBrowseStateWithTheListAndItsCurrentRecord)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Agente Político"));
    EXPECT_EQ(w->pgcAgente->tabText(0), QStringLiteral(" Cadastro "));
    EXPECT_EQ(w->pgcAgente->tabText(1), QStringLiteral(" Visualizar "));
    EXPECT_EQ(w->cdsLista().recordCount(), 3);
    EXPECT_EQ(w->lblStatus->text(), QStringLiteral(".: 3 Registros encontrados."));
    EXPECT_EQ(w->edCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(w->edNome->text(), QStringLiteral("JOÃO DA SILVA"));
    EXPECT_FALSE(w->edNome->isEnabled());
    EXPECT_TRUE(w->btnInserir->isEnabled());
    EXPECT_FALSE(w->btnOk->isEnabled());
    EXPECT_TRUE(w->edPesquisa->isEnabled());
    EXPECT_FALSE(w->btnAjuda->isVisible());
    EXPECT_TRUE(w->rbDescricao->isChecked());
    QStringList tipos;
    // Each item becomes "text=data", for example "PREFEITO=1", so one comparison checks both the
    // labels and the values the combo stores.
    for (int i = 0; i < w->cbTipo->count(); ++i) tipos << w->cbTipo->itemText(i) + u'=' + w->cbTipo->itemData(i).toString();
    EXPECT_EQ(tipos.join(u'|'), QStringLiteral("PREFEITO=1|VICE-PREFEITO=2|VEREADOR=3|VEREADOR-PRESIDENTE=4|SECRETÁRIO MUNICIPAL=5|OUTROS=6"));

    frame_teste::salvaTela(w, QStringLiteral("FrmAgPolitico-aberto"));

    // "&Alterar" edits the record shown.
    w->btnAlterar->click();
    // Alterar on the shown record enters editing without any message box.
    EXPECT_TRUE(w->emEdicao());
    EXPECT_TRUE(w->edNome->isEnabled());
    EXPECT_TRUE(caixas.shown.isEmpty());
}

// The record area follows the list: a click, a key, a search; not while a record is being
// typed, and after "&Cancelar" the list goes back to the record shown.
TEST_F(AgPoliticoDb, TheRecordAreaFollowsTheList)
{
    // Tab 1 holds the grid, which must be visible to take the clicks below.
    w->pgcAgente->setCurrentIndex(1);
    const auto clica = [&](int linha) {
        // The click targets column 2, the same column the sorting test clicks as the name heading.
        const QRect celula = w->grdLista->visualRect(w->grdLista->model()->index(linha, 2));
        QTest::mouseClick(w->grdLista->viewport(), Qt::LeftButton, {}, celula.center());
    };
    // Row 2 of the seeded list is code 3. Key_Up then moves to row 1, code 2.
    clica(2);
    EXPECT_EQ(w->edCodigo->text(), QStringLiteral("3"));
    EXPECT_EQ(w->edNome->text(), QStringLiteral("PEDRO SANTOS"));
    frame_teste::salvaTela(w, QStringLiteral("FrmAgPolitico-lista"));
    QTest::keyClick(w->grdLista, Qt::Key_Up);
    EXPECT_EQ(w->edCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(w->edNome->text(), QStringLiteral("MARIA D'ÁVILA"));

    w->rbDescricao->setChecked(true);
    w->edPesquisa->setText(QStringLiteral("SANTOS"));
    w->btnPesquisar->click();
    EXPECT_EQ(w->edCodigo->text(), QStringLiteral("3"));
    // An empty search reopens the whole list with its first row current, so the record area shows
    // code 1.
    w->edPesquisa->clear();
    w->btnPesquisar->click();
    EXPECT_EQ(w->edCodigo->text(), QStringLiteral("1"));  // the whole list again, on its first row
    clica(2);
    ASSERT_EQ(w->edCodigo->text(), QStringLiteral("3"));

    // Editing: the list moving leaves the record being typed alone.
    w->btnAlterar->click();
    ASSERT_TRUE(w->emEdicao());
    digita(w->edNome, QStringLiteral("PEDRO SANTOS FILHO"));
    // The list's cursor is moved directly, not through the grid. During editing the record area
    // must keep code 3 and the typed name.
    w->cdsLista().first();
    EXPECT_EQ(w->edCodigo->text(), QStringLiteral("3"));
    EXPECT_EQ(w->edNome->text(), QStringLiteral("PEDRO SANTOS FILHO"));
    w->btnCancelar->click();
    EXPECT_EQ(w->edNome->text(), QStringLiteral("PEDRO SANTOS"));
    // After Cancelar the list is back on code 3, even though first() moved it while the edit was
    // pending.
    EXPECT_EQ(w->cdsLista().value(QStringLiteral("CODIGO")).toInt(), 3);
    EXPECT_TRUE(caixas.shown.isEmpty()) << vistos();
}

// The CPF is kept as it was typed, punctuation or not, and shown in one form: in the list and
// in the entry, also while the record is edited. A save that leaves the CPF alone leaves its
// stored text byte for byte.
TEST_F(AgPoliticoDb, ACpfIsKeptAsTypedAndShownInOneForm)
{
    // Reads the CPF column raw, so tests can compare what was stored with what the form shows.
    const auto guardado = [](int codigo) {
        return dm->consultaValor(QStringLiteral("SELECT CPF FROM QUELT_AGENTEPOLITICO WHERE CODIGO = ?"), {codigo}).toString();
    };
    // Stored rows: Maria's kept as "98765432100", shown as the others.
    QStringList mostrados;
    // The column is looked up by field name, so reordering the grid's columns does not break the
    // check.
    const int colunaCpf = w->grdLista->dataSetModel()->columnOfField(QStringLiteral("CPF"));
    for (int i = 0; i < w->cdsLista().recordCount(); ++i) {
        const QModelIndex c = w->grdLista->model()->index(i, colunaCpf);
        // displayText applies the grid's formatting to the raw value: record 2's stored
        // "98765432100" shows as "987.654.321-00".
        mostrados << w->grdLista->displayText(c, c.data().toString());
    }
    EXPECT_EQ(mostrados.join(u'|'), QStringLiteral("111.444.777-35|987.654.321-00|123.456.789-09"));
    w->btnProximo->click();
    ASSERT_EQ(w->edCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(w->edCPF->text(), QStringLiteral("987.654.321-00"));

    // Another field changed and saved: the CPF as it was stored.
    w->btnAlterar->click();
    ASSERT_TRUE(w->emEdicao());
    EXPECT_EQ(w->edCPF->text(), QStringLiteral("987.654.321-00"));
    digita(w->edEmail, QStringLiteral("maria.davila@belmonte.pe.gov.br"));
    w->btnOk->click();
    ASSERT_TRUE(caixas.shown.isEmpty()) << vistos();
    EXPECT_EQ(dm->consultaValor(QStringLiteral("SELECT EMAIL FROM QUELT_AGENTEPOLITICO WHERE CODIGO = 2")).toString(),
              QStringLiteral("maria.davila@belmonte.pe.gov.br"));
    // The comparison is on bytes, so any reformatting of the untouched CPF during the save fails
    // it.
    EXPECT_EQ(guardado(2).toUtf8(), QByteArray("98765432100"));
    EXPECT_EQ(w->edCPF->text(), QStringLiteral("987.654.321-00"));

    // New rows: kept as typed, shown in the one form.
    const char* const digitados[] = {"39053344705", " 390.533.447/05", "390.533.447-05"};
    // New rows take codes from 11 up. Each pass of the loop saves one more, and guardado reads
    // that row back.
    int codigo = 11;
    for (const char* cpf : digitados) {
        SCOPED_TRACE(cpf);
        preenche();
        digita(w->edCPF, QString::fromLatin1(cpf));
        w->btnOk->click();
        ASSERT_TRUE(caixas.shown.isEmpty()) << vistos();
        EXPECT_EQ(w->edCPF->text(), QStringLiteral("390.533.447-05"));
        EXPECT_EQ(guardado(codigo++), QString::fromLatin1(cpf));
    }
    // The last digit differs from the valid seed CPF 111.444.777-35, so the check fails and
    // CpfNaForma returns the text unchanged.
    EXPECT_EQ(registros::CpfNaForma(QStringLiteral("111.444.777-36")), QStringLiteral("111.444.777-36"));  // not a CPF: as typed
}

TEST_F(AgPoliticoDb, OkStopsAtTheFirstEmptyFieldWithItsMessageAndFocus)
{
    struct Caso {
        QWidget* campo;
        const char* rotulo;
    };
    // The list follows the order the save checks fields in. The two-blank case below relies on the
    // same order.
    const Caso casos[] = {
        {w->edData, "Data de Cadastro"}, {w->edCPF, "CPF do Agente"},   {w->edRG, "RG do Agente"},
        {w->edOrgao, "Orgão Expedidor"}, {w->edNome, "Nome do Agente"}, {w->edCidade, "Cidade"},
        {w->edUF, "UF"},                 {w->edEmail, "e-mail"},        {w->cbTipo, "Tipo de Agente Político"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        caixas.shown.clear();
        // The combo case passes -1 to leave the kind unset. Every other case fills all fields and
        // then blanks one.
        preenche(c.campo == w->cbTipo ? -1 : 5);
        // The text fields get three spaces, so a field holding only spaces counts as empty. The
        // date field is cleared outright instead.
        if (auto* e = qobject_cast<QLineEdit*>(c.campo)) digita(e, e == w->edData ? QString() : QStringLiteral("   "));
        w->btnOk->click();
        ASSERT_EQ(caixas.shown.size(), 1) << vistos();
        EXPECT_EQ(caixas.shown[0].text, QStringLiteral("Campo \"%1\" de Preenchimento Obrigatório").arg(QString::fromUtf8(c.rotulo)));
        EXPECT_EQ(caixas.shown[0].title, QStringLiteral("Atenção"));
        // Besides the message, focus must move to the offending field.
        EXPECT_EQ(QApplication::focusWidget(), c.campo);
        EXPECT_TRUE(w->emEdicao());
        EXPECT_EQ(agentes(), 3);
        // Cancelar drops the pending insert, so the next case starts from a fresh Inserir.
        w->btnCancelar->click();
    }

    // Two blank: the first in the order wins.
    caixas.shown.clear();
    preenche();
    digita(w->edEmail, QString());
    // RG comes before e-mail in the check order, so only RG's message appears, and it takes the
    // focus.
    digita(w->edRG, QString());
    w->btnOk->click();
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(caixas.shown[0].text, QStringLiteral("Campo \"RG do Agente\" de Preenchimento Obrigatório"));
    EXPECT_EQ(QApplication::focusWidget(), w->edRG);
    EXPECT_EQ(agentes(), 3);
}

TEST_F(AgPoliticoDb, AFullRecordSavesWithItsKeyAndIsListedKindSixWithAnEmptyKind)
{
    // The list tab is made current first, to show that Inserir brings the entry tab back.
    w->pgcAgente->setCurrentIndex(1);
    preenche(5);  // "OUTROS"
    EXPECT_EQ(w->pgcAgente->currentIndex(), 0);
    // Eleven digits are typed and the field keeps ten, the length the trailing comment gives the
    // column.
    digita(w->edRG, QStringLiteral("12345678901"));  // the column holds 10
    EXPECT_EQ(w->edRG->text(), QStringLiteral("1234567890"));
    frame_teste::salvaTela(w, QStringLiteral("FrmAgPolitico-edicao"));
    w->btnOk->click();
    EXPECT_TRUE(caixas.shown.isEmpty()) << vistos();
    EXPECT_FALSE(w->emEdicao());
    EXPECT_FALSE(w->edNome->isEnabled());

    // The row is read in a transaction of its own, outside the form's datasets, to see what was
    // really stored.
    fb::Transaction tr = dm->Conexao.startTransaction();
    const std::optional<fb::Row> r =
        tr.queryRow(QStringLiteral("SELECT CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA FROM QUELT_AGENTEPOLITICO WHERE CODIGO > 3"));
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)[0].toInt(), 11);
    QStringList valores;
    for (int i = 1; i < r->count(); ++i) valores << (*r)[i].toString();
    // TIPO 6 is the data of combo index 5. DATA is the typed 15032016 as 2016-03-15.
    EXPECT_EQ(valores.join(u'|'), QStringLiteral("390.533.447-05|1234567890|SDS/PE|ANA D'ÁVILA|SÃO JOSÉ DO BELMONTE|PE|ana@belmonte.pe.gov.br|6|2016-03-15"));
    tr.commit();
    EXPECT_EQ(w->edCodigo->text(), QStringLiteral("11"));

    // The list, opened again, holds it; kind "6" has no text there, "5" is written without its accent.
    EXPECT_EQ(lista().join(u'|'), QStringLiteral("1 JOÃO DA SILVA PREFEITO|2 MARIA D'ÁVILA SECRETARIO MUNICIPAL|3 PEDRO SANTOS VEREADOR|11 ANA D'ÁVILA "));
    EXPECT_EQ(w->lblStatus->text(), QStringLiteral(".: 4 Registros encontrados."));

    // "&Alterar" edits the same row.
    w->btnAlterar->click();
    // Alterar puts focus on the date, the first entry.
    EXPECT_EQ(QApplication::focusWidget(), w->edData);
    digita(w->edNome, QStringLiteral("ANA MARIA D'ÁVILA"));
    w->btnOk->click();
    EXPECT_EQ(dm->consultaValor(QStringLiteral("SELECT NOME FROM QUELT_AGENTEPOLITICO WHERE CODIGO = 11")).toString(), QStringLiteral("ANA MARIA D'ÁVILA"));
    EXPECT_EQ(agentes(), 4);
}

TEST_F(AgPoliticoDb, LeavingTheCpfWithEnterDownOrUpChecksIt)
{
    struct Caso {
        const char* cpf;
        Qt::Key tecla;
        bool valido;
    };
    // A valid CPF, ending 25, against the same digits ending 24. Surrounding spaces are accepted;
    // letters and a ten-digit number are refused.
    const Caso casos[] = {
        {"529.982.247-25", Qt::Key_Return, true}, {"52998224725", Qt::Key_Down, true},   {" 529.982.247-25 ", Qt::Key_Enter, true},
        {"529.982.247-24", Qt::Key_Return, false}, {"52998224724", Qt::Key_Up, false},   {"abc", Qt::Key_Return, false},
        {"5299822472a", Qt::Key_Down, false},      {"529.982.247-2", Qt::Key_Return, false},
    };
    // One insert serves every case, with no cancel between them; each case just retypes the CPF.
    w->btnInserir->click();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cpf);
        caixas.shown.clear();
        digita(w->edCPF, QString::fromUtf8(c.cpf));
        QTest::keyClick(w->edCPF, c.tecla);
        if (c.valido) {
            EXPECT_TRUE(caixas.shown.isEmpty()) << vistos();
            // Up goes back to the date; Return, Enter and Down go on to RG. A refused CPF keeps
            // the focus in its own field.
            EXPECT_EQ(QApplication::focusWidget(), c.tecla == Qt::Key_Up ? static_cast<QWidget*>(w->edData) : w->edRG);
        } else {
            ASSERT_EQ(caixas.shown.size(), 1);
            EXPECT_EQ(caixas.shown[0].text, QStringLiteral("CPF do Agente Político Inválido!"));
            EXPECT_EQ(QApplication::focusWidget(), w->edCPF);
        }
    }
    w->btnCancelar->click();

    // A click elsewhere and the save do not check it.
    caixas.shown.clear();
    preenche();
    digita(w->edCPF, QStringLiteral("111.111.111-12"));
    // Leaving by mouse runs no check, so the invalid CPF reaches the save, which stores it as
    // typed.
    QTest::mouseClick(w->edNome, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), w->edNome);
    w->btnOk->click();
    EXPECT_TRUE(caixas.shown.isEmpty()) << vistos();
    EXPECT_EQ(dm->consultaValor(QStringLiteral("SELECT CPF FROM QUELT_AGENTEPOLITICO WHERE CODIGO = 11")).toString(), QStringLiteral("111.111.111-12"));
}

TEST_F(AgPoliticoDb, EnterAndDownMoveToTheNextEntryUpToThePrevious)
{
    w->btnInserir->click();
    ASSERT_EQ(QApplication::focusWidget(), w->edData);
    QTest::keyClicks(w->edData, QStringLiteral("01022016"));
    QTest::keyClick(w->edData, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->edCPF);
    // The CPF is still empty, so Up leaves it without a message; the empty field is left for the
    // save's required check.
    QTest::keyClick(w->edCPF, Qt::Key_Up);  // empty: left to the save's check
    EXPECT_EQ(QApplication::focusWidget(), w->edData);
    // Down walks the entries in this order and ends on the kind combo.
    for (QWidget* proximo : std::initializer_list<QWidget*>{w->edCPF, w->edRG, w->edOrgao, w->edNome, w->edCidade, w->edUF, w->edEmail, w->cbTipo}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), proximo);
    }
    QTest::keyClick(w->cbTipo, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), w->edEmail);
    // Esc does not throw the record away, nor does Enter press a button.
    QTest::keyClick(w->edEmail, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->emEdicao());
    EXPECT_TRUE(caixas.shown.isEmpty()) << vistos();
    // While the record is still being edited, the typed 01022016 is already in the dataset's DATA
    // as 2016-02-01.
    EXPECT_EQ(dm->cdsAGENTE.value("DATA").toDate(), QDate(2016, 2, 1));

    // Enter on a button presses that button.
    w->btnCancelar->setFocus();
    // With a button focused, Return clicks it. Here that cancels the insert, so the count stays 3.
    QTest::keyClick(w->btnCancelar, Qt::Key_Return);
    EXPECT_FALSE(w->emEdicao());
    EXPECT_EQ(agentes(), 3);
}

TEST_F(AgPoliticoDb, ADateThatDoesNotExistIsRefusedAndKeepsTheFocus)
{
    preenche();
    // 2016 is a leap year, but February still ends on the 29th, so the 31st is refused.
    digita(w->edData, QStringLiteral("31022016"));
    QTest::keyClick(w->edData, Qt::Key_Return);
    ASSERT_EQ(caixas.shown.size(), 1) << vistos();
    // contains is used because the box may carry more than this sentence.
    EXPECT_TRUE(caixas.shown[0].text.contains(QStringLiteral("'31/02/2016' não é uma data válida."))) << vistos();
    EXPECT_EQ(QApplication::focusWidget(), w->edData);

    // Nor does the save take it.
    caixas.shown.clear();
    // The save repeats the date message, stores nothing and stays in editing.
    w->btnOk->click();
    ASSERT_EQ(caixas.shown.size(), 1) << vistos();
    EXPECT_TRUE(caixas.shown[0].text.contains(QStringLiteral("'31/02/2016' não é uma data válida.")));
    EXPECT_EQ(agentes(), 3);
    EXPECT_TRUE(w->emEdicao());

    // Half typed is no date either; erased, the field is empty again.
    caixas.shown.clear();
    digita(w->edData, QStringLiteral("1203"));
    QTest::keyClick(w->edData, Qt::Key_Down);
    ASSERT_EQ(caixas.shown.size(), 1);
    // The four digits fill day and month only, so the year shows as four blanks inside the quotes.
    EXPECT_TRUE(caixas.shown[0].text.contains(QStringLiteral("'12/03/    ' não é uma data válida."))) << vistos();
    digita(w->edData, QString());
    EXPECT_TRUE(w->edData->vazia());
    // Erasing the date also nulls DATA in the dataset, not just the text.
    EXPECT_TRUE(dm->cdsAGENTE.value("DATA").isNull());

    // The calendar button's choice is written like a typed date.
    w->edData->acaoCalendario()->trigger();
    ASSERT_NE(w->edData->calendario(), nullptr);
    EXPECT_TRUE(w->edData->calendario()->isVisible());
    // The signal is emitted directly, standing in for a click on a day of the calendar.
    emit w->edData->calendario()->clicked(QDate(2016, 4, 30));
    EXPECT_FALSE(w->edData->calendario()->isVisible());
    EXPECT_EQ(w->edData->text(), QStringLiteral("30/04/2016"));
    EXPECT_EQ(dm->cdsAGENTE.value("DATA").toDate(), QDate(2016, 4, 30));
    w->btnOk->click();
    EXPECT_EQ(dm->consultaValor(QStringLiteral("SELECT DATA FROM QUELT_AGENTEPOLITICO WHERE CODIGO = 11")).toDate(), QDate(2016, 4, 30));
    // The box list was last cleared before the half-typed date. The erase, the calendar and the
    // save added nothing, so one box remains.
    EXPECT_EQ(caixas.shown.size(), 1) << vistos();
}

TEST_F(AgPoliticoDb, DeleteAsksFirstAndKeepsAnAgentAnOfficerUses)
{
    // Nothing shown (a search that found nothing): the two lines, no question.
    w->rbCodigo->setChecked(true);
    // Code 99 finds nothing, so no record is shown and the code field is empty.
    w->edPesquisa->setText(QStringLiteral("99"));
    w->btnPesquisar->click();
    EXPECT_TRUE(w->edCodigo->text().isEmpty());
    w->btnExcluir->click();
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(caixas.shown[0].text, QStringLiteral("Nenhum Agente Político foi selecionado!!!\nPara selecionar dê um duplo click no Agente Político que deseja excluir!!!"));
    EXPECT_EQ(caixas.shown[0].title, QStringLiteral("Atenção"));
    // With nothing shown, only an OK box appears; no question is asked.
    EXPECT_EQ(caixas.shown[0].buttons, msg::Buttons::Ok);

    // "No" deletes nothing.
    w->edPesquisa->clear();
    w->btnPesquisar->click();
    w->btnUltimo->click();
    ASSERT_EQ(w->edCodigo->text(), QStringLiteral("3"));
    caixas.shown.clear();
    // The answers are queued in advance and returned to the next question box in order.
    caixas.answers = {ModalResult::No};
    w->btnExcluir->click();
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(caixas.shown[0].text, QStringLiteral("Deseja Realmente Excluir o Agente Político?"));
    EXPECT_EQ(caixas.shown[0].title, QStringLiteral("TCE-PE"));
    EXPECT_EQ(caixas.shown[0].buttons, msg::Buttons::YesNo);
    EXPECT_EQ(caixas.shown[0].icon, msg::Icon::Question);
    EXPECT_EQ(agentes(), 3);

    // "Yes" on a free agent deletes it and lists the rest.
    caixas.shown.clear();
    caixas.answers = {ModalResult::Yes};
    w->btnExcluir->click();
    // One box means the question alone, with no confirmation after the delete.
    EXPECT_EQ(caixas.shown.size(), 1) << vistos();
    EXPECT_EQ(agentes(), 2);
    EXPECT_EQ(lista().size(), 2);
    // After the delete the list is reopened and its current record, code 1, is shown.
    EXPECT_EQ(w->edCodigo->text(), QStringLiteral("1"));  // the list's current record

    // "Yes" on the agent an officer uses: kept, one message, the record back in place.
    w->btnUltimo->click();
    // With code 3 gone, the last row is now code 2, the agent the seed has another record depend
    // on.
    ASSERT_EQ(w->edCodigo->text(), QStringLiteral("2"));
    caixas.shown.clear();
    caixas.answers = {ModalResult::Yes};
    w->btnExcluir->click();
    // Two boxes: the question, then the dependency message.
    ASSERT_EQ(caixas.shown.size(), 2) << vistos();
    EXPECT_TRUE(caixas.shown[1].text.contains(QStringLiteral("Existem Registros que dependem do Registro"))) << vistos();
    EXPECT_EQ(agentes(), 2);
    EXPECT_EQ(w->edCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(w->edNome->text(), QStringLiteral("MARIA D'ÁVILA"));
    // The refused delete leaves no pending change in cdsAGENTE, and the record stays shown.
    EXPECT_EQ(dm->cdsAGENTE.changeCount(), 0);
    EXPECT_FALSE(w->emEdicao());
}

TEST_F(AgPoliticoDb, ARefusedSaveSaysSoOnceAndStaysPendingUntilCancel)
{
    // Every CADCLI row is marked blocked before the save is tried.
    dm->executa(QStringLiteral("UPDATE CADCLI SET BLOQBANCO = 'S'"));
    preenche();
    w->btnOk->click();
    ASSERT_EQ(caixas.shown.size(), 1) << vistos();
    EXPECT_TRUE(caixas.shown[0].text.contains(QStringLiteral("bloqueado"), Qt::CaseInsensitive)) << vistos();
    EXPECT_EQ(agentes(), 3);
    EXPECT_FALSE(w->emEdicao());
    // Editing has ended but the insert is still pending in cdsAGENTE, and the fields still show
    // what was typed.
    EXPECT_EQ(dm->cdsAGENTE.changeCount(), 1);
    EXPECT_EQ(w->edNome->text(), QStringLiteral("ANA D'ÁVILA"));
    EXPECT_EQ(w->cdsLista().recordCount(), 3);

    // "&Cancelar" stays at hand while the change is pending, and throws it away.
    EXPECT_TRUE(w->btnCancelar->isEnabled());
    // Only Cancelar stays enabled, so the pending change can be thrown away but not saved again.
    EXPECT_FALSE(w->btnOk->isEnabled());
    w->btnCancelar->click();
    EXPECT_FALSE(w->btnCancelar->isEnabled());
    EXPECT_EQ(dm->cdsAGENTE.changeCount(), 0);
    // After cancelling, the form shows the list's current record, code 1, again, and adds no
    // message.
    EXPECT_EQ(w->edNome->text(), QStringLiteral("JOÃO DA SILVA"));  // back to the list's current record
    EXPECT_EQ(caixas.shown.size(), 1);
}

TEST_F(AgPoliticoDb, NextOnTheLastAndPriorOnTheFirstOpenTheSameRecord)
{
    w->btnUltimo->click();
    EXPECT_EQ(w->edCodigo->text(), QStringLiteral("3"));
    // Next on the last record and prior on the first stay where they are, without a message.
    w->btnProximo->click();
    EXPECT_EQ(w->edCodigo->text(), QStringLiteral("3"));
    EXPECT_EQ(w->edNome->text(), QStringLiteral("PEDRO SANTOS"));
    w->btnAnterior->click();
    EXPECT_EQ(w->edCodigo->text(), QStringLiteral("2"));
    w->btnPrimeiro->click();
    EXPECT_EQ(w->edCodigo->text(), QStringLiteral("1"));
    w->btnAnterior->click();
    EXPECT_EQ(w->edCodigo->text(), QStringLiteral("1"));
    w->btnProximo->click();
    EXPECT_EQ(w->edCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(w->cbTipo->currentText(), QStringLiteral("SECRETÁRIO MUNICIPAL"));
    EXPECT_EQ(w->edData->data(), QDate(2016, 1, 1));
    EXPECT_TRUE(caixas.shown.isEmpty()) << vistos();

    // A title click sorts the list (ascending, then descending); next and prior follow its order.
    w->pgcAgente->setCurrentIndex(1);
    QHeaderView* titulos = w->grdLista->horizontalHeader();
    // The point lies 5 pixels inside section 2 of the header, the name column.
    const QPoint nome(titulos->sectionViewportPosition(2) + 5, 5);
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, nome);
    // The first click sorts by name ascending, the second descending.
    EXPECT_EQ(lista().join(u'|'), QStringLiteral("1 JOÃO DA SILVA PREFEITO|2 MARIA D'ÁVILA SECRETARIO MUNICIPAL|3 PEDRO SANTOS VEREADOR"));
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, nome);
    EXPECT_EQ(lista().join(u'|'), QStringLiteral("3 PEDRO SANTOS VEREADOR|2 MARIA D'ÁVILA SECRETARIO MUNICIPAL|1 JOÃO DA SILVA PREFEITO"));
    w->btnProximo->click();
    // The current record was code 2. In the descending order 3, 2, 1, next reaches code 1.
    EXPECT_EQ(w->edCodigo->text(), QStringLiteral("1"));
}

TEST_F(AgPoliticoDb, TheSearchBindsWhatWasTyped)
{
    w->pgcAgente->setCurrentIndex(1);
    struct Caso {
        bool codigo;
        const char* texto;
        const char* linhas;
    };
    // In code mode, text that is not a number, or a quote after a digit, finds no rows and shows
    // no box. Surrounding spaces are ignored. In name mode an apostrophe matches literally, and %
    // works as a wildcard, so "%A%S" finds the two names with an S after an A.
    const Caso casos[] = {
        {true, "abc", ""},
        {true, " 2 ", "2 MARIA D'ÁVILA SECRETARIO MUNICIPAL"},
        {true, "2'", ""},
        {false, "D'ÁVILA", "2 MARIA D'ÁVILA SECRETARIO MUNICIPAL"},
        {false, "SILVA", "1 JOÃO DA SILVA PREFEITO"},
        {false, "%A%S", "1 JOÃO DA SILVA PREFEITO|3 PEDRO SANTOS VEREADOR"},
        {false, "", "1 JOÃO DA SILVA PREFEITO|2 MARIA D'ÁVILA SECRETARIO MUNICIPAL|3 PEDRO SANTOS VEREADOR"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        (c.codigo ? w->rbCodigo : w->rbDescricao)->setChecked(true);
        w->edPesquisa->setText(QString::fromUtf8(c.texto));
        w->btnPesquisar->click();
        EXPECT_EQ(lista().join(u'|'), QString::fromUtf8(c.linhas));
        // The status label is checked against the list's count after every search.
        EXPECT_EQ(w->lblStatus->text(), QStringLiteral(".: %1 Registros encontrados.").arg(w->cdsLista().recordCount()));
    }
    EXPECT_TRUE(caixas.shown.isEmpty()) << vistos();

    // A double click on a row shows its record.
    w->rbDescricao->setChecked(true);
    digita(w->edPesquisa, QStringLiteral("SANTOS"));
    // Return in the search field runs the search, like the button.
    QTest::keyClick(w->edPesquisa, Qt::Key_Return);
    ASSERT_EQ(w->cdsLista().recordCount(), 1);
    const QRect celula = w->grdLista->visualRect(w->grdLista->model()->index(0, 2));
    QTest::mouseClick(w->grdLista->viewport(), Qt::LeftButton, {}, celula.center());
    // The single click makes the row current; the double click then opens it on the entry tab.
    QTest::mouseDClick(w->grdLista->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_EQ(w->pgcAgente->currentIndex(), 0);
    EXPECT_EQ(w->edCodigo->text(), QStringLiteral("3"));
    EXPECT_EQ(w->edCPF->text(), QStringLiteral("123.456.789-09"));
}
