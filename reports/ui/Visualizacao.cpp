/*
 * Runs reports and routes each one to its dialog. visualiza executes a report under a waiting
 * notice, shows its warnings, and opens each resulting document in a preview. criaDialogo finds a
 * report's dialog by form name in a fixed table. abre runs that dialog or, when the report has
 * none, previews the report directly.
 */
#include "reports/ui/Visualizacao.h"

#include "base/Tdm.h"
#include "base/ui/FrmAguarde.h"
#include "base/ui/JanelaModal.h"
#include "platform/messages/Mensagens.h"
#include "platform/report/ui/PreviewWindow.h"
#include "reports/Oficio.h"
#include "reports/ui/FrmAnexo_I.h"
#include "reports/ui/FrmAnexo_Oficio.h"
#include "reports/ui/FrmAnexo_XVII.h"
#include "reports/ui/FrmExtrato.h"
#include "reports/ui/FrmTabela_III.h"
#include "reports/ui/FrmTabelas.h"

#include <QLabel>

#include <functional>
#include <memory>

namespace relatorios {

namespace {

using Fabrica = std::function<app::ui::JanelaModal*(Relatorio&, QWidget*)>;

// The reports that have a dialog of their own, by form name.
const std::vector<std::pair<QString, Fabrica>>& dialogos()
{
    // The table is built once, on first use. Each factory casts the report to the type its dialog
    // takes, so a form name paired with another report type throws std::bad_cast.
    static const std::vector<std::pair<QString, Fabrica>> tabela{
        {QStringLiteral("FrmAnexo_I"), [](Relatorio& r, QWidget* p) { return new TFrmAnexo_I(dynamic_cast<AnexoI&>(r), p); }},
        {QStringLiteral("FrmAnexo_XVII"), [](Relatorio& r, QWidget* p) { return new TFrmAnexo_XVII(dynamic_cast<AnexoXVII&>(r), p); }},
        {QStringLiteral("FrmAnexo_Oficio"),
         [](Relatorio& r, QWidget* p) { return new TFrmAnexo_Oficio(dynamic_cast<Oficio&>(r), p); }},
        {QStringLiteral("Frmextrato"), [](Relatorio& r, QWidget* p) { return new TFrmextrato(dynamic_cast<Extrato&>(r), dm->Conexao, p); }},
        {QStringLiteral("Tabela_I"), [](Relatorio& r, QWidget* p) { return new TTabela(r, p); }},
        {QStringLiteral("Tabela_II"), [](Relatorio& r, QWidget* p) { return new TTabela(r, p); }},
        {QStringLiteral("Tabela_III"), [](Relatorio& r, QWidget* p) { return new TTabela_III(dynamic_cast<Tabela_III&>(r), p); }},
        {QStringLiteral("FRMANEXO_EXTRA"),
         [](Relatorio& r, QWidget* p) { return new TFRMANEXO_EXTRA(dynamic_cast<AnexoExtra&>(r), p); }},
    };
    return tabela;
}

}  // namespace

bool visualiza(Relatorio& r, QWidget* parent, fb::Database* db)
{
    std::vector<report::Document> docs;
    // When no database is passed, the report's previous-year connection defaults to
    // dm->ConexaoAnt, unless the report already has one.
    if (!r.conexaoAnterior && !db && dm) r.conexaoAnterior = &dm->ConexaoAnt;
    try {
        // The notice is held in the try block's scope, which ends before any message or preview is
        // shown.
        const auto aviso = app::ui::TFrmAguarde::exibe(parent);
        if (const QString espera = r.avisoDeEspera(); !espera.isEmpty()) {
            aviso->lblAguarde->setText(espera);
            aviso->repaint();
        }
        docs = r.executa(db ? *db : dm->Conexao);
    } catch (const RelatorioRecusado& e) {
        msg::info(QStringLiteral("Atenção"), e.mensagem());
        return false;
    }
    if (const QString aviso = r.avisoAnoAnterior(); !aviso.isEmpty()) msg::warning(QStringLiteral("Atenção"), aviso);
    if (const QString aviso = Relatorio::aviso(docs); !aviso.isEmpty()) msg::warning(QStringLiteral("Atenção"), aviso);
    // Each document gets its own preview window, in the order executa returned them.
    for (report::Document& d : docs) report::PreviewWindow::preview(std::move(d), parent);
    r.aposExibir();
    return true;
}

app::ui::JanelaModal* criaDialogo(Relatorio& r, QWidget* parent)
{
    for (const auto& [formulario, cria] : dialogos())
        if (formulario == r.formulario()) return cria(r, parent);
    return nullptr;
}

void abre(Relatorio& r, QWidget* parent)
{
    // The dialog is owned here and deleted after executa returns. Reports without a dialog go
    // straight to the preview.
    if (std::unique_ptr<app::ui::JanelaModal> d{criaDialogo(r, parent)}) {
        d->executa();
        return;
    }
    visualiza(r, parent);
}

}  // namespace relatorios
