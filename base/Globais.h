#pragma once
// Values the main window keeps for the report windows: the month names, whether the
// installation's entity is of type 2, and the report period.
//
//   QString titulo = "Mês de " + Meses[3];                  // "Março" (1 is January)
//   QString campo = "VALOR_" + MesesSemAcento[3];           // "VALOR_Marco"
//   QString sql = "... WHERE DATA BETWEEN '" + PeriodoInicial + "' AND '" + PeriodoFinal + "'";

#include <QString>

#include <array>

// Twelve month names, indexed from 1 (January) to 12 (December). Any other index throws
// std::out_of_range.
class NomesMeses {
public:
    NomesMeses() = default;
    explicit NomesMeses(const std::array<const char16_t*, 12>& nomes);
    const QString& operator[](int mes) const { return m_nomes.at(static_cast<std::size_t>(mes - 1)); }
    QString& operator[](int mes) { return m_nomes.at(static_cast<std::size_t>(mes - 1)); }

private:
    std::array<QString, 12> m_nomes;
};

// "Janeiro" to "Dezembro". The main window fills them when it is made (PreencheMeses); they
// hold the names from the start, so report classes used without the window read them too.
extern NomesMeses Meses;
// The same names with "Marco" for March, as field names spell them.
extern const NomesMeses MesesSemAcento;
// Set when the installation's entity (CADCLI.EMPRESA) has TABEMPRESA.TIPO "2"; never cleared.
extern bool EntidadeTipo2;
// The report period as 'dd.mm.yyyy' texts, set by the annex menu.
extern QString PeriodoInicial;
extern QString PeriodoFinal;

// Puts the twelve month names into Meses.
void PreencheMeses();

// Makes Brazilian Portuguese the program's locale, whose short date format is "dd/MM/yyyy"
// (the form every date is shown and read in), whatever the machine's locale.
void DefineFormatoData();
