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

}  // namespace funcoes
