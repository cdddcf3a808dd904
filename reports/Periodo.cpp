/*
 * Turns a report menu's month combo and date-edit texts into a checked report period, and builds
 * the captions a report header shows. calculaPeriodo tries a chosen month first and otherwise
 * reads the two typed dates. It returns either a refusal, with the control to focus, or the texts
 * for the edits together with the "dd.MM.yyyy" period. periodoDigitado gives the same period
 * without those checks. Every function shares the two formats below: slashes for the edits, dots
 * for what the reports receive.
 */
#include "reports/Periodo.h"

#include "base/Globais.h"
#include "base/Funcoes.h"
#include "base/Recusas.h"

namespace relatorios {

namespace {

// The edits' format and the reports' format differ only in the separator, which legendaPeriodo and
// periodoDigitado swap directly.
const QString kFormatoEdit = QStringLiteral("dd/MM/yyyy");
const QString kFormatoPeriodo = QStringLiteral("dd.MM.yyyy");

// Callers check isValid(): an exercicio such as 0 is no year for QDate and gives an invalid date.
QDate ultimoDia(int mes, int ano)
{
    return QDate(ano, mes, funcoes::UltimoDiaMes(mes, ano));
}

// A refusal is marked only by its non-empty message (aceito()); its date fields stay empty.
ResultadoPeriodo recusa(QString mensagem, ResultadoPeriodo::Foco foco)
{
    ResultadoPeriodo r;
    r.mensagem = std::move(mensagem);
    r.foco = foco;
    return r;
}

}  // namespace

QStringList itensMesReferencia()
{
    // The blank first item sits at index 0, so item m is month m, which is how textoMesMenu
    // indexes it.
    QStringList itens{QString()};
    // Example: m = 3 gives "03 - " followed by Meses[3], with the number padded to two digits with
    // zeros.
    for (int m = 1; m <= 12; ++m) itens << QStringLiteral("%1 - %2").arg(m, 2, 10, QChar(u'0')).arg(Meses[m]);
    return itens;
}

bool dataVazia(const QString& texto)
{
    // Only a nonzero digit counts as a date, so "", "  /  /    " and "00/00/0000" are all empty
    // while "01/00/0000" is not.
    for (QChar c : texto)
        if (c.isDigit() && c != u'0') return false;
    return true;
}

QDate dataDoPeriodo(const QString& texto)
{
    return QDate::fromString(texto.trimmed(), kFormatoPeriodo);
}

ResultadoPeriodo calculaPeriodo(const EscolhaPeriodo& escolha)
{
    using Foco = ResultadoPeriodo::Foco;
    // Tag 0 (the blank item) and -1 (never chosen) both mean no month; a chosen month wins over
    // whatever the edits hold.
    const bool comMes = escolha.mes >= 1 && escolha.mes <= 12;
    // Without a month both edits must hold something; the focus goes to the start edit when it is
    // empty, else to the end edit.
    if (!comMes && (dataVazia(escolha.dtIni) || dataVazia(escolha.dtFim)))
        return recusa(QStringLiteral("Especifique um Periodo ou Escolha o Mês de Referência!"),
                      dataVazia(escolha.dtIni) ? Foco::DtIni : Foco::DtFim);

    QDate inicio, fim;
    if (comMes) {
        inicio = QDate(escolha.exercicio, escolha.mes, 1);
        fim = ultimoDia(escolha.mes, escolha.exercicio);
    } else {
        // Strict "dd/MM/yyyy" parsing: a text with digits that forms no date, such as
        // "31/02/2016", is refused and quoted in the message.
        inicio = QDate::fromString(escolha.dtIni.trimmed(), kFormatoEdit);
        fim = QDate::fromString(escolha.dtFim.trimmed(), kFormatoEdit);
        if (!inicio.isValid()) return recusa(QStringLiteral("Data Inválida! (%1)").arg(escolha.dtIni.trimmed()), Foco::DtIni);
        if (!fim.isValid()) return recusa(QStringLiteral("Data Inválida! (%1)").arg(escolha.dtFim.trimmed()), Foco::DtFim);
    }
    // Only the month branch gets here, because the typed branch has already returned on an invalid
    // date.
    if (!inicio.isValid() || !fim.isValid())  // a working year that is no year
        return recusa(QStringLiteral("Exercício inválido: %1").arg(escolha.exercicio), Foco::Mes);
    // 1 January holds the opening entries: a period that starts in January starts on the 2nd.
    const QDate inicioRelatorio = inicio.month() == 1 ? QDate(inicio.year(), 1, 2) : inicio;
    // Example: 01/01/2016 to 01/01/2016 becomes 02/01/2016 to 01/01/2016, a start after the end,
    // and is refused.
    if (inicioRelatorio > fim)
        return recusa(QStringLiteral("A Data Inicial do Período é Maior que a Data Final!"), Foco::DtIni);
    // The open database holds the working year only: a period without a day in it would show
    // zeros. One that begins or ends in another year runs; its days outside find no rows.
    if (const auto fora = app::periodoForaDoExercicio(inicio, fim, escolha.exercicio)) return recusa(*fora, Foco::DtIni);

    ResultadoPeriodo r;
    // The edits get the unshifted start (1 January stays), while the report period gets the
    // shifted one.
    r.dtIni = inicio.toString(kFormatoEdit);
    r.dtFim = fim.toString(kFormatoEdit);
    r.inicial = inicioRelatorio.toString(kFormatoPeriodo);
    r.final = fim.toString(kFormatoPeriodo);
    return r;
}

PeriodoDigitado periodoDigitado(const EscolhaPeriodo& escolha)
{
    if (escolha.mes >= 1 && escolha.mes <= 12) {
        const QDate inicio(escolha.exercicio, escolha.mes, 1);
        const QDate fim = ultimoDia(escolha.mes, escolha.exercicio);
        // A month whose dates are invalid (no usable exercicio) falls through to the typed texts.
        if (inicio.isValid() && fim.isValid()) return {inicio.toString(kFormatoPeriodo), fim.toString(kFormatoPeriodo)};
    }
    const auto comoPeriodo = [](const QString& texto) {
        // The separators are swapped without checking the date, so "31/02/2016" becomes
        // "31.02.2016" for the report's own checks.
        return dataVazia(texto) ? QString() : QString(texto.trimmed()).replace(u'/', u'.');
    };
    return {comoPeriodo(escolha.dtIni), comoPeriodo(escolha.dtFim)};
}

std::optional<QString> fimDoMes(const QString& dtIni, int exercicio)
{
    // Characters 3 and 4 of "dd/mm/yyyy" hold the month. The typed day and year are ignored and
    // the year comes from exercicio: "15/02/2010" with exercicio 2016 gives the last day of
    // February 2016.
    const QString mm = dtIni.mid(3, 2);
    // An edit with blanks in the month slot gives nothing.
    if (mm.trimmed().isEmpty()) return std::nullopt;
    bool ok = false;
    const int mes = mm.toInt(&ok);
    if (!ok || mes < 1 || mes > 12) return std::nullopt;
    const QDate d = ultimoDia(mes, exercicio);
    if (!d.isValid()) return std::nullopt;
    return d.toString(kFormatoEdit);
}

int bimestre(int mes)
{
    // Example: 3 gives (3 + 1) / 2 = 2, and 12 gives 6.
    return mes >= 1 && mes <= 12 ? (mes + 1) / 2 : 0;
}

QString legendaPeriodo(const QString& inicial, const QString& final)
{
    // Example: "02.01.2016" and "31.01.2016" give "02/01/2016 até 31/01/2016".
    return QString(inicial).replace(u'.', u'/') + QStringLiteral(" até ") + QString(final).replace(u'.', u'/');
}

QString legendaMes(int mes, const QString& exercicio)
{
    // Without a month only "/" and the year remain, as in "/2016".
    return (mes >= 1 && mes <= 12 ? Meses[mes] : QString()) + u'/' + exercicio;
}

QString legendaMesDoMenu(const QString& textoCombo, const QString& exercicio)
{
    // Index 5 skips the "MM - " prefix of a combo item, so "03 - Março" gives "Março"; an empty
    // text gives just "/" and the year.
    return textoCombo.mid(5, 20) + u'/' + exercicio;
}

QString legendaBimestre(int bimestre, const QString& exercicio)
{
    return QString::number(bimestre) + QStringLiteral("º Bimestre de ") + exercicio;
}

}  // namespace relatorios
