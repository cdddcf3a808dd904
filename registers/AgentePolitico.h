#pragma once
// The political agents register (table QUELT_AGENTEPOLITICO, the data module's cdsAGENTE):
// its kinds of agent, its list query, the fields "&Ok" requires and its messages.

#include "registers/Cadastro.h"

#include <QList>
#include <QString>

namespace registros::agentes {

// The kinds of agent: the drop-down shows the text and stores the value.
using TipoAgente = ItemLista;
const QList<TipoAgente>& tipos();

// The window's list. It names no kind "6" (its column stays empty) and spells "SECRETARIO"
// without the accent.
inline const QString kSqlLista = QStringLiteral(
    "SELECT CODIGO, CPF, NOME, CASE TIPO WHEN '1' THEN 'PREFEITO' WHEN '2' THEN 'VICE-PREFEITO' WHEN '3' THEN 'VEREADOR' "
    "WHEN '4' THEN 'VEREADOR-PRESIDENTE' WHEN '5' THEN 'SECRETARIO MUNICIPAL' END AS TIPO FROM QUELT_AGENTEPOLITICO");

// The fields "&Ok" requires, in the order it checks them, with the label its message names.
const QList<CampoRequerido>& camposRequeridos();

inline const QString kCpfInvalido = QStringLiteral("CPF do Agente Político Inválido!");
inline const QString kNenhumSelecionado = QStringLiteral(
    "Nenhum Agente Político foi selecionado!!!\nPara selecionar dê um duplo click no Agente Político que deseja excluir!!!");
inline const QString kConfirmaExclusao = QStringLiteral("Deseja Realmente Excluir o Agente Político?");

// The accounting system's help topic of the window.
inline const QString kTopicoAjuda = QStringLiteral("::/IDH_Topic40.htm");

}  // namespace registros::agentes
