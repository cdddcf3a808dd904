#pragma once
// Data accesses for the engine's tests: one that answers from rows given by the test, and
// one that counts the queries that go through to another.

#include "pcasp/IPCASP.h"

#include <QHash>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

namespace pcasp::teste {

// One row with the columns and values given, in order.
inline fb::Row linha(std::initializer_list<std::pair<const char*, fb::Value>> campos)
{
    QStringList nomes;
    QList<fb::Value> valores;
    for (const auto& [nome, valor] : campos) {
        nomes.append(QString::fromLatin1(nome));
        valores.append(valor);
    }
    return fb::Row(std::make_shared<fb::Columns>(nomes), valores);
}

struct Consulta {
    bool referencia;  // on the reference database (else the accounting one)
    QString sql;
    fb::Params params;
};

// Counts and records every query, and passes it on.
class DadosContados : public IPCASPDataAccess {
public:
    explicit DadosContados(std::shared_ptr<IPCASPDataAccess> real) : m_real(std::move(real)) {}

    Pacote ConsultaPCASP(const QString& sql, const fb::Params& params) override
    {
        consultas.append({true, sql, params});
        return m_real->ConsultaPCASP(sql, params);
    }
    Pacote ConsultaContabil(const QString& sql, const fb::Params& params) override
    {
        consultas.append({false, sql, params});
        return m_real->ConsultaContabil(sql, params);
    }
    int quantas() const { return static_cast<int>(consultas.size()); }

    QList<Consulta> consultas;

private:
    std::shared_ptr<IPCASPDataAccess> m_real;
};

// The two databases as far as the engine's settings go: CADCLI.PCASP, and ESTADOS_PCASP
// keyed by the state bound to the query (exact text).
class DadosEmMemoria : public IPCASPDataAccess {
public:
    struct Estado {
        const char* receita;
        const char* despesa;
        const char* plano;
        const char* exercicioInicial;
    };

    std::optional<QString> pcaspCadcli = QStringLiteral("S");  // nothing: CADCLI has no row
    QHash<QString, Estado> estados;

    Pacote ConsultaPCASP(const QString& sql, const fb::Params& params) override
    {
        const auto it = estados.constFind(params.value(0).toString());
        if (it == estados.constEnd()) return {};
        if (sql.contains(QLatin1StringView("exerc_inicial"), Qt::CaseInsensitive))
            return {linha({{"EXERC_INICIAL", it->exercicioInicial}})};
        return {linha({{"UTILIZA_RECEITA_PADRAO", it->receita},
                       {"UTILIZA_DESPESA_PADRAO", it->despesa},
                       {"UTILIZA_PLANO_PADRAO", it->plano}})};
    }
    Pacote ConsultaContabil(const QString&, const fb::Params&) override
    {
        if (!pcaspCadcli) return {};
        return {linha({{"PCASP", *pcaspCadcli}})};
    }
};

}  // namespace pcasp::teste
