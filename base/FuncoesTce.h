#pragma once
// Field formats of the court's files (unit funcoes_tce): the small pure routines every
// writer chains to build a field, e.g.
//
//   EspacosDireita(16, FormataValor(ValorTexto(valor, 2), 16))   // "0000000001234,50"
//   EspacosDireita(60, LimpaTexto(nome))
//   EspacosDireita(8, DataDDMMAAAA(data))                        // "05032016"
//
// Texts are counted in UTF-16 units from 1, as the accounting program counts them; the
// court file writer (CourtFile) turns each unit into one byte, so a field's width in
// characters is its width in the file. None of these routines fails on ordinary input.

#include "platform/decimal/Decimal.h"

#include <QDate>
#include <QString>

namespace tce {

// ---- string helpers with the accounting program's semantics ----

// Characters `index` (from 1) to `index + count - 1`; a start or count out of range is
// clamped: Copy("ABC", 0, 2) is "AB", Copy("ABC", 3, 9) is "C", Copy("ABC", 5, 1) is "".
QString Copy(const QString& text, qsizetype index, qsizetype count);
// Position (from 1) of the first `sub` in `text`, 0 when absent or when `sub` is empty.
qsizetype Pos(const QString& sub, const QString& text);
// Without blanks and control characters (code 32 and below) at both ends.
QString Trim(const QString& text);
// Letters "a" to "z" upper-cased; every other character ("ã", "ª", "ß") left alone.
QString UpperAscii(const QString& text);

// ---- fixed width ----

// Texto cut to Tamanho, then blanks on the right up to Tamanho. The width comes first.
QString EspacosDireita(int Tamanho, const QString& Texto);
// Texto cut to Tamanho (its first characters stay), then "0" on the left up to Tamanho.
QString ZerosEsquerda(const QString& Texto, int Tamanho);
// Texto cut to Tamanho, then "0" on the right up to Tamanho.
QString ZerosDireita(const QString& Texto, int Tamanho);
// "0" on the left up to Tamanho; a longer text is returned whole.
QString PreencheZeros(const QString& Texto, int Tamanho);

// ---- codes and amounts ----

// Without ".", cleaned (LimpaTexto), without blanks, zero-filled on the left to Tamanho.
// "1.2.3" to 6 is "000123"; "12/34-5" to 8 is "00012345". Never cut.
QString FormataCodigo(const QString& Texto, int Tamanho);
// The same routine under the name the amount fields use.
inline QString FormataValor(const QString& Texto, int Tamanho) { return FormataCodigo(Texto, Tamanho); }

// As FormataCodigo, but a "-" anywhere gives "-" followed by the digits zero-filled to
// Tamanho - 1: "-1.234,56" to 16 is "-000000001234,56".
QString FormataCodigoSinal(const QString& Texto, int Tamanho);
inline QString FormataValorSinal(const QString& Texto, int Tamanho) { return FormataCodigoSinal(Texto, Tamanho); }

// Valor with Casas decimals, rounded half away from zero, decimal comma, no thousands
// separator, "-" in front of a negative value: -2 with 2 is "-2,00"; 0.005 with 2 is "0,01".
QString ValorTexto(const Decimal& Valor, int Casas);
// Valor rounded half away from zero to Casas decimals (the value ValorTexto writes).
Decimal Arredonda(const Decimal& Valor, int Casas);

// The digits "0" to "9" of Texto, in order.
QString SoNumeros(const QString& Texto);

// The amount of the Law 4.320 file: "+" for a value of 0 or more, "-" below; then the
// digits of the value's general form (up to 15 significant digits, no trailing decimal
// zeros, the scientific form "1,5E16" past 15 integer digits) without separators, sign or
// blanks, zero-filled on the left to 17 and never cut. The decimal position is not kept:
// 1500.5 is "+00000000000015005", 1500 is "+00000000000001500", -2.5 is "-00000000000000025".
QString ValorCOP(const Decimal& Valor);

// The debit/credit indicator: "1" for a negative value, "0" for a positive one; for zero,
// "1" when Natureza is "C", "0" for any other non-empty Natureza, and with no Natureza by
// the first character of Conta ("1", "3", "5", "7" give "0"; "2", "4", "6", "8" give "1";
// anything else gives the empty text).
QString DebitoCredito(const QString& Natureza, const QString& Conta, const Decimal& Valor);

// ---- text ----

// Accented letters of the court's table replaced by their plain letters; same length.
QString RemoveAcentos(const QString& Texto);
// Without any carriage return or line feed.
QString RemoveEnter(const QString& Texto);
// The court's text cleaning: quotes, backslash, "/" and carriage return to blanks; "-",
// "`", "´", "–", "_" and "•" deleted; runs of blanks shortened (two passes of "  " to " ");
// accents removed; "a" to "z" upper-cased; trimmed. A line feed is kept.
QString LimpaTexto(const QString& Texto);
// Whether the first Tamanho characters of LimpaTexto are the same for every text that
// begins with Inicio: LimpaTexto(t) cut to Tamanho is then LimpaTexto(Inicio) cut to
// Tamanho. The cleaning deletes characters and shortens runs of blanks, so no number of
// characters read is enough in general: a long text is read until this holds.
bool LimpaTextoDefinido(QStringView Inicio, int Tamanho);
// The last character, upper-cased when it is "a" to "z"; empty for an empty text.
QString UltimoCaracter(const QString& Texto);

// ---- dates ----

// The zero date of the accounting program (30 December 1899) stands for a missing date;
// an invalid QDate (a NULL column) is taken as that date.
QDate DataZero();

// "ddmmyyyy": 5 March 2016 is "05032016"; a missing date is "30121899".
QString DataDDMMAAAA(const QDate& Data);
// False for a missing date; true for any real calendar date of years 1 to 9999.
bool DataValida(const QDate& Data);
// Day number of the last day of the month (28 to 31); 0 for a month outside 1 to 12.
int UltimoDiaMes(int Mes, int Ano);

// ---- bank and commitment forms ----

// The digits of all characters but the last, then the last character (the check digit,
// perhaps a letter) upper-cased: "12.345-x" is "12345X". Empty when the text is empty or
// ends with a blank.
QString FormataConta(const QString& Texto);
// With D the digits of Texto: its first four digits zero-filled to 5, then its sixth digit
// ("0" when there is none): "1234-5" is "012340"; "012345" is "001235". The court's
// records of bank accounts are keyed by this form, so it stays as it is.
QString FormataAgencia(const QString& Texto);
// The commitment number in the entity's form Tipo (CADCLI.FORMATO_EMP): "D" folds a
// year-prefixed number ("20160123" is "2016123", "1230456" is "0123456"), "M" puts a
// "0" before a six-character number, any other form (the usual "P") keeps it.
QString FormataEmpenho(const QString& Numero, const QString& Tipo);

}  // namespace tce
