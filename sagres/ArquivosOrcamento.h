#pragma once
// What the budget files share: the classification and expense element of a budget line
// (files 5 and 12), the number of a law or decree with the year (files 1, 12 and 13), and
// the court's type of a budget update (file 12).

#include "platform/decimal/Decimal.h"
#include "sagres/Arquivo.h"

#include <QString>

namespace sagres {

// The fields of a budget line from its unit to its resource link, 32 positions: UNIDADE
// (ZerosEsquerda, 10), FUNCAO (2), SUBFUNCAO (3), PROGRAMA (4), PROJATIV (6), TIPO_ACAO (1)
// and VINCODIGO_TCE (6), each by FormataCodigo.
QList<Campo> camposLinhaOrcamentaria();

// The element field of a budget line (ELEMENTO, 2): "99" for a line without one or with
// "00", else the element as read (the commitments' file reads its line's, ELEMENTO_DOTACAO).
Campo campoElemento(const char* coluna = "ELEMENTO");
// The check of that element against the court's list (ctx.elementosDespesa): SEQ 5, TIPO
// "DOTAÇÃO", ID "CATEC: 3.3.90.35  - UNIDADE: 02001", "ELEMENTO DE DESPESA INVÁLIDO". A
// line without an element is not checked.
Verificacao verificacaoElemento();

// The number in five digits, then the working year (9): "15" is "000152016".
Campo campoNumeroComAno(const char* coluna);

// The court's type of a budget update (file 12) from the line's appropriation (zero: the
// decree created the line), the kind of change IE and the sign of its amount:
//
//   IE   created line   existing line
//   1    8 (+), 11      4 (+), 11        (+): a positive amount; otherwise zero or less
//   2    9              3
//   3    7              2
//   4    6              1
//   5    2              2
//   8, 9 13 (+), 12 (-), either line
//
// Any other IE, or IE 8 or 9 with a zero amount, has no type: "" (written "00").
QString tipoAtualizacao(bool linhaCriada, const QString& IE, const Decimal& valor);

}  // namespace sagres
