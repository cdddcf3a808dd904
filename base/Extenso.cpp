/*
 * Turns an amount into Portuguese words. ValorPorExtenso takes the amount's magnitude in cents and
 * splits it into reais and centavos. Each part is written by inteiro, which breaks the number into
 * groups of three digits. Each group is written by ate999 from the word tables and given its scale
 * word.
 */
#include "base/Extenso.h"

#include <QStringList>

namespace funcoes {

namespace {

const char* const kUnidades[] = {"", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove",
                                 "dez", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const char* const kDezenas[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char* const kCentenas[] = {"", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

// 1..999 in words.
QString ate999(int n)
{
    // Only exactly one hundred is "cem"; 101 goes on to give "cento e um" from kCentenas[1].
    if (n == 100) return QStringLiteral("cem");
    QStringList partes;
    // Hundreds, tens and units are joined by " e ": 345 gives "trezentos e quarenta e cinco".
    if (n >= 100) partes << QString::fromUtf8(kCentenas[n / 100]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes << QString::fromUtf8(kDezenas[resto / 10]);
        if (resto % 10) partes << QString::fromUtf8(kUnidades[resto % 10]);
    } else if (resto > 0) {
        partes << QString::fromUtf8(kUnidades[resto]);
    }
    return partes.join(QStringLiteral(" e "));
}

// A whole number in words ("mil e quinhentos", "um milhão"); empty for 0.
QString inteiro(std::int64_t n)
{
    struct Escala {
        const char* singular;
        const char* plural;
    };
    static const Escala kEscalas[] = {{"", ""}, {"mil", "mil"}, {"milhão", "milhões"}, {"bilhão", "bilhões"}, {"trilhão", "trilhões"},
                                      {"quatrilhão", "quatrilhões"}, {"quintilhão", "quintilhões"}};
    std::vector<int> grupos;  // groups of three digits, the lowest first
    // For example, 1500 gives the groups {500, 1}, and 2000000 gives {0, 0, 2}.
    for (std::int64_t r = n; r > 0; r /= 1000) grupos.push_back(static_cast<int>(r % 1000));
    QStringList partes;
    int ultimo = -1;  // the lowest group that is not zero
    for (size_t i = 0; i < grupos.size(); ++i)
        if (grupos[i]) {
            ultimo = static_cast<int>(i);
            break;
        }
    for (int i = static_cast<int>(grupos.size()) - 1; i >= 0; --i) {
        const int g = grupos[static_cast<size_t>(i)];
        if (!g) continue;
        QString texto;
        // A single thousand is "mil", never "um mil"; higher scales keep "um" ("um milhão").
        if (i == 1 && g == 1)
            texto = QStringLiteral("mil");
        else if (i == 0)
            texto = ate999(g);
        else
            texto = ate999(g) + QLatin1Char(' ') + QString::fromUtf8(g == 1 ? kEscalas[i].singular : kEscalas[i].plural);
        // The last group joins with "e" when it is below a hundred or whole hundreds.
        if (!partes.isEmpty() && i == ultimo && (g < 100 || g % 100 == 0))
            partes << QStringLiteral("e ") + texto;
        else
            partes << texto;
    }
    return partes.join(QLatin1Char(' '));
}

}  // namespace

QString ValorPorExtenso(const Decimal& valor)
{
    // The sign is dropped here, so a negative amount is written as its magnitude.
    const std::int64_t centavos = valor.rescaled(2).units() < 0 ? -valor.rescaled(2).units() : valor.rescaled(2).units();
    const std::int64_t reais = centavos / 100, resto = centavos % 100;
    QString texto;
    if (reais > 0) {
        texto = inteiro(reais);
        // Whole millions and above take "de": "um milhão de reais".
        const bool de = reais >= 1000000 && reais % 1000000 == 0;
        texto += reais == 1 ? QStringLiteral(" real") : (de ? QStringLiteral(" de reais") : QStringLiteral(" reais"));
    }
    if (resto > 0) {
        if (!texto.isEmpty()) texto += QStringLiteral(" e ");
        texto += inteiro(resto) + (resto == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
    }
    // Zero cents in both parts yields "zero reais"; a cents-only amount such as 0.05 gives "cinco
    // centavos".
    return texto.isEmpty() ? QStringLiteral("zero reais") : texto;
}

}  // namespace funcoes
