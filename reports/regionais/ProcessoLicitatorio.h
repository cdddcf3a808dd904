#pragma once
// Table III: the procurement processes the user keeps in MIROVLICITPROCESSO.XML, in the
// working year's data folder (a data-packet file shared with the Windows programs), and its
// report. The file is created empty the first time it is opened and written only when the
// user saves (whole or not at all).
//
//   ClientDataSet cds("cdsDados");
//   relatorios::abreProcessos(cds, relatorios::arquivoProcessos());
//   cds.append(); cds.setValue("PROCESSO", "012/2016"); ...; cds.post();
//   relatorios::salvaProcessos(cds, relatorios::arquivoProcessos());
//
//   relatorios::Tabela_III t;  t.Tag = 3;  t.processos = &cds;   // without it: the file's rows
//   report::save(t.executa(db).front(), "/tmp/tabela3.pdf");

#include "platform/dataset/ClientDataSet.h"
#include "reports/Relatorio.h"

namespace relatorios {

// "MIROVLICITPROCESSO.XML" in the working year's data folder (RetornaCaminho("D")).
QString arquivoProcessos();

// The file's six fields: PROCESSO, MODALIDADE (fixed texts of 256), PARTICIPANTES,
// VENCEDORA (memos), INICIAL, ADITIVOS (floats).
FieldDefs camposProcessos();

// Opens the dataset on the file, ordered by PROCESSO; a missing file is created empty first.
// A file that cannot be read, lacks one of the six columns or holds an amount the program
// cannot hold at two places: DataSetError naming the file, the column and the row (the
// dataset is left closed, the file untouched).
void abreProcessos(ClientDataSet& cds, const QString& caminho);
// Writes the rows (the one being edited is posted first) and accepts them as saved.
void salvaProcessos(ClientDataSet& cds, const QString& caminho);
// Whether there is something the user has not saved.
bool processosAlterados(const ClientDataSet& cds);

class Tabela_III : public Relatorio {
public:
    // The rows to print as the window holds them, edits included; none: the file's.
    const ClientDataSet* processos = nullptr;
    // The file read when no rows are given; empty: arquivoProcessos().
    QString caminho;

    QString formulario() const override { return QStringLiteral("Tabela_III"); }
    QString titulo() const override { return QStringLiteral("Tabela III"); }
    bool exigeMes() const override { return true; }
    QString mensagemSemMes() const override;

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

}  // namespace relatorios
