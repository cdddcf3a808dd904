// The political agents register as the main window opens it, on the demo installation: the
// side bar's "Agentes Políticos" shows it over the backdrop with the demo's agents of every
// kind, and pictures of both tabs go to build/screenshots.
#include "app/Configuracao.h"
#include "app/Tdm.h"
#include "app/ui/FrmFundo.h"
#include "app/ui/FrmPrincipalPE2016.h"
#include "platform/messages/Mensagens.h"
#include "registers/ui/FrmAgPolitico.h"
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

TEST(AgPoliticoDemoDb, TheSideBarOpensItOverTheBackdrop)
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
            EXPECT_NE(app::ui::FrmFundo, nullptr) << "over the first backdrop";
            EXPECT_LE(w.frameGeometry().width(), 1366);
            EXPECT_LE(w.frameGeometry().height(), 768 - 80);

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
        EXPECT_EQ(app::ui::FrmFundo, nullptr);
        EXPECT_TRUE(caixas.shown.isEmpty()) << caixas.shown.value(0).text.toStdString();
    }
    DefineLocalINI(QString());
}
