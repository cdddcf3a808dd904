/*
 * Edits a cover letter held by reference and previews it. The constructor fills the fields from
 * the letter, falling back to Oficio::destinatarioPadrao when the letter has no addressee lines.
 * Each non-spontaneous show resets the date to today. BitBtn1Click parses the date, copies every
 * field back into the letter only when the date is valid, then calls visualiza and leaves the
 * dialog open.
 */
#include "reports/ui/FrmAnexo_Oficio.h"

#include "base/AppException.h"
#include "base/ui/Estilo.h"
#include "reports/ui/Visualizacao.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace app::ui;

TFrmAnexo_Oficio::TFrmAnexo_Oficio(relatorios::Oficio& oficio, QWidget* parent) : JanelaModal(parent), m_oficio(oficio)
{
    setObjectName(QStringLiteral("FrmAnexo_Oficio"));
    setWindowTitle(QStringLiteral("Ofício de Encaminhamento"));

    Edit2 = new QLineEdit(m_oficio.numero, this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    // Digits as dd/mm/yyyy with '_' as the blank; the error message uses displayText so the user
    // sees the blanks they left.
    MaskEdit1->setInputMask(QStringLiteral("99/99/9999;_"));
    MaskEdit1->setMaximumWidth(110);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Addressee lines are joined with line breaks here and split on them again in BitBtn1Click.
    Memo1->setPlainText((m_oficio.destinatario.isEmpty() ? relatorios::Oficio::destinatarioPadrao() : m_oficio.destinatario).join(u'\n'));
    // Tab leaves the memo instead of inserting a tab character.
    Memo1->setTabChangesFocus(true);
    CheckBox1 = new QCheckBox(QStringLiteral("Imprimir em Papel Timbrado"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(m_oficio.papelTimbrado);

    BitBtn1 = estilo::botao(QStringLiteral("&Imprimir"), QStringLiteral("imprimir"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    estilo::marcaPrincipal(BitBtn1);
    btnFechar = estilo::botao(QStringLiteral("Fechar"), QStringLiteral("sair"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    defineResultado(btnFechar, ModalResult::Cancel);

    QVBoxLayout* corpo = estilo::montaJanela(this, windowTitle(), QStringLiteral("relatorios"));
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Nº do Ofício"), Edit2);
    campos->addRow(QStringLiteral("Data"), MaskEdit1);
    corpo->addLayout(campos);
    corpo->addWidget(new QLabel(QStringLiteral("Exmo. Sr. Presidente do TCE-PE"), this));
    corpo->addWidget(Memo1, 1);
    corpo->addWidget(CheckBox1);
    corpo->addLayout(estilo::linhaBotoes({}, {BitBtn1, btnFechar}));
    resize(520, 400);
}

void TFrmAnexo_Oficio::showEvent(QShowEvent* e)
{
    JanelaModal::showEvent(e);
    if (e->spontaneous()) return;
    // The date is reset to today on each non-spontaneous show, whatever date the letter held.
    MaskEdit1->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    Edit2->setFocus();
}

void TFrmAnexo_Oficio::BitBtn1Click()
{
    // An incomplete or impossible entry, such as day 31 in month 02, parses as an invalid date.
    const QDate data = QDate::fromString(MaskEdit1->text(), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid()) {
        // The letter is left untouched, because the copies below are skipped.
        app::AppException(this, app::ErroConversao(QStringLiteral("'%1' não é uma data válida.").arg(MaskEdit1->displayText())));
        MaskEdit1->setFocus();
        return;
    }
    m_oficio.numero = Edit2->text();
    m_oficio.data = data;
    // Splitting keeps empty parts, so a trailing line break adds an empty last line.
    m_oficio.destinatario = Memo1->toPlainText().split(u'\n');
    m_oficio.papelTimbrado = CheckBox1->isChecked();
    relatorios::visualiza(m_oficio, this);
}
