#pragma once
// What every command and window checks of the entity and the period it is asked for,
// before it reads or writes anything: one message for each, whoever asks.
//
//   if (const auto m = app::entidadeInvalida(QStringLiteral("abc"), false)) return recusa(*m);
//   if (const auto m = app::entidadeNaoCadastrada(tr, 99999)) return recusa(*m);
//   if (const auto m = app::periodoInvertido(inicio, fim)) return recusa(*m);
//   if (const auto m = app::periodoForaDoExercicio(inicio, fim, 2016)) return recusa(*m);

#include "platform/db/Firebird.h"

#include <QDate>
#include <QString>

#include <optional>

namespace app {

// An entity code as typed that is no whole number of up to nine digits ("abc", "-1", "1.0"):
// the message naming what was typed; nothing for digits, and nothing for a blank text (each
// caller says what a blank means). `brancoConsolida`: where a blank code means every entity,
// the message says so.
std::optional<QString> entidadeInvalida(const QString& digitado, bool brancoConsolida);

// An entity code that no row of TABEMPRESA holds: the message naming it; nothing for an
// entity that exists.
std::optional<QString> entidadeNaoCadastrada(fb::Transaction& tr, int empresa);
QString mensagemEntidadeNaoCadastrada(int empresa);

// A start after the end: the message naming both dates; nothing for a period in order.
std::optional<QString> periodoInvertido(const QDate& inicio, const QDate& fim);

// A period (in order) without a single day in the working year (the year of the open
// database, which holds no other year's movements): the message naming the period and the
// year; nothing for a period with a day in that year, also one that begins or ends in
// another year (what falls outside finds no rows).
std::optional<QString> periodoForaDoExercicio(const QDate& inicio, const QDate& fim, int exercicio);

}  // namespace app
