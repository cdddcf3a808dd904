// The register of the technicians responsible for the sending on a test installation: the
// six required fields, the optional ones, the deactivation box that leaves NULL until it is
// touched, the CPF of 11 digits and its check, and the delete question.
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "platform/messages/Mensagens.h"
#include "base/ui/CampoCpf.h"
#include "registers/ui/FrmTecnicoResponsavel.h"
#include "tests/ui/CadastroSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

using registros::ui::TFrmTecnicoResponsavel;

using cadastro_teste::digita;
using cadastro_teste::escolhe;

// Fixture over a database seeded from cadastro-tecnicos.sql through CadastroDb, with the
// technician window opened fresh for each test. The tests below start from one technician already
// stored, with code 1 and type CONTADOR, and read the first one they save at code 11.
class TecnicoResponsavelDb : public cadastro_teste::CadastroDb {
protected:
    TecnicoResponsavelDb() : CadastroDb({QStringLiteral("cadastro-tecnicos.sql")}) {}

    void SetUp() override
    {
        // abre<T>() comes from CadastroDb; the assertion requires the returned window to be the
        // one the global FrmTecnicoResponsavel now points at, so opening registers the window
        // there.
        w = abre<TFrmTecnicoResponsavel>();
        ASSERT_EQ(FrmTecnicoResponsavel, w);
    }
    void TearDown() override
    {
        // The base TearDown runs first and closes the window; the pointer must be null afterwards,
        // so closing has to clear the registration as well.
        CadastroDb::TearDown();
        EXPECT_EQ(FrmTecnicoResponsavel, nullptr);
    }

    // "&Inserir" and the six required fields.
    void preenche(int tipo = 1)
    {
        // Inserir starts a new record, and the fields typed after it belong to that record. Only
        // the six required fields are filled, so every optional column of the saved row stays
        // NULL.
        w->btnInserir->click();
        digita(w->edCPF, QStringLiteral("39053344705"));
        digita(w->edNome, QStringLiteral("ANA D'ÁVILA"));
        digita(w->edEmail, QStringLiteral("ana@contabil.com.br"));
        digita(w->edCidade, QStringLiteral("SERRA TALHADA"));
        digita(w->edUF, QStringLiteral("PE"));
        // tipo -1 leaves the combo unchosen, which is how the required-field test reaches the type
        // message. The default 1 is a combo index, not a value: index 1 carries data "2" (Técnico
        // de Contabilidade), and "2" is what the TIPO column holds after the save.
        if (tipo >= 0) escolhe(w->cbTipo, tipo);
    }

    // A column of a technician, "<null>" for NULL.
    QString coluna(int codigo, const char* nome)
    {
        // The column name is pasted into the SQL text and the code is bound as a parameter;
        // callers pass only literal column names.
        const fb::Value v = dm->consultaValor(QStringLiteral("SELECT %1 FROM QUELT_RESPOSANVEL WHERE CODIGO = ?").arg(QLatin1String(nome)), {codigo});
        // The marker lets an expected row tell NULL apart from an empty string once the columns
        // are joined.
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    // Counts every row in the table, not only the rows the list shows, so an insert or delete is
    // seen even when the list is filtered.
    int tecnicos() { return dm->consultaValor(QStringLiteral("SELECT COUNT(*) FROM QUELT_RESPOSANVEL")).toInt(); }

    // Set in SetUp; the fixture never deletes it itself.
    TFrmTecnicoResponsavel* w = nullptr;
};

}  // namespace

TEST_F(TecnicoResponsavelDb, OpensWithItsListAndItsEntriesInTheirOrder)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro do Técnico Responsável pelo Envio"));
    EXPECT_EQ(w->pgcTecnico->tabText(0), QStringLiteral(" Cadastro "));
    EXPECT_EQ(w->pgcTecnico->tabText(1), QStringLiteral(" Visualizar "));
    ClientDataSet& l = w->cdsLista();
    ASSERT_EQ(l.recordCount(), 1);
    EXPECT_EQ(l.value("TIPO").toString().trimmed(), QStringLiteral("CONTADOR"));
    // The status label counts the list's rows; with the single seeded row it reads 1.
    EXPECT_EQ(w->lblStatus->text(), QStringLiteral(".: 1 Registros encontrados."));
    QStringList tipos;
    // Each item is rendered as "text=data", so one comparison checks both the labels and the
    // values stored for them.
    for (int i = 0; i < w->cbTipo->count(); ++i) tipos << w->cbTipo->itemText(i) + u'=' + w->cbTipo->itemData(i).toString();
    EXPECT_EQ(tipos.join(u'|'), QStringLiteral("Contador=1|Técnico de Contabilidade=2"));

    // "&Inserir" focuses the CPF; Down goes through the entries in order, Up back.
    w->btnInserir->click();
    // Inserir must put the cursor in the CPF field.
    ASSERT_EQ(QApplication::focusWidget(), w->edCPF);
    QTest::keyClick(w->edCPF, Qt::Key_Up);
    // Up from the CPF goes back to the code field, the entry before it.
    EXPECT_EQ(QApplication::focusWidget(), w->edCodigo);
    // Expected landing order for each Down press. Focus is on edCodigo after the Up above, so the
    // first Down lands on edCPF and the last one on the deactivation box.
    const QList<QWidget*> ordem = {w->edCPF,      w->edCRC,    w->cbTipo,        w->edNome,   w->edCNPJ, w->edRazao,
                                   w->edDDD,      w->edFone,   w->edCelular,     w->edEmail,  w->edEndereco,
                                   w->edNumero,   w->edComplemento, w->edBairro, w->edCEP,    w->edCidade, w->edUF,
                                   w->chkDesativar};
    for (QWidget* proximo : ordem) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        // The object name in the failure message shows at which step the order broke.
        EXPECT_EQ(QApplication::focusWidget(), proximo) << proximo->objectName().toStdString();
    }
    // Moving through the empty required fields with the arrow keys must raise no box; the
    // required-field checks belong to Ok.
    EXPECT_TRUE(caixas.shown.isEmpty()) << vistos();
}

