/*
 * Defines the month-name tables and report globals the header declares. Each NomesMeses copies its
 * twelve UTF-16 literals into QStrings when built, so Meses and MesesSemAcento hold their names
 * before any window runs.
 */
#include "base/Globais.h"

#include <QLocale>

namespace {
constexpr std::array<const char16_t*, 12> kMeses = {u"Janeiro", u"Fevereiro", u"Março",    u"Abril",
                                                    u"Maio",    u"Junho",     u"Julho",    u"Agosto",
                                                    u"Setembro", u"Outubro",  u"Novembro", u"Dezembro"};
constexpr std::array<const char16_t*, 12> kMesesSemAcento = {u"Janeiro", u"Fevereiro", u"Marco",    u"Abril",
                                                             u"Maio",    u"Junho",     u"Julho",    u"Agosto",
                                                             u"Setembro", u"Outubro",  u"Novembro", u"Dezembro"};
}  // namespace

NomesMeses::NomesMeses(const std::array<const char16_t*, 12>& nomes)
{
    for (std::size_t i = 0; i < nomes.size(); ++i) m_nomes[i] = QString::fromUtf16(nomes[i]);
}

NomesMeses Meses{kMeses};
const NomesMeses MesesSemAcento{kMesesSemAcento};
bool EntidadeTipo2 = false;
QString PeriodoInicial;
QString PeriodoFinal;

void PreencheMeses()
{
    // Rebuilds Meses from the accented table, so any name changed through the non-const operator[]
    // goes back to its default.
    Meses = NomesMeses(kMeses);
}

void DefineFormatoData()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}
