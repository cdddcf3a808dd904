// The demo's structure and registers, written to the year's database.
#include "app/demo/DemoBudget.h"
#include "app/demo/DemoTables.h"
#include "app/demo/DemoWriter.h"

namespace demo {

void writeStructure(fb::Database& db, const Municipality& m, const Year& y)
{
    // Entity 1 is the city. The first agent and the first technician are taken as mayor and
    // accountant, so both vectors must be non-empty.
    const Entity& city = m.entity(1);
    const Agent& mayor = m.agents.front();
    const Technician& accountant = m.technicians.front();
    {
        TableWriter w(db, QStringLiteral("CADCLI"),
                      {"EMPRESA", "MEXER", "CLNT1", "ENDERE", "CGC", "CID", "EST", "PCASP", "FORMATO_EMP", "QUELTCAIXA", "CONN", "CON", "PREN", "PRE",
                       "TESN", "TES", "BLOQBANCO"});
        // A single CADCLI row for company 1, with MEXER holding the year as text.
        w.add({1, QString::number(y.year), city.name, QStringLiteral("RUA CORONEL JOÃO PESSOA, 112 - CENTRO"), doc::formatCnpj(city.cnpj), municipio::kNome,
               municipio::kUf, QStringLiteral("S"), QStringLiteral("P"), QStringLiteral("31110101"), accountant.nome,
               QStringLiteral("CONTADOR - CRC ") + accountant.crc, mayor.nome, QStringLiteral("PREFEITO"),
               m.treasurer, QStringLiteral("TESOUREIRO"), QStringLiteral("N")});
        w.finish();
    }
    {
        TableWriter w(db, QStringLiteral("TABEMPRESA"), {"EMPRESA", "NOME", "CGC", "TIPO", "CODAUDESP", "TRAVA"});
        // The city hall has closed its books up to the end of January.
        for (const Entity& e : m.entities)
            w.add({e.code, e.name, doc::formatCnpj(e.cnpj), e.tipo, e.codaudesp, e.code == city.code ? fb::Value(QDate(y.year, 1, 31)) : fb::Value()});
        w.finish();
    }
    {
        TableWriter poder(db, QStringLiteral("TABPODER"), {"PODER", "NOME"});
        poder.add({QStringLiteral("01"), QStringLiteral("PODER LEGISLATIVO")});
        poder.add({QStringLiteral("02"), QStringLiteral("PODER EXECUTIVO")});
        poder.finish();
        TableWriter orgao(db, QStringLiteral("TABORGAO"), {"PODER", "ORGAO", "NOME"});
        for (const Organ& o : m.organs) orgao.add({o.poder, o.orgao, o.nome});
        orgao.finish();
        TableWriter unit(db, QStringLiteral("TABUNIDADE"), {"PODER", "ORGAO", "UNIDADE", "CODLO", "NOME", "CODAUDESP", "CODTCE", "DT_INSERIR"});
        // What a law of a later year creates is not there yet.
        for (const Unit& u : m.units)
            if (y.has(u.created))
                unit.add({u.poder, u.orgao, u.unidade, u.codlo, u.nome, QString::number(m.entity(u.entity).codaudesp), u.codlo, y.registered(u.created)});
        unit.finish();
    }
    {
        TableWriter f(db, QStringLiteral("TABFUNCAO"), {"FUNCAO", "NOME"});
        for (const auto& [code, name] : m.functions) f.add({code, name});
        f.finish();
        TableWriter s(db, QStringLiteral("TABSUBFUNCAO"), {"SUBFUNCAO", "NOME"});
        for (const auto& [code, name] : m.subfunctions) s.add({code, name});
        s.finish();
        TableWriter g(db, QStringLiteral("TABGRUPO"), {"GRUPO", "NOME"});
        // A fixed list of expense groups, codes 1 to 6 and 9, written as given.
        const std::vector<std::pair<const char*, const char*>> groups = {
            {"1", "PESSOAL E ENCARGOS SOCIAIS"}, {"2", "JUROS E ENCARGOS DA DÍVIDA"}, {"3", "OUTRAS DESPESAS CORRENTES"}, {"4", "INVESTIMENTOS"},
            {"5", "INVERSÕES FINANCEIRAS"},      {"6", "AMORTIZAÇÃO DA DÍVIDA"},      {"9", "RESERVA DE CONTINGÊNCIA"}};
        for (const auto& x : groups) g.add({QString::fromUtf8(x.first), QString::fromUtf8(x.second)});
        g.finish();
    }
    {
        TableWriter p(db, QStringLiteral("TABPROGRAMA"), {"PROGRAMA", "NOME", "OBJETIVO", "DT_INSERIR"});
        TableWriter ppa(db, QStringLiteral("PPATABPROGRAMAS"), {"PROGRAMA", "OBJETIVOS"});
        for (const Program& x : m.programs) {
            if (!y.has(x.created)) continue;
            p.add({x.code, x.name, x.objective, y.registered(x.created)});
            // The PPA objective is the program's objective plus a CRLF and a target-public line
            // naming the municipality.
            ppa.add({x.code, x.objective + QStringLiteral("\r\nPÚBLICO-ALVO: POPULAÇÃO DO MUNICÍPIO DE ") + municipio::kNome + u'.'});
        }
        p.finish();
        ppa.finish();
        TableWriter a(db, QStringLiteral("TABPROJATIV"), {"PROJATIV", "NOME", "TIPO", "INDICADOR", "DT_INSERIR"});
        TableWriter acao(db, QStringLiteral("TABACAO"), {"ACAO", "NOME"});
        for (const Action& x : m.actions) {
            if (!y.has(x.created)) continue;
            // Names are cut to 120 characters in both tables, so TABPROJATIV and TABACAO carry the
            // same text.
            a.add({x.code, x.name.left(120), x.tipo, x.indicator, y.registered(x.created)});
            acao.add({x.code, x.name.left(120)});
        }
        a.finish();
        acao.finish();
        TableWriter orc(db, QStringLiteral("DESORC"), {"PROJATIV", "CODLO"});
        // Each pair gives an action code and a unit index. A row is written only when that unit
        // exists in the year.
        for (const auto& [projativ, unit] : m.unitActions)
            if (y.has(m.units[static_cast<size_t>(unit)].created)) orc.add({projativ, m.units[static_cast<size_t>(unit)].codlo});
        orc.finish();
    }
    {
        TableWriter w(db, QStringLiteral("TABCATEC"), {"CATEC", "CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO", "NOME"});
        for (const Element& e : m.elements) {
            // Each element first gets a DESDOBRO "00" row with its own name. Its sub-elements then
            // add one row each, and a "00" among them is skipped so the code is not written twice.
            w.add({e.catec(), e.categoria, e.grupo, e.modalidade, e.elemento, QStringLiteral("00"), e.name});
            for (const auto& [desdobro, name] : e.subElements)
                if (desdobro != QStringLiteral("00")) w.add({e.catec(desdobro), e.categoria, e.grupo, e.modalidade, e.elemento, desdobro, name});
        }
        w.finish();
    }
    {
        // The categories and groups of expense, by name: the pension fund's budget execution
        // prints them on its upper lines.
        TableWriter w(db, QStringLiteral("TABCATEC"), {"CATEC", "CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO", "NOME"});
        // A second writer on TABCATEC, opened after the first was finished, adds the upper-level
        // lines.
        static const std::pair<const char*, const char*> levels[] = {
            {"3.0.00.00.00", "DESPESAS CORRENTES"},     {"3.1.00.00.00", "PESSOAL E ENCARGOS SOCIAIS"}, {"3.2.00.00.00", "JUROS E ENCARGOS DA DÍVIDA"},
            {"3.3.00.00.00", "OUTRAS DESPESAS CORRENTES"}, {"4.0.00.00.00", "DESPESAS DE CAPITAL"},     {"4.4.00.00.00", "INVESTIMENTOS"},
            {"4.5.00.00.00", "INVERSÕES FINANCEIRAS"},    {"4.6.00.00.00", "AMORTIZAÇÃO DA DÍVIDA"},
        };
        for (const auto& [catec, name] : levels) {
            // Each code splits into five parts: "3.1.00.00.00" gives CATEGORIA 3, GRUPO 1, and 00
            // for MODALIDADE, ELEMENTO and DESDOBRO. Joining the parts again restores the code as
            // CATEC.
            const QStringList p = QString::fromLatin1(catec).split(u'.');
            w.add({p.join(u'.'), p[0], p[1], p[2], p[3], p[4], QString::fromUtf8(name)});
        }
        w.finish();
    }
    {
        TableWriter p(db, QStringLiteral("PARAMORC"), {"LEI", "DTLEI"});
        // The budget law of the year, dated 20 December of the year before.
        p.add({budgetLaw(y.year), QDate(y.year - 1, 12, 20)});
        p.finish();
        // The plan's laws were approved in the year before.
        TableWriter c(db, QStringLiteral("PPA_CADASTRO"), {"TIPO_LANC", "MODULO", "LEI", "DTAPROV"});
        // The law numbers depend on whether the year is at or after m.year. The PPA is dated 15
        // December and the LDO 10 July of the previous year.
        c.add({QStringLiteral("NV"), QStringLiteral("PPA"), y.year >= m.year ? QStringLiteral("1176") : QStringLiteral("1131"), QDate(y.year - 1, 12, 15)});
        c.add({QStringLiteral("NV"), QStringLiteral("LDO"), y.year >= m.year ? QStringLiteral("1165") : QStringLiteral("1120"), QDate(y.year - 1, 7, 10)});
        c.finish();
    }
    {
        TableWriter g(db, QStringLiteral("VINGRUPO"), {"VINGRUPO", "VINGRUPONOME"});
        const std::vector<std::pair<const char*, const char*>> groups = {
            {"001", "RECURSOS ORDINÁRIOS"}, {"002", "RECURSOS VINCULADOS À EDUCAÇÃO"}, {"003", "RECURSOS VINCULADOS À SAÚDE"},
            {"004", "RECURSOS VINCULADOS À ASSISTÊNCIA SOCIAL"}, {"005", "RECURSOS VINCULADOS À PREVIDÊNCIA"}, {"006", "CONVÊNIOS E OUTRAS VINCULAÇÕES"},
            {"007", "ADMINISTRAÇÃO INDIRETA"}};
        for (const auto& x : groups) g.add({QString::fromUtf8(x.first), QString::fromUtf8(x.second)});
        g.finish();
        TableWriter v(db, QStringLiteral("VINCODIGO"), {"VINGRUPO", "VINCODIGO", "VINCODIGONOME", "TIPO", "VINCODIGO_TCE", "DT_INSERIR", "CLASSE"});
        for (const Link& l : m.links)
            if (y.has(l.created)) v.add({l.grupo, l.codigo, l.name, l.tipo, l.tce, l.created.isValid() ? l.created : y.jan1(), text(l.classe)});
        v.finish();
        TableWriter fg(db, QStringLiteral("FONGRUPO"), {"FONGRUPO", "FONGRUPODESC"});
        fg.add({QStringLiteral("01"), QStringLiteral("RECURSOS DO TESOURO - EXERCÍCIO CORRENTE")});
        fg.add({QStringLiteral("02"), QStringLiteral("RECURSOS DE OUTRAS FONTES - EXERCÍCIO CORRENTE")});
        fg.finish();
        TableWriter fc(db, QStringLiteral("FONCODIGO"), {"FONCODIGO", "FONCODIGODESC", "TIPO", "FONCODIGOTCE"});
        for (const Link& l : m.links)
            if (y.has(l.created)) fc.add({l.grupo.right(1) + l.codigo, l.name, l.tipo, l.tce});
        fc.finish();
    }
    {
        TableWriter w(db, QStringLiteral("DESFOR"),
                      {"CODIF", "NOME", "INSMF", "AUDESP_NUMERO", "CODTIP", "ENDER", "NUMERO", "COMPL", "BAIRRO", "CEP", "TELEF", "CEPCI", "UF"});
        for (const Supplier& s : m.suppliers) {
            const Address& a = s.address;
            // Supplier names are cut to 80 characters. Document and digits go through text(), and
            // the address fields go in as stored.
            w.add({s.codif, s.name.left(80), text(s.doc), text(s.digits), s.codtip, a.street, a.number, text(a.complement), a.district, a.cep, a.phone,
                   a.city, a.uf});
        }
        w.finish();
        TableWriter o(db, QStringLiteral("CADOBRA"), {"SEQUENCIAL", "NOME"});
        for (const Work& x : m.works) o.add({x.seq, x.name});
        o.finish();
    }
    {
        // The city hall's funded debt: two loans (of types 1 and 2) and a renegotiated
        // social security debt.
        TableWriter w(db, QStringLiteral("SAGRES_DIVIDA"),
                      {"SEQUENCIAL", "EMPRESA", "ANO", "TIPO", "SUBTIPO", "LEI", "DTLEI", "CONTRATO", "CREDOR", "VLR_SALDO", "VLR_INSCRICAO", "VLR_BAIXA"});
        // Sums what was paid on commitments whose budget line is of the Amortization kind. The
        // first loan's row subtracts this from its balance and shows it as VLR_BAIXA.
        Cents amortized = 0;
        for (const Commitment& c : y.commitments)
            if (c.line >= 0 && m.lines[static_cast<size_t>(c.line)].spend == Spend::Amortization) amortized += c.paid();
        // The base depends on whether the year is at or after m.year, and every amount below is
        // scaled by m.escala. With escala 2 and a year at or after m.year, the balance starts at
        // 300000000.
        const Cents loan = (y.year >= m.year ? 150000000 : 198000000) * static_cast<Cents>(m.escala);
        w.add({1, 1, QString::number(y.year), QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("0985"), QDate(2012, 3, 12),
               QStringLiteral("0348.221-07/2012"), QStringLiteral("CAIXA ECONÔMICA FEDERAL"), money(loan - amortized), money(0), money(amortized)});
        w.add({2, 1, QString::number(y.year), QStringLiteral("3"), QStringLiteral("02"), QStringLiteral("1054"), QDate(2013, 9, 2), QStringLiteral("INSS-2013/0077"),
               QStringLiteral("INSTITUTO NACIONAL DO SEGURO SOCIAL - INSS"), money(42000000 * static_cast<Cents>(m.escala)), money(0), money(0)});
        w.add({3, 1, QString::number(y.year), QStringLiteral("2"), QStringLiteral("01"), QStringLiteral("1102"), QDate(2014, 6, 17),
               QStringLiteral("PMAT 0456/2014"), QStringLiteral("BANCO NACIONAL DE DESENVOLVIMENTO ECONÔMICO E SOCIAL - BNDES"),
               money(64000000 * static_cast<Cents>(m.escala)), money(8000000 * static_cast<Cents>(m.escala)), money(5500000 * static_cast<Cents>(m.escala))});
        w.finish();
    }
}

void writeRegisters(fb::Database& db, const Municipality& m, const Year& y)
{
    // Agents that take office after the year do not exist yet in its database.
    std::vector<int> code(m.agents.size(), 0);
    {
        fb::Transaction tr = db.startTransaction();
        // CODIGO is sent as 0 and the stored value is read back through RETURNING.
        fb::Statement st = tr.prepare(QStringLiteral(
            "INSERT INTO QUELT_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA) VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING CODIGO"));
        for (size_t i = 0; i < m.agents.size(); ++i) {
            const Agent& a = m.agents[i];
            if (a.data.year() > y.year) continue;
            st.execute({a.cpf, a.rg, a.orgao, a.nome.left(60), a.municipio, a.uf, a.email, a.tipo, a.data});
            code[i] = st.returned()[0].toInt();
        }
        // Releases the statement before the commit, as writeSuppliersSent does.
        st = fb::Statement();
        tr.commit();
    }
    // One loop writes both tables; they differ only in the manager rule for QUELT_GESTOR.
    for (const QString& table : {QStringLiteral("QUELT_ORDENADOR"), QStringLiteral("QUELT_GESTOR")}) {
        TableWriter w(db, table, {"CODIGO", "CODIGO_AG", "UNIDADE", "DTINI", "DTFIM"});
        const QDate term(2013, 1, 1);
        const bool managers = table == QStringLiteral("QUELT_GESTOR");
        for (const Unit& u : m.units) {
            if (!y.has(u.created)) continue;
            // A unit's manager is its officer, but where a law named one of its own.
            if (managers && u.manager != u.officer) {
                // A unit whose manager differs from its officer gets one open-ended manager row,
                // starting at the unit's creation date.
                w.add({0, code[static_cast<size_t>(u.manager)], u.codlo, u.created, fb::Value()});
                continue;
            }
            // A change applies only when a new officer is set and already has a code for this
            // year. The first officer's row then ends on officerUntil, and the new officer's
            // open-ended row starts the next day.
            const bool changes = u.newOfficer >= 0 && code[static_cast<size_t>(u.newOfficer)] != 0;
            // Units with no creation date start on 1 January 2013. Without a change, DTFIM stays
            // empty.
            w.add({0, code[static_cast<size_t>(u.officer)], u.codlo, u.created.isValid() ? u.created : term, date(changes ? u.officerUntil : QDate())});
            if (changes) w.add({0, code[static_cast<size_t>(u.newOfficer)], u.codlo, u.officerUntil.addDays(1), fb::Value()});
        }
        w.finish();
    }
    TableWriter w(db, QStringLiteral("QUELT_RESPOSANVEL"),
                  {"CODIGO", "CPF", "CRC", "NOME", "TIPO", "RAZAO", "CNPJ", "DDDFONE", "FONE", "CELULAR", "EMAIL", "ENDERECO", "NUMERO", "COMPLEMENTO",
                   "BAIRRO", "MUNICIPIO", "ESTADO", "CEP", "ATIVO"});
    // Every technician is written, whatever the year. Name, address and district are cut to 60, 50
    // and 30 characters.
    for (const Technician& t : m.technicians)
        w.add({0, t.cpf, t.crc, t.nome.left(60), t.tipo, t.razao, t.cnpj, t.ddd, t.fone, t.celular, t.email, t.endereco.left(50), t.numero, t.complemento,
               t.bairro.left(30), t.municipio, t.estado, t.cep, t.ativo});
    w.finish();
}

}  // namespace demo
