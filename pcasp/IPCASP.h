#pragma once
// The chart-of-accounts engine as the program sees it, and the data access it asks.

#include "platform/db/Firebird.h"

#include <QList>
#include <QString>

// A detached copy of a query's rows.
using PacoteDados = QList<fb::Row>;

class IPCASPDataAccess {
public:
    virtual ~IPCASPDataAccess() = default;
    // A SELECT on the reference database TCE_PCASP.FDB.
    virtual PacoteDados ConsultaPCASP(const QString& sql) = 0;
    // A SELECT on the working year's accounting database.
    virtual PacoteDados ConsultaContabil(const QString& sql) = 0;
};

class IPCASP {
public:
    virtual ~IPCASP() = default;
    virtual bool GetUtilizaPcasp() = 0;
    virtual bool GetUtilizaPcaspEstado() = 0;
    virtual bool GetUtilizaPlanoPadrao() = 0;
    virtual QString GetUF_RECEITA() = 0;
    virtual QString GetUF_DESPESA() = 0;
    virtual QString GetUF_PLANO() = 0;
};
