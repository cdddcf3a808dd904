#pragma once
// CPF and CNPJ check digits: the registers' CPF checks, the supplier gathering, the court
// files' document checks and the demo's documents all use these.

#include <QString>

namespace funcoes {

// The nine digits of a CPF followed by its two check digits (11 digits).
QString DigitosCpf(const QString& noveDigitos);
// The twelve digits of a CNPJ followed by its two check digits (14 digits).
QString DigitosCnpj(const QString& dozeDigitos);

// True for exactly 11 digits whose last two are the check digits of the first nine;
// anything else (punctuation, letters, another length) is false: pass SoNumeros(texto)
// to accept "123.456.789-09".
bool CpfValido(const QString& digitos);
// The same for a CNPJ of exactly 14 digits.
bool CnpjValido(const QString& digitos);

// Whether a CPF typed in an entry is valid: blanks around it, dots, dashes and slashes do
// not count; what is left must be the 11 digits of a CPF with its check digits.
bool CpfDigitadoValido(const QString& texto);
// A valid typed CPF in the one form the registers keep and show it: "390.533.447-05" (from
// "39053344705", " 390.533.447/05 " ...); any other text as it is.
QString CpfNaForma(const QString& texto);

}  // namespace funcoes
