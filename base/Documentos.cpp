#include "base/Documentos.h"

namespace funcoes {

namespace {

bool soDigitos(const QString& texto)
{
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The modulo-11 check digit: weights from `primeiroPeso` down to 2, then again from
// `pesoMaximo` (the CNPJ's weights restart at 9).
int modulo11(const QString& digitos, int primeiroPeso, int pesoMaximo)
{
    int soma = 0, peso = primeiroPeso;
    for (QChar c : digitos) {
        soma += (c.unicode() - u'0') * peso;
        peso = peso == 2 ? pesoMaximo : peso - 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

}  // namespace

QString DigitosCpf(const QString& noveDigitos)
{
    QString s = noveDigitos;
    s += QChar(u'0' + modulo11(s, 10, 10));
    s += QChar(u'0' + modulo11(s, 11, 11));
    return s;
}

QString DigitosCnpj(const QString& dozeDigitos)
{
    QString s = dozeDigitos;
    s += QChar(u'0' + modulo11(s, 5, 9));
    s += QChar(u'0' + modulo11(s, 6, 9));
    return s;
}

bool CpfValido(const QString& digitos)
{
    return digitos.size() == 11 && soDigitos(digitos) && DigitosCpf(digitos.left(9)) == digitos;
}

bool CnpjValido(const QString& digitos)
{
    return digitos.size() == 14 && soDigitos(digitos) && DigitosCnpj(digitos.left(12)) == digitos;
}

namespace {

// A typed CPF without the blanks around it, its dots, dashes and slashes.
QString semPontuacao(const QString& texto)
{
    QString digitos = texto.trimmed();
    return digitos.remove(u'.').remove(u'-').remove(u'/');
}

}  // namespace

bool CpfDigitadoValido(const QString& texto)
{
    return CpfValido(semPontuacao(texto));
}

QString CpfNaForma(const QString& texto)
{
    const QString d = semPontuacao(texto);
    if (!CpfValido(d)) return texto;
    return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9);
}

}  // namespace funcoes
