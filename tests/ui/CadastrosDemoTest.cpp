// The registers as the main window opens them, on the demo installation: each side-bar button
// of "Cadastros" shows its window over the backdrop with the demo's rows (the political agents
// of every kind, the ordering officers, the managers, the technicians), and pictures of the
// windows and of the look-ups of agents and units go to build/screenshots.
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "base/ui/FrmFundo.h"
#include "app/ui/FrmPrincipalPE2016.h"
#include "platform/messages/Mensagens.h"
#include "registers/ui/FrmAgPolitico.h"
#include "registers/ui/FrmAgPoliticoPorUnidade.h"
#include "registers/ui/FrmPesqAgentePublico.h"
#include "registers/ui/FrmPesqUnidadeOrc.h"
#include "registers/ui/FrmTecnicoResponsavel.h"
#include "tests/support/TestInstall.h"
#include "tests/ui/FrameSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QToolButton>

using registros::ui::TFrmAgPolitico;
using registros::ui::TFrmAgPoliticoGestorUnidade;
using registros::ui::TFrmAgPoliticoOrdenador;
using registros::ui::TFrmPesqAgentePublico;
using registros::ui::TFrmPesqUnidadeOrc;
using registros::ui::TFrmTecnicoResponsavel;

namespace {

// Checks that a window fits the main window's screen over the backdrop.
void cabe(QWidget& w)
{
    EXPECT_NE(app::ui::FrmFundo, nullptr) << "over the first backdrop";
    EXPECT_LE(w.frameGeometry().width(), 1366);
    EXPECT_LE(w.frameGeometry().height(), 768 - 80);
}

// Lists every row of a look-up, takes its picture and goes back.
template <class P>
void fotografaPesquisa(const QString& nome)
{
    frame_teste::quandoModal<P>([nome](P& p) {
        p.btnPesquisar->click();
        EXPECT_GT(p.cdsPesquisa.recordCount(), 1);
        frame_teste::salvaTela(&p, nome);
        p.btnVoltar->click();
    });
}

// The officers' or managers' window: its first record, both look-ups, back.
template <class W>
void percorre(const QString& nome)
{
    frame_teste::quandoModal<W>([nome](W& w) {
        cabe(w);
        EXPECT_GT(w.cdsLista().recordCount(), 1);
        w.btnPrimeiro->click();
        EXPECT_FALSE(w.edNome->text().isEmpty());
        EXPECT_FALSE(w.edNomeUnidade->text().isEmpty());
        frame_teste::salvaTela(&w, nome);
        if (nome.contains(QStringLiteral("Ordenador"))) {
            w.btnAlterar->click();
            fotografaPesquisa<TFrmPesqAgentePublico>(QStringLiteral("FrmPesqAgentePublico"));
            w.btnPesqAgente->click();
            fotografaPesquisa<TFrmPesqUnidadeOrc>(QStringLiteral("FrmPesqUnidadeOrc"));
            w.btnPesqUnidade->click();
            w.btnCancelar->click();
        }
        w.btnVoltar->click();
    });
}

}  // namespace

TEST(CadastrosDemoDb, TheSideBarOpensEachRegisterOverTheBackdrop)
{
    TestInstall inst(demoInstallOptions());
    DefineLocalINI(inst.iniPath());
    msg::RecordingSink caixas;
    frame_teste::Vigia vigia;
    {
        Tdm data;
        TFrmPrincipalPE2016 principal;
        principal.resize(1366, 768);
        principal.show();

        bool visto = false;
        frame_teste::quandoModal<TFrmAgPolitico>([&](TFrmAgPolitico& w) {
            visto = true;
            EXPECT_EQ(FrmAgPolitico, &w);
            cabe(w);

            // Every kind of agent is in the list; kind "6" shows no text there.
            ClientDataSet& l = w.cdsLista();
            QSet<QString> tipos;
            for (int i = 0; i < l.recordCount(); ++i) tipos.insert(l.valueAt(i, l.fieldIndex("TIPO")).toString().trimmed());
            EXPECT_EQ(tipos, (QSet<QString>{"PREFEITO", "VICE-PREFEITO", "VEREADOR", "VEREADOR-PRESIDENTE", "SECRETARIO MUNICIPAL", ""}));

            w.btnPrimeiro->click();
            EXPECT_EQ(w.edCodigo->text(), QStringLiteral("1"));
            EXPECT_EQ(w.cbTipo->currentText(), QStringLiteral("PREFEITO"));
            EXPECT_FALSE(w.edNome->text().isEmpty());
            frame_teste::salvaTela(&w, QStringLiteral("FrmAgPolitico-cadastro"));
            w.pgcAgente->setCurrentIndex(1);
            frame_teste::salvaTela(&w, QStringLiteral("FrmAgPolitico-visualizar"));
            w.btnVoltar->click();
        });
        principal.spAgentes->click();
        EXPECT_TRUE(visto);
        EXPECT_EQ(FrmAgPolitico, nullptr) << "freed once closed";
        EXPECT_FALSE(dm->cdsAGENTE.isActive());

        percorre<TFrmAgPoliticoOrdenador>(QStringLiteral("FrmAgPoliticoOrdenador"));
        principal.spOrdenadores->click();
        EXPECT_EQ(FrmAgPoliticoOrdenador, nullptr) << "freed once closed";
        EXPECT_FALSE(dm->cdsORDENADOR.isActive());

        percorre<TFrmAgPoliticoGestorUnidade>(QStringLiteral("FrmAgPoliticoGestorUnidade"));
        principal.spUnidadeOrc->click();
        EXPECT_EQ(FrmAgPoliticoGestorUnidade, nullptr);

        visto = false;
        frame_teste::quandoModal<TFrmTecnicoResponsavel>([&](TFrmTecnicoResponsavel& w) {
            visto = true;
            cabe(w);
            EXPECT_GE(w.cdsLista().recordCount(), 1);
            w.btnPrimeiro->click();
            EXPECT_FALSE(w.edNome->text().isEmpty());
            frame_teste::salvaTela(&w, QStringLiteral("FrmTecnicoResponsavel-cadastro"));
            w.pgcTecnico->setCurrentIndex(1);
            frame_teste::salvaTela(&w, QStringLiteral("FrmTecnicoResponsavel-visualizar"));
            w.btnVoltar->click();
        });
        principal.SpeedButton1->click();
        EXPECT_TRUE(visto);
        EXPECT_EQ(FrmTecnicoResponsavel, nullptr);
        EXPECT_EQ(app::ui::FrmFundo, nullptr);
        EXPECT_TRUE(caixas.shown.isEmpty()) << caixas.shown.value(0).text.toStdString();
    }
    DefineLocalINI(QString());
}
