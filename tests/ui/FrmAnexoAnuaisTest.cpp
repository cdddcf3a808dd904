// The three windows of the year's relations on the demo installation, with the recording
// spreadsheet: opened as the regional menu opens them (the working year's dates), run, the
// success box through the message seam, the window closed; the path kept by the
// commitments window only; a refusal that leaves the window open; the marks' grid; the rows
// read without waiting for their count, which a second attachment makes for the bar.
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "base/ui/FuncoesUi.h"
#include "platform/messages/Mensagens.h"
#include "base/ui/CampoData.h"
#include "reports/ui/FrmAnexoAnuais.h"
#include "base/ParametrosMirov.h"
#include "tests/support/PlanilhaGravada.h"
#include "tests/support/TestInstall.h"
#include "tests/support/Zip.h"
#include "tests/ui/FrameSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <QTest>

#include <map>
#include <mutex>
#include <thread>

namespace {

class FrmAnexoAnuaisDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefineLocalINI(inst.iniPath());
        data = std::make_unique<Tdm>();
    }
    void TearDown() override
    {
        data.reset();
        DefineLocalINI(QString());
    }

    // The window as the regional menu opens it, with the recording spreadsheet (or the
    // program's own).
    std::unique_ptr<TFrmAnexoAnuais> abre(anuais::Relacao r, bool gravando = true)
    {
        auto w = std::make_unique<TFrmAnexoAnuais>(r);
        w->setProperty(funcoes::kTag, 99);
        if (gravando)
            w->defineAplicacao([this] {
                auto app = std::make_unique<PlanilhaGravada>();
                gravadas.push_back(app.get());
                return std::unique_ptr<planilha::Aplicacao>(std::move(app));
            });
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }

    TestInstall inst{demoInstallOptions()};
    msg::RecordingSink caixas;
    std::unique_ptr<Tdm> data;
    std::vector<PlanilhaGravada*> gravadas;  // owned by the run that made them
};

// The statements the database layer runs, by the thread that runs them: this one or another.
class StatementsPorThread {
public:
    StatementsPorThread()
        : m_anterior(fb::setTrace([this](const QString&, const QString& sql, const fb::Params&) {
              const std::lock_guard<std::mutex> trava(m_mutex);
              (std::this_thread::get_id() == m_aqui ? m_nesta : m_noutras) << sql;
          }))
    {
    }
    ~StatementsPorThread() { fb::setTrace(m_anterior); }
    QStringList nesta()
    {
        const std::lock_guard<std::mutex> trava(m_mutex);
        return m_nesta;
    }
    QStringList noutras()
    {
        const std::lock_guard<std::mutex> trava(m_mutex);
        return m_noutras;
    }

private:
    std::mutex m_mutex;
    const std::thread::id m_aqui = std::this_thread::get_id();
    QStringList m_nesta, m_noutras;
    fb::Trace m_anterior;
};

// A workbook's members and their bytes, all but the time it was made (docProps/core.xml).
std::map<QString, QByteArray> membros(const QString& xlsx)
{
    std::map<QString, QByteArray> m;
    for (const QString& nome : testzip::members(xlsx))
        if (nome != QStringLiteral("docProps/core.xml")) m[nome] = testzip::member(xlsx, nome);
    return m;
}

bool contagem(const QString& sql)
{
    return sql.contains(QStringLiteral("COUNT("), Qt::CaseInsensitive);
}

}  // namespace

TEST_F(FrmAnexoAnuaisDb, EachRelationRunsSavesTellsAndCloses)
{
    const std::pair<anuais::Relacao, const char*> casos[] = {
        {anuais::Relacao::Empenhos, "anuais"}, {anuais::Relacao::Receita, "anuais2"}, {anuais::Relacao::Despesa, "anuais3"}};
    for (const auto& [relacao, nome] : casos) {
        auto w = abre(relacao);
        EXPECT_EQ(w->EvIni->data(), QDate(2016, 1, 1));
        EXPECT_EQ(w->EvFim->data(), QDate(2016, 12, 31));
        frame_teste::salvaTela(w.get(), QStringLiteral("relacao-%1").arg(nome));
        const QString caminho = inst.root() + QStringLiteral("/%1.xlsx").arg(nome);
        w->edCaminho->setText(caminho);
        caixas.shown.clear();
        w->geraPlanilha();
        ASSERT_EQ(caixas.shown.size(), 1) << nome;
        EXPECT_EQ(caixas.shown[0].text, anuais::mensagemSucesso(caminho));
        EXPECT_EQ(w->modalResult(), ModalResult::Ok);
        EXPECT_FALSE(w->isVisible());
        ASSERT_FALSE(gravadas.empty());
        // The run is the recording application's: it was saved where asked, with the headings.
        // (The application lives only for the run; what it recorded was checked by the run.)
        gravadas.clear();
    }
    // Only the commitments window keeps its path.
    EXPECT_EQ(sagres::ParametrosMirov().valor(QStringLiteral("CAMINHO_ANUAIS")), inst.root() + QStringLiteral("/anuais.xlsx"));
    auto w = abre(anuais::Relacao::Empenhos);
    EXPECT_EQ(w->edCaminho->text(), inst.root() + QStringLiteral("/anuais.xlsx"));
}

