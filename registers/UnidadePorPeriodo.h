#pragma once
// The ordering officers and the managers of each budget unit and period (tables
// QUELT_ORDENADOR and QUELT_GESTOR, the data module's cdsORDENADOR and cdsGESTOR): the two
// registers are twins that differ only in their texts, table and help topic. Here are those
// texts, the list query, the budget-unit query of the unit look-up and of "the same agent for
// every unit", the agent and unit code entries and the look-ups' conditions.
//
//   const porunidade::Gemeo& g = porunidade::ordenadores();
//   fb::Transaction tr = db.startTransaction();
//   const auto q = porunidade::sqlUnidades(porunidade::inicioDoExercicio(tr));
//   fb::Cursor c = tr.query(q.sql, q.params);      // PODER, CODLO, NOME by power
//
// Typed codes, prefixes and words are bound, never pasted into a statement.

#include "base/Funcoes.h"
#include "platform/db/Firebird.h"

#include <QDate>
#include <QString>

#include <optional>

namespace registros::porunidade {

// What sets one twin apart from the other.
struct Gemeo {
    QString tabela;            // QUELT_ORDENADOR
    QString apelido;           // O: the table's alias in the list query
    QString tituloJanela;      // the window's caption
    QString tituloPainel;      // the band across the top
    QString rotuloLista;       // over the list
    QString aviso;             // the red warning on periods that overlap
    QString botaoTodas;        // the button of the same agent for every unit
    QString perguntaTodas;     // its question
    QString sucessoTodas;      // its success
    QString perguntaExcluirTodos;
    QString sqlExcluirTodos;   // "DELETE FROM QUELT_ORDENADOR"
    QString topicoAjuda;       // "::/IDH_Topic50.htm"
};
const Gemeo& ordenadores();
const Gemeo& gestores();

// The window's list: every row with its agent's CPF and name and its unit's name. Rows
// without an agent are not listed.
QString sqlLista(const Gemeo& g);

// ---- messages --------------------------------------------------------------------------
inline const QString kAgenteNaoEncontrado = QStringLiteral("Código do Agente Político não Encontrada!");
inline const QString kUnidadeNaoEncontrada = QStringLiteral("Unidade Orçamentária não Encontrada!");
inline const QString kSelecioneAgente = QStringLiteral("Selecione um Agente Político Antes de Continuar!, Operação Cancelada.");
inline const QString kDataInicialVazia = QStringLiteral("Data Inicial não pode Ser Vázia!, Operação Cancelada.");
inline const QString kNenhumaUnidade = QStringLiteral("Nenhuma Unidade Orçamentária Encontrada, Operação Cancelada!");
inline const QString kOperacaoRealizada = QStringLiteral("Operação Realizada com Sucesso!");
// The labels of "&Ok"'s required fields: Campo "<label>" de Preenchimento Obrigatório.
inline const QString kRotuloAgente = QStringLiteral("Agente Político");
inline const QString kRotuloUnidade = QStringLiteral("Unidade Orçamentária");

// The typed unit code takes at most this many characters (the look-up gives longer ones).
constexpr int kDigitacaoUnidade = 5;

// ---- the budget units --------------------------------------------------------------------
// 1 January of the working year, CADCLI.MEXER read afresh (invalid when it is no year).
QDate inicioDoExercicio(fb::Transaction& tr);

// The budget units: units with non-extra expense records, units named by commitments
// (DESPES.CODLO_ANT), and units of commitments still payable on `inicioExercicio`
// (CALCULA_APAGAR), one row per power, code and name (PODER, CODLO, NOME), ordered by the
// power. The look-up's variant (`daPesquisa`) keeps the payables whose unit is missing from
// TABUNIDADE and adds its condition to each of the three parts.
funcoes::SqlCondition sqlUnidades(const QDate& inicioExercicio, bool daPesquisa = false, const funcoes::SqlCondition& condicao = {});

// ---- the code entries ----------------------------------------------------------------------
struct Agente {
    fb::Value codigo;
    fb::Value cpf;
    fb::Value nome;
};
// The agent whose code was typed; nothing when no agent has it (or it is no whole number).
std::optional<Agente> agentePorCodigo(fb::Transaction& tr, const QString& texto);

struct Unidade {
    fb::Value codlo;
    fb::Value nome;
};
// The unit of the lowest code that begins with the trimmed text (power 99 left out);
// nothing when none does.
std::optional<Unidade> unidadePorPrefixo(fb::Transaction& tr, const QString& texto);

// ---- the look-ups --------------------------------------------------------------------------
// "&1- Código", "&2- Começa com", "&3- Contém".
enum class OpcaoPesquisa { Codigo, ComecaCom, Contem };

// "Pesquisa de Agentes Políticos": the agents with the typed code, or whose name matches the
// words (the first begins it, or every word anywhere in it), by code; every agent when
// nothing was typed. Columns CODIGO, CPF, NOME, TIPO (the kind's text).
funcoes::SqlCondition sqlPesquisaAgentes(OpcaoPesquisa opcao, const QString& texto);
// "Pesquisa Unidade Orçamentária": the budget units whose code begins with the text, or
// whose name matches the words; every unit when nothing was typed.
funcoes::SqlCondition sqlPesquisaUnidades(const QDate& inicioExercicio, OpcaoPesquisa opcao, const QString& texto);

}  // namespace registros::porunidade
