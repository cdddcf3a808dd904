#pragma once
// What every command and window checks of the entity and the period it is asked for,
// before it reads or writes anything: one message for each, whoever asks.
//
//   if (const auto m = app::entidadeNaoCadastrada(tr, 99999)) return recusa(*m);
//   if (const auto m = app::periodoForaDoExercicio(inicio, fim, 2016)) return recusa(*m);

#include "platform/db/Firebird.h"

#include <QDate>
#include <QString>

#include <optional>

namespace app {

// An entity code that no row of TABEMPRESA holds: the message naming it; nothing for an
// entity that exists.
std::optional<QString> entidadeNaoCadastrada(fb::Transaction& tr, int empresa);
QString mensagemEntidadeNaoCadastrada(int empresa);

// A period that does not lie wholly in the working year (the year of the open database):
// the message naming the period and the year; nothing for a period of that year.
std::optional<QString> periodoForaDoExercicio(const QDate& inicio, const QDate& fim, int exercicio);

}  // namespace app
