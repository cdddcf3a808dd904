#pragma once
// The Law 4.320 fixed-layout file ("LAYOUT COP - 4.320"): one text file of typed records in
// fourteen groups, written one after the other, each from one query on the accounting
// database for one entity and a period. Each group is a declaration of the writer framework
// (Arquivo): its query, the rule of which rows become records (pula) and its fields with
// their widths. In a group, `numero` is its place in the file, `nome` its status row's
// caption ("R - Registro de Receitas") and `titulo` the text the window shows while it runs.
//
//   ContextoGeracao ctx;                          // the entity, the period, the working year
//   ctx.empresa = 1;
//   ctx.definePeriodoLivre(QDate(2016, 2, 1), QDate(2016, 2, 29), "2016");
//   Gerador(db, ctx, log, &observador).escreveGrupos(caminho, lei4320::grupos());
//
// The fields:
//   T(n)          the text cut to n and blank-padded (every field of the framework is);
//   T(n, clean)   LimpaTexto first; T(n, digits) SoNumeros first;
//   A             ValorCOP of the exact amount (18 positions);  A(0) the amount 0;
//   "MM"          the end date's month (the entity record's first MM is the start's);
//   "YYYY"        the end date's year; the entity record's year is the working year;
//   L             the level digit of a ledger account (nivelConta).
// Every record is followed by CR LF (CourtFile).

#include "sagres/Arquivo.h"

#include <QList>
#include <QString>

namespace sagres::lei4320 {

// The fourteen groups, in the file's order.
const QList<const Arquivo*>& grupos();

// The record length of each group, in the file's order: 113, 160, 429, ... 21.
const QList<int>& comprimentos();

// The level digit of a ledger account of groups C, T and M, each test overriding the one
// before: "6" for an entity (EMPRESA as a whole number) other than 0, else "5"; "4" when
// characters 5-6 of BALCO are "00"; "3" when 4-6 are "000"; "2" when 3-6 are "0000"; "1"
// when 2-6 are "00000".
QString nivelConta(const QString& empresa, const QString& balco);

}  // namespace sagres::lei4320