TEST_F(FrmAnexoAnuaisDb, ARefusalLeavesTheWindowOpenAndWritesNothing)
{
    auto w = abre(anuais::Relacao::Receita);
    w->edCaminho->clear();
    w->geraPlanilha();
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(caixas.shown[0].text, "Caminho do Arquivo não Informado ou Inválido.");
    EXPECT_EQ(caixas.shown[0].icon, msg::Icon::Warning);
    EXPECT_TRUE(gravadas.empty());
    EXPECT_TRUE(w->isVisible());
    w->edCaminho->setText(QStringLiteral("/tmp/x.xlsx"));
    w->EvIni->setData(QDate());
    w->geraPlanilha();
    EXPECT_EQ(caixas.shown.last().text, "Data Inicial Inválida!");
    EXPECT_EQ(caixas.shown.last().icon, msg::Icon::Error);
    EXPECT_TRUE(gravadas.empty());
    EXPECT_TRUE(w->isVisible());
}

// The working year's database keeps the restos a pagar with their dates of the year before:
// a period of that year runs.
TEST_F(FrmAnexoAnuaisDb, ThePeriodOfTheYearBeforeRuns)
{
    auto w = abre(anuais::Relacao::Empenhos);
    w->rd->button(static_cast<int>(anuais::TipoEmpenho::Restos))->setChecked(true);
    w->EvIni->setData(QDate(2015, 12, 1));
    w->EvFim->setData(QDate(2015, 12, 31));
    const QString caminho = inst.root() + QStringLiteral("/restos.xlsx");
    w->edCaminho->setText(caminho);
    w->geraPlanilha();
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(caixas.shown[0].text, anuais::mensagemSucesso(caminho));
    EXPECT_EQ(w->modalResult(), ModalResult::Ok);
    EXPECT_FALSE(gravadas.empty());
}

TEST_F(FrmAnexoAnuaisDb, TheMarksGridWritesEachClick)
{
    auto w = abre(anuais::Relacao::Despesa);
    QTableWidget* g = w->DBGrid1;
    ASSERT_GT(g->rowCount(), 0) << "the demo's withholding records";
    const int ficha = g->item(0, 4)->text().toInt();
    auto marcas = [&] {
        fb::Transaction tr = dm->Conexao.startTransaction();
        return tr.queryValue(QStringLiteral("SELECT COALESCE(INSS, '-') || COALESCE(PREV, '-') || COALESCE(IRRF, '-') || COALESCE(ISSQN, '-') "
                                            "FROM RECDIS WHERE FICHA = ?"),
                             {ficha})
            .toString();
    };
    w->marcaClicada(0, 2);  // IRRF
    EXPECT_EQ(marcas(), "NNSN");
    EXPECT_TRUE(g->item(0, 2)->data(Qt::UserRole).toBool());
    w->marcaClicada(0, 2);
    EXPECT_EQ(marcas(), "NNNN");
    w->marcaClicada(0, 1);  // RPPS
    EXPECT_EQ(marcas(), "NSNN");
    frame_teste::salvaTela(w.get(), QStringLiteral("relacao-despesa-marcas"));
}

TEST_F(FrmAnexoAnuaisDb, TheRowsDoNotWaitForTheirCountWhichTheBarTakesFromASecondAttachment)
{
    // A count whose attachment is refused changes nothing but the bar, which stays busy.
    fb::ConnectParams ausente = dm->Conexao.params();
    ausente.database += QStringLiteral(".ausente");
    const std::pair<anuais::Relacao, const char*> relacoes[] = {
        {anuais::Relacao::Empenhos, "anuais"}, {anuais::Relacao::Receita, "anuais2"}, {anuais::Relacao::Despesa, "anuais3"}};
    for (const auto& [relacao, nome] : relacoes) {
        // The workbook the command writes: no progress, nothing counted.
        const QString comando = inst.root() + QStringLiteral("/%1-comando.xlsx").arg(nome);
        int registros = 0;
        {
            fb::Transaction tr = dm->Conexao.startTransaction();
            registros = anuais::gera(relacao, tr, {comando, QDate(2016, 1, 1), QDate(2016, 12, 31)}, *planilha::aplicacaoXlsx());
            tr.commit();
        }
        ASSERT_GT(registros, 0) << nome;
        ASSERT_EQ(membros(comando).count(QStringLiteral("xl/worksheets/sheet1.xml")), 1u) << nome;
        for (const bool recusada : {false, true}) {
            const QString caso = QStringLiteral("%1%2").arg(nome, recusada ? " (count refused)" : "");
            auto w = abre(relacao, false);
            if (recusada) w->defineAnexoContagem([ausente] { return fb::Database(ausente); });
            const QString caminho = inst.root() + QStringLiteral("/%1-janela-%2.xlsx").arg(nome).arg(recusada);
            w->edCaminho->setText(caminho);
            caixas.shown.clear();
            StatementsPorThread statements;
            w->geraPlanilha();
            ASSERT_EQ(caixas.shown.size(), 1) << qPrintable(caso);
            EXPECT_EQ(caixas.shown[0].text, anuais::mensagemSucesso(caminho)) << qPrintable(caso);
            EXPECT_EQ(membros(caminho), membros(comando)) << qPrintable(caso);
            EXPECT_EQ(w->PROGRESS->maximum(), recusada ? 0 : registros) << qPrintable(caso);
            if (!recusada) EXPECT_EQ(w->PROGRESS->value(), registros) << qPrintable(caso);
            const QStringList nesta = statements.nesta(), noutras = statements.noutras();
            EXPECT_FALSE(std::any_of(nesta.begin(), nesta.end(), contagem)) << qPrintable(caso) << ": the window's own connection counted";
            EXPECT_TRUE(std::all_of(noutras.begin(), noutras.end(), contagem)) << qPrintable(caso) << ": only the count runs beside";
        }
    }
}
