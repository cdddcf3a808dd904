#pragma once
// What the application-link and bank-account look-ups read (their windows are in
// reports/ui/Pesquisas.h): the links under their groups, the bank accounts matching the
// search fields (every typed text bound, never pasted), the link checks of the account
// search, and the account chosen last, kept for the program's life.
//
//   relatorios::FiltroContas f;  f.conta = "12;5"; f.grupo = "1 ";
//   const funcoes::SqlCondition c = relatorios::condicaoContas(f);
//   fb::Cursor cur = tr.query(QStringLiteral("SELECT * FROM DESCON") + c.sql, c.params);

#include "base/Funcoes.h"
#include "platform/db/Firebird.h"

#include <optional>
#include <vector>

namespace relatorios {

struct Vinculo {
    QString VINGRUPO, VINCODIGO, VINGRUPONOME, VINCODIGONOME;
};

// Every link with its group's name, by group and link.
std::vector<Vinculo> vinculos(fb::Transaction& tr);

// The search fields of the account look-up.
struct FiltroContas {
    QString conta;       // "N Conta": words (FiltroPalavras)
    QString recur;       // "Recurso": words
    QString banco;       // "N Banco": the code
    QStringList tipos;   // the ticked account types ("FM", "FO", "EI", "EF")
    QString grupo;       // the link's group: a prefix, a blank standing for any character
    QString codigo;      // the link: the same
    QString balco;       // "Cod Patrim.": a prefix
};

// The WHERE clause of the search (" WHERE ... AND ..."), empty when every field is blank.
funcoes::SqlCondition condicaoContas(const FiltroContas& f);

// The link checks on leaving the group and the link edits: the message when no link
// begins so; nothing when one does.
std::optional<QString> confereGrupo(fb::Transaction& tr, const QString& grupo);
std::optional<QString> confereVinculo(fb::Transaction& tr, const QString& grupo, const QString& codigo);

// The account chosen last in the account look-up, for the program's life.
QString& ultimaContaEscolhida();

}  // namespace relatorios
