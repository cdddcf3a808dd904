#pragma once
// The chart-of-accounts engine for a state and a working year.

#include "pcasp/IPCASP.h"

#include <memory>

class TPCASP : public IPCASP {
public:
    TPCASP(const QString& estado, const QString& exercicio, std::shared_ptr<IPCASPDataAccess> dataAccess);

    bool GetUtilizaPcasp() override;
    bool GetUtilizaPcaspEstado() override;
    bool GetUtilizaPlanoPadrao() override { return FUtilizaPlanoPadrao; }
    QString GetUF_RECEITA() override { return F_UF_RECEITA; }
    QString GetUF_DESPESA() override { return F_UF_DESPESA; }
    QString GetUF_PLANO() override { return F_UF_PLANO; }

private:
    void CarregaEstado();

    std::shared_ptr<IPCASPDataAccess> FDataAccess;
    bool FPCASPAtivo = false;
    QString FExercicio;
    QString FEstado;
    bool FUtilizaPcasp = false;
    bool FUtilizaPlanoPadrao = false;
    bool FCunsultaUtilizaPcasp = true;
    QString F_UF_RECEITA;
    QString F_UF_DESPESA;
    QString F_UF_PLANO;
};

// The engine's data access over the data module's connections: the reference database is
// connected and disconnected around every query.
class TPCASPDataQORN : public IPCASPDataAccess {
public:
    TPCASPDataQORN(fb::Database& referencia, fb::Database& contabil) : m_referencia(referencia), m_contabil(contabil) {}
    PacoteDados ConsultaPCASP(const QString& sql) override;
    PacoteDados ConsultaContabil(const QString& sql) override;

private:
    fb::Database& m_referencia;
    fb::Database& m_contabil;
};
