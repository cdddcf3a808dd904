// The SAGRES generation window on a test installation: a run from the window (its checks,
// listings and questions; the budget files written with their status rows and error grid;
// the closing messages), Cancel during a run, a stop that puts the focus on its field, the
// choices that make the names of the files, the settings file, the listings and the text
// editor.
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "base/ui/DMImg.h"
#include "base/ui/FrmOpenDiretorio.h"
#include "base/ui/FrmPesquisaEmpresa.h"
#include "app/ui/FrmPrincipalPE2016.h"
#include "base/ui/GradePesquisa.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "platform/ini/IniFile.h"
#include "platform/messages/Mensagens.h"
#include "platform/report/Output.h"
#include "platform/report/ui/PreviewWindow.h"
#include "sagres/Arquivos.h"
#include "base/ParametrosMirov.h"
#include "sagres/ui/FrmGeraArquivoTXT.h"
#include "tests/support/TestInstall.h"
#include "tests/ui/FrameSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <deque>

using sagres::ui::TfrmGeraArquivoTXT;

namespace {

// When the file cannot be opened, the result is a marker naming the path, so a comparison fails
// and the message shows which file is missing.
QByteArray ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente: ") + arquivo.toUtf8() + ">";
}

// Runs `acao` on the first modal window of type T that shows up (inside its modal loop).
template <typename T>
void quandoModal(std::function<void(T*)> acao)
{
    auto* t = new QTimer(qApp);
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, acao] {
        T* w = qobject_cast<T*>(QApplication::activeModalWidget());
        // Waits while there is no modal, the modal is of another type, or it is not visible yet.
        if (!w || !w->isVisible()) return;
        // Stops the timer before the action runs, so modals the action opens cannot trigger it a
        // second time.
        t->stop();
        t->deleteLater();
        acao(w);
    });
    t->start();
}

// A status row as the list shows it: caption, lines, date, size, path and state.
struct Linha {
    QString arquivo, linhas, data, tamanho, caminho;
    int estado;
    // Defaulted equality lets a whole row, or a list of rows, be compared in one EXPECT_EQ;
    // PrintTo makes gtest print failing rows field by field.
    bool operator==(const Linha&) const = default;
};

void PrintTo(const Linha& l, std::ostream* os)
{
    *os << l.arquivo.toStdString() << " | " << l.linhas.toStdString() << " | " << l.data.toStdString() << " | "
        << l.tamanho.toStdString() << " | " << l.caminho.toStdString() << " | " << l.estado;
}

// What a January run says last, after its result.
const std::string kLembreteJaneiro = "Instruções: Não Esqueça de Relacionar a Conta Caixa no Sagres \r\ncomo Mostra a Figura a Seguir!";
std::string instrucoesCaixa()
{
    // Caption and text of the cash-account box as ultimas renders them, "title: text".
    return "Configurando Conta Caixa no SAGRES: " + sagres::kMsgContaCaixa.toStdString();
}

// Records every box; answers each question of the run as `respostas` says, else with the
// answer that lets the run go on.
class Respostas : public msg::RecordingSink {
public:
    ModalResult show(const msg::Message& m) override
    {
        // Boxes without an id are notices, not questions; the base sink records and answers them.
        if (m.id.isEmpty()) return RecordingSink::show(m);
        shown.append(m);
        // An answer set by the test for this id takes precedence.
        if (respostas.contains(m.id)) return respostas.value(m.id);
        for (const sagres::PerguntaExecucao& p : sagres::perguntasDaExecucao())
            if (p.chave == m.id) return p.interrompe == ModalResult::Yes ? ModalResult::No : ModalResult::Yes;
        // An id not in the run's question list fails the test and gets None.
        ADD_FAILURE() << "unknown question " << m.id.toStdString();
        return ModalResult::None;
    }

    // The last `n` boxes as "caption: text".
    std::vector<std::string> ultimas(qsizetype n) const
    {
        std::vector<std::string> t;
        // Starts at max(0, size - n): with two boxes and n = 3, both are returned.
        for (qsizetype i = std::max<qsizetype>(0, shown.size() - n); i < shown.size(); ++i)
            t.push_back((shown.at(i).title + QStringLiteral(": ") + shown.at(i).text).toStdString());
        return t;
    }

    QHash<QString, ModalResult> respostas;
};

// The budget of 2016 (files 1 to 5) on an installation whose registers, journal and code
// lists pass the run's checks. Its restos a pagar of units that no longer exist are what
// file 2 reports, and the run's check of them prints its listing and asks first.
class GeraArquivoTXTDb : public ::testing::Test {
protected:
    // inst is the first member, so the installation and its year seeds exist before SetUp and the
    // other members use it.
    GeraArquivoTXTDb() : inst(sementes()) {}

    static TestInstallOptions sementes()
    {
        TestInstallOptions o;
        o.yearSeeds << QStringLiteral("sagres-run-cadastros.sql") << QStringLiteral("sagres-run-base.sql")
                    << QStringLiteral("sagres-orcamento.sql");
        return o;
    }

    void SetUp() override
    {
        // Points the program at this installation's ini; TearDown clears it so later tests do not
        // inherit it.
        DefineLocalINI(inst.iniPath());
        pasta = inst.root() + QStringLiteral("/SAGRES/");
        QDir().mkpath(pasta);
        // Copies the two 2015 code lists into the tabdef folder. QFile::copy does not overwrite,
        // so a file already there fails the assertion and stops the test.
        for (const char* lista : {"MIROV_ELEMENTODESP_2015.XML", "MIROV_FONTE_RECURSO_2015.XML"})
            ASSERT_TRUE(QFile::copy(TestInstall::testsPath(QStringLiteral("fixtures/tabdef/") + QLatin1String(lista)),
                                    inst.layout().tabdefDir() + QLatin1String(lista)));
        db.attach(inst.yearParams());
        // MIROVPARAM.ini in the folder that RetornaCaminho("D") returns; the window keeps its
        // settings there.
        parametros = RetornaCaminho(QStringLiteral("D")) + QStringLiteral("MIROVPARAM.ini");
    }
    void TearDown() override { DefineLocalINI(QString()); }

    // The window as the main window would show it, on a fixed day of the working year,
    // writing the budget files (what the fixture holds); its listings are kept in `vistos`.
    void prepara(TfrmGeraArquivoTXT& w, QDate hoje)
    {
        // The injected day chooses the default month: 20 January selects "01 - Janeiro", 10 March
        // selects "03 - Março".
        w.hoje = [hoje] { return hoje; };
        w.base.logErros = inst.root() + QStringLiteral("/LOG_ERROS.XML");
        // Restricted to files 1 to 5, the budget files the seed has data for.
        w.base.arquivos = {1, 2, 3, 4, 5};
        // One path for both reading and writing the grid layout, so a second window reads back
        // what the first one saved.
        w.arquivoLayoutLeitura = w.arquivoLayoutGravacao = inst.root() + QStringLiteral("/MIROV_DBGridLog.GRD");
        // Listings go into vistos instead of a preview window; setting this to nullptr brings the
        // real preview back.
        w.visualizaRelatorio = [this](const report::Document& d) { vistos.push_back(d); };
    }
    std::unique_ptr<TfrmGeraArquivoTXT> janela(QDate hoje)
    {
        auto w = std::make_unique<TfrmGeraArquivoTXT>(db);
        prepara(*w, hoje);
        // Shown so that focus, visibility and mouse clicks behave as on screen.
        w->resize(1140, 620);
        w->show();
        return w;
    }