TEST_F(TecnicoResponsavelDb, OkStopsAtTheFirstOfTheSixEmptyFieldsWithItsMessageAndFocus)
{
    struct Caso {
        QWidget* campo;
        const char* rotulo;
    };
    // Each case empties only one field, so the single message must name that field and put the
    // focus back on it.
    const Caso casos[] = {
        {w->edCPF, "CPF"},       {w->edNome, "Nome do Responsável"}, {w->edEmail, "e-mail"},
        {w->edCidade, "Cidade"}, {w->edUF, "UF"},                    {w->cbTipo, "Tipo do Responsável"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        caixas.shown.clear();
        // The type case skips choosing the combo; every other case fills all six fields and then
        // empties one line edit.
        preenche(c.campo == w->cbTipo ? -1 : 1);
        // The CPF is cleared outright because it keeps only digits, so spaces would not survive
        // there. The other fields get two spaces, which the check must still count as empty.
        if (auto* e = qobject_cast<QLineEdit*>(c.campo)) digita(e, e == w->edCPF ? QString() : QStringLiteral("  "));
        w->btnOk->click();
        ASSERT_EQ(caixas.shown.size(), 1) << vistos();
        EXPECT_EQ(caixas.shown[0].text, QStringLiteral("Campo \"%1\" de Preenchimento Obrigatório").arg(QString::fromUtf8(c.rotulo)));
        EXPECT_EQ(QApplication::focusWidget(), c.campo);
        // Ok stops without leaving the edit and without writing anything.
        EXPECT_TRUE(w->emEdicao());
        EXPECT_EQ(tecnicos(), 1);
        // Cancel ends the insert, so the next case starts again from Inserir.
        w->btnCancelar->click();
    }
}

TEST_F(TecnicoResponsavelDb, OneWithoutTelephoneFirmOrAddressSavesAndTheCpfTakesElevenDigits)
{
    // The insert is started from the Visualizar tab to show that Inserir switches back to the
    // Cadastro tab.
    w->pgcTecnico->setCurrentIndex(1);
    preenche(1);
    EXPECT_EQ(w->pgcTecnico->currentIndex(), 0);
    // Only digits, 11 of them; the CRC takes its column's 10 characters.
    digita(w->edCPF, QStringLiteral("390.533.447-0512"));
    // The dots and the dash are dropped and the digits are cut at 11, so the trailing "12" of
    // "390.533.447-0512" is lost.
    EXPECT_EQ(w->edCPF->text(), QStringLiteral("39053344705"));
    digita(w->edCRC, QStringLiteral("PE-012345/O"));
    // Eleven characters are typed and ten are kept, so "PE-012345/O" loses its final "O".
    EXPECT_EQ(w->edCRC->text(), QStringLiteral("PE-012345/"));
    frame_teste::salvaTela(w, QStringLiteral("FrmTecnicoResponsavel-edicao"));
    w->btnOk->click();
    EXPECT_TRUE(caixas.shown.isEmpty()) << vistos();
    EXPECT_FALSE(w->emEdicao());
    EXPECT_EQ(tecnicos(), 2);
    QStringList linha;
    // Reads the new row at code 11 column by column. Optional fields left empty come back as NULL,
    // not as empty strings, and ATIVO is NULL because the box was never clicked.
    for (const char* c : {"CPF", "CRC", "NOME", "TIPO", "RAZAO", "CNPJ", "DDDFONE", "FONE", "CELULAR", "EMAIL", "ENDERECO", "NUMERO", "COMPLEMENTO",
                          "BAIRRO", "MUNICIPIO", "ESTADO", "CEP", "ATIVO"})
        linha << coluna(11, c);
    EXPECT_EQ(linha.join(u'|'), QStringLiteral("39053344705|PE-012345/|ANA D'ÁVILA|2|<null>|<null>|<null>|<null>|<null>|ana@contabil.com.br|"
                                               "<null>|<null>|<null>|<null>|SERRA TALHADA|PE|<null>|<null>"));
    // The list is refreshed after the save and shows both technicians.
    EXPECT_EQ(w->cdsLista().recordCount(), 2);

    // An invalid CPF stops Enter, Down and Up in the entry.
    w->btnAlterar->click();
    // Enter, Down and Up each run the CPF check before leaving the field. The CPF is retyped on
    // every pass, so each key meets the invalid value on its own.
    for (Qt::Key tecla : {Qt::Key_Return, Qt::Key_Down, Qt::Key_Up}) {
        caixas.shown.clear();
        // Differs from the saved CPF only in its last digit, and the window rejects it.
        digita(w->edCPF, QStringLiteral("39053344704"));
        QTest::keyClick(w->edCPF, tecla);
        ASSERT_EQ(caixas.shown.size(), 1) << vistos();
        EXPECT_EQ(caixas.shown[0].text, QStringLiteral("CPF do Técnico Responsável Inválido!"));
        EXPECT_EQ(QApplication::focusWidget(), w->edCPF);
    }
    w->btnCancelar->click();
}

TEST_F(TecnicoResponsavelDb, TheDeactivationBoxWritesOnlyWhenTouched)
{
    struct Caso {
        const char* nome;
        int cliques;       // on the box
        const char* ativo;
    };
    // One click ticks the box and writes "N". Two clicks end unticked but still count as touched,
    // so "S" is written. No click leaves NULL.
    const Caso casos[] = {{"ticked", 1, "N"}, {"ticked and unticked", 2, "S"}, {"never touched", 0, "<null>"}};
    // Each case saves a new technician, so the rows read are codes 11, 12 and 13 in case order.
    int codigo = 11;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        preenche();
        // A real mouse click rather than setChecked, so the path that marks the box as touched by
        // the user is the one that runs.
        for (int i = 0; i < c.cliques; ++i) QTest::mouseClick(w->chkDesativar, Qt::LeftButton, {}, QPoint(4, w->chkDesativar->height() / 2));
        w->btnOk->click();
        EXPECT_EQ(coluna(codigo++, "ATIVO"), QString::fromUtf8(c.ativo));
    }
    // A change of the name of the technician never touched leaves NULL.
    w->btnPrimeiro->click();
    // The first record is the seeded technician, whose ATIVO starts as NULL.
    ASSERT_EQ(w->edCodigo->text(), QStringLiteral("1"));
    // NULL is shown as an unticked box.
    EXPECT_FALSE(w->chkDesativar->isChecked());
    w->btnAlterar->click();
    digita(w->edNome, QStringLiteral("JOSÉ CONTADOR FILHO"));
    w->btnOk->click();
    EXPECT_EQ(coluna(1, "NOME"), QStringLiteral("JOSÉ CONTADOR FILHO"));
    // Saving a change to another field must not write the box's value into ATIVO.
    EXPECT_EQ(coluna(1, "ATIVO"), QStringLiteral("<null>"));
    EXPECT_TRUE(caixas.shown.isEmpty()) << vistos();
}

