/*
 * Groups the year's bidding commitments by process number and saves up to twelve of them, with
 * winners, one extra bidder and value, in the year's folder.
 */
#include "app/demo/DemoRegionais.h"

#include "platform/dataset/DataPacket.h"
#include "reports/regionais/ProcessoLicitatorio.h"

#include <map>
#include <set>

namespace demo {

void writeProcurementProcesses(const InstallationLayout& layout, const Municipality& m, const Year& y)
{
    struct Processo {
        QString modalidade;
        std::set<int> vencedores;
        Cents valor = 0;
    };
    std::map<QString, Processo> processos;
    for (const Commitment& c : y.commitments) {
        // Restos, commitments with no process number, and dispensa, inexigibilidade or não se
        // aplica are left out.
        if (c.restos || c.proclic.isEmpty() || c.licit == u"DISPENSA" || c.licit == u"INEXIGIBILIDADE" || c.licit == u"NÃO SE APLICA") continue;
        // Keyed by process number, so processes come out sorted by it; the modality is that of the
        // last commitment seen.
        Processo& p = processos[c.proclic];
        p.modalidade = c.licit;
        p.vencedores.insert(c.codif);
        p.valor += c.amount;
    }
    datapacket::Packet pacote;
    pacote.fields = relatorios::camposProcessos();
    int n = 0;
    for (const auto& [numero, p] : processos) {
        if (++n > 12) break;
        QStringList vencedores, participantes;
        for (int codif : p.vencedores) vencedores << m.suppliers[static_cast<size_t>(codif)].name;
        participantes = vencedores;
        // Another bidder of the same trade that did not win.
        const Supplier& primeiro = m.suppliers[static_cast<size_t>(*p.vencedores.begin())];
        for (const Supplier& s : m.suppliers)
            if (s.trade == primeiro.trade && !participantes.contains(s.name)) {
                participantes << s.name;
                break;
            }
        const double inicial = static_cast<double>(p.valor) / 100.0;
        // Every fourth process gets a quarter of its initial value in the last column, the others
        // zero.
        pacote.rows.append({numero, p.modalidade, participantes.join(u'\n'), vencedores.join(u'\n'), inicial,
                            n % 4 == 0 ? inicial / 4 : 0.0});
    }
    datapacket::save(layout.yearDir(layout.year) + QStringLiteral("MIROVLICITPROCESSO.XML"), pacote);
}

}  // namespace demo