    // Types the entity and leaves the box.
    static void digitaEmpresa(TfrmGeraArquivoTXT& w, const QString& numero)
    {
        w.edEmpresa->clear();
        // Typed key by key and then Return, which runs the entity look-up the same way leaving the
        // box does.
        QTest::keyClicks(w.edEmpresa, numero);
        QTest::keyClick(w.edEmpresa, Qt::Key_Return);
    }

    static QList<Linha> linhas(const TfrmGeraArquivoTXT& w)
    {
        QList<Linha> r;
        for (int i = 0; i < w.lstStatus->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = w.lstStatus->topLevelItem(i);
            // Columns 0 to 4 as text, and the state stored under UserRole of column 0. In the runs
            // below, 1 goes with the arquivo-ok icon and 3 with files not exported outside
            // January.
            r.append({it->text(0), it->text(1), it->text(2), it->text(3), it->text(4), it->data(0, Qt::UserRole).toInt()});
        }
        return r;
    }

    static QStringList erros(const TfrmGeraArquivoTXT& w)
    {
        QStringList r;
        ClientDataSet* ds = w.cdsXML_Erros;
        // One "SEQ|TIPO|ID" string per error row, in record order.
        for (int i = 0; i < ds->recordCount(); ++i)
            r << QStringLiteral("%1|%2|%3").arg(ds->valueAt(i, ds->fieldIndex("SEQ")).toString(),
                                               ds->valueAt(i, ds->fieldIndex("TIPO")).toString(),
                                               ds->valueAt(i, ds->fieldIndex("ID")).toString());
        return r;
    }

    fb::Value valor(const QString& sql)
    {
        // A separate connection and transaction, so the value read is what was committed,
        // independent of the window's db.
        fb::Database d(inst.yearParams());
        fb::Transaction tr = d.startTransaction();
        return tr.queryValue(sql);
    }

    // The texts of the listings previewed so far, by their titles.
    QStringList titulosVistos() const
    {
        QStringList t;
        // For each previewed document, adds whichever of the two titles appears on its first page;
        // a document with neither title, or with no pages, adds nothing.
        for (const report::Document& d : vistos)
            for (const char* titulo : {"RELAÇÃO DE PROBLEMAS ENCONTRADOS", "RELATORIO DE ERROS EXPORTAÇÃO SAGRES"})
                if (!d.pages.empty() && !d.pages.front().find(QString::fromUtf8(titulo)).empty()) t << QString::fromUtf8(titulo);
        return t;
    }

    TestInstall inst;
    fb::Database db;
    QString pasta;
    QString parametros;
    Respostas caixas;
    std::vector<report::Document> vistos;
    frame_teste::Vigia vigia;
};

}  // namespace

