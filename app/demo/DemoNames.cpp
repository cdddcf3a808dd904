/*
 * Generates the demo's people and companies by composing draws from fixed uppercase lists of first
 * names, surnames, streets, districts and cities, all through the NameMaker's Rng. With the same
 * seed, the same calls give the same names, addresses and e-mails. CPF and CNPJ numbers get their
 * check digits from the funcoes helpers. Both kinds are remembered in the single m_used set, so
 * one NameMaker never hands out the same number twice.
 */
#include "app/demo/DemoNames.h"

#include "base/Documentos.h"

namespace demo {

namespace {

const QStringList kMale = {
    QStringLiteral("JOSÉ"),     QStringLiteral("JOÃO"),      QStringLiteral("ANTÔNIO"),   QStringLiteral("FRANCISCO"),
    QStringLiteral("SEBASTIÃO"), QStringLiteral("LUÍS"),     QStringLiteral("CÍCERO"),    QStringLiteral("MANOEL"),
    QStringLiteral("PEDRO"),    QStringLiteral("PAULO"),     QStringLiteral("RAIMUNDO"),  QStringLiteral("SÉRGIO"),
    QStringLiteral("FÁBIO"),    QStringLiteral("MÁRCIO"),    QStringLiteral("ANDRÉ"),     QStringLiteral("VALDÊNIO"),
    QStringLiteral("JOSUÉ"),    QStringLiteral("EDIVALDO"),  QStringLiteral("GENIVALDO"), QStringLiteral("ROMÁRIO"),
    QStringLiteral("EVANDRO"),  QStringLiteral("HERÁCLITO"), QStringLiteral("INÁCIO"),    QStringLiteral("ÍTALO")};
const QStringList kFemale = {
    QStringLiteral("MARIA"),     QStringLiteral("ANA"),       QStringLiteral("FRANCISCA"), QStringLiteral("ANTÔNIA"),
    QStringLiteral("CONCEIÇÃO"), QStringLiteral("GRAÇA"),     QStringLiteral("LÚCIA"),     QStringLiteral("JOSEFA"),
    QStringLiteral("SEVERINA"),  QStringLiteral("MÔNICA"),    QStringLiteral("PATRÍCIA"),  QStringLiteral("CLÁUDIA"),
    QStringLiteral("DÉBORA"),    QStringLiteral("FÁTIMA"),    QStringLiteral("SÔNIA"),     QStringLiteral("VERÔNICA"),
    QStringLiteral("ADRIANA"),   QStringLiteral("JÚLIA"),     QStringLiteral("LETÍCIA"),   QStringLiteral("ÂNGELA")};
const QStringList kSurname = {
    QStringLiteral("SILVA"),    QStringLiteral("SANTOS"),     QStringLiteral("OLIVEIRA"),  QStringLiteral("SOUZA"),
    QStringLiteral("ARAÚJO"),   QStringLiteral("GONÇALVES"),  QStringLiteral("D'ÁVILA"),   QStringLiteral("CAVALCANTI"),
    QStringLiteral("ALBUQUERQUE"), QStringLiteral("BEZERRA"), QStringLiteral("LIMA"),      QStringLiteral("BRANDÃO"),
    QStringLiteral("MAGALHÃES"), QStringLiteral("NÓBREGA"),   QStringLiteral("FALCÃO"),    QStringLiteral("SIQUEIRA"),
    QStringLiteral("MONTEIRO"), QStringLiteral("TAVARES"),    QStringLiteral("AZEVÊDO"),   QStringLiteral("D'ALMEIDA"),
    QStringLiteral("LEÃO"),     QStringLiteral("CARVALHO"),   QStringLiteral("FERRAZ"),    QStringLiteral("NOGUEIRA"),
    QStringLiteral("PEREIRA"),  QStringLiteral("BARBOSA"),    QStringLiteral("GUSMÃO"),    QStringLiteral("SAMPAIO"),
    QStringLiteral("MACÊDO"),   QStringLiteral("RIBEIRO")};

const QStringList kStreets = {
    QStringLiteral("RUA DA CONCEIÇÃO"),      QStringLiteral("RUA SÃO JOSÉ"),          QStringLiteral("AVENIDA AGAMENON MAGALHÃES"),
    QStringLiteral("RUA CORONEL JOÃO PESSOA"), QStringLiteral("TRAVESSA DO ROSÁRIO"), QStringLiteral("RUA PADRE CÍCERO"),
    QStringLiteral("AVENIDA JOAQUIM NABUCO"), QStringLiteral("RUA DO COMÉRCIO"),     QStringLiteral("RUA MANOEL D'ÁVILA"),
    QStringLiteral("RUA DA MATRIZ"),         QStringLiteral("RUA SANTO ANTÔNIO"),      QStringLiteral("RUA PAJEÚ"),
    QStringLiteral("RODOVIA PE-360"),        QStringLiteral("RUA NOVA"),               QStringLiteral("RUA JOSÉ DE ALENCAR")};
const QStringList kDistricts = {QStringLiteral("CENTRO"),         QStringLiteral("SÃO CRISTÓVÃO"), QStringLiteral("ALTO DA BOA VISTA"),
                                QStringLiteral("BAIRRO NOVO"),    QStringLiteral("VILA SÃO JOÃO"), QStringLiteral("CONJUNTO HABITACIONAL"),
                                QStringLiteral("PEDRA DO REINO"), QStringLiteral("SANTA LUZIA")};

// A non-local city: cep holds only five digits and a hyphen, and address() appends three random
// digits; ddd is the area code used in the phone.
struct City {
    QString name, uf, cep, ddd;
};
const std::vector<City> kCities = {
    {QStringLiteral("SERRA TALHADA"), QStringLiteral("PE"), QStringLiteral("56903-"), QStringLiteral("87")},
    {QStringLiteral("SALGUEIRO"), QStringLiteral("PE"), QStringLiteral("56000-"), QStringLiteral("87")},
    {QStringLiteral("PETROLINA"), QStringLiteral("PE"), QStringLiteral("56304-"), QStringLiteral("87")},
    {QStringLiteral("RECIFE"), QStringLiteral("PE"), QStringLiteral("50050-"), QStringLiteral("81")},
    {QStringLiteral("CARUARU"), QStringLiteral("PE"), QStringLiteral("55002-"), QStringLiteral("81")},
    {QStringLiteral("JUAZEIRO DO NORTE"), QStringLiteral("CE"), QStringLiteral("63010-"), QStringLiteral("88")},
    {QStringLiteral("CAMPINA GRANDE"), QStringLiteral("PB"), QStringLiteral("58400-"), QStringLiteral("83")},
    {QStringLiteral("SÃO PAULO"), QStringLiteral("SP"), QStringLiteral("01310-"), QStringLiteral("11")}};

// Replaces only the uppercase accented letters found in from with the letter at the same index in
// to, so "JOÃO D'ÁVILA" becomes "JOAO D'AVILA"; lowercase accents and the apostrophe pass through,
// so this must run before lowering the case.
QString withoutAccents(QString s)
{
    static const QString from = QStringLiteral("ÁÀÂÃÉÊÍÓÔÕÚÇ");
    static const QString to = QStringLiteral("AAAAEEIOOOUC");
    for (qsizetype i = 0; i < s.size(); ++i) {
        const qsizetype k = from.indexOf(s[i]);
        if (k >= 0) s[i] = to[k];
    }
    return s;
}

}  // namespace

namespace doc {

QString cpfDigits(const QString& nine)
{
    return funcoes::DigitosCpf(nine);
}

QString cnpjDigits(const QString& twelve)
{
    return funcoes::DigitosCnpj(twelve);
}

QString formatCpf(const QString& d)
{
    // Expects the 11 digits: "12345678909" becomes "123.456.789-09"; a shorter string still gets
    // every separator, with empty pieces once it runs out.
    return d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
}

QString formatCnpj(const QString& d)
{
    return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
}

bool validCpf(const QString& d)
{
    return funcoes::CpfValido(d);
}

bool validCnpj(const QString& d)
{
    return funcoes::CnpjValido(d);
}

}  // namespace doc

QString NameMaker::femaleOrMaleFirstName()
{
    return m_rng.chance(50) ? m_rng.pick(kFemale) : m_rng.pick(kMale);
}

QString NameMaker::surname()
{
    return m_rng.pick(kSurname);
}

QString NameMaker::personName()
{
    const bool female = m_rng.chance(50);
    const QStringList& first = female ? kFemale : kMale;
    QString n = m_rng.pick(first);
    // A second first name in about a third of names; contains() is a substring test, so a pick
    // equal to or inside the first name is dropped, not redrawn.
    if (m_rng.chance(35)) {
        const QString second = m_rng.pick(first);
        if (!n.contains(second)) n += u' ' + second;
    }
    QString family = surname();
    // "DA SILVA", "DOS SANTOS", "DE ARAÚJO"; never before a name that has its own (D'ÁVILA).
    if (m_rng.chance(40) && !family.startsWith(QStringLiteral("D'")))
        n += family == QStringLiteral("SILVA") ? QStringLiteral(" DA") : family == QStringLiteral("SANTOS") ? QStringLiteral(" DOS") : QStringLiteral(" DE");
    // Trace: female, MARIA, second draw ANA, family SILVA with a particle, then last LIMA gives
    // "MARIA ANA DA SILVA LIMA".
    n += u' ' + family;
    // A further surname in 60% of names, left out when it equals the family name.
    if (m_rng.chance(60)) {
        const QString last = surname();
        if (last != family) n += u' ' + last;
    }
    return n;
}

QString NameMaker::companyName(const QString& trade)
{
    // Five shapes with equal odds; in case 1 the two surnames are drawn independently and can be
    // the same.
    switch (m_rng.below(5)) {
    case 0: return trade + u' ' + surname() + QStringLiteral(" LTDA");
    case 1: return trade + u' ' + surname() + QStringLiteral(" & ") + surname() + QStringLiteral(" LTDA - ME");
    case 2: return surname() + u' ' + trade + QStringLiteral(" EIRELI - EPP");
    case 3: return trade + QStringLiteral(" SÃO JOSÉ LTDA");
    default: return personName() + QStringLiteral(" - ") + trade + QStringLiteral(" ME");
    }
}

QString NameMaker::newCpf()
{
    for (;;) {
        const QString d = doc::cpfDigits(m_rng.digits(9));
        // Rejects numbers whose digits are all alike, like "11111111111", and any already handed
        // out, then draws again; the loop ends only on a fresh number.
        if (d.count(d[0]) == d.size() || m_used.contains(d)) continue;
        m_used.insert(d);
        return d;
    }
}

QString NameMaker::newCnpj()
{
    for (;;) {
        // Eight random base digits plus the branch part 0001 make the twelve digits the check
        // digits are computed from.
        const QString d = doc::cnpjDigits(m_rng.digits(8) + QStringLiteral("0001"));
        // A base of eight zeros is redrawn; m_used is the set newCpf also fills, and the lengths
        // differ (14 against 11), so a CPF never blocks a CNPJ.
        if (d.startsWith(QStringLiteral("00000000")) || m_used.contains(d)) continue;
        m_used.insert(d);
        return d;
    }
}

Address NameMaker::address(bool local)
{
    Address a;
    a.street = m_rng.pick(kStreets);
    // About 8% of addresses have no number (S/N), the rest one from 1 to 1999; a fifth get a
    // complement SALA 1 to 12.
    a.number = m_rng.chance(8) ? QStringLiteral("S/N") : QString::number(m_rng.between(1, 1999));
    a.complement = m_rng.chance(20) ? QStringLiteral("SALA %1").arg(m_rng.between(1, 12)) : QString();
    a.district = m_rng.pick(kDistricts);
    QString ddd;
    if (local) {
        a.city = municipio::kNome;
        a.uf = municipio::kUf;
        a.cep = municipio::kCep;
        ddd = municipio::kDdd;
    } else {
        const City& c = m_rng.pick(kCities);
        a.city = c.name;
        a.uf = c.uf;
        // E.g. "56903-" plus the draw 412 gives "56903-412"; the local branch uses the
        // municipality's fixed cep and draws fewer numbers.
        a.cep = c.cep + m_rng.digits(3);
        ddd = c.ddd;
    }
    // Area code 87 with draws 876 and 1234 gives "(87) 3876-1234".
    a.phone = QStringLiteral("(%1) 3%2-%3").arg(ddd, m_rng.digits(3), m_rng.digits(4));
    return a;
}

QString NameMaker::email(const QString& name, const QString& domain)
{
    // Trace: "JOÃO D'ÁVILA SILVA" becomes "joao davila silva" and the user "joao.silva"; a
    // one-word name gives just that word, and an empty name an empty user before "@".
    const QStringList parts = withoutAccents(name).toLower().remove(u'\'').split(u' ', Qt::SkipEmptyParts);
    QString user = parts.value(0);
    if (parts.size() > 1) user += u'.' + parts.last();
    return user + u'@' + domain;
}

}  // namespace demo
