#pragma once
// The annexes' look-up fields: a line of a report (a budget record, a unit and category, a
// revenue code) takes sums that other queries work out by key. Each field is one GROUP BY
// query whose first columns are the key and whose last column is the sum; the sums are joined
// to the lines here, by key, so that no query runs once per line. A key with no row of the
// query has no value: the line prints nothing there and counts it zero.
//
//   anexos::Buscas b(tr, 2);                          // keys of two columns: unit and category
//   b.adiciona("EMPMES", "SELECT DD.CODLO, DP.CATEC, SUM(DP.VADEM) FROM DESPES DP ... "
//                        "WHERE EXTRACT(MONTH FROM DP.DATAE) = ? GROUP BY DD.CODLO, DP.CATEC", {mes});
//   const QString k = anexos::Buscas::chave({c["CODLO"], c["CATEC"]});
//   report::Value v = b.valor("EMPMES", k);          // null when the key has no row
//   Decimal d = b.ouZero("EMPMES", k);               // the same, counting zero
//
// Most annexes need no more than linhasComBuscas() below: their main query, a table of
// look-up fields (CampoSoma) and the amounts worked out from each line.

#include "platform/db/Firebird.h"
#include "platform/report/Data.h"

#include <QHash>
#include <QMultiHash>
#include <QSet>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>

namespace anexos {

class Buscas {
public:
    // Keys of `colunasChave` columns, read in `tr`.
    Buscas(fb::Transaction& tr, int colunasChave = 1);

    // Runs the query of the field `campo` now, with its parameters bound: its first
    // colunasChave columns are the key, the next one the sum. Two rows of one key add up.
    void adiciona(const QString& campo, const QString& sql, const fb::Params& params = {});

    // The field's sum for the key; nothing when the query gave no row of that key (or a null sum).
    std::optional<Decimal> busca(const QString& campo, const QString& chave) const;
    // The same as a report value: null when there is none.
    report::Value valor(const QString& campo, const QString& chave) const;
    // The same counting zero.
    Decimal ouZero(const QString& campo, const QString& chave) const;

    // The key of a line from its key columns' values: each as text without trailing blanks
    // (CHAR and VARCHAR columns of one code compare equal), null as empty.
    static QString chave(std::initializer_list<fb::Value> valores) { return chave(QList<fb::Value>(valores)); }
    static QString chave(const QList<fb::Value>& valores);

private:
    fb::Transaction& m_tr;
    int m_colunasChave;
    QHash<QString, QHash<QString, Decimal>> m_somas;  // field -> key -> sum
};

// A look-up field declared: the line's field it fills and its GROUP BY query.
struct CampoSoma {
    const char* campo;
    const char* sql;
};

// Works out the amounts of a line from its fields so far: `valor("EMPACU")` is the field
// counting zero when null. Returns them in the order of their names.
using Calculo = std::function<std::vector<report::Value>(const std::function<Decimal(const char*)>& valor)>;

// The lines of a report made of a main query and look-up fields: each row of `sql` (with
// `params`) with its columns, then each field of `somas` for the row's key (the columns named
// in `chave`), then the amounts `calculados` that `calcula` works out. Each "?" of the sums'
// queries takes the next of `paramsSomas`, starting over (the month: {mes}; a period:
// {inicio, fim} for "DTLAN >= ? AND DTLAN <= ?").
report::Table linhasComBuscas(fb::Transaction& tr, const QString& sql, const fb::Params& params, std::span<const CampoSoma> somas,
                              const fb::Params& paramsSomas, const QStringList& chave, const QStringList& calculados = {},
                              const Calculo& calcula = {});

// The rows of a statement held as read, its column names and the keys (those not null) of its
// column `colunaChave` (none when -1): the outer side of the joins done here.
struct LinhasLidas {
    QStringList colunas;
    std::vector<QList<fb::Value>> linhas;
    QSet<qint64> chaves;
};
LinhasLidas leLinhas(fb::Transaction& tr, const QString& sql, const fb::Params& params, int colunaChave = -1);

// An outer join to a table with no index on the joined column, done here with one reading of
// that table: the values that `sql` (first column the key, second the value) gives for each of
// `chaves`, every row of a key kept (a key may have several, or none). Its two "?" take the
// lowest and the highest of the keys ("WHERE KEY BETWEEN ? AND ?"), so that only the rows of
// that range come over; rows of other keys are dropped, so what is held is no more than the
// keys asked for.
QMultiHash<qint64, fb::Value> valoresDasChaves(fb::Transaction& tr, const QString& sql, const QSet<qint64>& chaves);
// The values of the key as the outer join gives them: each of its rows' value, or one null when
// the key (or a null key) has none.
QList<fb::Value> valoresOuNulo(const QMultiHash<qint64, fb::Value>& valores, const fb::Value& chave);

// Zero with two decimals (the amounts' scale).
inline Decimal zero2() { return Decimal(0, 2); }

// A value of a report row counting zero when null.
Decimal ouZero(const report::Value& v);

}  // namespace anexos
