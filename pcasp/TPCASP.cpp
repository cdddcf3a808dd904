#include "pcasp/TPCASP.h"

namespace {

QString primeiroCampo(const PacoteDados& p, int coluna = 0)
{
    return p.isEmpty() || p.first().count() <= coluna ? QString() : p.first()[coluna].toString();
}

QString quotado(const QString& s)
{
    QString q = s;
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}

PacoteDados consulta(fb::Database& db, const QString& sql)
{
    fb::Transaction tr = db.startTransaction({fb::Isolation::ReadCommitted, true, 0, true});
    fb::Cursor c = tr.query(sql);
    PacoteDados rows;
    while (c.next()) rows.append(c.row());
    tr.commit();
    return rows;
}

}  // namespace

TPCASP::TPCASP(const QString& estado, const QString& exercicio, std::shared_ptr<IPCASPDataAccess> dataAccess)
    : FDataAccess(std::move(dataAccess)), FExercicio(exercicio), FEstado(estado)
{
    FCunsultaUtilizaPcasp = true;
    FPCASPAtivo = primeiroCampo(FDataAccess->ConsultaContabil(QStringLiteral("select pcasp from cadcli"))) == u"S";
    CarregaEstado();
}

void TPCASP::CarregaEstado()
{
    const PacoteDados p = FDataAccess->ConsultaPCASP(
        QStringLiteral("select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO from ESTADOS_PCASP where uf = ")
        + quotado(FEstado));
    // Before 2014 three states took the standard plan and mappings, and PE its plan.
    const bool rrPiPb = FEstado == u"RR" || FEstado == u"PI" || FEstado == u"PB";
    const bool antes2014 = (rrPiPb || FEstado == u"PE") && FExercicio.toInt() < 2014;
    const bool antigo3 = rrPiPb && antes2014;
    const bool antigo4 = antes2014;
    F_UF_RECEITA = (antigo3 || primeiroCampo(p, 0) == u"S") ? QStringLiteral("SP") : FEstado;
    F_UF_DESPESA = (antigo3 || primeiroCampo(p, 1) == u"S") ? QStringLiteral("SP") : FEstado;
    FUtilizaPlanoPadrao = antigo4 || primeiroCampo(p, 2) == u"S";
    F_UF_PLANO = FUtilizaPlanoPadrao ? QStringLiteral("SP") : FEstado;
}

bool TPCASP::GetUtilizaPcasp()
{
    if (FCunsultaUtilizaPcasp) {
        if (FExercicio == u"2014" && FEstado == u"PA" && FPCASPAtivo) {
            FUtilizaPcasp = true;
        } else {
            const QString inicial = primeiroCampo(
                FDataAccess->ConsultaPCASP(QStringLiteral("select exerc_inicial from ESTADOS_PCASP where uf = ") + quotado(FEstado)));
            FUtilizaPcasp = inicial <= FExercicio;
        }
        FCunsultaUtilizaPcasp = false;
    }
    return FUtilizaPcasp;
}

bool TPCASP::GetUtilizaPcaspEstado()
{
    static const QStringList estados = {"PR", "TO", "RO", "MT", "AL", "RS", "PA"};
    return GetUtilizaPcasp() && estados.contains(FEstado);
}

PacoteDados TPCASPDataQORN::ConsultaPCASP(const QString& sql)
{
    PacoteDados rows = consulta(m_referencia, sql);
    m_referencia.detach();
    return rows;
}

PacoteDados TPCASPDataQORN::ConsultaContabil(const QString& sql)
{
    return consulta(m_contabil, sql);
}
