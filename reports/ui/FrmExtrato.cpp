/*
 * Two dialogs for the bank statement. TFRMBancos lists the BANCOS table in a read-only grid,
 * reloads it on every show and returns the current row's code after Ok. TFrmextrato gathers the
 * period, either one account or all accounts of a bank, the order and three filters. Leaving the
 * account or bank field checks that code in the database and may open the account search or
 * TFRMBancos. Printing copies every choice into the Extrato held by reference, lets
 * Extrato::valida refuse them, then calls visualiza with the dialog's database.
 */
#include "reports/ui/FrmExtrato.h"

#include "base/ui/Estilo.h"
#include "platform/messages/Mensagens.h"
#include "platform/report/Format.h"
#include "base/ui/CampoData.h"
#include "reports/Periodo.h"
#include "reports/ui/Pesquisas.h"
#include "reports/ui/Visualizacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace app::ui;

// ---- TFRMBancos ------------------------------------------------------------------------

TFRMBancos::TFRMBancos(fb::Database& db, QWidget* parent) : JanelaModal(parent), m_db(db)
{
    setObjectName(QStringLiteral("FRMBancos"));
    setWindowTitle(QStringLiteral("Cadastro de Bancos"));
    // Column indices match the SELECT order in carrega; Banco() reads column 0.
    grid = new QTableWidget(0, 5, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels({QStringLiteral("BANCO"), QStringLiteral("SIGLA"), QStringLiteral("NOME"), QStringLiteral("DTINIC"), QStringLiteral("CONVENIO")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    // Text stays black, and a selected row gets a fixed highlight instead of the platform's.
    grid->setStyleSheet(QStringLiteral("QTableWidget { color: black; } QTableWidget::item:selected { background: rgb(247, 222, 156); color: black; }"));
    btnOk = estilo::botao(QStringLiteral("&OK"), QStringLiteral("ok"), this);
    btnCancelar = estilo::botao(QStringLiteral("&Cancelar"), QStringLiteral("cancelar"), this);
    defineResultado(btnOk, ModalResult::Ok);
    defineResultado(btnCancelar, ModalResult::Cancel);
    // A double-click ends the dialog with Ok, returning the row under it through Banco().
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { setModalResult(ModalResult::Ok); });
    QVBoxLayout* corpo = estilo::montaJanela(this, QStringLiteral("Cadastro de Bancos"), QStringLiteral("relatorios"));
    corpo->addWidget(grid, 1);
    corpo->addLayout(estilo::linhaBotoes({}, {btnOk, btnCancelar}));
    resize(620, 420);
}

void TFRMBancos::carrega()
{
    // Clearing first keeps a repeated show from appending the list a second time.
    grid->setRowCount(0);
    fb::Transaction tr = m_db.startTransaction();
    fb::Cursor c = tr.query(QStringLiteral("SELECT BANCO, SIGLA, NOME, DTINIC, CONVENIO FROM BANCOS ORDER BY BANCO"));
    int n = 0;
    while (c.next()) {
        grid->insertRow(n);
        for (int k = 0; k < 5; ++k) {
            const fb::Value& v = c[k];
            // Column 3 (DTINIC) is formatted as a date unless null; every other column, and a null
            // date, becomes trimmed text.
            auto* item = new QTableWidgetItem(k == 3 && !v.isNull() ? report::formatDate(v.toDate()) : v.toString().trimmed());
            // Odd records on one shade, even ones on another, as the register's grids.
            item->setBackground((n + 1) % 2 ? QColor(239, 239, 230) : QColor(247, 247, 239));
            item->setForeground(Qt::black);
            grid->setItem(n, k, item);
        }
        ++n;
    }
    tr.commit();
    grid->resizeColumnsToContents();
    // The first row is selected, so Ok without a click returns the first bank.
    if (n) grid->selectRow(0);
}

QString TFRMBancos::Banco() const
{
    const int r = grid->currentRow();
    // Empty when no row is current or the row has no item in column 0.
    return r >= 0 && grid->item(r, 0) ? grid->item(r, 0)->text() : QString();
}

void TFRMBancos::showEvent(QShowEvent* e)
{
    // Reloaded before the base show on every show, spontaneous ones included.
    carrega();
    JanelaModal::showEvent(e);
}

// ---- TFrmextrato -----------------------------------------------------------------------

TFrmextrato::TFrmextrato(relatorios::Extrato& extrato, fb::Database& db, QWidget* parent) : JanelaModal(parent), m_extrato(extrato), m_db(db)
{
    setObjectName(QStringLiteral("Frmextrato"));
    setWindowTitle(QStringLiteral("Extrato Bancário"));

    auto* periodo = new QGroupBox(QStringLiteral("PERIODO"), this);
    DataInicial = new registros::ui::CampoData(periodo);
    DataInicial->setObjectName(QStringLiteral("DataInicial"));
    DataFinal = new registros::ui::CampoData(periodo);
    DataFinal->setObjectName(QStringLiteral("DataFinal"));
    // The extrato's period strings go through relatorios::dataDoPeriodo here; aplicaEscolhas
    // writes them back in text form.
    DataInicial->setData(relatorios::dataDoPeriodo(extrato.DTAINICIO));
    DataFinal->setData(relatorios::dataDoPeriodo(extrato.DTAFIM));
    auto* lp = new QHBoxLayout(periodo);
    lp->addWidget(new QLabel(QStringLiteral("De:"), periodo));
    lp->addWidget(DataInicial);
    lp->addWidget(new QLabel(QStringLiteral("Até:"), periodo));
    lp->addWidget(DataFinal);
    lp->addStretch(1);

    auto* tipo = new QGroupBox(QStringLiteral("TIPO DE EXTRATO"), this);
    checkconta = new QRadioButton(QStringLiteral("Conta Numero..."), tipo);
    checkconta->setObjectName(QStringLiteral("checkconta"));
    checkbanco = new QRadioButton(QStringLiteral("Contas do Banco..."), tipo);
    checkbanco->setObjectName(QStringLiteral("checkbanco"));
    painelconta = new QWidget(tipo);
    editconta = new QLineEdit(painelconta);
    editconta->setObjectName(QStringLiteral("editconta"));
    // Both lengths come from Extrato, so the fields cannot hold more than the report accepts.
    editconta->setMaxLength(relatorios::Extrato::kTamanhoConta);
    btnconsulta = estilo::botao(QString(), QStringLiteral("pesquisar"), painelconta);
    btnconsulta->setObjectName(QStringLiteral("btnconsulta"));
    btnconsulta->setToolTip(QStringLiteral("Pesquisa de contas (F1)"));
    auto* lc = new QHBoxLayout(painelconta);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->addWidget(new QLabel(QStringLiteral("Conta"), painelconta));
    lc->addWidget(editconta, 1);
    lc->addWidget(btnconsulta);
    painelbanco = new QWidget(tipo);
    editbanco = new QLineEdit(painelbanco);
    editbanco->setObjectName(QStringLiteral("editbanco"));
    editbanco->setMaxLength(relatorios::Extrato::kTamanhoBanco);
    btnconsultabancos = estilo::botao(QString(), QStringLiteral("pesquisar"), painelbanco);
    btnconsultabancos->setObjectName(QStringLiteral("btnconsultabancos"));
    btnconsultabancos->setToolTip(QStringLiteral("Cadastro de Bancos (F1)"));
    auto* lb = new QHBoxLayout(painelbanco);
    lb->setContentsMargins(0, 0, 0, 0);
    lb->addWidget(new QLabel(QStringLiteral("Banco"), painelbanco));
    lb->addWidget(editbanco, 1);
    lb->addWidget(btnconsultabancos);
    auto* lt = new QGridLayout(tipo);
    lt->addWidget(checkconta, 0, 0);
    lt->addWidget(painelconta, 0, 1);
    lt->addWidget(checkbanco, 1, 0);
    lt->addWidget(painelbanco, 1, 1);

    chordem = new QComboBox(this);
    chordem->setObjectName(QStringLiteral("chordem"));
    chordem->addItems({QStringLiteral("Cheque"), QStringLiteral("Valor")});
    chpage = new QCheckBox(QStringLiteral("Mudar de Pagina na mudança  de conta"), this);
    chpage->setObjectName(QStringLiteral("chpage"));
    CHCAIXA = new QCheckBox(QStringLiteral("Não Mostrar Tesouraria/Caixa"), this);
    CHCAIXA->setObjectName(QStringLiteral("CHCAIXA"));
    checkdesconto = new QCheckBox(QStringLiteral("Não Mostrar Lançamentos de Descontos (Conta caixa)"), this);
    checkdesconto->setObjectName(QStringLiteral("checkdesconto"));

    BitBtn1 = estilo::botao(QStringLiteral("&Imprimir"), QStringLiteral("imprimir"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    estilo::marcaPrincipal(BitBtn1);
    btnFechar = estilo::botao(QStringLiteral("Fechar"), QStringLiteral("sair"), this);
    btnFechar->setAutoDefault(false);
    defineResultado(btnFechar, ModalResult::Cancel);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Connected to clicked, which user clicks emit, so the constructor calls escolheTipo itself
    // for the starting state.
    connect(checkconta, &QRadioButton::clicked, this, [this] { escolheTipo(false); });
    connect(checkbanco, &QRadioButton::clicked, this, [this] { escolheTipo(true); });
    connect(btnconsultabancos, &QPushButton::clicked, this, [this] { btnconsultabancosClick(); });
    connect(btnconsulta, &QPushButton::clicked, this, [this] { btnconsultaClick(); });
    connect(editconta, &QLineEdit::editingFinished, this, [this] {
        // The check runs only for an enabled, non-blank code, and not when the pointer is over the
        // search button, so clicking search does not first raise the existence check.
        if (editconta->isEnabled() && !editconta->text().trimmed().isEmpty() && !btnconsulta->underMouse()) editcontaExit();
    });
    connect(editbanco, &QLineEdit::editingFinished, this, [this] {
        // Unlike the account, the bank code is not trimmed before the emptiness test.
        if (editbanco->isEnabled() && !editbanco->text().isEmpty() && !btnconsultabancos->underMouse()) editbancoExit();
    });
    for (QWidget* w : {static_cast<QWidget*>(DataInicial), static_cast<QWidget*>(DataFinal), static_cast<QWidget*>(checkconta),
                       static_cast<QWidget*>(checkbanco), static_cast<QWidget*>(editconta), static_cast<QWidget*>(editbanco)})
        w->installEventFilter(this);

    auto* ordem = new QHBoxLayout;
    ordem->addWidget(new QLabel(QStringLiteral("Ordem"), this));
    ordem->addWidget(chordem);
    ordem->addStretch(1);
    QVBoxLayout* corpo = estilo::montaJanela(this, QStringLiteral("Extrato Bancário"), QStringLiteral("relatorios"));
    corpo->addWidget(periodo);
    corpo->addWidget(tipo);
    corpo->addLayout(ordem);
    corpo->addWidget(chpage);
    corpo->addWidget(CHCAIXA);
    corpo->addWidget(checkdesconto);
    corpo->addStretch(1);
    corpo->addLayout(estilo::linhaBotoes({}, {BitBtn1, btnFechar}));

    checkconta->setChecked(true);
    // The dialog starts in single-account mode with its field enabled.
    escolheTipo(false);
    DataInicial->setFocus();
    resize(520, 420);
}

void TFrmextrato::escolheTipo(bool porBanco)
{
    // Disabling a panel also disables the widgets inside it, so only the chosen mode's field and
    // button accept input; focus then moves to that field.
    painelconta->setEnabled(!porBanco);
    painelbanco->setEnabled(porBanco);
    editbanco->setEnabled(porBanco);
    (porBanco ? editbanco : editconta)->setFocus();
}

bool TFrmextrato::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (k == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
        // F1 opens the search that belongs to the field it is pressed in.
        if (k == Qt::Key_F1 && o == editconta) {
            btnconsultaClick();
            return true;
        }
        if (k == Qt::Key_F1 && o == editbanco) {
            btnconsultabancosClick();
            return true;
        }
    }
    return JanelaModal::eventFilter(o, e);
}

void TFrmextrato::aplicaEscolhas()
{
    // An empty date field gives an empty string; otherwise the typed text has '/' replaced by '.',
    // so dd/mm/yyyy is sent as dd.mm.yyyy.
    m_extrato.DTAINICIO = DataInicial->vazia() ? QString() : DataInicial->text().trimmed().replace(u'/', u'.');
    m_extrato.DTAFIM = DataFinal->vazia() ? QString() : DataFinal->text().trimmed().replace(u'/', u'.');
    m_extrato.porBanco = checkbanco->isChecked();
    // Both codes are copied whatever the mode; porBanco decides which one the report uses.
    m_extrato.conta = editconta->text();
    m_extrato.banco = editbanco->text();
    // Index 1 is "Valor"; index 0, "Cheque", leaves porValor false.
    m_extrato.porValor = chordem->currentIndex() == 1;
    m_extrato.paginaPorConta = chpage->isChecked();
    m_extrato.semCaixa = CHCAIXA->isChecked();
    m_extrato.semDescontos = checkdesconto->isChecked();
}

bool TFrmextrato::BitBtn1Click()
{
    aplicaEscolhas();
    try {
        m_extrato.valida();
    } catch (const relatorios::RelatorioRecusado& e) {
        msg::info(QStringLiteral("Atenção"), e.mensagem());
        (DataInicial->vazia() || !DataInicial->data().isValid() ? DataInicial : DataFinal)->setFocus();
        return false;
    }
    // The result is whatever visualiza returns.
    return relatorios::visualiza(m_extrato, this, &m_db);
}

void TFrmextrato::editbancoExit()
{
    if (editbanco->text() == m_bancoConferido) return;  // asked already about this code
    // The code is remembered before the lookup, so the same code is not asked about again when
    // editing finishes a second time without a change.
    m_bancoConferido = editbanco->text();
    bool cadastrado = false;
    {
        // The lookup's transaction is committed inside this block, before any message box opens.
        fb::Transaction tr = m_db.startTransaction();
        cadastrado = relatorios::Extrato::bancoCadastrado(tr, editbanco->text());
        tr.commit();
    }
    // An unknown bank asks whether to register it, with No as the default; Yes opens the bank
    // list.
    if (!cadastrado && msg::show(QStringLiteral("Atenção"), QStringLiteral("Banco não cadastrado! Deseja cadastrar?"), msg::Icon::Question,
                                 msg::Buttons::YesNo, ModalResult::No) == ModalResult::Yes)
        btnconsultabancosClick();
    editbanco->setFocus();
}

void TFrmextrato::btnconsultabancosClick()
{
    TFRMBancos b(m_db, this);
    // Cancelling the list empties the bank field; only Ok fills it with the chosen code.
    editbanco->setText(b.executa() == ModalResult::Ok ? b.Banco() : QString());
    editbanco->setFocus();
}

void TFrmextrato::btnconsultaClick()
{
    TFrmpesqconta p(m_db, this);
    // Unlike the bank list, cancelling the account search keeps the text already typed.
    if (p.executa() == ModalResult::Ok) editconta->setText(p.CONTA());
    editconta->setFocus();
}

void TFrmextrato::editcontaExit()
{
    // The trimmed code is checked, and an unknown account opens the search straight away without
    // asking; no previous code is remembered here.
    bool cadastrada = false;
    {
        fb::Transaction tr = m_db.startTransaction();
        cadastrada = relatorios::Extrato::contaCadastrada(tr, editconta->text().trimmed());
        tr.commit();
    }
    if (!cadastrada) btnconsultaClick();
}
