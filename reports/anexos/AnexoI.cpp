/*
 * Reads the "tipo" option into the kind of balance sheet and builds the period from the inherited
 * start, end and month. In monta, anexos::CalculoAnexoI computes one sheet, and both the layout
 * and the data of the single print are made from it.
 */
#include "reports/anexos/AnexoI.h"

#include "reports/anexos/LayoutAnexoI.h"

#include <QRegularExpression>

namespace relatorios {

std::vector<Opcao> AnexoI::opcoes() const
{
    return {{QStringLiteral("tipo"), QStringLiteral("orcamentario (padrão), funcao ou grupo: o tipo do balancete"), {}}};
}

void AnexoI::defineOpcao(const QString& nome, const QString& valor)
{
    // Any other option name goes to the base class unchanged.
    if (nome != u"tipo") {
        Relatorio::defineOpcao(nome, valor);
        return;
    }
    // Without accents and in lower case: "Orçamentário" and "orcamentario" are one choice.
    const QString v = valor.trimmed().toLower().normalized(QString::NormalizationForm_D).remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
    // An unknown value throws RelatorioRecusado with the text as typed, and tipo keeps its
    // previous kind.
    if (v == u"orcamentario")
        tipo = anexos::TipoBalancete::Orcamentario;
    else if (v == u"funcao")
        tipo = anexos::TipoBalancete::Funcao;
    else if (v == u"grupo")
        tipo = anexos::TipoBalancete::Grupo;
    else
        throw RelatorioRecusado(QStringLiteral("Tipo de balancete inválido: %1 (use orcamentario, funcao ou grupo).").arg(valor));
}

anexos::PeriodoAnexo AnexoI::periodo() const
{
    anexos::PeriodoAnexo p{inicio(), fim(), std::nullopt};
    // The month is set only when mes() tests true, so a run without one covers the period alone.
    if (mes()) p.mes = mes();
    return p;
}

std::vector<Impressao> AnexoI::monta(fb::Transaction& tr, const Cliente&)
{
    const anexos::Balancete b = anexos::CalculoAnexoI(tr).calcula(tipo, periodo());
    return {{anexos::layoutAnexoI(b), anexos::dadosAnexoI(b)}};
}

}  // namespace relatorios
