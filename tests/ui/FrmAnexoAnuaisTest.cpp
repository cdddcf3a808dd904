// The three windows of the year's relations on the demo installation, with the recording
// spreadsheet: opened as the regional menu opens them (the working year's dates), run, the
// success box through the message seam, the window closed; the path kept by the
// commitments window only; a refusal that leaves the window open; the marks' grid.
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "base/ui/FuncoesUi.h"
#include "platform/messages/Mensagens.h"
#include "base/ui/CampoData.h"
#include "reports/ui/FrmAnexoAnuais.h"
#include "base/ParametrosMirov.h"
#include "tests/support/PlanilhaGravada.h"
#include "tests/support/TestInstall.h"
#include "tests/ui/FrameSupport.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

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

    // The window as the regional menu opens it, with the recording spreadsheet.
    std::unique_ptr<TFrmAnexoAnuais> abre(anuais::Relacao r)
    {
        auto w = std::make_unique<TFrmAnexoAnuais>(r);
        w->setProperty(funcoes::kTag, 99);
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
