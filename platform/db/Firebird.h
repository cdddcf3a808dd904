#pragma once
// A thin layer over the Firebird client library (its object interface), the only way
// the program reaches a database.
//
//   fb::Database db(fb::ConnectParams{"/dados/QORN_8/ARQ2016/QORN2016.FDB"});
//   fb::Transaction tr = db.startTransaction();          // read committed, wait
//   fb::Cursor c = tr.query("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?", {1});
//   while (c.next()) qDebug() << c["NOME"].toString();
//   tr.commit();
//
// Text crosses the edge as Windows-1252 whatever the column's character set (WIN1252 or
// NONE); NUMERIC and DECIMAL columns arrive as exact `Decimal`s; errors are `fb::Error`s
// that carry the first status code of the server's status vector (335544xxx) and the
// server's whole message.

#include "platform/decimal/Decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <variant>

namespace fb {

// Status codes the program looks at (the full table is the server's).
namespace status {
constexpr std::int64_t kUniqueKeyViolation = 335544665;   // PRIMARY or UNIQUE KEY
constexpr std::int64_t kForeignKeyViolation = 335544466;
constexpr std::int64_t kDeadlock = 335544336;
constexpr std::int64_t kUpdateConflict = 335544451;
constexpr std::int64_t kLockConflict = 335544345;
constexpr std::int64_t kConnectionShutdown = 335544856;
constexpr std::int64_t kNetworkError = 335544721;        // unable to complete network request
constexpr std::int64_t kNetworkReadError = 335544726;
constexpr std::int64_t kNetworkWriteError = 335544727;
constexpr std::int64_t kConnectionLost = 335544741;
constexpr std::int64_t kIoError = 335544344;
constexpr std::int64_t kLoginFailed = 335544472;
constexpr std::int64_t kDsqlError = 335544569;
constexpr std::int64_t kUserException = 335544517;
}  // namespace status

class Error : public std::exception {
public:
    Error(std::int64_t code, QString message, QList<std::int64_t> codes = {}, int sqlCode = 0, int osError = 0);

    // The first error code of the status vector (e.g. 335544665), 0 when the error is ours.
    std::int64_t code() const { return m_code; }
    // Every error code of the status vector, in order.
    const QList<std::int64_t>& codes() const { return m_codes; }
    bool hasCode(std::int64_t c) const { return m_codes.contains(c); }
    int sqlCode() const { return m_sqlCode; }
    // The operating system's error number the status vector carries (errno: 2 for a file
    // that does not exist, 13 for one the program may not open), 0 when none.
    int osError() const { return m_osError; }
    // The server's message, one line per part of the status vector joined with "\n".
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.constData(); }

    // The attachment is gone (shutdown, network failure): it must be attached again.
    bool isConnectionLost() const;

private:
    std::int64_t m_code;
    QString m_message;
    QList<std::int64_t> m_codes;
    int m_sqlCode;
    int m_osError;
    QByteArray m_what;
};

class Value {
public:
    enum class Kind { Null, Text, Bytes, Int, Dec, Double, Date, Time, Timestamp, Bool };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(const QString& s) : m_v(s) {}
    Value(const char* s) : m_v(QString::fromUtf8(s)) {}
    Value(const QByteArray& b) : m_v(b) {}
    Value(int i) : m_v(static_cast<std::int64_t>(i)) {}
    Value(long i) : m_v(static_cast<std::int64_t>(i)) {}
    Value(long long i) : m_v(static_cast<std::int64_t>(i)) {}
    Value(const Decimal& d) : m_v(d) {}
    Value(double d) : m_v(d) {}
    Value(const QDate& d) : m_v(d) {}
    Value(const QTime& t) : m_v(t) {}
    Value(const QDateTime& t) : m_v(t) {}
    Value(bool b) : m_v(b) {}
    template <typename T>
    Value(const std::optional<T>& o) { if (o) *this = Value(*o); }

