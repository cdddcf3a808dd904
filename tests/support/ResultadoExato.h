#pragma once
// A statement's result written out exactly, to hold a rewritten statement to the text it
// replaces: its columns (name, type, width) and its rows as a sorted list (a multiset), each
// value with its kind, a double to its last bit.
//
//   EXPECT_EQ(resultadoExato(db, novo, p).linhas, resultadoExato(db, antigo, p).linhas);

#include "platform/db/Firebird.h"

#include <QStringList>

#include <algorithm>

// A value written out exactly, with its kind.
inline QString exato(const fb::Value& v)
{
    const QString valor = v.kind() == fb::Value::Kind::Double ? QString::number(v.toDouble(), 'g', 17) : v.toString();
    return QString::number(static_cast<int>(v.kind())) + u':' + valor;
}

struct Resultado {
    QStringList colunas;
    QStringList linhas;
};

// The first `colunas` columns (all when negative) of the statement's result, rows sorted.
inline Resultado resultadoExato(fb::Database& db, const QString& sql, const fb::Params& valores, int colunas = -1)
{
    fb::Transaction tr = db.startTransaction();
    fb::Cursor c = tr.query(sql, valores);
    Resultado r;
    while (c.next()) {
        QStringList campos;
        const QList<fb::Value>& vs = c.row().values();
        for (int i = 0; i < vs.size() && (colunas < 0 || i < colunas); ++i) campos << exato(vs[i]);
        r.linhas << campos.join(u'|');
    }
    const auto info = c.columns().info();
    for (int i = 0; i < static_cast<int>(info.size()) && (colunas < 0 || i < colunas); ++i)
        r.colunas << QStringLiteral("%1 %2 %3").arg(info[i].name).arg(static_cast<int>(info[i].type)).arg(info[i].length);
    std::sort(r.linhas.begin(), r.linhas.end());
    return r;
}
