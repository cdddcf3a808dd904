// Amounts in words, as the balance attestation writes them.
#include "base/Extenso.h"

#include <gtest/gtest.h>

TEST(Extenso, Amounts)
{
    // Amounts are in centavos, so 150 is one real and fifty centavos; a negative amount expects
    // the same words as its absolute value.
    const struct {
        std::int64_t centavos;
        const char* texto;
    } casos[] = {
        {0, "zero reais"},
        {1, "um centavo"},
        {100, "um real"},
        {150, "um real e cinquenta centavos"},
        {10000, "cem reais"},
        {10100, "cento e um reais"},
        {150000, "mil e quinhentos reais"},
        {123456789, "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete reais e oitenta e nove centavos"},
        {100000000, "um milhão de reais"},
        {250000000, "dois milhões e quinhentos mil reais"},
        {200000000000, "dois bilhões de reais"},
        {-150000, "mil e quinhentos reais"},
        {2100100, "vinte e um mil e um reais"},
    };
    // Decimal(c.centavos, 2) places two decimals, and the amount is streamed on failure to
    // identify the case.
    for (const auto& c : casos) EXPECT_EQ(funcoes::ValorPorExtenso(Decimal(c.centavos, 2)).toStdString(), c.texto) << c.centavos;
}
