#include "reports/lc101/ImpAnexo10.h"

#include "base/Configuracao.h"
#include "platform/dataset/DataSetError.h"
#include "reports/lc101/LayoutDtp.h"

namespace relatorios {

std::vector<Impressao> ImpAnexo10::monta(fb::Transaction& tr, const Cliente& cliente)
{
    const lc101::MapaDtp mapa{mes(), cliente.MEXER.toInt()};
    const QString pasta = RetornaCaminho(QStringLiteral("D"));
    try {
        lc101::gravaDefinicao(pasta);
    } catch (const DataSetError& e) {
        throw app::Erro(e.message());
    }
    const bool legislativo = lc101::poderLegislativo(lc101::nomeEntidadeDtp(cliente.CLNT1, cliente.CLNT2));
    fb::Transaction* anterior = anoAnterior();
    lc101::TabelaDtp t = lc101::CalculoDtp(tr, anterior, legislativo, motivoAnoAnterior()).calcula(mapa);
    const lc101::CabecalhoDtp cab{cliente.CLNT1, cliente.CID, cliente.PREN, cliente.PRE, cliente.TESN, cliente.TES, cliente.CONN, cliente.CON};
    report::Data dados = lc101::dadosDtp(t, cab);
    m_tabela = std::move(t);
    m_pasta = pasta;
    return {{lc101::layoutDtp(), std::move(dados)}};
}

QStringList ImpAnexo10::aposExibir()
{
    if (!m_tabela) return {};
    try {
        const QString arquivo = lc101::gravaResultado(m_pasta, *m_tabela);
        return arquivo.isEmpty() ? QStringList() : QStringList{arquivo};
    } catch (const DataSetError& e) {
        throw app::Erro(e.message());
    }
}

}  // namespace relatorios