TEST_F(GeraArquivoTXTDb, WritesTheBudgetFilesWithStatusRowsAndTheErrorGrid)
{
    auto w = janela(QDate(2016, 1, 20));
    EXPECT_EQ(w->lblTitulo->text(), QStringLiteral("S A G R E S  -  2016"));
    EXPECT_EQ(AnoSAGRES, QStringLiteral("2016"));
    EXPECT_EQ(w->cboMesSAGRES->currentText(), QStringLiteral("01 - Janeiro"));
    // 100 means the upper part takes the whole height.
    EXPECT_EQ(w->percentualSuperior(), 100);  // the error panel starts closed

    digitaEmpresa(*w, QStringLiteral("1"));
    EXPECT_EQ(w->lblNome->text(), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
    EXPECT_EQ(w->edUnidade->text(), QStringLiteral("123456"));
    // The checkbox for restricting the run to the entity's own data is shown for entity 1.
    EXPECT_FALSE(w->rzChEmpresa->isHidden());  // a city hall
    EXPECT_TRUE(caixas.shown.isEmpty());
    w->edCaminho->setText(pasta);

    bool ativaDurante = false;
    // Runs on every status row change, while the run is still going: it records whether the
    // long-run flag and emExecucao were both on, and checks that Generate and the entity box are
    // disabled while Stop is enabled.
    QObject::connect(w.get(), &TfrmGeraArquivoTXT::linhaStatusMudou, w.get(), [&] {
        ativaDurante = app::ui::ExecucaoLonga::ativa() && w->emExecucao();
        EXPECT_FALSE(w->btnGeraArq->isEnabled());
        EXPECT_FALSE(w->edEmpresa->isEnabled());
        EXPECT_TRUE(w->BitParar->isEnabled());
    });
    // The click returns only after the run has finished, so every check below sees its final
    // state.
    QTest::mouseClick(w->btnGeraArq, Qt::LeftButton);
    EXPECT_TRUE(ativaDurante);
    EXPECT_FALSE(app::ui::ExecucaoLonga::ativa());
    EXPECT_FALSE(w->emExecucao());

    // Before the files, the check of the restos a pagar printed its listing and asked.
    EXPECT_EQ(titulosVistos(), QStringList{QStringLiteral("RELAÇÃO DE PROBLEMAS ENCONTRADOS")});
    ASSERT_FALSE(caixas.shown.isEmpty());
    // The question is the second box shown; the first box is the notice that comes before the
    // listing.
    EXPECT_EQ(caixas.shown.at(1).id, QStringLiteral("unidades-restos"));

    // The date column holds the real current date, not the injected day.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Unit 123456, then month 01 and year 2016; every file name starts with it.
    const QString p = QStringLiteral("123456012016");
    const QList<Linha> esperadas = {
        {p + "Orcamento.txt", "1", hoje, "0,07 Kb", pasta + p + "Orcamento.txt", 0},          // 67 bytes, no line end
        {p + "UnidadeOrcamentaria.txt", "6", hoje, "0,47 Kb", pasta + p + "UnidadeOrcamentaria.txt", 0},  // 480
        {p + "Programas.txt", "5", hoje, "1,16 Kb", pasta + p + "Programas.txt", 0},          // 1190
        {p + "Acao.txt", "6", hoje, "0,53 Kb", pasta + p + "Acao.txt", 0},                    // 546
        {p + "Dotacao.txt", "7", hoje, "0,75 Kb", pasta + p + "Dotacao.txt", 0},              // 770
    };
    EXPECT_EQ(linhas(*w), esperadas);
    // Each written file must match its expected fixture byte for byte.
    for (const Linha& l : esperadas)
        EXPECT_EQ(ler(l.caminho), ler(TestInstall::testsPath(QStringLiteral("expected/sagres/orcamento-01/") + l.arquivo)));
    // The fifth row, Dotacao, shows the arquivo-erro icon.
    EXPECT_EQ(w->lstStatus->topLevelItem(4)->icon(0).pixmap(16).toImage(),
              app::ui::DMImg::icon(QStringLiteral("arquivo-erro")).pixmap(16).toImage());

    // Eight errors: one per TIPO and key (the first, the budget law "12/2015" that does not
    // fit its field); the grid shows the run's log in the order found.
    const QStringList e = erros(*w);
    ASSERT_EQ(e.size(), 8) << e.join(u'\n').toStdString();
    // The grid has exactly one row per line of the run's log.
    EXPECT_EQ(e.size(), w->execucao().log().linhas().size());
    EXPECT_EQ(e.first(), QStringLiteral("1|PPA/LDO|CAMPO LEI_ORC: 1220152016"));
    EXPECT_EQ(e.at(1), QStringLiteral("2|UNIDADE ORCAMENTARIA|(03001)"));
    EXPECT_EQ(w->DBGridLog->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("CHAVE"));
    EXPECT_EQ(w->DBGridLog->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("SOLUÇÃO"));
    EXPECT_EQ(w->DBGridLog->model()->columnCount(), 6);
    // With no PNLERRO in the settings file the panel opens at 70, the fallback that
    // ParametrosMirov gives.
    EXPECT_EQ(w->percentualSuperior(), 70);  // opened at the share of a file without PNLERRO

    // The closing message, then January's notice about the cash account; "Imprimir Erros"
    // shows; everything is enabled again; the diary lock stays where it was.
    EXPECT_EQ(caixas.ultimas(3), (std::vector<std::string>{
                                     "Resultado...: Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!",
                                     kLembreteJaneiro, instrucoesCaixa()}));
    EXPECT_TRUE(w->btnVisualizar->isVisible());
    EXPECT_TRUE(w->btnGeraArq->isEnabled());
    EXPECT_TRUE(w->edEmpresa->isEnabled());
    EXPECT_FALSE(w->BitParar->isEnabled());
    EXPECT_EQ(w->GTodos->value(), 0);
    EXPECT_TRUE(w->lblStatus->text().isEmpty());
    // A run that ended with errors leaves TRAVADIARIO as it was.
    EXPECT_EQ(valor(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(), QDate(2016, 1, 31));

    // The settings the run keeps.
    const IniFile ini(parametros);
    // The settings go under the MIROV_2014 section even though the working year is 2016.
    EXPECT_EQ(ini.value("MIROV_2014", "CAMINHO"), pasta);
    EXPECT_EQ(ini.value("MIROV_2014", "UNIDADE"), QStringLiteral("123456"));
    EXPECT_TRUE(QFile::exists(inst.root() + QStringLiteral("/LOG_ERROS.XML")));

    frame_teste::salvaTela(w.get(), QStringLiteral("FrmGeraArquivoTXT"));
    w->resize(1366, 768);
    // The same window captured at two sizes.
    frame_teste::salvaTela(w.get(), QStringLiteral("FrmGeraArquivoTXT-1366x768"));
}

// The error grid shows the type and the solution whole, each row as tall as its text wrapped
// at its column's width, at the size of a 1366x768 screen and after a column is narrowed.
TEST_F(GeraArquivoTXTDb, TheErrorGridShowsTheTypeAndTheSolutionWhole)
{
    auto w = janela(QDate(2016, 3, 20));
    w->resize(1366, 768);
    // The upper part gets 55 % of the height, so the error grid is on screen.
    w->definePercentualSuperior(55);
    struct Erro {
        int seq;
        const char* tipo;
        const char* id;
        const char* erro;
        const char* solucao;
    };
    const Erro linhas[] = {
        {3, "PROGRAMAS", "(0001)", "SEM OBJETIVO", "INFORME O OBJETIVO"},
        {46, "SALDO DE CONTA CORRENTE - CONTA SEM TIPO DE CONTA CORRENTE", "CONTA 1.1.1.1.1.19.00",
         "A CONTA CONTABIL EXIGE CONTA CORRENTE, MAS O PLANO DE CONTAS DO EXERCICIO NAO DIZ DE QUAL TIPO",
         "CONFIRA NO MODULO CONTAS O ESTADO DO CLIENTE E NA TABELA DO PCASP O PLANO DE CONTAS ADOTADO NO EXERCICIO; SE "
         "ESTIVEREM CORRETOS, ATUALIZE A TABELA DO PCASP PELO ATUALIZADOR AUTOMATICO (ARQUIVOS AUXILIARES - TABDEF) E "
         "GERE O ARQUIVO NOVAMENTE."},
    };
    ClientDataSet* ds = w->cdsXML_Erros;
    for (const Erro& e : linhas) {
        ds->append();
        ds->setValue(QStringLiteral("STATUS"), QStringLiteral("E"));
        ds->setValue(QStringLiteral("SEQ"), e.seq);
        ds->setValue(QStringLiteral("TIPO"), QString::fromUtf8(e.tipo));
        ds->setValue(QStringLiteral("ID"), QString::fromUtf8(e.id));
        ds->setValue(QStringLiteral("ERRO"), QString::fromUtf8(e.erro));
        // CORRIGIR holds the solution cut to 250 characters, while SOLUCAO holds it whole.
        ds->setValue(QStringLiteral("CORRIGIR"), QString::fromUtf8(e.solucao).left(250));
        ds->setValue(QStringLiteral("SOLUCAO"), QString::fromUtf8(e.solucao));
        ds->post();
    }

    // A cell shows its text whole when its row is at least as tall as the text wrapped at the
    // width the style leaves for it.
    DataSetGrid* g = w->DBGridLog;
    // The focus frame margin plus one pixel, taken off each side of the column width to get the
    // width the text has.
    const int margem = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    const auto confere = [&](const char* quando) {
        QCoreApplication::processEvents();
        SCOPED_TRACE(quando);
        for (const char* campo : {"TIPO", "ERRO", "CORRIGIR"}) {
            const int coluna = g->dataSetModel()->columnOfField(QString::fromLatin1(campo));
            for (int linha = 0; linha < ds->recordCount(); ++linha) {
                const QModelIndex i = g->model()->index(linha, coluna);
                const QString texto = i.data().toString().trimmed();
                // A height of 100000 means the wrapped text is never clipped, so the rectangle's
                // height is the full height the text needs.
                const QRect precisa = g->fontMetrics().boundingRect(QRect(0, 0, g->columnWidth(coluna) - 2 * margem, 100000),
                                                                    Qt::TextWordWrap, texto);
                EXPECT_GE(g->rowHeight(linha), precisa.height()) << campo << " of row " << linha << ": " << texto.toStdString();
            }
        }
        // The short row stays one line tall: the long one has at least three lines more.
        EXPECT_GE(g->rowHeight(1) - g->rowHeight(0), 3 * g->fontMetrics().lineSpacing());
    };
    confere("at 1366x768");
    frame_teste::salvaTela(w.get(), QStringLiteral("FrmGeraArquivoTXT-erros-longos"));
    // Narrows the type column to 90 px; the rows must grow so the longer wrapped text still fits.
    g->horizontalHeader()->resizeSection(g->dataSetModel()->columnOfField(QStringLiteral("TIPO")), 90);
    confere("with the type's column narrowed");
    // The window's minimum size fits on a 1366x768 screen.
    EXPECT_LE(w->minimumSizeHint().width(), 1366);
    EXPECT_LE(w->minimumSizeHint().height(), 768);
}

TEST_F(GeraArquivoTXTDb, ACleanRunSaysSoMovesTheDiaryLockAndRemindsOfTheCashAccount)
{
    // A law that fits its field: the budget file without errors.
    inst.execYear(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = '2015-12-31' WHERE EMPRESA = 1; "
                                 "UPDATE PARAMORC SET LEI = '12'; COMMIT;"));
    auto w = janela(QDate(2016, 1, 20));
    // Every file of the reference: the budget file, and a probe of one line for each of
    // the others (the lock moves only after a run that wrote them all).
    std::deque<sagres::Arquivo> sondas;
    // For each file of January's reference except file 1, a probe file that writes one line.
    for (int n : sagres::ordemDaReferencia(QStringLiteral("01"))) {
        if (n == 1) continue;
        sagres::Arquivo a(n, QStringLiteral("Sonda%1.txt").arg(n), QStringLiteral("%1. SONDA").arg(n), n, QStringLiteral("SONDA"), 1);
        // RDB$DATABASE is Firebird's one-row system table, so the query always yields exactly one
        // row.
        a.consulta = [](sagres::ContextoGeracao&) { return sagres::Sql("SELECT 1 AS N FROM RDB$DATABASE"); };
        a.campos = {{QStringLiteral("N"), 1, [](const sagres::Registro& r) { return r["N"]; }}};
        // A deque keeps references to its elements valid as more are pushed, so the pointers the
        // lookup below returns stay usable.
        sondas.push_back(a);
    }
    // File 1 uses the real writer, the other numbers use their probe, and an unknown number gets
    // null.
    w->execucao().defineEscritores([&sondas](int n) -> const sagres::Arquivo* {
        if (n == 1) return sagres::arquivoSagres(1);
        for (const sagres::Arquivo& a : sondas)
            if (a.numero == n) return &a;
        return nullptr;
    });
    // With an empty list the run takes every file of the reference, which gives the 44 rows
    // checked below.
    w->base.arquivos = {};
    digitaEmpresa(*w, QStringLiteral("1"));
    w->edCaminho->setText(pasta);
    QTest::mouseClick(w->btnGeraArq, Qt::LeftButton);

    ASSERT_EQ(linhas(*w).size(), 44);
    EXPECT_EQ(linhas(*w).at(0).estado, 1);
    const QIcon ok = w->lstStatus->topLevelItem(0)->icon(0);
    EXPECT_FALSE(ok.isNull());
    EXPECT_EQ(ok.pixmap(16).toImage(), app::ui::DMImg::icon(QStringLiteral("arquivo-ok")).pixmap(16).toImage());
    // A clean run adds the lock message between the result and January's notice.
    EXPECT_EQ(caixas.ultimas(4), (std::vector<std::string>{"Resultado...: Arquivos Gerados Com Sucesso!",
                                                           "Informação: Trava Diário adiciona com sucesso! Data('31/01/2016').",
                                                           kLembreteJaneiro, instrucoesCaixa()}));
    EXPECT_TRUE(sagres::kMsgContaCaixa.contains(QStringLiteral("\"1 - Caixa\"")));
    // Moved from 2015-12-31 to the last day of the month the run covered.
    EXPECT_EQ(valor(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(), QDate(2016, 1, 31));
    EXPECT_FALSE(w->btnVisualizar->isVisible());
    EXPECT_EQ(w->percentualSuperior(), 100);  // no error: the panel stays closed
    frame_teste::salvaTela(w.get(), QStringLiteral("FrmGeraArquivoTXT-sucesso"));
}

TEST_F(GeraArquivoTXTDb, CancelStopsAfterTheFileBeingWrittenAndTheWindowWontCloseMeanwhile)
{
    // As the main window holds it: a child window that is deleted when it closes.
    QMdiArea area;
    area.resize(1180, 680);
    // QPointer becomes null once the window is deleted, so the test can see whether closing
    // destroyed it.
    QPointer<TfrmGeraArquivoTXT> w = new TfrmGeraArquivoTXT(db);
    prepara(*w, QDate(2016, 1, 20));
    QMdiSubWindow* sub = area.addSubWindow(w);
    // Deleted when closed, as a child window held by the main window would be.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    sub->showMaximized();
    digitaEmpresa(*w, QStringLiteral("1"));
    w->edCaminho->setText(pasta);

    bool fechou = true;
    bool pedido = false;
    bool ativa = false;
    QObject::connect(w, &TfrmGeraArquivoTXT::linhaStatusMudou, w, [&](int i) {
        // The second file is complete: a close and Cancel are waiting when the run looks.
        if (pedido || i != 1 || w->lstStatus->topLevelItem(1)->data(0, Qt::UserRole).toInt() == 2) return;
        pedido = true;
        // Deferred to the next pass of the event loop inside the run, so the close and the Stop
        // click arrive while the run is still working.
        QTimer::singleShot(0, w, [&] {
            frame_teste::salvaTela(w, QStringLiteral("FrmGeraArquivoTXT-executando"));
            ativa = app::ui::ExecucaoLonga::ativa() && w->emExecucao();
            // The close is refused while the run is going.
            fechou = sub->close();
            // Closing all subwindows is refused as well, so one subwindow remains.
            area.closeAllSubWindows();
            QTest::mouseClick(w->BitParar, Qt::LeftButton);
        });
    });
    QTest::mouseClick(w->btnGeraArq, Qt::LeftButton);

    EXPECT_TRUE(ativa);
    EXPECT_FALSE(fechou);
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(area.subWindowList().size(), 1);
    const QList<Linha> vistas = linhas(*w);
    // The run stops once the file it was writing is finished, so only two rows exist.
    ASSERT_EQ(vistas.size(), 2);
    EXPECT_EQ(vistas.at(1).arquivo, QStringLiteral("123456012016UnidadeOrcamentaria.txt"));
    EXPECT_EQ(vistas.at(1).linhas, QStringLiteral("6"));  // complete and reported
    EXPECT_EQ(vistas.at(1).estado, 0);
    EXPECT_EQ(ler(vistas.at(1).caminho),
              ler(TestInstall::testsPath(QStringLiteral("expected/sagres/orcamento-01/123456012016UnidadeOrcamentaria.txt"))));
    // The third file is never created.
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("123456012016Programas.txt")));
    // Only the errors found before the stop are in the grid.
    EXPECT_EQ(erros(*w), (QStringList{QStringLiteral("1|PPA/LDO|CAMPO LEI_ORC: 1220152016"), QStringLiteral("2|UNIDADE ORCAMENTARIA|(03001)"),
                                      QStringLiteral("2|UNIDADE ORCAMENTARIA|VÁZIO")}));

    // The cancel is the last word: no result, no lock, no January notice.
    ASSERT_FALSE(caixas.shown.isEmpty());
    EXPECT_EQ(caixas.shown.back().title, QStringLiteral("Gerando Arquivo"));
    EXPECT_EQ(caixas.shown.back().text, QStringLiteral("Operação Cancelada pelo Usuário!"));
    EXPECT_EQ(caixas.shown.back().icon, msg::Icon::Error);
    EXPECT_TRUE(w->btnVisualizar->isVisible());  // the errors found so far can be printed
    EXPECT_TRUE(w->btnGeraArq->isEnabled());
    EXPECT_FALSE(w->BitParar->isEnabled());

    EXPECT_FALSE(app::ui::ExecucaoLonga::ativa());
    // The global still points at the window until it is closed.
    EXPECT_EQ(sagres::ui::frmGeraArquivoTXT, w.data());
    EXPECT_TRUE(sub->close());
    // Delivers the pending deferred deletion, so the closed window is actually destroyed before
    // the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(sagres::ui::frmGeraArquivoTXT, nullptr);
}

