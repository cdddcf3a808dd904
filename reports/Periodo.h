#pragma once
// The report period the report menus compute from their month combo and their two date edits,
// and the forms in which a report's header shows it.
//
//   relatorios::EscolhaPeriodo e{.mes = 3, .exercicio = 2016};
//   const relatorios::ResultadoPeriodo p = relatorios::calculaPeriodo(e);
//   if (!p.aceito()) msg::info("Atenção", p.mensagem);
//   else { PeriodoInicial = p.inicial; PeriodoFinal = p.final; }   // "01.03.2016", "31.03.2016"
//
// A period that starts in January starts on 2 January: 1 January holds the opening entries.

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace relatorios {

// The month combo of the report menus: a blank item, then "01 - Janeiro" to "12 - Dezembro".
QStringList itensMesReferencia();

// What the user chose in a report menu.
struct EscolhaPeriodo {
    int mes = -1;          // the month combo's item: 1..12 a month, 0 the blank item, -1 never chosen
    QString dtIni, dtFim;  // the date edits' texts, "dd/mm/yyyy" ("", blanks or "00/00/0000" when empty)
    int exercicio = 0;     // the working year (CADCLI.MEXER)
};

struct ResultadoPeriodo {
    enum class Foco { Nenhum, DtIni, DtFim, Mes };

    // Refused: the message to show (caption "Atenção") and the control to put the focus on.
    QString mensagem;
    Foco foco = Foco::Nenhum;

    // Accepted: what the date edits show afterwards ("dd/mm/yyyy") and the report period
    // (PeriodoInicial and PeriodoFinal, "dd.mm.yyyy").
    QString dtIni, dtFim;
    QString inicial, final;

    bool aceito() const { return mensagem.isEmpty(); }
};

// The period of a click on a report row. A chosen month gives that month of the working year
// and overwrites the date edits; otherwise the two dates typed count. Refused: neither a month
// nor both dates, a date that does not exist, a start after the end, a period without a day
// in the working year (one that begins or ends in another year runs).
ResultadoPeriodo calculaPeriodo(const EscolhaPeriodo& escolha);

// The period as the date edits show it once the month was applied, for the reports that take
// it as typed (Relatorio::tomaPeriodoDigitado): a chosen month gives its first and last day
// (1 January included); otherwise the two texts, "dd.mm.yyyy", empty when an edit holds no
// date and as typed when it holds no valid one (the report's own checks say so).
struct PeriodoDigitado {
    QString inicial, final;
};
PeriodoDigitado periodoDigitado(const EscolhaPeriodo& escolha);

// Leaving the first date edit: the last day of its month in the working year ("dd/mm/yyyy"),
// for the second edit; nothing when no month was typed.
std::optional<QString> fimDoMes(const QString& dtIni, int exercicio);

// Whether a date edit's text holds no date at all.
bool dataVazia(const QString& texto);

// "dd.mm.yyyy" (as the reports receive their period) read as a date; invalid when it is not one.
QDate dataDoPeriodo(const QString& texto);

// The bimester of a month: 1-2 give 1, ... 11-12 give 6; 0 for no month.
int bimestre(int mes);

// The header's period caption (label `MesRef`) in its four forms.
// "02/01/2016 até 31/01/2016"
QString legendaPeriodo(const QString& inicial, const QString& final);
// "Janeiro/2016"
QString legendaMes(int mes, const QString& exercicio);
// The combo's text from its 6th character (20 at most) + "/" + year: "Março/2016".
QString legendaMesDoMenu(const QString& textoCombo, const QString& exercicio);
// "3º Bimestre de 2016"
QString legendaBimestre(int bimestre, const QString& exercicio);

}  // namespace relatorios
