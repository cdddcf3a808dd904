#include "pcasp/TPCASP.h"

#include "errors/Erros.h"
#include "pcasp/ContaCorrente.h"

#include <algorithm>
#include <stdexcept>

namespace pcasp {

using namespace Qt::StringLiterals;

const std::array<int, kNumeroUFs> TamanhoCodre = {
    8,   // AC
    16,  // AL
    8, 8, 8, 8, 8, 8, 8, 8, 8, 8,  // AM AP BA CE DF ES GO MA MG MS
    10,  // MT
    10,  // PA
    8, 8, 8,  // PB PE PI
    12,  // PR
    8, 8,  // RJ RN
    14,  // RO
    8,   // RR
    14,  // RS
    8, 8, 8,  // SC SE SP
    16,  // TO
};

const std::array<const char*, kNumeroUFs> SubdesdobroPadrao = {
    "00",        // AC
    "00000000",  // AL
    "00", "00", "00", "00", "00", "00", "00", "00", "00", "00",  // AM AP BA CE DF ES GO MA MG MS
    "0000",      // MT
    "0000",      // PA
    "00", "00", "00",  // PB PE PI
    "0000",      // PR
    "00", "00",  // RJ RN
    "000000",    // RO
    "00",        // RR
    "000000",    // RS
    "00", "00", "00",  // SC SE SP
    "00000000",  // TO
};

namespace {

const char* const kUFs[kNumeroUFs] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                      "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// The marker that the reference tables' filters hold where the ledger-account column goes.
const QString kMarcaConta = u"/*CONTA*/"_s;

QString primeiraColuna(const Pacote& p)
{
    return p.isEmpty() ? QString() : p.first()[0].toString();
}

// A column of the first row as text; the empty text when there is no row.
QString coluna(const Pacote& p, const char* nome)
{
    return p.isEmpty() ? QString() : p.first()[nome].toString();
}

QString filtro(const Pacote& p, const char* nome)
{
    return coluna(p, nome).replace(kMarcaConta, u"BALCO"_s);
}

// Upper case for the ASCII letters only.
QString maiusculasAscii(QString s)
{
    for (QChar& c : s) {
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 'a' + 'A');
    }
    return s;
}

// A bound text to compare with a column, cast to its own length: a text longer than the
// column then finds no row instead of failing on truncation.
QString txt(const QString& valor)
{
    return u"CAST(? AS VARCHAR(%1))"_s.arg(std::max<qsizetype>(1, valor.size()));
}

bool eUmDe(const QString& s, std::initializer_list<const char16_t*> lista)
{
    for (const char16_t* x : lista) {
        if (s == QStringView(x)) return true;
    }
    return false;
}

}  // namespace

