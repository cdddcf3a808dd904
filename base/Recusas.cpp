/*
 * Builds the refusal messages for the entity and period checks: each check returns no value when
 * its input passes and the message text otherwise. Dates in the messages are written as
 * dd/MM/yyyy.
 */
#include "base/Recusas.h"

#include <QRegularExpression>

namespace app {

namespace {

QString comoDigitada(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

std::optional<QString> entidadeInvalida(const QString& digitado, bool brancoConsolida)
{
    // Anchored and limited to nine digits, so any accepted code fits an int; a sign, a decimal
    // point or a tenth digit fails, e.g. "1234567890" is refused.
    static const QRegularExpression inteiro(QStringLiteral("^\\d{1,9}$"));
    const QString e = digitado.trimmed();
    if (e.isEmpty() || inteiro.match(e).hasMatch()) return std::nullopt;
    return QStringLiteral("Entidade Contábil inválida: \"%1\". Informe o código numérico da entidade%2")
        .arg(e, brancoConsolida ? QStringLiteral(", ou deixe em branco para consolidar.") : QStringLiteral("."));
}

QString mensagemEntidadeNaoCadastrada(int empresa)
{
    return QStringLiteral("Entidade Contábil %1 Não Encontrada!\rEscolha uma das Entidades Contábeis cadastradas.").arg(empresa);
}

std::optional<QString> entidadeNaoCadastrada(fb::Transaction& tr, int empresa)
{
    // Any row for the code counts as existing; the column's value is not looked at.
    if (tr.queryRow(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = ?"), {empresa})) return std::nullopt;
    return mensagemEntidadeNaoCadastrada(empresa);
}

std::optional<QString> periodoInvertido(const QDate& inicio, const QDate& fim)
{
    if (inicio <= fim) return std::nullopt;
    return QStringLiteral("A Data Inicial (%1) é Maior que a Data Final (%2)!").arg(comoDigitada(inicio), comoDigitada(fim));
}

std::optional<QString> periodoForaDoExercicio(const QDate& inicio, const QDate& fim, int exercicio)
{
    // Overlap test: the period passes when it ends on or after 1 January and starts on or before
    // 31 December of the year, e.g. 15/12/2015 to 10/01/2016 with year 2016 passes.
    if (fim >= QDate(exercicio, 1, 1) && inicio <= QDate(exercicio, 12, 31)) return std::nullopt;
    return QStringLiteral("O Período de %1 a %2 está fora do Exercício de %3!\rInforme datas de %3: a base de dados aberta é a "
                          "do exercício de %3.")
        .arg(comoDigitada(inicio), comoDigitada(fim))
        .arg(exercicio);
}

}  // namespace app
