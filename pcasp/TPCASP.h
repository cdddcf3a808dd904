#pragma once
// The chart-of-accounts engine, its per-state tables and the two code classes of the
// expense and revenue mappings. The program reaches the engine only through IPCASP.

#include "pcasp/IPCASP.h"

#include <QString>

#include <array>
#include <memory>

namespace pcasp {

// Per state (indexed by TPCASPUF): the length of a revenue code without dots in the
// state's revenue mapping, and the default sub-breakdown appended to an expense code that
// has none.
extern const std::array<int, kNumeroUFs> TamanhoCodre;
extern const std::array<const char*, kNumeroUFs> SubdesdobroPadrao;

// The position of a state abbreviation in "AC" .. "TO" (the TPCASPUF value), letter case
// not counting; -1 for anything else.
int IndiceUF(const QString& uf);
// The same, throwing app::Erro ("... não é uma UF válida") where IndiceUF gives -1.
TPCASPUF UFValida(const QString& uf);

// An expense category code split into its parts: "3.3.90.39.00.01" has categoria 3,
// grupo 3, modalidade 90, elemento 39, desdobro 00 and subdesdobro 01 (the sixth and
// later parts joined).
class TCatec {
public:
    // Throws app::Erro for a code with no part at all (the empty text).
    explicit TCatec(const QString& valor);

    QString categoria;
    QString grupo;
    QString modalidade;
    QString elemento;
    QString desdobro;
    QString subdesdobro;

    // The code with dots: "3.3.90.39", "3.3.90.39.00.0102".
    QString ToString() const;
    // The code without dots, completed with the state's default sub-breakdown when it has
    // none: 3.3.90.39.00 gives 3390390000 for PE and 33903900000000 for RO.
    QString ToString(TPCASPUF uf) const;

private:
    void Decompoe(const QString& valor);
};

// A revenue code as the state's revenue mapping keys it.
class TCodre {
public:
    explicit TCodre(QString valor) : codre(std::move(valor)) {}
    // Without dots, cut to the state's length: 1.1.1.2.02.00.00 gives 11120200 for PE.
    QString ToString(TPCASPUF uf) const;

private:
    QString codre;
};

class TPCASP final : public IPCASP {
public:
    // Asks the accounting database whether the entity uses PCASP, then the reference
    // database for the state's settings. Query errors propagate; so does an
    // app::ErroConversao when the year must be read as a number (RR, PI, PB, PE) and is
    // not one.
    TPCASP(const QString& estado, const QString& exercicio, std::shared_ptr<IPCASPDataAccess> dataAccess);

    PCASPDespesaResult GetDespesa(const QString& catec) override;
    PCASPReceitaResult GetReceita(const QString& codre) override;
    bool GetUtilizaPcasp() override;
    bool GetUtilizaPcaspEstado() override;
    bool GetUtilizaPlanoPadrao() const override { return FUtilizaPlanoPadrao; }
    QString GetUF_RECEITA() const override { return F_UF_RECEITA; }
    QString GetUF_DESPESA() const override { return F_UF_DESPESA; }
    QString GetUF_PLANO() const override { return F_UF_PLANO; }
    int GetNumeroUF() const override;
    int GetTamanhoSubdesdobro(const QString& uf) const override;
    QString GetContrapartida(const QString& conta) override;
    CamposCC CamposContaCorrente(int tipo, const QString& modo) const override;
    std::optional<QByteArray> GetArqAux(const QString& nomearq) override;

private:
    void CarregaEstado();
    bool ConsultaUtilizaPcasp();
    int ano() const;

    std::shared_ptr<IPCASPDataAccess> FDataAccess;
    bool FPCASPAtivo = false;
    QString FExercicio;
    QString FEstado;
    bool FUtilizaPcasp = false;
    bool FUtilizaPlanoPadrao = false;
    bool FConsultaUtilizaPcasp = true;
    QString F_UF_RECEITA;
    QString F_UF_DESPESA;
    QString F_UF_PLANO;
};

// The working year as a number; app::ErroConversao when it is not a whole number.
int anoExercicio(const QString& exercicio);

}  // namespace pcasp
