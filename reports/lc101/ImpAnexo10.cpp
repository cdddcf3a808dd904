#include "reports/lc101/ImpAnexo10.h"

#include "base/Configuracao.h"
#include "platform/dataset/DataSetError.h"
#include "reports/lc101/LayoutDtp.h"

namespace relatorios {

std::vector<Impressao> ImpAnexo10::monta(fb::Transaction& tr, const Cliente& cliente)
{
    const lc101::MapaDtp mapa{mes(), cliente.MEXER.toInt()};
    const QString pasta = RetornaCaminho(QStringLiteral("D"));
    const bool legislativo = lc101::poderLegislativo(lc101::nomeEntidadeDtp(cliente.CLNT1, cliente.CLNT2));
    const lc101::CalculoDtp calculo(legislativo);
    // The previous year first, all twelve months (the result file keeps them): a run that
    // refuses without the months it prints does so before the definition file is written.
    const std::optional<lc101::SomasDtp> anterior =
        leAnoAnterior(mapa.mesesImpressosAnoAnterior(), [&](fb::Transaction& ant) { return calculo.leAno(ant); });
    try {
        lc101::gravaDefinicao(pasta);
    } catch (const DataSetError& e) {
        throw app::Erro(e.message());
    }
    lc101::TabelaDtp t = calculo.calcula(mapa, calculo.leAno(tr), anterior ? &*anterior : nullptr, motivoAnoAnterior());
    const lc101::CabecalhoDtp cab{cliente.CLNT1, cliente.CID, cliente.PREN, cliente.PRE, cliente.TESN, cliente.TES, cliente.CONN, cliente.CON};
    report::Data dados = lc101::dadosDtp(t, cab);
    m_tabela = std::move(t);
    m_pasta = pasta;
    return {{lc101::layoutDtp(), std::move(dados)}};
}

QString ImpAnexo10::avisoAnoAnterior() const
{
    return textoAvisoAnoAnterior(QStringLiteral("zerados"), m_tabela ? m_tabela->mapa.arquivoResultado() : QString());
}

QStringList ImpAnexo10::aposExibir()
{
    // Figures that lack printed months of the previous year do not replace the result file.
    if (!m_tabela || !faltaAnoAnterior().vazia()) return {};
    try {
        const QString arquivo = lc101::gravaResultado(m_pasta, *m_tabela);
        return arquivo.isEmpty() ? QStringList() : QStringList{arquivo};
    } catch (const DataSetError& e) {
        throw app::Erro(e.message());
    }
}

}  // namespace relatorios
