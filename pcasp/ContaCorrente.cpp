/*
 * Answers which CONDIA_TCE columns or SQL fragments make up each kind of current account, from
 * tables built once per plan. camposContaCorrente picks the plan's table (MT and BA have two,
 * chosen by year), finds the type's entry, then the first mode of that name, and for a mode cut by
 * year takes the side the year falls on. A plan with no table gets the default entry for modes A,
 * S and G whatever the type. Each answer is a list, a fragment, Desconhecido when the value is not
 * recorded, or SemEntrada when the type or mode is absent.
 */
#include "pcasp/ContaCorrente.h"

#include "pcasp/TPCASP.h"

#include <QHash>
#include <QMap>

#include <optional>
#include <variant>

// The fragments name the tables of the court ledger as the balance queries join them:
// CONDIA_TCE, CONPLA_TCE, TABUNIDADE, VINCODIGO (and DESFOR, RECTAB in some plans). Every
// blank inside a fragment is part of it.
//
// Plans PE and SP and the default entry are complete. Of the other plans this program
// knows which types and modes each one has, but the columns of only a few entries; the
// rest answer "Desconhecido", never a guess.

namespace pcasp {

using namespace Qt::StringLiterals;

namespace {

// The value of a mode: a list of names ("A") or a fragment; nothing when not known here.
using Valor = std::optional<std::variant<QStringList, QString>>;

// A mode of an entry. With a cut year, `antes` applies to earlier years and `desde` from
// that year on.
struct Modo {
    // The name callers ask for ("A", "S", "G", "TCES", "TCEG"), compared exactly.
    QString nome;
    // The value when there is no cut, or for years before corte; an empty optional answers
    // Desconhecido.
    Valor antes;
    // Read only when corte is non-zero and the year is at least corte.
    Valor desde;
    // 0 means no cut: the year is not read and desde is ignored.
    int corte = 0;
};

using Tabela = QMap<int, QList<Modo>>;

// Splits on comma plus blank exactly: "UG, BALCO, ISF" gives UG, BALCO and ISF; a comma without a
// blank would leave two names joined.
QStringList nomes(const char* lista)
{
    return QString::fromLatin1(lista).split(u", "_s);
}

Modo A(const char* lista) { return {u"A"_s, nomes(lista), {}, 0}; }
Modo texto(const QString& modo, const QString& sql) { return {modo, sql, {}, 0}; }
Modo S(const QString& sql) { return texto(u"S"_s, sql); }
Modo G(const QString& sql) { return texto(u"G"_s, sql); }
Modo porAno(const QString& modo, Valor antes, Valor desde, int corte) { return {modo, std::move(antes), std::move(desde), corte}; }
// The empty antes is what makes camposContaCorrente answer Desconhecido for this mode.
Modo desconhecido(const QString& modo) { return {modo, std::nullopt, {}, 0}; }

// Entries whose columns this program does not know, for the types and modes given.
void desconhecidos(Tabela& t, const QList<int>& tipos, const QStringList& modos)
{
    // operator[] creates an absent entry and modes are appended, so a second call for the same
    // type and mode leaves a duplicate that lookup, stopping at the first match, never reaches.
    for (int tipo : tipos) {
        QList<Modo>& entrada = t[tipo];
        for (const QString& m : modos) entrada.append(desconhecido(m));
    }
}

// Replaces (or adds) a mode of an entry.
void define(Tabela& t, int tipo, const Modo& modo)
{
    // Unlike desconhecidos, keeps the mode's place in the list and adds no second mode of the same
    // name; an absent type gets a new entry.
    QList<Modo>& entrada = t[tipo];
    for (Modo& m : entrada) {
        if (m.nome == modo.nome) {
            m = modo;
            return;
        }
    }
    entrada.append(modo);
}

QList<int> faixa(int de, int ate)
{
    QList<int> r;
    // Both ends included: faixa(1, 33) gives 33 types; de above ate gives an empty list.
    for (int i = de; i <= ate; ++i) r.append(i);
    return r;
}

// soAS marks only A and S, so a G request on those types answers SemEntrada, not Desconhecido.
const QStringList kAS{u"A"_s, u"S"_s};
const QStringList kASG{u"A"_s, u"S"_s, u"G"_s};

// ------------------------------------------------------------------ default entry

const QStringList kPadraoA = nomes("UG, BALCO, ISF");
// S names ISF by alias, taking the chart's surplus identifier when the day's ISF is NULL; G joins
// the same three into one key, and under SQL a NULL UG or BALCO makes that key NULL.
const QString kPadraoS = u"CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF "_s;
const QString kPadraoG = u"CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"_s;

// ------------------------------------------------------------------ Pernambuco

// The financial-surplus indicator as the court codes it: 1 financial, 2 permanent, 99 none.
const QString kIndicadorPE =
    u"CASE   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END"_s;

// Up to 2014 the source of resources is the court's code of the link; from 2015 the
// ledger's own group and code.
constexpr int kCortePE = 2015;

Tabela tabelaPE()
{
    Tabela t;
    // Unlike the default, G of type 0 codes ISF through kIndicadorPE, so an F becomes '1' in the
    // key.
    t[0] = {A("UG, BALCO, ISF"),
            S(u"CONDIA_TCE.UG,CONDIA_TCE.BALCO,COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF "_s),
            G(u"CONDIA_TCE.UG||CONDIA_TCE.BALCO||"_s + kIndicadorPE + u"  AS ISF "_s)};
    // Type 1 keys on the indicator alone: '1', '2' or '99'.
    t[1] = {A("UG, BALCO, ISF"),
            S(u"CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF "_s),
            G(kIndicadorPE)};
    // Dots are stripped after joining and CDCATEC gives only its first 9 characters; exercise
    // "2014" ends the key with VINCODIGO_TCE of the joined VINCODIGO table, "2015" with the day's
    // own group and code.
    t[2] = {A("UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDCATEC, VINGRUPO, VINCODIGO"),
            S(u"CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDCATEC, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO "_s),
            porAno(u"G"_s,
                   u"REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||VINCODIGO.VINCODIGO_TCE),'.','') "_s,
                   u"REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)),'.','') "_s,
                   kCortePE)};
    // RIGHT(CODRE||'000', 11) appends three zeros and keeps the last 11 characters: '1.1.1.2.02'
    // becomes '1.1.2.02000' before the dots are removed.
    t[3] = {A("UG, BALCO, CODRE, VINGRUPO, VINCODIGO"),
            S(u"CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO "_s),
            porAno(u"G"_s,
                   u"REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)|| VINCODIGO.VINCODIGO_TCE), '.', '')"_s,
                   u"REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), '.', '')"_s,
                   kCortePE)};
    // Same columns as type 5; the two differ only in where ANO_DOC sits in G: first here, last in
    // type 5.
    t[4] = {A("UG, BALCO, ANO_DOC, CDFUNCAO, CDSUBFUNCAO, CDCATEC, VINGRUPO, VINCODIGO"),
            S(u"CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDCATEC, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO "_s),
            porAno(u"G"_s,
                   u"REPLACE((CONDIA_TCE.ANO_DOC||CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||VINCODIGO.VINCODIGO_TCE),'.','') "_s,
                   u"REPLACE((CONDIA_TCE.ANO_DOC||CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)),'.','') "_s,
                   kCortePE)};
    t[5] = {A("UG, BALCO, ANO_DOC, CDFUNCAO, CDSUBFUNCAO, CDCATEC, VINGRUPO, VINCODIGO"),
            S(u"CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDCATEC, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO "_s),
            porAno(u"G"_s,
                   u"REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||VINCODIGO.VINCODIGO_TCE||CONDIA_TCE.ANO_DOC),'.','') "_s,
                   u"REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)||CONDIA_TCE.ANO_DOC),'.','') "_s,
                   kCortePE)};
    // Each bank field is left-padded with zeros and cut to a fixed width (bank 3, agency 5, digit
    // 1, account 11, digit 1) before the indicator: bank '1' gives '001'.
    t[6] = {A("UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, ISF"),
            S(u"CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, CONDIA_TCE.DVAGENCIA, CONDIA_TCE.CONTA_XML, CONDIA_TCE.DVCONTA_XML, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF  "_s),
            G(u"REPLACE(( RIGHT(('000'||CONDIA_TCE.BANCO),3)    || RIGHT(('000000'||CONDIA_TCE.AGENCIA),5) || RIGHT(('0'||CONDIA_TCE.DVAGENCIA),1) ||  RIGHT(('00000000000'||CONDIA_TCE.CONTA_XML),11) || RIGHT(('0'||CONDIA_TCE.DVCONTA_XML),1) || "_s
              + kIndicadorPE + u"),'.','') "_s)};
    t[7] = {A("UG, BALCO, VINGRUPO, VINCODIGO"),
            S(u"CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO "_s),
            porAno(u"G"_s, u"VINCODIGO.VINCODIGO_TCE "_s, u"(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO) "_s, kCortePE)};
    return t;
}

// ------------------------------------------------------------------ the standard plan

// "S" of the standard plan: the names of "A" qualified by CONDIA_TCE.
QString selecaoSP(const QStringList& a)
{
    // Example: UG and BALCO give "CONDIA_TCE.UG, CONDIA_TCE.BALCO ", trailing blank included.
    return u"CONDIA_TCE."_s + a.join(u", CONDIA_TCE."_s) + u" "_s;
}

Tabela tabelaSP()
{
    // One row serves every type in tipos, and S is derived from the same list, so A and S name the
    // same columns.
    struct Linha {
        QList<int> tipos;
        const char* a;
    };
    const Linha linhas[] = {
        {{1}, "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO"},
        {{2}, "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML"},
        {{3}, "UG, BALCO, FORN_TIPO, FORN_IDENT"},
        {{4}, "UG, BALCO, CODRE"},
        {{5}, "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO"},
        {{6}, "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES"},
        {{7, 27}, "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO"},
        {{9}, "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML, ANO_DOC, NDOC, TPEM_NDOC, LICIT, NUMLIC, REGIMEDESPESA, FORN_TIPO, FORN_IDENT"},
        {{10, 11, 15, 16, 17, 29}, "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC"},
        {{12}, "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, GRUPO_DES, MES"},
        {{13}, "UG, BALCO"},
        {{14}, "UG, BALCO, UO, UE, DATA_XML, ANO_DOC, NDOC"},
        {{18}, "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, DATA_XML"},
        {{19}, "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT, AD_PERIODO"},
        {{20, 21}, "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT"},
        {{22, 23, 24}, "UG, BALCO, ANO_CONV, NUMCONV, DATA_XML, FORN_TIPO, FORN_IDENT"},
        {{25}, "UG, BALCO, ANO_CONTRATO, NUMCONTRATO, FORN_TIPO, FORN_IDENT"},
        {{26}, "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO, PROCESSO, DATA_XML"},
        {{28}, "UG, BALCO, CODLO, UO, UE, NDOC, ANO_DOC"},
        {{30}, "UG, BALCO, ORGAORECEBEDOR"},
        {{31}, "UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO"},
        {{32}, "UG, BALCO, ORGAOCONCESSOR"},
        {{33}, "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, ORGAOCONCESSOR, ORGAORECEBEDOR, MES"},
        {{34}, "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, ORGAOCONCESSOR, ORGAORECEBEDOR, MES, ANO_DOC, CODCONTRIBUICAO"},
        {{35}, "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, ANO_CONTRATO, NUMCONTRATO, FORN_TIPO, FORN_IDENT, DATA_XML"},
    };
    Tabela t;
    // No type of this plan has a G mode, so G requests answer SemEntrada rather than the default
    // G.
    t[0] = {A("UG, BALCO, ISF"), S(kPadraoS)};
    for (const Linha& l : linhas) {
        for (int tipo : l.tipos) t[tipo] = {A(l.a), S(selecaoSP(nomes(l.a)))};
    }
    // From 2014 type 8 also carries the act's number and kind.
    const QStringList curta = nomes("UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML");
    const QStringList longa = curta + QStringList{u"NUMEROATO"_s, u"TIPOATO"_s};
    // Cut 2014: curta has 14 names, longa 16; exercise "2013" gets curta, "2014" longa.
    t[8] = {porAno(u"A"_s, curta, longa, 2014), porAno(u"S"_s, selecaoSP(curta), selecaoSP(longa), 2014)};
    return t;
}

// ------------------------------------------------------------------ the other plans

Tabela tabelaAM()
{
    Tabela t;
    t[0] = {A("UG, BALCO, CODLO, ISF"),
            S(u" CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF "_s)};
    // Type 1 is replaced whole below, so only types 2 to 33 stay unknown; type 0 has no G mode.
    desconhecidos(t, faixa(1, 33), kASG);
    // The list need not name the columns of the fragments.
    t[1] = {A("UG, CODLO, FONCODIGO"), S(u" CONDIA_TCE.UG, CONDIA_TCE.FONCODIGO "_s), G(u" CONDIA_TCE.UG, CONDIA_TCE.FONCODIGO "_s)};
    return t;
}

Tabela tabelaMG()
{
    Tabela t;
    desconhecidos(t, {0}, kAS);
    // These three types add TCES and TCEG to the usual three modes; type 0 has only A and S.
    desconhecidos(t, {11, 20, 24}, {u"A"_s, u"S"_s, u"G"_s, u"TCES"_s, u"TCEG"_s});
    desconhecidos(t, {12, 13, 14, 15, 16, 17, 18, 19, 21}, {u"A"_s, u"TCES"_s, u"TCEG"_s});
    // Replaces type 12 whole, making A, TCES and TCEG known; type 12 has no S or G. A NULL fund
    // group or code reads as 1 or '00', and only TCES names them by alias.
    t[12] = {A("UG, BALCO, CODRE, FONGRUPO, FONCODIGO"),
             texto(u"TCES"_s, u"CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, CAST(COALESCE(CONDIA_TCE.FONGRUPO,1) AS INTEGER) AS FONGRUPO, CAST(COALESCE(CONDIA_TCE.FONCODIGO,'00') AS VARCHAR(2)) AS FONCODIGO "_s),
             texto(u"TCEG"_s, u"CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, CAST(COALESCE(CONDIA_TCE.FONGRUPO,1) AS INTEGER), CAST(COALESCE(CONDIA_TCE.FONCODIGO,'00') AS VARCHAR(2))  "_s)};
    return t;
}

Tabela soAS(const QList<int>& tipos)
{
    Tabela t;
    desconhecidos(t, tipos, kAS);
    return t;
}

Tabela tabelaPB()
{
    Tabela t;
    desconhecidos(t, faixa(0, 10), kASG);
    // Only G is replaced, A and S stay unknown; type 0's G is a constant, so every row gets the
    // same key.
    define(t, 0, G(u"'Sem conta corrente'"_s));
    // A NULL unit code becomes 'XXXXX'; the year is padded to 7 characters: 2015 gives '0002015'.
    define(t, 2, G(u"COALESCE(RIGHT('00000'||TABUNIDADE.CODAUDESP,5),'XXXXX')||RIGHT('0000000'||CONDIA_TCE.ANO_DOC,7)"_s));
    return t;
}

Tabela tabelaAC()
{
    Tabela t;
    // Type 0 is not in this table, so it answers SemEntrada rather than the default.
    desconhecidos(t, faixa(1, 9), kASG);
    // Replaces type 1 whole; its S fragment is a GROUP BY clause text.
    t[1] = {A("UG, BALCO, ISF"), S(u"GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 "_s), G(u"CONDIA_TCE.ISF, CONDIA_TCE.FONRO"_s)};
    return t;
}

Tabela tabelaPI()
{
    Tabela t;
    desconhecidos(t, {0}, kAS);
    desconhecidos(t, faixa(1, 21), kASG);
    // Types 11, 15 and 16 change, every mode together, from 2016.
    for (int tipo : {11, 15, 16}) {
        // Both sides stay unknown, so the answer is still Desconhecido, but for these types the
        // year now goes through anoExercicio.
        for (Modo& m : t[tipo]) m = porAno(m.nome, std::nullopt, std::nullopt, 2016);
    }
    return t;
}

Tabela tabelaRR()
{
    Tabela t;
    desconhecidos(t, {0}, kAS);
    desconhecidos(t, faixa(1, 21), kASG);
    // Replaces S and then G of type 1; its A stays unknown, and a NULL fund group reads as 0.
    define(t, 1, S(u"CONDIA_TCE.UG, CONDIA_TCE.BALCO,  CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER) AS FONGRUPO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF "_s));
    define(t, 1, G(u"CONDIA_TCE.UG, CONDIA_TCE.BALCO,  CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER), COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"_s));
    return t;
}

// Type 99 of Bahia: the expense's record number.
void fichaBA(Tabela& t)
{
    // Type 99 lies outside every range given to soAS, so it is the only known entry of the BA
    // tables.
    t[99] = {A("UG, BALCO, FICHA_DES"), S(u"CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FICHA_DES"_s)};
}

Tabela tabelaBA2015()
{
    // Types 0 to 8, 19 to 25 and 27 to 35; 9 to 18 and 26 answer SemEntrada.
    Tabela t = soAS(faixa(0, 8) + faixa(19, 25) + faixa(27, 35));
    // Type 8 has one form before 2014 and another from 2014.
    t[8] = {porAno(u"A"_s, std::nullopt, std::nullopt, 2014), porAno(u"S"_s, std::nullopt, std::nullopt, 2014)};
    fichaBA(t);
    return t;
}

Tabela tabelaBA2016()
{
    // No type 0 from 2016 on, so it answers SemEntrada.
    Tabela t = soAS(faixa(1, 11) + QList<int>{14, 17, 18});
    fichaBA(t);
    return t;
}

Tabela tabelaPR()
{
    Tabela t = soAS({2, 9, 14, 15});
    // Types 0 and 3 also have G; types 2, 9, 14 and 15 only A and S.
    desconhecidos(t, {0, 3}, kASG);
    return t;
}

struct Planos {
    QHash<QString, Tabela> fixos;  // one table for every year
    Tabela mt2015, mtOutros, ba2015, ba2016;
};

const Planos& planos()
{
    // Built once on the first call and never changed, so pointers from tabelaDoPlano stay valid;
    // C++ runs the initialiser once even if first calls race.
    static const Planos p = [] {
        Planos r;
        r.fixos.insert(u"PE"_s, tabelaPE());
        r.fixos.insert(u"SP"_s, tabelaSP());
        r.fixos.insert(u"AM"_s, tabelaAM());
        r.fixos.insert(u"MG"_s, tabelaMG());
        r.fixos.insert(u"RO"_s, soAS(faixa(0, 4)));
        // PA skips type 16.
        r.fixos.insert(u"PA"_s, soAS(faixa(0, 15) + QList<int>{17, 18}));
        r.fixos.insert(u"PB"_s, tabelaPB());
        r.fixos.insert(u"AC"_s, tabelaAC());
        r.fixos.insert(u"PI"_s, tabelaPI());
        r.fixos.insert(u"RR"_s, tabelaRR());
        r.fixos.insert(u"PR"_s, tabelaPR());
        // 28 types for 2015, 35 for any other year.
        r.mt2015 = soAS(faixa(0, 27));
        r.mtOutros = soAS(faixa(0, 34));
        r.ba2015 = tabelaBA2015();
        r.ba2016 = tabelaBA2016();
        return r;
    }();
    return p;
}

// The plan's table for the year, or nullptr when the plan has none of its own.
const Tabela* tabelaDoPlano(const QString& plano, const QString& exercicio)
{
    const Planos& p = planos();
    // MT compares the text, so only "2015" gets mt2015 and the year is never converted; BA reads
    // the year as a number: 2015 or earlier gets ba2015, 2016 on ba2016.
    if (plano == u"MT"_s) return exercicio == u"2015"_s ? &p.mt2015 : &p.mtOutros;
    if (plano == u"BA"_s) return anoExercicio(exercicio) > 2015 ? &p.ba2016 : &p.ba2015;
    const auto it = p.fixos.constFind(plano);
    // Case counts, so "pe" finds nothing and gets the default entry.
    return it == p.fixos.constEnd() ? nullptr : &*it;
}

CamposCC resultado(const Valor& v)
{
    // The variant's alternative decides the kind, not the mode's name.
    if (!v) return CamposCC::desconhecido();
    if (const auto* l = std::get_if<QStringList>(&*v)) return CamposCC::lista(*l);
    return CamposCC::texto(std::get<QString>(*v));
}

}  // namespace

CamposCC camposContaCorrente(const QString& plano, const QString& exercicio, int tipo, const QString& modo)
{
    const Tabela* tabela = tabelaDoPlano(plano, exercicio);
    if (!tabela) {
        // Without a table the type is ignored; any other mode, such as TCES, answers SemEntrada.
        if (modo == u"A"_s) return CamposCC::lista(kPadraoA);
        if (modo == u"S"_s) return CamposCC::texto(kPadraoS);
        if (modo == u"G"_s) return CamposCC::texto(kPadraoG);
        return CamposCC::semEntrada();
    }
    const auto entrada = tabela->constFind(tipo);
    // A plan with a table but no entry for the type does not fall back to the default.
    if (entrada == tabela->constEnd()) return CamposCC::semEntrada();
    for (const Modo& m : *entrada) {
        if (m.nome != modo) continue;
        if (m.corte == 0) return resultado(m.antes);
        // Example: PE type 2 in G with "2014" takes antes, with "2015" desde.
        return resultado(anoExercicio(exercicio) >= m.corte ? m.desde : m.antes);
    }
    // The type exists but lacks the mode, as G does on every SP type.
    return CamposCC::semEntrada();
}

}  // namespace pcasp
