#pragma once
// The two listings of the generation window, each grouped by the kind of record at fault
// and its key, every row with its error and where to correct it:
//
//   "RELATORIO DE ERROS EXPORTAÇÃO SAGRES"  the error log of the last run ("Imprimir Erros")
//   "RELAÇÃO DE PROBLEMAS ENCONTRADOS"      restos a pagar whose former budget unit no longer
//                                           exists ("Verificar Unidade Orçamentária")
//
//   CabecalhoListagem c = CabecalhoListagem::doCliente(tr, AnoSAGRES);
//   c.referencia = cboMesSAGRES->currentText();
//   Listagem l = relatorioErrosExportacao(log.linhas(), c);
//   report::PreviewWindow::preview(report::layout(l.layout, l.dados));

#include "platform/report/Listing.h"
#include "platform/report/Report.h"
#include "sagres/LogErros.h"

#include <QList>
#include <QString>

namespace fb {
class Transaction;
}

namespace sagres {

// The header lines: the working year and the client's name, address and tax number.
struct CabecalhoListagem {
    QString ano;         // printed "Exercício: 2016"
    QString nome;        // CADCLI.CLNT1
    QString endereco;    // CADCLI.ENDERE
    QString cnpj;        // CADCLI.CGC
    QString referencia;  // the reference box's text; printed "Referência: ..." when given

    static CabecalhoListagem doCliente(fb::Transaction& tr, const QString& ano);
};

struct Listagem {
    report::Report layout;
    report::Data dados;
    QString nome = {};  // a short name ("contas-duplicadas"): mirov-cli writes the listing as <nome>.pdf

    QString titulo() const { return layout.name; }
    int linhas() const { return dados.tables.value(QString()).rowCount(); }
};

// The header lines every listing of the generation shows (the client, its address and tax
// number, the year and the reference when given) and the footer with the time it was made;
// the values go in the data's parameters.
void aplicaCabecalho(report::Listing& l, const CabecalhoListagem& c);
report::Params parametrosCabecalho(const CabecalhoListagem& c);

// The error log's rows grouped by TIPO (in the order each TIPO first appears) and ID.
Listagem relatorioErrosExportacao(const QList<LinhaErro>& linhas, const CabecalhoListagem& cabecalho);

// Restos a pagar payable at 1 January of the year whose former budget unit (CODLO_ANT) is not
// a unit of the year: the columns EMPRESA, TIPO, CHAVE, VALOR, ERRO and SOLUCAO.
report::Table unidadesDeRestosInexistentes(fb::Transaction& tr, const QString& ano);
// Those rows grouped by TIPO and CHAVE.
Listagem relatorioProblemasEncontrados(const report::Table& problemas, const CabecalhoListagem& cabecalho);

}  // namespace sagres
