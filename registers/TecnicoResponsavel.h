#pragma once
// The register of the technicians responsible for the sending (table QUELT_RESPOSANVEL, the
// data module's cdsRESPO): their kinds, the list query, the fields "&Ok" requires and the
// messages.

#include "registers/Cadastro.h"

#include <QList>
#include <QString>

namespace registros::tecnicos {

// The kinds of technician: the drop-down shows the text and stores the value.
const QList<ItemLista>& tipos();

inline const QString kSqlLista = QStringLiteral(
    "SELECT CODIGO, CPF, NOME, CASE TIPO WHEN '1' THEN 'CONTADOR' WHEN '2' THEN 'TÉCNICO DE CONTABILIDADE' END AS TIPO FROM QUELT_RESPOSANVEL");

// The fields "&Ok" requires, in the order it checks them, with the label its message names.
const QList<CampoRequerido>& camposRequeridos();

// "Desativar esse Responsável": ATIVO is "N" ticked, "S" unticked, NULL while never touched.
inline const QString kDesativado = QStringLiteral("N");
inline const QString kAtivo = QStringLiteral("S");

inline const QString kCpfInvalido = QStringLiteral("CPF do Técnico Responsável Inválido!");
inline const QString kConfirmaExclusao = QStringLiteral("Deseja Realmente Excluir o Técnico Responsável?");

// The accounting system's help topic of the window.
inline const QString kTopicoAjuda = QStringLiteral("::/IDH_Topic40.htm");

}  // namespace registros::tecnicos