TEST_F(TecnicoResponsavelDb, DeleteAsksFirstAndDoesNothingWithoutARecord)
{
    // "No" and "Yes" with nothing shown (a search that found nothing): one question each,
    // nothing deleted.
    w->rbCodigo->setChecked(true);
    // Searching by code for 99 finds nothing, so no record is shown when Excluir is clicked.
    w->edPesquisa->setText(QStringLiteral("99"));
    w->btnPesquisar->click();
    // The question is asked even with no record shown; a Yes answer then deletes nothing.
    for (ModalResult resposta : {ModalResult::No, ModalResult::Yes}) {
        caixas.shown.clear();
        caixas.answers = {resposta};
        w->btnExcluir->click();
        ASSERT_EQ(caixas.shown.size(), 1) << vistos();
        EXPECT_EQ(caixas.shown[0].text, QStringLiteral("Deseja Realmente Excluir o Técnico Responsável?"));
        EXPECT_EQ(caixas.shown[0].title, QStringLiteral("TCE-PE"));
        EXPECT_EQ(caixas.shown[0].buttons, msg::Buttons::YesNo);
        EXPECT_EQ(caixas.shown[0].icon, msg::Icon::Question);
        EXPECT_EQ(tecnicos(), 1);
    }
    // "No" with the record shown keeps it; "Yes" deletes it.
    w->edPesquisa->clear();
    // An empty search brings the list back, and Primeiro selects its only record.
    w->btnPesquisar->click();
    w->btnPrimeiro->click();
    caixas.answers = {ModalResult::No};
    w->btnExcluir->click();
    // Answering No keeps the record.
    EXPECT_EQ(tecnicos(), 1);
    caixas.shown.clear();
    caixas.answers = {ModalResult::Yes};
    w->btnExcluir->click();
    EXPECT_EQ(caixas.shown.size(), 1) << vistos();
    EXPECT_EQ(tecnicos(), 0);
    // After Yes both the table and the list are empty.
    EXPECT_EQ(w->cdsLista().recordCount(), 0);
}
