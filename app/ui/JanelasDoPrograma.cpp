// The windows of this version, one line each (see base/ui/RegistroJanelas.h). The main window's
// menus name them; a window of a later version is added here and nowhere else.
#include "app/ui/FrmCaminhoNotas.h"
#include "base/ui/RegistroJanelas.h"
#include "registers/ui/FFonte.h"
#include "registers/ui/FM9.h"
#include "registers/ui/FSagreEntidade.h"
#include "registers/ui/FrmAcerto.h"
#include "registers/ui/FrmAcertaFornecedorPI.h"
#include "registers/ui/FrmContaContabilPI.h"
#include "registers/ui/FrmEnte.h"
#include "registers/ui/FrmParamCaixa.h"
#include "registers/ui/FrmRelUnidade.h"
#include "registers/ui/FrmAgPolitico.h"
#include "registers/ui/FrmAgPoliticoPorUnidade.h"
#include "registers/ui/FrmContaCorrentePI.h"
#include "registers/ui/FrmRelacionarFonte.h"
#include "registers/ui/FrmTecnicoResponsavel.h"
#include "base/ui/FuncoesUi.h"
#include "reports/ui/FrmAnexoAnuais.h"
#include "reports/ui/FrmPE_ANEXOS.h"
#include "reports/ui/FrmPE_LC101.h"
#include "reports/ui/FrmPE_REGIONAIS.h"
#include "sagres/ui/FrmCOP.h"
#include "sagres/ui/FrmGeraArquivoTXT.h"
#include "sagres/ui/FrmPlanilhaExecel.h"
#include "base/Tdm.h"

namespace app::ui {

// Each call ties a name, which the main window passes to abreJanela, to how the window opens:
// Fundo opens it modal over the dimmed backdrop, FilhaMdi as the work area's only child, and Modal
// as plain modal. The template form takes the window's class. The other form takes a function that
// receives the parent widget and returns the new window.
void RegistraJanelasDoPrograma()
{
    registraJanela<TfrmCaminhoNotas>(QStringLiteral("TfrmCaminhoNotas"), Abertura::Fundo);
    registraJanela<registros::ui::TFrmAgPolitico>(QStringLiteral("TFrmAgPolitico"), Abertura::Fundo);
    registraJanela<registros::ui::TFrmAgPoliticoOrdenador>(QStringLiteral("TFrmAgPoliticoOrdenador"), Abertura::Fundo);
    registraJanela<registros::ui::TFrmAgPoliticoGestorUnidade>(QStringLiteral("TFrmAgPoliticoGestorUnidade"), Abertura::Fundo);
    registraJanela<registros::ui::TFrmTecnicoResponsavel>(QStringLiteral("TFrmTecnicoResponsavel"), Abertura::Fundo);
    using relacionamento::Aba;
    // The three FM9 names share one factory and differ only in the tab (Aba) it opens on. The
    // lambda is needed because criaFM9 takes that tab as well as the parent. Deducao opens plain
    // modal while the other two use the backdrop.
    registraJanela(QStringLiteral("TFM9.DespesaExtra"), Abertura::Fundo, [](QWidget* pai) { return registros::ui::criaFM9(Aba::Despesa, pai); });
    registraJanela(QStringLiteral("TFM9.ReceitaExtra"), Abertura::Fundo, [](QWidget* pai) { return registros::ui::criaFM9(Aba::Receita, pai); });
    registraJanela(QStringLiteral("TFM9.Deducao"), Abertura::Modal, [](QWidget* pai) { return registros::ui::criaFM9(Aba::Deducao, pai); });
    registraJanela<registros::ui::TFrmRelacionarFonte>(QStringLiteral("TFrmRelacionarFonte"), Abertura::Fundo);
    registraJanela<registros::ui::TFSagreEntidade>(QStringLiteral("TFSagreEntidade"), Abertura::Fundo);
    registraJanela<registros::ui::TfrmAcerto>(QStringLiteral("TfrmAcerto"), Abertura::Fundo);
    registraJanela<registros::ui::TfrmContaCorrentePI>(QStringLiteral("TfrmContaCorrentePI"), Abertura::Fundo);
    registraJanela<registros::ui::TfrmAcertaFornecedorPI>(QStringLiteral("TfrmAcertaFornecedorPI"), Abertura::Fundo);
    registraJanela<registros::ui::TfrmRelUnidade>(QStringLiteral("TfrmRelUnidade"), Abertura::Fundo);
    // Windows the main window has handlers for that no menu item or button calls.
    registraJanela<registros::ui::TFFonte>(QStringLiteral("TFFonte"), Abertura::Fundo);
    registraJanela<registros::ui::TFrmParamCaixa>(QStringLiteral("TFrmParamCaixa"), Abertura::Fundo);
    registraJanela<registros::ui::TFrmEnte>(QStringLiteral("TFrmEnte"), Abertura::Fundo);
    registraJanela<registros::ui::TfrmContaContabilPI>(QStringLiteral("TfrmContaContabilPI"), Abertura::Fundo);
    // These factories are passed directly; the report factories below are wrapped in lambdas.
    registraJanela(QStringLiteral("TfrmGeraArquivoTXT"), Abertura::FilhaMdi, sagres::ui::criaFrmGeraArquivoTXT);
    registraJanela(QStringLiteral("TfrmPE_ANEXOS"), Abertura::FilhaMdi, [](QWidget* pai) { return criaFrmPE_ANEXOS(pai); });
    registraJanela(QStringLiteral("TfrmPE_LC101"), Abertura::FilhaMdi, [](QWidget* pai) { return criaFrmPE_LC101(pai); });
    registraJanela(QStringLiteral("TfrmPE_REGIONAIS"), Abertura::FilhaMdi, [](QWidget* pai) { return criaFrmPE_REGIONAIS(pai); });
    registraJanela(QStringLiteral("TfrmCOP"), Abertura::FilhaMdi, sagres::ui::criaFrmCOP);
    // The lambda captures nothing, so dm->Conexao is read each time the window is opened, not when
    // it is registered. The data module must therefore exist before this window is first asked
    // for.
    registraJanela(QStringLiteral("TFrmPlanilhaExecel"), Abertura::Modal,
                   [](QWidget* pai) -> QWidget* { return new sagres::ui::TFrmPlanilhaExecel(dm->Conexao, pai); });
    // The year's relations, opened by the regional menu (tag 99: the working year's dates).
    for (const auto& [nome, relacao] : {std::pair{QStringLiteral("TFRMANEXO_ANUAIS"), anuais::Relacao::Empenhos},
                                        std::pair{QStringLiteral("TFRMANEXO_ANUAIS_II"), anuais::Relacao::Receita},
                                        std::pair{QStringLiteral("TFRMANEXO_ANUAIS_III"), anuais::Relacao::Despesa}})
        registraJanela(nome, Abertura::Modal, [relacao](QWidget* pai) -> QWidget* {
            // relacao is captured by value, so each of the three names keeps its own relation
            // after the loop's temporary list is gone. For example, TFRMANEXO_ANUAIS_II always
            // builds the Receita relation.
            auto* w = criaFrmAnexoAnuais(relacao, pai);
            // The tag is set as a dynamic property under funcoes::kTag on every window this
            // factory makes, before the window is handed back to be opened.
            w->setProperty(funcoes::kTag, 99);
            return w;
        });
}

}  // namespace app::ui