    Kind kind() const { return static_cast<Kind>(m_v.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    // Conversions. Text conversions use the plain forms ("12.50", "2016-03-31");
    // NULL gives the empty text, 0, an invalid date.
    QString toString() const;
    QByteArray toBytes() const;
    std::int64_t toInt64() const;
    int toInt() const { return static_cast<int>(toInt64()); }
    // An exact amount; a double is read through its 15 significant digits.
    Decimal toDecimal() const;
    double toDouble() const;
    QDate toDate() const;
    QDateTime toDateTime() const;
    QTime toTime() const;
    bool toBool() const;

    bool operator==(const Value& o) const { return m_v == o.m_v; }

private:
    std::variant<std::monostate, QString, QByteArray, std::int64_t, Decimal, double, QDate, QTime, QDateTime, bool> m_v;
};

using Params = QList<Value>;

// What the server says about one column of a result.
struct ColumnInfo {
    enum class Type { Text, FixedText, SmallInt, Integer, BigInt, Float, Double, Date, Time, Timestamp, TextBlob, Blob, Boolean, Other };
    QString name;      // the alias the statement gives the column
    QString relation;  // the table it comes from, empty for an expression
    QString field;     // the table's column name, empty for an expression
    Type type = Type::Other;
    int length = 0;    // characters of a text column
    int scale = 0;     // digits after the point of a NUMERIC or DECIMAL column (0 otherwise)
    bool nullable = true;
};

// Column names of a result, looked up without regard to case.
class Columns {
public:
    explicit Columns(QStringList names, QList<ColumnInfo> info = {}) : m_names(std::move(names)), m_info(std::move(info)) {}
    const QStringList& names() const { return m_names; }
    int count() const { return static_cast<int>(m_names.size()); }
    int indexOf(QStringView name) const;  // -1 when absent
    int position(QStringView name) const;  // throws fb::Error when absent (as Row's lookup by name)
    // One entry per column, in order.
    const QList<ColumnInfo>& info() const { return m_info; }

private:
    QStringList m_names;
    QList<ColumnInfo> m_info;
};

class Row {
public:
    Row() = default;
    Row(std::shared_ptr<const Columns> cols, QList<Value> values) : m_cols(std::move(cols)), m_values(std::move(values)) {}
    int count() const { return static_cast<int>(m_values.size()); }
    const Value& operator[](int i) const { return m_values.at(i); }
    // Throws fb::Error when the row has no such column.
    const Value& operator[](QStringView name) const;
    const Value& operator[](const char* name) const { return (*this)[QString::fromLatin1(name)]; }
    bool has(QStringView name) const { return m_cols && m_cols->indexOf(name) >= 0; }
    const QList<Value>& values() const { return m_values; }
    const Columns& columns() const { return *m_cols; }
    std::shared_ptr<const Columns> columnsPtr() const { return m_cols; }

private:
    std::shared_ptr<const Columns> m_cols;
    QList<Value> m_values;
};

struct ConnectParams {
    QString database;              // a file ("/dados/QORN2016.FDB"), "host:path" or "host/port:path"
    QString user = QStringLiteral("MVNQORN8");
    QString password = QStringLiteral("kdrw");
    QString role;
    QString charset = QStringLiteral("WIN1252");
    int connectTimeoutSeconds = 15;
    // When set, the attachment (or the creation) sets the database's forced writes: on, each
    // write reaches the disk before the engine goes on; off, the system's cache decides when.
    // Only the database's owner may change it.
    std::optional<bool> forcedWrites;
};

enum class Isolation { ReadCommitted, Snapshot, Consistency };

struct TransactionOptions {
    Isolation isolation = Isolation::ReadCommitted;
    bool wait = true;
    int lockTimeoutSeconds = 0;  // with wait: 0 waits for ever
    bool readOnly = false;
};

namespace detail {
struct AttachmentState;
struct TransactionState;
struct StatementState;
struct CursorState;
}  // namespace detail

class Transaction;
class Statement;

// Rows of a forward cursor, read one at a time from the server.
class Cursor {
public:
    Cursor();
    Cursor(Cursor&&) noexcept;
    Cursor& operator=(Cursor&&) noexcept;
    ~Cursor();

    bool next();
    // A text BLOB column read only as far as its reader needs: `enough` is given the text
    // read so far after its first `chunk` characters, then each time as many again as were
    // read (at least `chunk`), and when it says so the reading stops and the row holds that
    // beginning of the text (a shorter text is read whole, `enough` unasked).
    // For a column of which only a bounded part is used. Set before the first next().
    void limitText(int column, qsizetype chunk, std::function<bool(const QString& soFar)> enough);
    const Row& row() const;
    const Value& operator[](int i) const { return row()[i]; }
    const Value& operator[](QStringView name) const { return row()[name]; }
    const Value& operator[](const char* name) const { return row()[name]; }
    const Columns& columns() const;
    void close();
    bool isOpen() const;

private:
    friend class Statement;
    friend class Transaction;
    explicit Cursor(std::unique_ptr<detail::CursorState> s);
    std::unique_ptr<detail::CursorState> d;
};

// A prepared statement with `?` parameters, executed in the transaction it was prepared in.
class Statement {
public:
    Statement();
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    ~Statement();

    int parameterCount() const;
    QStringList columnNames() const;
    bool isSelect() const;

    // Runs the statement; returns the rows it changed. A RETURNING clause or an
    // EXECUTE PROCEDURE leaves its row in returned().
    std::uint64_t execute(const Params& params = {});
    const Row& returned() const;
    Cursor open(const Params& params = {});

private:
    friend class Transaction;
    explicit Statement(std::unique_ptr<detail::StatementState> s);
    std::unique_ptr<detail::StatementState> d;
};

class Transaction {
public:
    Transaction();
    Transaction(Transaction&&) noexcept;
    Transaction& operator=(Transaction&&) noexcept;
    // An active transaction is rolled back.
    ~Transaction();

    bool isActive() const;
    void commit();
    void commitRetaining();
    void rollback();

    Statement prepare(const QString& sql);
    std::uint64_t execute(const QString& sql, const Params& params = {});
    Cursor query(const QString& sql, const Params& params = {});
    // The first row of a query, or nothing.
    std::optional<Row> queryRow(const QString& sql, const Params& params = {});
    // The first column of the first row, or NULL.
    Value queryValue(const QString& sql, const Params& params = {});
    // The row of an INSERT ... RETURNING or EXECUTE PROCEDURE.
    Row executeReturning(const QString& sql, const Params& params = {});

private:
    friend class Database;
    explicit Transaction(std::shared_ptr<detail::TransactionState> s);
    std::shared_ptr<detail::TransactionState> d;
};

// Sees every statement the program runs, with the database it runs on (as attached) and the
// values bound to its "?" marks, as it is executed or opened (mirov-cli's SQL log).
// Nothing is traced unless a trace is set.
using Trace = std::function<void(const QString& database, const QString& sql, const Params& params)>;
// Sets the trace (an empty one stops tracing) and returns the previous one.
Trace setTrace(Trace trace);

// The client library catches SIGINT and SIGTERM: it closes every attachment of the process
// and lets the process go on. `aoEncerrarPorSinal` gives what to do once it has (a program
// with windows leaves its event loop). It is called on the library's own thread; set it
// once, before the first attachment.
void aoEncerrarPorSinal(std::function<void()> encerrar);

// Closes what the process still has attached (rolling back what is open) and stops the
// client library's threads, as the library does by itself when the process ends normally:
// for a program that then ends at once, without the rest of its teardown.
void encerraBiblioteca();

// Whether a database file on this computer is shorter than the pages its page inventory has
// given out: a copy cut short, even where only pages given out last are missing (which the
// engine's count of used pages does not tell). Read from the file without opening it as a
// database, so nothing of it changes. False for a location that is not a file here (a server's)
// and for a file that is not a Firebird 3 database (the engine then says what it is).
bool isFileCutShort(const QString& database);

class Database {
public:
    Database();
    explicit Database(const ConnectParams& p);  // attaches
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    // Detaches, rolling back what is still open.
    ~Database();

    // Creates a database file (or a file on a server) and returns it attached.
    static Database create(const ConnectParams& p, int pageSize = 8192, const QString& defaultCharset = QStringLiteral("WIN1252"));

    void attach(const ConnectParams& p);
    // A database that attaches by itself: whenever it is used while not attached, the
    // connector gives the parameters (it may show messages or throw), then it attaches.
    void setConnector(std::function<ConnectParams()> connector) { m_connector = std::move(connector); }
    bool hasConnector() const { return static_cast<bool>(m_connector); }
    const std::function<ConnectParams()>& connector() const { return m_connector; }
    // Attaches through the connector when not attached; without one, an error.
    void ensureAttached();
    void detach();
    // Drops the attachment without talking to the server (after a lost connection).
    void abandon();
    bool isAttached() const;
    const ConnectParams& params() const;

    Transaction startTransaction(const TransactionOptions& o = {});

    // Runs one statement in a transaction of its own and commits it.
    std::uint64_t executeCommitted(const QString& sql, const Params& params = {});

    // Whether the attachment still answers ("SELECT 1 FROM RDB$DATABASE").
    bool ping();

    // Asks, from another thread, that what runs on this attachment stop: the statement being
    // executed or fetched there ends in an error on the thread that runs it. Nothing when the
    // attachment is gone; the caller keeps the attachment from being detached meanwhile.
    void cancelOperation() noexcept;

    // Whether the database is marked read-only (gfix -mode read_only): nothing can be
    // written to it. Asked of the attachment itself, without a statement.
    bool isReadOnly();

    // Whether the database's file is cut short (a copy interrupted), as the engine sees it: the
    // pages its inventory counts as used are more than the file holds. Such a database
    // attaches, then fails at the first read of a missing page. isFileCutShort tells more,
    // for a file on this computer.
    bool isCutShort();

    // Removes the database file (it must be attached; the attachment ends).
    void drop();

private:
    std::shared_ptr<detail::AttachmentState> d;
    std::function<ConnectParams()> m_connector;
};

}  // namespace fb
