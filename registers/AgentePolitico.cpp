/*
 * Holds the political agents register's fixed lists, each built on the first call and returned by
 * reference for the rest of the run. They are the kinds of agent, as stored value and shown text,
 * and the required fields with the labels their messages show.
 */
#include "registers/AgentePolitico.h"

namespace registros::agentes {

const QList<TipoAgente>& tipos()
{
    // Kind "6" is listed here but absent from the CASE in kSqlLista. Only here does kind "5" keep
    // its accent.
    static const QList<TipoAgente> t = {
        {QStringLiteral("1"), QStringLiteral("PREFEITO")},
        {QStringLiteral("2"), QStringLiteral("VICE-PREFEITO")},
        {QStringLiteral("3"), QStringLiteral("VEREADOR")},
        {QStringLiteral("4"), QStringLiteral("VEREADOR-PRESIDENTE")},
        {QStringLiteral("5"), QStringLiteral("SECRETÁRIO MUNICIPAL")},
        {QStringLiteral("6"), QStringLiteral("OUTROS")},
    };
    return t;
}

const QList<CampoRequerido>& camposRequeridos()
{
    // "Orgão" without the accent on the O, as the program always wrote it.
    static const QList<CampoRequerido> c = {
        {QStringLiteral("DATA"), QStringLiteral("Data de Cadastro")},
        {QStringLiteral("CPF"), QStringLiteral("CPF do Agente")},
        {QStringLiteral("RG"), QStringLiteral("RG do Agente")},
        {QStringLiteral("ORGAO"), QStringLiteral("Orgão Expedidor")},
        {QStringLiteral("NOME"), QStringLiteral("Nome do Agente")},
        {QStringLiteral("MUNICIPIO"), QStringLiteral("Cidade")},
        {QStringLiteral("UF"), QStringLiteral("UF")},
        {QStringLiteral("EMAIL"), QStringLiteral("e-mail")},
        {QStringLiteral("TIPO"), QStringLiteral("Tipo de Agente Político")},
    };
    return c;
}

}  // namespace registros::agentes