int IndiceUF(const QString& uf)
{
    for (int i = 0; i < kNumeroUFs; ++i) {
        if (uf.compare(QLatin1StringView(kUFs[i]), Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

TPCASPUF UFValida(const QString& uf)
{
    const int i = IndiceUF(uf);
    if (i < 0) throw app::Erro(u"\"%1\" não é uma UF válida.\rVerifique o estado no cadastro do cliente."_s.arg(uf));
    return static_cast<TPCASPUF>(i);
}

int anoExercicio(const QString& exercicio)
{
    bool ok = false;
    const int ano = exercicio.trimmed().toInt(&ok);
    if (!ok) throw app::ErroConversao(u"\"%1\" não é um exercício válido."_s.arg(exercicio));
    return ano;
}

// ------------------------------------------------------------------ TCatec, TCodre

TCatec::TCatec(const QString& valor)
{
    Decompoe(valor);
}

// The parts between the dots, as a delimited list reads them: blanks and control
// characters around a part are skipped and a blank inside one ends it; a part that
// starts with a double quote runs to the closing quote (a doubled quote stands for one);
// two dots in a row give an empty part and a final dot an empty last part.
void TCatec::Decompoe(const QString& valor)
{
    QStringList partes;
    // A NUL character ends the text.
    const qsizetype nul = valor.indexOf(QChar(0));
    const qsizetype n = nul < 0 ? valor.size() : nul;
    qsizetype p = 0;
    const auto branco = [&](qsizetype i) { return i < n && valor[i].unicode() >= 1 && valor[i].unicode() <= u' '; };
    while (branco(p)) ++p;
    while (p < n) {
        QString parte;
        if (valor[p] == u'"') {
            ++p;
            while (p < n) {
                if (valor[p] == u'"') {
                    if (p + 1 < n && valor[p + 1] == u'"') {
                        parte += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                parte += valor[p++];
            }
        } else {
            const qsizetype inicio = p;
            while (p < n && valor[p].unicode() > u' ' && valor[p] != u'.') ++p;
            parte = valor.mid(inicio, p - inicio);
        }
        partes.append(parte);
        while (branco(p)) ++p;
        if (p < n && valor[p] == u'.') {
            if (p + 1 == n) partes.append(QString());
            do {
                ++p;
            } while (branco(p));
        }
    }
    if (partes.isEmpty()) throw app::Erro(u"Código de despesa em branco."_s);

    categoria = partes.value(0);
    grupo = partes.value(1);
    modalidade = partes.value(2);
    elemento = partes.value(3);
    desdobro = partes.value(4);
    for (qsizetype i = 5; i < partes.size(); ++i) subdesdobro += partes[i];
}

QString TCatec::ToString() const
{
    QString s = categoria + u'.' + grupo + u'.' + modalidade + u'.' + elemento;
    if (!desdobro.isEmpty()) s += u'.' + desdobro;
    if (!subdesdobro.isEmpty()) s += u'.' + subdesdobro;
    return s;
}

QString TCatec::ToString(TPCASPUF uf) const
{
    return categoria + grupo + modalidade + elemento + desdobro
         + (subdesdobro.isEmpty() ? QString::fromLatin1(SubdesdobroPadrao[uf]) : subdesdobro);
}

QString TCodre::ToString(TPCASPUF uf) const
{
    return QString(codre).remove(u'.').left(TamanhoCodre[uf]);
}

// ------------------------------------------------------------------ TPCASP

TPCASP::TPCASP(const QString& estado, const QString& exercicio, std::shared_ptr<IPCASPDataAccess> dataAccess)
    : FDataAccess(std::move(dataAccess)), FExercicio(exercicio), FEstado(estado)
{
    if (!FDataAccess) throw std::invalid_argument("TPCASP: sem acesso a dados");
    FPCASPAtivo = primeiraColuna(FDataAccess->ConsultaContabil(u"select pcasp from cadcli"_s, {})) == u"S"_s;
    CarregaEstado();
}

int TPCASP::ano() const
{
    return anoExercicio(FExercicio);
}

// Which state's mappings and chart apply. Before 2014 Roraima, Piauí and Paraíba took the
// standard ones, and Pernambuco the standard chart; otherwise the state's row decides.
void TPCASP::CarregaEstado()
{
    const Pacote p = FDataAccess->ConsultaPCASP(
        u"select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO from ESTADOS_PCASP where uf = "_s + txt(FEstado),
        {FEstado});

    bool mapeamentosAntigos = false;
    bool planoAntigo = false;
    if (eUmDe(FEstado, {u"RR", u"PI", u"PB", u"PE"})) {
        const bool antes2014 = ano() < 2014;
        planoAntigo = antes2014;
        mapeamentosAntigos = antes2014 && FEstado != u"PE"_s;
    }
    const auto escolhe = [&](bool padraoAntigo, const char* colunaPadrao) {
        return padraoAntigo || coluna(p, colunaPadrao) == u"S"_s;
    };
    F_UF_RECEITA = escolhe(mapeamentosAntigos, "UTILIZA_RECEITA_PADRAO") ? u"SP"_s : FEstado;
    F_UF_DESPESA = escolhe(mapeamentosAntigos, "UTILIZA_DESPESA_PADRAO") ? u"SP"_s : FEstado;
    FUtilizaPlanoPadrao = escolhe(planoAntigo, "UTILIZA_PLANO_PADRAO");
    F_UF_PLANO = FUtilizaPlanoPadrao ? u"SP"_s : FEstado;
}

bool TPCASP::GetUtilizaPcasp()
{
    if (FConsultaUtilizaPcasp) {
        FUtilizaPcasp = ConsultaUtilizaPcasp();
        FConsultaUtilizaPcasp = false;
    }
    return FUtilizaPcasp;
}

// Pará kept its books in PCASP in 2014 where the entity said so; otherwise the state's
// first PCASP year decides (no row: every year).
bool TPCASP::ConsultaUtilizaPcasp()
{
    if (FExercicio == u"2014"_s && FEstado == u"PA"_s && FPCASPAtivo) return true;
    const QString inicial = primeiraColuna(
        FDataAccess->ConsultaPCASP(u"select exerc_inicial from ESTADOS_PCASP where uf = "_s + txt(FEstado), {FEstado}));
    return inicial.compare(FExercicio, Qt::CaseSensitive) <= 0;
}

bool TPCASP::GetUtilizaPcaspEstado()
{
    return GetUtilizaPcasp() && eUmDe(FEstado, {u"PR", u"TO", u"RO", u"MT", u"AL", u"RS", u"PA"});
}

int TPCASP::GetNumeroUF() const
{
    if (eUmDe(FEstado, {u"RO", u"RS"})) return 10;
    if (FEstado == u"PR"_s) return 9;
    if (eUmDe(FEstado, {u"TO", u"AL"})) return 11;
    if (eUmDe(FEstado, {u"MT", u"PA", u"AC"})) return 8;
    return 7;
}

int TPCASP::GetTamanhoSubdesdobro(const QString& uf) const
{
    return static_cast<int>(qstrlen(SubdesdobroPadrao[UFValida(uf)]));
}

CamposCC TPCASP::CamposContaCorrente(int tipo, const QString& modo) const
{
    return camposContaCorrente(F_UF_PLANO, FExercicio, tipo, modo);
}

// The expense code is completed with the entity's own state's sub-breakdown and looked up
// in the mapping of GetUF_DESPESA.
PCASPDespesaResult TPCASP::GetDespesa(const QString& catec)
{
    const QString codigo = TCatec(catec).ToString(UFValida(FEstado));
    const Pacote p = FDataAccess->ConsultaPCASP(u"select * from TABCATEC where CATEC = %1 and uf = %2 and ano = %3"_s
                                                    .arg(txt(codigo), txt(F_UF_DESPESA), txt(FExercicio)),
                                                {codigo, F_UF_DESPESA, FExercicio});
    PCASPDespesaResult r;
    r.FiltroDebito = filtro(p, "EMPENHO_DEBITO");
    r.FiltroCredito = filtro(p, "EMPENHO_CREDITO");
    r.ContaDebito = coluna(p, "CONTA_VARIACAO");
    r.ContaCredito = coluna(p, "CONTA_COMPETEN");
    return r;
}

PCASPReceitaResult TPCASP::GetReceita(const QString& codre)
{
    const QString codigo = TCodre(codre).ToString(UFValida(FEstado));
    const Pacote p = FDataAccess->ConsultaPCASP(u"select * from tabreceita where codre = %1 and uf = %2 and ano = %3"_s
                                                    .arg(txt(codigo), txt(F_UF_RECEITA), txt(FExercicio)),
                                                {codigo, F_UF_RECEITA, FExercicio});
    PCASPReceitaResult r;
    r.FILTRO_BALCO_PATRIM_V = filtro(p, "FILTRO_VARIACAO");
    r.FILTRO_BALCO_PATRIM_C = filtro(p, "FILTRO_COMPETEN");
    r.CONTA_BALCO_PATRIM_V = coluna(p, "CONTA_VARIACAO");
    r.CONTA_BALCO_PATRIM_C = coluna(p, "CONTA_COMPETEN");
    return r;
}

// In the previous year's closing event an account entered on the debit side is followed,
// in the event's order, by its counterpart.
QString TPCASP::GetContrapartida(const QString& conta)
{
    const QString anterior = QString::number(ano() - 1);
    const Pacote p = FDataAccess->ConsultaPCASP(
        u"select GRUPO,CONTA,D_C from GRUPO where EVENTO='8.13-22' AND CONTA LIKE '2%' AND ANO=%1 AND UF = %2 ORDER BY GRUPO"_s
            .arg(txt(anterior), txt(F_UF_PLANO)),
        {anterior, F_UF_PLANO});
    for (qsizetype i = 0; i < p.size(); ++i) {
        if (p[i]["CONTA"].toString() != conta) continue;
        // A debit entry that closes the event has no counterpart after it.
        if (p[i]["D_C"].toString() != u"D"_s || i + 1 == p.size()) return {};
        return p[i + 1]["CONTA"].toString();
    }
    return {};
}

std::optional<QByteArray> TPCASP::GetArqAux(const QString& nomearq)
{
    const QString nome = maiusculasAscii(nomearq);
    const Pacote p = FDataAccess->ConsultaPCASP(u"select codigo,dados from arq_aux where nomearq = "_s + txt(nome), {nome});
    if (p.isEmpty() || p.first()["DADOS"].isNull()) return std::nullopt;
    return p.first()["DADOS"].toBytes();
}

// ------------------------------------------------------------------ CamposCC

const QStringList& CamposCC::colunas() const
{
    if (m_tipo != Tipo::Lista) throw std::logic_error("CamposCC: não é uma lista de colunas");
    return m_lista;
}

const QString& CamposCC::texto() const
{
    if (m_tipo != Tipo::Texto) throw std::logic_error("CamposCC: não é um texto");
    return m_texto;
}

}  // namespace pcasp
