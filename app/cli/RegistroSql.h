#pragma once
// mirov-cli's SQL log: every statement the program runs, with its "?" marks replaced by the
// values bound to them, one statement per line ending in ";", so that isql-fb can run the
// same work again (the benchmark's floor).
//
//   RegistroSql log("/tmp/sagres.sql");   // from here on every statement is written
//   ...                                   // until log goes out of scope

#include "platform/db/Firebird.h"

#include <QFile>
#include <QString>

namespace cli {

class RegistroSql {
public:
    // Creates the file; app::Erro when it cannot.
    explicit RegistroSql(const QString& arquivo);
    ~RegistroSql();
    RegistroSql(const RegistroSql&) = delete;
    RegistroSql& operator=(const RegistroSql&) = delete;

    // The statement with its values written in (texts quoted, dates as DATE 'yyyy-mm-dd').
    static QString comValores(const QString& sql, const fb::Params& valores);
    // A value as an SQL literal.
    static QString literal(const fb::Value& v);

private:
    QFile m_arquivo;
    fb::Trace m_anterior;
};

}  // namespace cli
