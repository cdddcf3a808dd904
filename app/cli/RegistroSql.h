#pragma once
// mirov-cli's SQL log: every statement the program runs on one database, with its "?"
// marks replaced by the values bound to them, each ending in ";", so that isql-fb can run
// the same work again on that database (the benchmark's floor).
//
//   RegistroSql log("/tmp/sagres.sql", db.params().database);  // from here on every statement
//   ...                                                        // on that database is written

#include "platform/db/Firebird.h"

#include <QFile>
#include <QString>

namespace cli {

class RegistroSql {
public:
    // Creates the file; app::Erro when it cannot. Statements on other databases (the
    // chart-of-accounts reference) are left out.
    RegistroSql(const QString& arquivo, const QString& banco);
    ~RegistroSql();
    RegistroSql(const RegistroSql&) = delete;
    RegistroSql& operator=(const RegistroSql&) = delete;

    // The statement with its values written in (texts quoted, dates as DATE 'yyyy-mm-dd').
    static QString comValores(const QString& sql, const fb::Params& valores);
    // A value as an SQL literal.
    static QString literal(const fb::Value& v);

private:
    QFile m_arquivo;
    QString m_banco;
    fb::Trace m_anterior;
};

}  // namespace cli
