#pragma once
// mirov-cli's SQL log: every statement the program runs on one database, with its "?"
// marks replaced by the values bound to them, each ending in ";", so that isql-fb can run
// the same work again on that database (the benchmark's floor).
//
//   RegistroSql log("/tmp/sagres.sql", db.params().database);  // from here on every statement
//   ...                                                        // on that database is written
//
// Every command of mirov-cli has "--sql-log ARQUIVO" through its framework (Comando.h): the
// log of the installation's working year database, named when the first statement runs.

#include "platform/db/Firebird.h"

#include <QFile>
#include <QString>

#include <functional>
#include <optional>

namespace cli {

class RegistroSql {
public:
    // Creates the file; app::Erro when it cannot. Statements on other databases (the
    // chart-of-accounts reference) are left out.
    RegistroSql(const QString& arquivo, const QString& banco);
    // The database named by `banco` when the first statement runs (the command has chosen its
    // installation by then); when it cannot be named, every database's statements.
    RegistroSql(const QString& arquivo, std::function<QString()> banco);
    ~RegistroSql();
    RegistroSql(const RegistroSql&) = delete;
    RegistroSql& operator=(const RegistroSql&) = delete;

    // The statement with its values written in (texts quoted, dates as DATE 'yyyy-mm-dd').
    static QString comValores(const QString& sql, const fb::Params& valores);
    // A value as an SQL literal.
    static QString literal(const fb::Value& v);

private:
    void abre();

    QFile m_arquivo;
    std::optional<QString> m_banco;
    std::function<QString()> m_nomeDoBanco;
    fb::Trace m_anterior;
};

}  // namespace cli
