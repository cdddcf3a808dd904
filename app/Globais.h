#pragma once
// Values the whole program shares with the report windows: the month names the reports print
// and the report period the report menus compute.
//
//   Meses[3]                        // "Março"
//   relatorio.DTAINICIO = PeriodoInicial;

#include <QString>

#include <array>

// "Janeiro" to "Dezembro" by month number: Meses[1] is January, Meses[0] is empty.
inline const std::array<QString, 13> Meses{
    QString(),           QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
    QStringLiteral("Abril"),    QStringLiteral("Maio"),    QStringLiteral("Junho"),     QStringLiteral("Julho"),
    QStringLiteral("Agosto"),   QStringLiteral("Setembro"), QStringLiteral("Outubro"),  QStringLiteral("Novembro"),
    QStringLiteral("Dezembro"),
};

// The same names spelled for field names, without accents ("Marco").
inline const std::array<QString, 13> MesesSemAcento{
    QString(),           QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Marco"),
    QStringLiteral("Abril"),    QStringLiteral("Maio"),    QStringLiteral("Junho"),     QStringLiteral("Julho"),
    QStringLiteral("Agosto"),   QStringLiteral("Setembro"), QStringLiteral("Outubro"),  QStringLiteral("Novembro"),
    QStringLiteral("Dezembro"),
};

// The name of a month 1..12; empty for any other number.
inline QString NomeMes(int mes)
{
    return mes >= 1 && mes <= 12 ? Meses[static_cast<size_t>(mes)] : QString();
}

// The report period as the report menu computed it last: 'dd.mm.yyyy'.
inline QString PeriodoInicial;
inline QString PeriodoFinal;
