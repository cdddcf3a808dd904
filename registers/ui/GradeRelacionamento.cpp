/*
 * Helpers shared by the relationship grid windows. escolheNaLista shows a TFLista picker over the
 * backdrop and writes the chosen CODIGO into a column of the dataset's current row, posting it but
 * leaving it pending. defineAoAbrirLista installs one hook that receives every picker before it is
 * shown. pintaCodigos installs a cell-colour callback that fetches its list through a getter each
 * time a cell is painted. preencheEntidades fills an entity box from the data module, and
 * descartaGrade drops pending work and closes datasets.
 */
#include "registers/ui/GradeRelacionamento.h"

#include "base/Tdm.h"
#include "base/ui/FrmFundo.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "registers/Relacionamento.h"
#include "registers/ui/FLista.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace registros::ui {

namespace {

// A function-local static, so the hook exists on first use. It stays empty until
// defineAoAbrirLista sets it.
PreparaLista& aoAbrir()
{
    static PreparaLista p;
    return p;
}

}  // namespace

void defineAoAbrirLista(PreparaLista prepara)
{
    // Passing an empty function removes the hook.
    aoAbrir() = std::move(prepara);
}

bool escolheNaLista(QWidget* pai, ClientDataSet& ds, const QString& campo, const EscolhaNaLista& escolha)
{
    // An inactive or empty dataset has no row to write into, so the picker is not shown.
    if (!ds.isActive() || ds.isEmpty()) return false;
    TFLista f(pai);
    f.LISTA = escolha.lista;
    f.pasta = escolha.pasta;
    f.pNome->setText(escolha.titulo);
    f.lblStatus->setText(escolha.status);
    // A fixed code is typed in for the user, and the entry is disabled so it cannot be changed.
    if (!escolha.codigoFixo.isEmpty()) {
        f.edCodigo->setText(escolha.codigoFixo);
        f.edCodigo->setEnabled(false);
    }
    // The hook runs after every field is set, so it sees the picker as configured.
    if (aoAbrir()) aoAbrir()(f);
    // Cancelling, or "&OK" with nothing chosen, leaves the dataset untouched.
    if (app::ui::ExibeFundo(&f) != ModalResult::Ok || !f.temEscolha()) return false;
    const QString codigo = f.cdsDados.text(QStringLiteral("CODIGO")).trimmed();
    // edit() is called only when the row is not already in edit, so edits under way are kept.
    // post() then ends the edit without applying anything to the database.
    if (!ds.isEditing()) ds.edit();
    ds.setValue(campo, codigo);
    ds.post();
    return true;
}

void pintaCodigos(DataSetGrid* grade, const QString& campo, std::function<const listas::IndiceLista*()> lista, bool semListaPinta)
{
    // The lambda captures the getter rather than the list, so a list loaded later is used on the
    // next paint.
    grade->cellColours = [grade, campo, lista, semListaPinta](const QModelIndex& i, bool selecionada) {
        DataSetGrid::CellColours c;
        ClientDataSet* ds = grade->dataSet();
        const int fi = ds ? ds->fieldIndex(campo) : -1;
        // Any cell outside the relationship column, or a dataset without that field, keeps the
        // default colours.
        if (fi < 0 || grade->dataSetModel()->fieldOfColumn(i.column()) != fi) return c;
        // When the getter returns null, the code is judged against an empty list, and corDoCodigo
        // applies semListaPinta.
        static const listas::IndiceLista vazia;
        const listas::IndiceLista* l = lista();
        c.background = relacionamento::corDoCodigo(l ? *l : vazia, ds->valueAt(i.row(), fi).toString(), selecionada, semListaPinta);
        return c;
    };
}

void preencheEntidades(QComboBox* combo)
{
    combo->clear();
    combo->addItem(QStringLiteral("00 - CONSOLIDADO"), 0);
    if (dm) {
        ClientDataSet& ent = dm->CdsEntidade;
        // The dataset is closed and reopened to reread the entities, then closed again afterwards.
        ent.close();
        ent.open();
        for (int i = 0; i < ent.recordCount(); ++i) {
            ent.moveTo(i);
            const int n = ent.value(QStringLiteral("EMPRESA")).toInt();
            // The number is padded to two digits: entity 3 shows as "03 - " and its name, with 3
            // as the item data.
            combo->addItem(QStringLiteral("%1 - %2").arg(n, 2, 10, QLatin1Char('0')).arg(ent.text(QStringLiteral("NOME"))), n);
        }
        ent.close();
    }
    combo->setCurrentIndex(0);
}

void descartaGrade(const QList<ClientDataSet*>& conjuntos)
{
    for (ClientDataSet* ds : conjuntos) {
        // Inactive datasets are skipped. For the others, the edited row is cancelled first, then
        // the cached updates are dropped, then the dataset is closed.
        if (!ds->isActive()) continue;
        if (ds->isEditing()) ds->cancel();
        ds->cancelUpdates();
        ds->close();
    }
}

}  // namespace registros::ui
