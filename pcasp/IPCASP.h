#pragma once
// The chart-of-accounts engine as the rest of the program sees it.
//
// The engine knows, for the entity's state and the working year, whether the books are
// kept in the national chart of accounts for the public sector (PCASP), which state's
// plan and code mappings apply, and which ledger columns make up each kind of current
// account ("conta corrente"). The data module creates it once at start-up (pcasp::cria,
// pcasp/PCASP.h) and keeps it in its field PCASP_OBJ:
//
//   std::shared_ptr<pcasp::IPCASP> PCASP_OBJ = pcasp::cria(est, mexer, dados);
//   const pcasp::CamposCC g = PCASP_OBJ->CamposContaCorrente(3, u"G"_s);
//   if (!g.disponivel()) ...     // the plan gives no key expression for type 3
//   sql += u"COALESCE(("_s + g.texto() + u"), '99') AS CONTACORRENTE, "_s;
//
// Everything the engine reads comes through an IPCASPDataAccess: a SELECT on the
// chart-of-accounts reference database (TCE_PCASP.FDB) or on the working year's
// accounting database, answered with a detached copy of its rows.

#include "platform/db/Firebird.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pcasp {

// The 27 federative units, in the alphabetical order of their abbreviations.
enum TPCASPUF {
    ufAC, ufAL, ufAM, ufAP, ufBA, ufCE, ufDF, ufES, ufGO, ufMA, ufMG, ufMS, ufMT, ufPA,
    ufPB, ufPE, ufPI, ufPR, ufRJ, ufRN, ufRO, ufRR, ufRS, ufSC, ufSE, ufSP, ufTO
};
constexpr int kNumeroUFs = 27;

// A detached result set: every row of a SELECT, each keeping its column names and order.
// NULL reads as the empty text (fb::Value::toString).
using Pacote = QList<fb::Row>;

// Where the engine's queries go. Values are bound to the `?` of the text, in order.
class IPCASPDataAccess {
public:
    virtual ~IPCASPDataAccess() = default;
    // A SELECT on the chart-of-accounts reference database (TCE_PCASP.FDB).
    virtual Pacote ConsultaPCASP(const QString& sql, const fb::Params& params) = 0;
    // A SELECT on the accounting database of the working year.
    virtual Pacote ConsultaContabil(const QString& sql, const fb::Params& params) = 0;
};

// The columns that make up a kind of current account, in one of its forms ("modes"):
// mode "A" gives a list of CONDIA_TCE column names, every other mode a piece of SQL. When
// the plan has nothing for the type and mode the answer says so, and why; it never carries
// an empty or a previous text.
class CamposCC {
public:
    enum class Tipo {
        Lista,           // mode "A": the column names, in order
        Texto,           // any other mode: a piece of SQL
        SemEntrada,      // the plan has no such entry (type or mode)
        Desconhecido     // the plan has the entry, but this program does not know its columns
    };

    static CamposCC lista(QStringList colunas) { return CamposCC(Tipo::Lista, std::move(colunas), {}); }
    static CamposCC texto(QString sql) { return CamposCC(Tipo::Texto, {}, std::move(sql)); }
    static CamposCC semEntrada() { return CamposCC(Tipo::SemEntrada, {}, {}); }
    static CamposCC desconhecido() { return CamposCC(Tipo::Desconhecido, {}, {}); }

    Tipo tipo() const { return m_tipo; }
    bool disponivel() const { return m_tipo == Tipo::Lista || m_tipo == Tipo::Texto; }
    bool ehLista() const { return m_tipo == Tipo::Lista; }
    bool ehTexto() const { return m_tipo == Tipo::Texto; }
    // The list of a Lista, the text of a Texto; asked of any other kind, they throw
    // std::logic_error.
    const QStringList& colunas() const;
    const QString& texto() const;

    bool operator==(const CamposCC& o) const = default;

private:
    CamposCC(Tipo t, QStringList l, QString s) : m_tipo(t), m_lista(std::move(l)), m_texto(std::move(s)) {}
    Tipo m_tipo;
    QStringList m_lista;
    QString m_texto;
};

// The PCASP accounts and entry filters an expense category maps to (empty texts when the
// reference database has no mapping for it). In the filters the ledger-account column is
// already named BALCO.
struct PCASPDespesaResult {
    QString ContaDebito;
    QString FiltroDebito;
    QString ContaCredito;
    QString FiltroCredito;
    bool operator==(const PCASPDespesaResult&) const = default;
};

// The same for a revenue code: the accounts and filters of the equity variation (V) and of
// the accrual (C).
struct PCASPReceitaResult {
    QString CONTA_BALCO_PATRIM_V;
    QString FILTRO_BALCO_PATRIM_V;
    QString CONTA_BALCO_PATRIM_C;
    QString FILTRO_BALCO_PATRIM_C;
    bool operator==(const PCASPReceitaResult&) const = default;
};

class IPCASP {
public:
    virtual ~IPCASP() = default;

    // The accounts and filters of an expense category code ("3.3.90.39.00").
    virtual PCASPDespesaResult GetDespesa(const QString& catec) = 0;
    // The accounts and filters of a revenue code ("1.1.1.2.02.00.00").
    virtual PCASPReceitaResult GetReceita(const QString& codre) = 0;
    // Whether the entity keeps its books in PCASP in the working year. The reference
    // database is asked at most once per engine.
    virtual bool GetUtilizaPcasp() = 0;
    // GetUtilizaPcasp for the states that have a PCASP of their own (PR, TO, RO, MT, AL,
    // RS, PA); false for every other state.
    virtual bool GetUtilizaPcaspEstado() = 0;
    // Whether the chart of accounts is the standard plan "SP".
    virtual bool GetUtilizaPlanoPadrao() const = 0;
    // The state whose revenue mapping, expense mapping and chart apply: the entity's own
    // state or "SP".
    virtual QString GetUF_RECEITA() const = 0;
    virtual QString GetUF_DESPESA() const = 0;
    virtual QString GetUF_PLANO() const = 0;
    // The number of digits of the entity state's expense codes (7 to 11).
    virtual int GetNumeroUF() const = 0;
    // The length of the default sub-breakdown of a state's expense codes (2, 4, 6 or 8).
    // Throws app::Erro for a text that is not one of the 27 abbreviations.
    virtual int GetTamanhoSubdesdobro(const QString& uf) const = 0;
    // The counterpart of an account in the year-end closing event, or the empty text.
    virtual QString GetContrapartida(const QString& conta) = 0;
    // The columns of current accounts of type `tipo` in the form `modo` ("A", "S", "G";
    // "TCES" and "TCEG" in the plan of MG), for the plan of GetUF_PLANO and the working year.
    virtual CamposCC CamposContaCorrente(int tipo, const QString& modo) const = 0;
    // The content of an auxiliary file stored in the reference database, or nothing.
    virtual std::optional<QByteArray> GetArqAux(const QString& nomearq) = 0;
};

}  // namespace pcasp
