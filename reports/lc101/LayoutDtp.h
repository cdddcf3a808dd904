#pragma once
// The printed form of the personnel expense statement ("Anexo I - Modelo 10 - RGF") on Carta
// paper: page one the personnel expense (lines of SEQ below 30), page two the inactive and
// pensioners' (SEQ 30 on), each under its own header ("Página 01 de 02", "Página 02 de 02")
// in two blocks, the months "11º mes" to "6º mes", then "5º mes" to "1º mes", "Mes" and
// "Totais"; the signatures of the mayor, the internal-control officer and the accountant
// close page two. A note under page one's table says when the previous year was out of reach.
//
//   report::Document doc = report::layout(lc101::layoutDtp(), lc101::dadosDtp(tabela, cliente));

#include "platform/report/Report.h"
#include "reports/lc101/Dtp.h"

namespace lc101 {

// The texts of the header and the signatures.
struct CabecalhoDtp {
    QString CLNT1, CID;
    QString PREN, PRE, TESN, TES, CONN, CON;
};

report::Report layoutDtp();

// Tables "P1" and "P2" (the two pages' rows): NOME (without its leading blanks), NIVEL,
// NEGRITO, ID, C11 ... C0 (the printed months, C0 the reference month) and TOTAIS; the
// parameters cli1, muni, peri, ppLabel46, TMes11 ... TMes (the month names), the signatures'
// names and titles and Nota.
report::Data dadosDtp(const TabelaDtp& tabela, const CabecalhoDtp& cabecalho);

// The note printed when the previous year's months are 0 because it could not be read.
QString notaDtpSemAnoAnterior(const QString& motivo);

}  // namespace lc101