TEST_F(GeraArquivoTXTDb, AStopPutsTheFocusOnItsFieldAndLeavesTheLastRunShown)
{
    auto w = janela(QDate(2016, 1, 20));
    digitaEmpresa(*w, QStringLiteral("1"));
    w->edCaminho->setText(pasta);
    // A full run first, so the test can show that a stopped run leaves the earlier results
    // untouched.
    QTest::mouseClick(w->btnGeraArq, Qt::LeftButton);
    ASSERT_EQ(w->lstStatus->topLevelItemCount(), 5);
    const QList<Linha> antes = linhas(*w);
    const QStringList errosAntes = erros(*w);

    struct Caso {
        const char* nome;
        std::function<void(TfrmGeraArquivoTXT&)> muda;
        const char* foco;                    // the control that has the focus after the stop
        const char* mensagem;                // the first words of the last box
    };
    const Caso casos[] = {
        {"no reference", [](TfrmGeraArquivoTXT& j) { j.cboMesSAGRES->setCurrentIndex(-1); },
         "cboMesSAGRES", "Escolha o Mês de Referência !"},
        {"separator", [](TfrmGeraArquivoTXT& j) { j.cboMesSAGRES->setCurrentIndex(12); },
         "cboMesSAGRES", "Selecione uma Referência Válida!"},
        {"no entity", [](TfrmGeraArquivoTXT& j) { j.edEmpresa->clear(); },
         "edEmpresa", "Entidade Contábil, Não Pode Ficar Vázio!"},
        {"unit code of another entity", [](TfrmGeraArquivoTXT& j) { j.edUnidade->setText(QStringLiteral("123457")); },
         "edUnidade",
         "O Código da Unidade Gestora informado (123457) não é o da Entidade Contábil 1"},
        {"folder that does not exist", [this](TfrmGeraArquivoTXT& j) { j.edCaminho->setText(pasta + QStringLiteral("NAO")); },
         "edCaminho",
         "Caminho Onde Serão Salvos o Arquivos Não Existe ou Está Inacessível!\r\r/"},
        {"the restos listing answered with a stop",
         [this](TfrmGeraArquivoTXT&) { caixas.respostas.insert(QStringLiteral("unidades-restos"), ModalResult::Yes); }, "btnGeraArq",
         "Foi Encontrado Problemas nos Códigos de Unidades Orçamentárias!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case first resets every field to a value that passes, so only the case's own change
        // makes the run stop.
        w->cboMesSAGRES->setCurrentIndex(0);
        digitaEmpresa(*w, QStringLiteral("1"));
        w->edUnidade->setText(QStringLiteral("123456"));
        w->edCaminho->setText(pasta);
        caixas.respostas.clear();
        c.muda(*w);
        // Focus starts on the button, so any move is the stop's doing; the last case expects the
        // focus to stay there.
        w->btnGeraArq->setFocus();
        caixas.shown.clear();

        QTest::mouseClick(w->btnGeraArq, Qt::LeftButton);

        ASSERT_FALSE(caixas.shown.isEmpty());
        // Compared by prefix because some messages go on, for instance with the folder path.
        EXPECT_TRUE(caixas.shown.back().text.startsWith(QString::fromUtf8(c.mensagem))) << caixas.shown.back().text.toStdString();
        ASSERT_NE(w->focusWidget(), nullptr);
        EXPECT_EQ(w->focusWidget()->objectName().toStdString(), c.foco);
        // The window is as the last run left it, ready for the next.
        EXPECT_EQ(linhas(*w), antes);
        EXPECT_EQ(erros(*w), errosAntes);
        EXPECT_TRUE(w->btnVisualizar->isVisible());
        EXPECT_TRUE(w->btnGeraArq->isEnabled());
        EXPECT_FALSE(w->BitParar->isEnabled());
        EXPECT_FALSE(w->emExecucao());
    }
}

TEST_F(GeraArquivoTXTDb, ACheckListingOpensInThePreviewAndTheRunAsksWhenItCloses)
{
    auto w = janela(QDate(2016, 1, 20));
    // With nullptr the real preview window opens modally, instead of the listing going into
    // vistos.
    w->visualizaRelatorio = nullptr;  // the preview window itself
    digitaEmpresa(*w, QStringLiteral("1"));
    w->edCaminho->setText(pasta);
    // Yes to the restos question stops the run.
    caixas.respostas.insert(QStringLiteral("unidades-restos"), ModalResult::Yes);

    int perguntasComAPrevia = -1;
    QString titulo;
    // Runs inside the preview's modal loop: checks the listing's title and a code from it, counts
    // the boxes shown so far, and closes the preview so the run can go on.
    frame_teste::quandoModal<report::PreviewWindow>([&](report::PreviewWindow& p) {
        ASSERT_GE(p.pageCount(), 1);
        if (!p.document().pages.front().find(QStringLiteral("RELAÇÃO DE PROBLEMAS ENCONTRADOS")).empty())
            titulo = QStringLiteral("RELAÇÃO DE PROBLEMAS ENCONTRADOS");
        EXPECT_FALSE(p.document().pages.front().find(QStringLiteral("CAMPO: 09001")).empty());
        frame_teste::salvaTela(&p, QStringLiteral("FrmGeraArquivoTXT-listagem"));
        perguntasComAPrevia = static_cast<int>(caixas.shown.size());
        p.close();
    });
    QTest::mouseClick(w->btnGeraArq, Qt::LeftButton);

    EXPECT_EQ(titulo, QStringLiteral("RELAÇÃO DE PROBLEMAS ENCONTRADOS"));
    // The notice came before the preview and the question after it closed: Yes stopped the run.
    EXPECT_EQ(perguntasComAPrevia, 1);
    ASSERT_EQ(caixas.shown.size(), 2);
    EXPECT_EQ(caixas.shown.at(1).id, QStringLiteral("unidades-restos"));
    // The stopped run writes nothing and adds no rows.
    EXPECT_EQ(w->lstStatus->topLevelItemCount(), 0);
    EXPECT_TRUE(QDir(pasta).isEmpty());
    // The stopped run leaves these two DESCON rows as the seed had them.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DESCON WHERE CLASSPI IS NULL")).toInt(), 2);
    EXPECT_TRUE(w->btnGeraArq->isEnabled());
    // No modal window is left open afterwards.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(GeraArquivoTXTDb, EntityLookUpFolderChooserAndMonthMakeTheNamesOfTheFiles)
{
    auto w = janela(QDate(2016, 3, 10));
    EXPECT_EQ(w->cboMesSAGRES->currentText(), QStringLiteral("03 - Março"));

    // An entity that does not exist opens the look-up; the chamber is picked there.
    quandoModal<app::ui::TFrmPesquisaEmpresa>([](app::ui::TFrmPesquisaEmpresa* p) {
        // Row 1 of the look-up is the chamber, entity 2.
        p->gridpesquisa->vaiParaLinha(1);
        QTest::mouseClick(p->btnOk, Qt::LeftButton);
    });
    digitaEmpresa(*w, QStringLiteral("99"));
    EXPECT_EQ(w->edEmpresa->text(), QStringLiteral("2"));
    EXPECT_EQ(w->lblNome->text(), QStringLiteral("CÂMARA MUNICIPAL DE TESTE"));
    EXPECT_EQ(w->edUnidade->text(), QStringLiteral("123457"));
    EXPECT_TRUE(w->rzChEmpresa->isHidden());  // not a city hall
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(caixas.shown[0].title, QStringLiteral("Atenção!"));
    EXPECT_TRUE(caixas.shown[0].text.startsWith(QStringLiteral("Ficam obrigados ao envio de remessa")));

    // The folder comes from the chooser.
    const QString outra = inst.root() + QStringLiteral("/Remessa Março");
    QDir().mkpath(outra);
    // The chooser is modal; the helper picks the folder and confirms.
    quandoModal<app::ui::TfrmOpenDiretorio>([&](app::ui::TfrmOpenDiretorio* d) {
        d->selecionaPasta(outra);
        QTest::mouseClick(d->btnSelecionar, Qt::LeftButton);
    });
    QTest::mouseClick(w->btnCaminho, Qt::LeftButton);
    // The chosen folder comes back with a trailing slash.
    EXPECT_EQ(w->edCaminho->text(), outra + u'/');

    // March's journal is not written yet: the run asks twice and is told to go on.
    caixas.shown.clear();
    QTest::mouseClick(w->btnGeraArq, Qt::LeftButton);
    // A reference to the window's context, so the checks after later runs see the values of the
    // latest run.
    const sagres::ContextoGeracao& ctx = w->execucao().ctx();
    // Unit 123457, then month 03 and year 2016.
    EXPECT_EQ(ctx.PREFIXO, QStringLiteral("123457032016"));
    // Dates are written quoted, as dd.MM.yyyy.
    EXPECT_EQ(ctx.sDtIni, QStringLiteral("'01.03.2016'"));
    EXPECT_EQ(ctx.sDtFim, QStringLiteral("'31.03.2016'"));
    EXPECT_EQ(ctx.empresas, QList<int>{2});
    const QList<Linha> vistas = linhas(*w);
    ASSERT_EQ(vistas.size(), 5);
    for (const Linha& l : vistas) {
        EXPECT_TRUE(l.arquivo.startsWith(QStringLiteral("123457032016"))) << l.arquivo.toStdString();
        // Rows in state 3 are skipped for the path check.
        if (l.estado != 3) {
            EXPECT_EQ(l.caminho, outra + u'/' + l.arquivo);
        }
    }
    EXPECT_EQ(vistas.at(0).estado, 3);  // "Não Exportar Arquivos Iniciais" outside January
    EXPECT_TRUE(QFile::exists(outra + QStringLiteral("/123457032016Orcamento.txt")));

    // A city hall's run covers the entities of its unit code, unless only its own data is asked.
    digitaEmpresa(*w, QStringLiteral("1"));
    ASSERT_FALSE(w->rzChEmpresa->isHidden());
    QTest::mouseClick(w->btnGeraArq, Qt::LeftButton);
    // Entities 1 and 4 share the unit code, so a run for city hall 1 covers both.
    EXPECT_EQ(ctx.empresas, (QList<int>{1, 4}));
    EXPECT_EQ(ctx.PREFIXO, QStringLiteral("123456032016"));
    // Ticking the box limits the run to entity 1.
    w->rzChEmpresa->setChecked(true);
    QTest::mouseClick(w->btnGeraArq, Qt::LeftButton);
    EXPECT_EQ(ctx.empresas, QList<int>{1});
}

TEST_F(GeraArquivoTXTDb, ReferenceBoxSetsThePeriodAndTheSwitches)
{
    auto w = janela(QDate(2016, 3, 10));
    struct Caso {
        int indice;
        const char* sDtIni;
        const char* sDtFim;
        QDate DtIni;
        bool chINICIAL;
        bool chElenco;
    };
    // Order matters: the separator case relies on the case before it being February. Index 0 is
    // January, starting on the 2nd, with Elenco on and INICIAL off. Index 1 is February of a leap
    // year, with 29 days. Index 13 uses 31 December for both dates.
    const Caso casos[] = {
        {2, "'01.03.2016'", "'31.03.2016'", {2016, 3, 1}, true, false},
        {0, "'01.01.2016'", "'31.01.2016'", {2016, 1, 2}, false, true},
        {1, "'01.02.2016'", "'29.02.2016'", {2016, 2, 1}, true, false},
        {12, "'01.02.2016'", "'29.02.2016'", {2016, 2, 1}, true, false},  // the separator keeps February
        {13, "'31.12.2016'", "'31.12.2016'", {2016, 12, 31}, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.indice);
        if (c.indice == 12) {
            // Switches set by hand stay when the separator is chosen.
            w->chINICIAL->setChecked(true);
            w->chElenco->setChecked(false);
        }
        w->cboMesSAGRES->setCurrentIndex(c.indice);
        // The period fields must agree with the boxes on screen.
        EXPECT_EQ(w->periodo.sDtIni, QString::fromLatin1(c.sDtIni));
        EXPECT_EQ(w->periodo.sDtFim, QString::fromLatin1(c.sDtFim));
        EXPECT_EQ(w->periodo.DtIni, c.DtIni);
        EXPECT_EQ(w->chINICIAL->isChecked(), c.chINICIAL);
        EXPECT_EQ(w->chElenco->isChecked(), c.chElenco);
        EXPECT_EQ(w->periodo.chINICIAL, c.chINICIAL);
        EXPECT_EQ(w->periodo.chElenco, c.chElenco);
    }
    EXPECT_EQ(w->cboMesSAGRES->maxVisibleItems(), 14);
    // Item 12 is the separator line that the separator case selects.
    EXPECT_EQ(w->cboMesSAGRES->itemText(12), QStringLiteral("========================="));

}

TEST_F(GeraArquivoTXTDb, EntityWithoutUnitCodeOrTypeIsWarnedAbout)
{
    // Entity 7 has a type but no unit code; entity 8 has a unit code but no type.
    inst.execYear(QStringLiteral(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (7, 'CONSÓRCIO SEM CÓDIGO', '5', NULL);\n"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (8, 'AUTARQUIA SEM TIPO', NULL, 200008);\n"
        "COMMIT;"));
    auto w = janela(QDate(2016, 3, 10));
    // Set beforehand so the test can see that entity 7 leaves it unchanged.
    w->edUnidade->setText(QStringLiteral("123456"));

    digitaEmpresa(*w, QStringLiteral("7"));
    EXPECT_EQ(w->lblNome->text(), QStringLiteral("CONSÓRCIO SEM CÓDIGO"));
    EXPECT_EQ(w->edUnidade->text(), QStringLiteral("123456"));  // unchanged
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(caixas.shown[0].title, QStringLiteral("Atenção"));
    EXPECT_TRUE(caixas.shown[0].text.contains(QStringLiteral("   >> Relacionamento das Entidades Contábeis (QORN - SAGRES)")));

    digitaEmpresa(*w, QStringLiteral("8"));
    // The unit code is filled in even though the entity has no type and a warning follows.
    EXPECT_EQ(w->edUnidade->text(), QStringLiteral("200008"));
    ASSERT_EQ(caixas.shown.size(), 2);
    EXPECT_EQ(caixas.shown[1].title, QStringLiteral("Lançamento interrompido!!!"));
    EXPECT_TRUE(caixas.shown[1].text.startsWith(QStringLiteral("Tipo da Entidade Não Definido!")));

    // Leaving the box again without a change asks nothing.
    QTest::keyClick(w->edEmpresa, Qt::Key_Return);
    EXPECT_EQ(caixas.shown.size(), 2);
    digitaEmpresa(*w, QString());
    // Clearing the entity also clears its name.
    EXPECT_TRUE(w->lblNome->text().isEmpty());
}

TEST_F(GeraArquivoTXTDb, SettingsFileAndGridLayoutAreKeptAcrossWindows)
{
    // A section the window does not use; it must survive the window's save.
    IniFile::write(parametros, "OUTRA", "CHAVE", "C:\\QORN_8\\");
    IniFile::write(parametros, "MIROV_2014", "CAMINHO", pasta);
    IniFile::write(parametros, "MIROV_2014", "UNIDADE", "123456");
    // "99" is outside what ParametrosMirov accepts, so it falls back to 70.
    IniFile::write(parametros, "MIROV_2014", "PNLERRO", "99");
    {
        auto w = janela(QDate(2016, 1, 20));
        EXPECT_EQ(w->edCaminho->text(), pasta);
        EXPECT_EQ(w->edUnidade->text(), QStringLiteral("123456"));
        digitaEmpresa(*w, QStringLiteral("1"));
        QTest::mouseClick(w->btnGeraArq, Qt::LeftButton);
        EXPECT_EQ(w->percentualSuperior(), 70);  // "99" opens the panel at 70 %
        w->definePercentualSuperior(55);
        const int coluna = w->DBGridLog->dataSetModel()->columnOfField(QStringLiteral("TIPO"));
        // Widens the type column to 123 and moves it to the first position; closing saves this
        // layout to the GRD file.
        w->DBGridLog->horizontalHeader()->resizeSection(coluna, 123);
        w->DBGridLog->horizontalHeader()->moveSection(w->DBGridLog->horizontalHeader()->visualIndex(coluna), 0);
        EXPECT_TRUE(w->close());
    }
    const IniFile ini(parametros);
    // The share set with definePercentualSuperior is what closing writes.
    EXPECT_EQ(ini.value("MIROV_2014", "PNLERRO"), QStringLiteral("55"));
    EXPECT_EQ(ini.value("OUTRA", "CHAVE"), QStringLiteral("C:\\QORN_8\\"));
    {
        auto w = janela(QDate(2016, 1, 20));
        const QHeaderView* h = w->DBGridLog->horizontalHeader();
        const int coluna = w->DBGridLog->dataSetModel()->columnOfField(QStringLiteral("TIPO"));
        // The second window restores the width and position from the same layout file.
        EXPECT_EQ(h->sectionSize(coluna), 123);
        EXPECT_EQ(h->visualIndex(coluna), 0);
        digitaEmpresa(*w, QStringLiteral("1"));
        QTest::mouseClick(w->btnGeraArq, Qt::LeftButton);
        EXPECT_EQ(w->percentualSuperior(), 55);
        // Closed with the panel closed: the share it opens to stays.
        w->definePercentualSuperior(100);
        EXPECT_TRUE(w->close());
    }
    EXPECT_EQ(IniFile(parametros).value("MIROV_2014", "PNLERRO"), QStringLiteral("55"));
}

TEST_F(GeraArquivoTXTDb, PrintsTheErrorLogAndTheBudgetUnitCheck)
{
    auto w = janela(QDate(2016, 1, 20));
    digitaEmpresa(*w, QStringLiteral("1"));
    w->edCaminho->setText(pasta);
    QTest::mouseClick(w->btnGeraArq, Qt::LeftButton);
    ASSERT_TRUE(w->btnVisualizar->isVisible());
    // Drops the listing the run produced, so vistos then holds only what the buttons print.
    vistos.clear();  // the run's own listing

    // Prints the error log of the run.
    QTest::mouseClick(w->btnVisualizar, Qt::LeftButton);
    ASSERT_EQ(vistos.size(), 1u);
    const report::Document& d = vistos.front();
    ASSERT_GE(d.pageCount(), 1);
    const report::Page& pagina = d.pages.front();
    for (const char* texto : {"RELATORIO DE ERROS EXPORTAÇÃO SAGRES", "PREFEITURA MUNICIPAL DE TESTE", "RUA DA AURORA, 100",
                              "11.222.333/0001-81", "Exercício: 2016", "Referência: 01 - Janeiro", "Tipo: UNIDADE ORCAMENTARIA",
                              "ID: (03001)", "Erro:", "Solução:", "DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO"})
        EXPECT_FALSE(pagina.find(QString::fromUtf8(texto)).empty()) << texto;
    // Saves the pages as images in the screenshot folder.
    report::writeImages(d, frame_teste::pastaTelas() + QStringLiteral("/RelatorioErrosExportacao.png"));
    // No wait notice is left behind.
    for (QWidget* t : QApplication::topLevelWidgets())
        EXPECT_FALSE(t->inherits("app::ui::TFrmAguarde") && t->isVisible());

    // The budget-unit check: payables at 1 January of the working year whose former unit is
    // gone (the one payable only in 2010 is not the year's).
    inst.execYear(QStringLiteral(
        "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODLO_ANT) VALUES (300, 20, 9, '2010-03-02', 10.00, '07007');\n"
        "INSERT INTO FX_CALCULA_APAGAR (ARG_DATA, FICHA, PKEMP, CODIF, VADEM) VALUES ('2010-01-01', 20, 300, 1, 10.00);\n"
        "COMMIT;"));
    // Runs the budget-unit check on its own.
    QTest::mouseClick(w->BitVerificacao, Qt::LeftButton);
    ASSERT_EQ(vistos.size(), 2u);
    const report::Page& p2 = vistos.back().pages.front();
    for (const char* texto : {"RELAÇÃO DE PROBLEMAS ENCONTRADOS", "Tipo: EMPENHO", "CAMPO: 09001", "CAMPO: 09002",
                              "CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL"})
        EXPECT_FALSE(p2.find(QString::fromUtf8(texto)).empty()) << texto;
    // The 2010 payable is not on the listing, since only balances at 1 January of the working year
    // count.
    EXPECT_TRUE(p2.find(QStringLiteral("07007")).empty());
    report::writeImages(vistos.back(), frame_teste::pastaTelas() + QStringLiteral("/RelacaoProblemasEncontrados.png"));
}

TEST_F(GeraArquivoTXTDb, TheChartShowsTheWaitNoticeWhileItsQueryOpens)
{
    // One account in the chart, so the chart file has a row to write.
    inst.execYear(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('100000000', 'ATIVO', 'D', 'S', 'P');\n"
                                 "COMMIT;"));
    auto w = janela(QDate(2016, 1, 20));
    // Only file 6 is generated.
    w->base.arquivos = {6};
    digitaEmpresa(*w, QStringLiteral("1"));
    w->edCaminho->setText(pasta);
    // January turns the Elenco switch on.
    EXPECT_TRUE(w->chElenco->isChecked());

    // The wait notices shown while the run goes.
    class Avisos : public QObject {
    public:
        bool eventFilter(QObject* o, QEvent* e) override
        {
            // Counts every show of a wait notice; returning false lets the event continue.
            if (e->type() == QEvent::Show && o->inherits("app::ui::TFrmAguarde")) ++mostrados;
            return false;
        }
        int mostrados = 0;
    } avisos;
    // Installed on the application so it sees the show events of every widget.
    qApp->installEventFilter(&avisos);
    QTest::mouseClick(w->btnGeraArq, Qt::LeftButton);
    qApp->removeEventFilter(&avisos);

    EXPECT_EQ(avisos.mostrados, 1);
    for (QWidget* t : QApplication::topLevelWidgets())
        EXPECT_FALSE(t->inherits("app::ui::TFrmAguarde") && t->isVisible());
    ASSERT_EQ(linhas(*w).size(), 1);
    EXPECT_EQ(linhas(*w).at(0).arquivo, QStringLiteral("123456012016ElencoContas.txt"));
    EXPECT_EQ(linhas(*w).at(0).estado, 1);
}

TEST_F(GeraArquivoTXTDb, DoubleClickOpensTheFileInTheChosenEditor)
{
    auto w = janela(QDate(2016, 1, 20));
    QList<QStringList> iniciados;
    // Records the program and its arguments instead of starting anything, and reports success.
    w->iniciaEditor = [&](const QString& programa, const QStringList& args) {
        iniciados << (QStringList{programa} + args);
        return true;
    };
    digitaEmpresa(*w, QStringLiteral("1"));
    w->edCaminho->setText(pasta);
    QTest::mouseClick(w->btnGeraArq, Qt::LeftButton);
    ASSERT_EQ(w->lstStatus->topLevelItemCount(), 5);
    // The number of boxes after the run; the double clicks below compare against it.
    const qsizetype boxesDaExecucao = caixas.shown.size();

    auto duploClique = [&](int linha) {
        QTreeWidgetItem* it = w->lstStatus->topLevelItem(linha);
        const QRect r = w->lstStatus->visualItemRect(it);
        // A single click first, then the double click, both at the centre of the row.
        QTest::mouseClick(w->lstStatus->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(w->lstStatus->viewport(), Qt::LeftButton, {}, r.center());
    };

    // No editor set: the desktop's default application opens it; when none does, the user is told.
    QStringList padrao;
    bool desktopAbre = true;
    // Stands in for the desktop's default application; desktopAbre decides whether it succeeds.
    w->abrePadrao = [&](const QString& arquivo) {
        padrao << arquivo;
        return desktopAbre;
    };
    // Row 2 is Programas.txt.
    duploClique(2);
    EXPECT_TRUE(iniciados.isEmpty());
    EXPECT_EQ(padrao, QStringList{pasta + QStringLiteral("123456012016Programas.txt")});
    EXPECT_EQ(caixas.shown.size(), boxesDaExecucao);
    desktopAbre = false;
    duploClique(2);
    ASSERT_EQ(caixas.shown.size(), boxesDaExecucao + 1);
    EXPECT_EQ(caixas.shown.last().text, QStringLiteral("Nenhum editor de texto está definido e nenhum programa padrão abriu o arquivo.\n"
                                                       "Defina o editor em \"Caminho do Editor de Texto (Bloco de Notas)\"."));
    // Removes the box so the count is back to the run's baseline.
    caixas.shown.removeLast();
    padrao.clear();

    // An empty file stands in for the editor, on a path with spaces.
    const QString editor = inst.root() + QStringLiteral("/Meus Programas/editor de texto");
    QDir().mkpath(QFileInfo(editor).path());
    QFile f(editor);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // An editor path that does not exist falls back to the desktop. desktopAbre is still false, so
    // the box appears again and is removed below.
    IniFile::write(inst.iniPath(), "MIROV_2014", "BLOCO_NOTAS", inst.root() + QStringLiteral("/Meus Programas/nao existe"));
    duploClique(2);  // an editor that does not exist counts as none
    EXPECT_TRUE(iniciados.isEmpty());
    EXPECT_EQ(padrao.size(), 1);
    caixas.shown.removeLast();

    IniFile::write(inst.iniPath(), "MIROV_2014", "BLOCO_NOTAS", editor);
    duploClique(2);
    ASSERT_EQ(iniciados.size(), 1);
    // The existing editor is started with the file's full path as its only argument.
    EXPECT_EQ(iniciados[0], (QStringList{editor, pasta + QStringLiteral("123456012016Programas.txt")}));

    QFile::remove(pasta + QStringLiteral("123456012016Acao.txt"));
    duploClique(3);  // the file is gone
    EXPECT_EQ(iniciados.size(), 1);
    EXPECT_EQ(padrao.size(), 1);
    // A file that no longer exists starts nothing and shows no box.
    EXPECT_EQ(caixas.shown.size(), boxesDaExecucao);  // the editor says nothing
}

TEST(ParametrosMirov, ErrorPanelShareFallsBackTo70WhenItWouldHideThePanel)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("MIROVPARAM.ini"));
    // Each PNLERRO call reflects the latest write, so p reads the file on every call.
    const sagres::ParametrosMirov p(arquivo);
    EXPECT_EQ(p.PNLERRO(), 70);  // no file
    // Empty, 0, 99, 100 and text all give 70; 40, " 65 " (trimmed) and 98 are kept as they are.
    const std::pair<const char*, int> casos[] = {{"", 70}, {"99", 70}, {"100", 70}, {"0", 70}, {"abc", 70},
                                                 {"40", 40}, {" 65 ", 65}, {"98", 98}};
    for (const auto& [valor, esperado] : casos) {
        IniFile::write(arquivo, "MIROV_2014", "PNLERRO", QString::fromLatin1(valor));
        EXPECT_EQ(p.PNLERRO(), esperado) << valor;
    }
    // CAMINHO is empty when it was never written.
    EXPECT_TRUE(p.CAMINHO().isEmpty());
}
