#include "base/Recusas.h"

namespace app {

QString mensagemEntidadeNaoCadastrada(int empresa)
{
    return QStringLiteral("Entidade Contábil %1 Não Encontrada!\rEscolha uma das Entidades Contábeis cadastradas.").arg(empresa);
}

std::optional<QString> entidadeNaoCadastrada(fb::Transaction& tr, int empresa)
{
    if (tr.queryRow(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = ?"), {empresa})) return std::nullopt;
    return mensagemEntidadeNaoCadastrada(empresa);
}

std::optional<QString> periodoForaDoExercicio(const QDate& inicio, const QDate& fim, int exercicio)
{
    if (inicio.year() == exercicio && fim.year() == exercicio) return std::nullopt;
    const QString formato = QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("O Período de %1 a %2 está fora do Exercício de %3!\rInforme datas de %3: a base de dados aberta é a "
                          "do exercício de %3.")
        .arg(inicio.toString(formato), fim.toString(formato))
        .arg(exercicio);
}

}  // namespace app
