/*
 * Keeps a grid's column order and widths in a text file of field<tab>width lines. Loading puts
 * each field it names at the next visual position, in file order. Saving writes the shown columns
 * in their visual order.
 */
#include "sagres/ui/LayoutGrade.h"

#include "errors/Erros.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "platform/file/WholeFile.h"

#include <QFile>
#include <QHeaderView>
#include <QTextStream>

namespace sagres::ui {

bool carregaLayoutGrade(DataSetGrid* grade, const QString& arquivo)
{
    QFile f(arquivo);
    // Returns false without a model or an openable file, before any column is touched.
    if (!grade->dataSetModel() || !f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QHeaderView* h = grade->horizontalHeader();
    int posicao = 0;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QStringList partes = in.readLine().split(u'\t');
        // A line without exactly one tab, a field the grid lacks or a width that is not a number
        // is skipped without taking a position, so the next good line gets that place.
        if (partes.size() != 2) continue;
        const int coluna = grade->dataSetModel()->columnOfField(partes.at(0).trimmed());
        bool ok = false;
        const int largura = partes.at(1).trimmed().toInt(&ok);
        if (coluna < 0 || !ok) continue;
        h->moveSection(h->visualIndex(coluna), posicao++);
        // A zero or negative width keeps the current one, and widths above 4000 become 4000.
        if (largura > 0) h->resizeSection(coluna, std::min(largura, 4000));
    }
    return true;
}

void salvaLayoutGrade(const DataSetGrid* grade, const QString& arquivo)
{
    if (!grade->dataSetModel()) return;
    const QHeaderView* h = grade->horizontalHeader();
    const ClientDataSet* ds = grade->dataSet();
    QString texto;
    for (int v = 0; v < h->count(); ++v) {
        const int coluna = h->logicalIndex(v);
        const int campo = grade->dataSetModel()->fieldOfColumn(coluna);
        // Hidden columns and columns with no field are not written, so a later load leaves them
        // where they fall.
        if (campo < 0 || h->isSectionHidden(coluna)) continue;
        texto += ds->fields().at(campo).name + u'\t' + QString::number(h->sectionSize(coluna)) + u'\n';
    }
    try {
        wholefile::write(arquivo, texto.toUtf8());
    } catch (const wholefile::Error& e) {
        throw app::Erro(QStringLiteral("Não foi possível gravar a disposição das colunas em \"%1\".\n%2")
                            .arg(arquivo, wholefile::reason(e.errnum())));
    }
}

}  // namespace sagres::ui
