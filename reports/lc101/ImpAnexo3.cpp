#include "reports/lc101/ImpAnexo3.h"

#include "base/Configuracao.h"
#include "platform/dataset/DataSetError.h"
#include "reports/lc101/LayoutRcl.h"

namespace relatorios {

std::vector<Impressao> ImpAnexo3::monta(fb::Transaction& tr, const Cliente& cliente)
{
    const int exercicio = cliente.MEXER.toInt();
    const lc101::MapaRcl mapa = lc101::MapaRcl::doMes(mes(), exercicio);
    const QString pasta = RetornaCaminho(QStringLiteral("D"));
    const int entidade = empresa ? empresa : cliente.EMPRESA;
    const bool tipo2 = tr.queryValue(QStringLiteral("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = ?"), {entidade}).toInt() == 2;
    // The previous year first: a run that refuses without it does so before the line tables
    // are touched. An entity of type 2 shows only the adjustments of those months.
    std::optional<lc101::SomasDoAno> somasAnterior;
    if (!tipo2) somasAnterior = leAnoAnterior(mapa.mesesAnoAnterior(), [](fb::Transaction& ant) { return lc101::leSomas(ant); });
    lc101::TabelaLinhas linhasAno, linhasAnterior;
    try {
        linhasAno = lc101::atualizaTabelaLinhas(pasta, exercicio);
        linhasAnterior = lc101::atualizaTabelaLinhas(pasta, exercicio - 1);
    } catch (const DataSetError& e) {
        // The adjustments typed into the file would be lost: the report does not run.
        throw app::Erro(e.message());
    }
    lc101::TabelaRcl t = lc101::CalculoRcl(tr, somasAnterior ? &*somasAnterior : nullptr, tipo2, motivoAnoAnterior())
                             .calcula(mapa, linhasAno, linhasAnterior);
    report::Data dados = lc101::dadosRcl(t, cliente.CLNT1, cliente.CID);
    m_tabela = std::move(t);
    m_pasta = pasta;
    return {{lc101::layoutRcl(), std::move(dados)}};
}

QString ImpAnexo3::avisoAnoAnterior() const
{
    return textoAvisoAnoAnterior(QStringLiteral("somente com os ajustes da tabela de linhas"),
                                 m_tabela ? m_tabela->mapa.arquivoResultado() : QString());
}

QStringList ImpAnexo3::aposExibir()
{
    // Figures that lack months of the previous year do not replace the result file.
    if (!m_tabela || !faltaAnoAnterior().vazia()) return {};
    try {
        return {lc101::gravaResultado(m_pasta, *m_tabela)};
    } catch (const DataSetError& e) {
        throw app::Erro(e.message());
    }
}

}  // namespace relatorios
