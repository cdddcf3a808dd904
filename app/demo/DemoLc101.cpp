/*
 * Writes the June adjustment into the working year's LC 101 revenue-lines table. It calls
 * lc101::atualizaTabelaLinhas for the year's folder, reads the table, finds its RECEITA and
 * June-adjustment columns by name, sets the amount and saves the table to the same file.
 */
#include "app/demo/DemoLc101.h"

#include "reports/lc101/Rcl.h"

namespace demo {

void writeLc101Tables(const InstallationLayout& layout)
{
    // June's adjustment of the direct administration: 2.500,00.
    const QString pasta = layout.yearDir(layout.year);
    lc101::atualizaTabelaLinhas(pasta, layout.year);
    const QString arquivo = pasta + lc101::arquivoLinhas(layout.year);
    datapacket::Packet p = datapacket::read(arquivo, lc101::leituraLinhas());
    int receita = -1, junho = -1;
    for (qsizetype i = 0; i < p.fields.size(); ++i) {
        if (p.fields.at(i).name == u"RECEITA") receita = static_cast<int>(i);
        if (p.fields.at(i).name == lc101::colunaAjuste(6)) junho = static_cast<int>(i);
    }
    // Every row whose RECEITA is 0100.00.00 gets the amount; all other rows are saved as they were
    // read.
    for (QList<fb::Value>& r : p.rows)
        if (r.at(receita).toString() == u"0100.00.00") r[junho] = Decimal(250000, 2);
    datapacket::save(arquivo, p);
}

}  // namespace demo
