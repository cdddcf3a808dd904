/*
 * Wraps the Firebird client's object interface in movable handles: Database owns an attachment,
 * Transaction a transaction, Statement a prepared statement, Cursor an open result set, each
 * through a detail state struct. Shared pointers chain the states, a transaction keeping its
 * attachment alive and a statement its transaction, while the attachment lists its open
 * transactions by raw pointer so detaching ends them first. Every client call goes through call(),
 * which turns a failure into fb::Error. Parameters travel in messages built by
 * StatementState::bind from the values' own kinds; columns come back as fb::Value through
 * decodeField, text in Windows-1252.
 */
#include "platform/db/Firebird.h"

#include "platform/text/Cp1252.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

using namespace Firebird;

namespace fb {

namespace {

// Dialect 3 is asked for both when attaching and when preparing every statement.
constexpr unsigned kDialect = 3;
constexpr unsigned kCharsetNone = 0;
// Character set ids as the client numbers them: octets marks raw bytes on the way in and out,
// Windows-1252 is given to every text parameter.
constexpr unsigned kCharsetOctets = 1;
constexpr unsigned kCharsetWin1252 = 53;

IMaster* master()
{
    // Fetched once on first use; a function-local static makes that first call safe from several
    // threads.
    static IMaster* m = fb_get_master_interface();
    return m;
}

IUtil* util()
{
    static IUtil* u = master()->getUtilInterface();
    return u;
}

QString decodeMessage(const char* s)
{
    const QByteArray b(s);
    // The server writes its own texts in ASCII and the values it quotes in the
    // attachment's character set, which is Windows-1252 here.
    return cp1252::decode(b);
}

[[noreturn]] void raiseStatus(const IStatus* st)
{
    const intptr_t* vec = st->getErrors();
    QList<std::int64_t> codes;
    int osError = 0;
    // The status vector is a run of kind/value entries ending at isc_arg_end; every gds code is
    // gathered in order, and only the first operating-system error is kept.
    for (const intptr_t* p = vec; p && *p != isc_arg_end;) {
        const intptr_t kind = p[0];
        if (kind == isc_arg_gds) codes.append(static_cast<std::int64_t>(p[1]));
        if (kind == isc_arg_unix && !osError) osError = static_cast<int>(p[1]);
        // isc_arg_cstring carries a length and a pointer; every other argument one value.
        p += (kind == isc_arg_cstring) ? 3 : 2;
    }
    QStringList lines;
    const ISC_STATUS* pvec = reinterpret_cast<const ISC_STATUS*>(vec);
    char buf[1024];
    while (fb_interpret(buf, sizeof buf, &pvec) > 0) lines.append(decodeMessage(buf));
    // The SQL code is worked out by the client from the whole vector, apart from the codes
    // gathered above.
    const int sqlcode = static_cast<int>(isc_sqlcode(reinterpret_cast<const ISC_STATUS*>(vec)));
    // The first gds code becomes the error's main code; a status with no gds code gives 0.
    throw Error(codes.isEmpty() ? 0 : codes.first(), lines.join(u'\n'), codes, sqlcode, osError);
}

// Calls one client function with a status of its own and turns a failure into fb::Error.
template <typename F>
auto call(F&& f)
{
    // Each call gets a status of its own, disposed on success and on failure alike.
    ThrowStatusWrapper status(master()->getStatus());
    try {
        if constexpr (std::is_void_v<decltype(f(&status))>) {
            f(&status);
            status.dispose();
        } else {
            // The result is copied out before the status is disposed, so it does not depend on the
            // status.
            auto r = f(&status);
            status.dispose();
            return r;
        }
    } catch (const FbException& e) {
        status.dispose();
        // raiseStatus never returns, so this path needs no value.
        raiseStatus(e.getStatus());
    }
}

[[noreturn]] void raiseOwn(const QString& msg)
{
    throw Error(0, msg);
}

template <typename T>
T& at(unsigned char* buf, unsigned off)
{
    // Reads or writes a T at a byte offset of a message buffer; the offsets come from the
    // message's metadata.
    return *reinterpret_cast<T*>(buf + off);
}

QByteArray toLocal(const QString& s)
{
    // Paths, user, password, role and charset names reach the client in the local 8-bit encoding,
    // not the Windows-1252 used for SQL text.
    return s.toLocal8Bit();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Error

Error::Error(std::int64_t code, QString message, QList<std::int64_t> codes, int sqlCode, int osError)
    : m_code(code), m_message(std::move(message)), m_codes(std::move(codes)), m_sqlCode(sqlCode), m_osError(osError)
{
    // An error made with only a main code still lists it, so hasCode finds it too.
    if (m_codes.isEmpty() && m_code) m_codes.append(m_code);
    // The UTF-8 bytes are kept in the error so what() can hand out a pointer into them for as long
    // as the error lives.
    m_what = m_message.toUtf8();
}

bool Error::isConnectionLost() const
{
    // Any of these codes anywhere in the status counts as a lost connection, not only the main
    // code.
    static const std::int64_t lost[] = {status::kConnectionShutdown, status::kNetworkError, status::kNetworkReadError,
                                        status::kNetworkWriteError, status::kConnectionLost,
                                        335544648 /* connection lost to pipe server */,
                                        335545017 /* att_shutdown: attachment shut down */};
    for (auto c : lost)
        if (hasCode(c)) return true;
    return false;
}

// ---------------------------------------------------------------------------------------
// Value

QString Value::toString() const
{
    // Dates, times and timestamps come out in ISO form; a double keeps up to 15 significant
    // digits, so 0.1 shows as 0.1 rather than its binary expansion.
    switch (kind()) {
    case Kind::Null: return {};
    case Kind::Text: return std::get<QString>(m_v);
    case Kind::Bytes: return cp1252::decode(std::get<QByteArray>(m_v));
    case Kind::Int: return QString::number(std::get<std::int64_t>(m_v));
    case Kind::Dec: return std::get<Decimal>(m_v).toString();
    case Kind::Double: return QString::number(std::get<double>(m_v), 'g', 15);
    case Kind::Date: return std::get<QDate>(m_v).toString(Qt::ISODate);
    case Kind::Time: return std::get<QTime>(m_v).toString(Qt::ISODateWithMs);
    case Kind::Timestamp: return std::get<QDateTime>(m_v).toString(Qt::ISODateWithMs);
    case Kind::Bool: return std::get<bool>(m_v) ? QStringLiteral("true") : QStringLiteral("false");
    }
    return {};
}

QByteArray Value::toBytes() const
{
    if (kind() == Kind::Bytes) return std::get<QByteArray>(m_v);
    return cp1252::encode(toString());
}

std::int64_t Value::toInt64() const
{
    switch (kind()) {
    case Kind::Null: return 0;
    case Kind::Int: return std::get<std::int64_t>(m_v);
    // A decimal is brought to scale 0 by Decimal::rescaled and its units taken, so its rounding is
    // the one rescaled applies.
    case Kind::Dec: return std::get<Decimal>(m_v).rescaled(0).units();
    // Rounded to the nearest integer, halves away from zero: 2.5 gives 3, -2.5 gives -3.
    case Kind::Double: return static_cast<std::int64_t>(std::llround(std::get<double>(m_v)));
    case Kind::Bool: return std::get<bool>(m_v) ? 1 : 0;
    case Kind::Text:
    case Kind::Bytes: {
        bool ok = false;
        // The trimmed text is read first as a whole integer (" 12 " gives 12), then as anything
        // Decimal::parse accepts, rounded to scale 0; other text throws.
        const QString t = toString().trimmed();
        const qlonglong v = t.toLongLong(&ok);
        if (ok) return v;
        if (auto d = Decimal::parse(t)) return d->rescaled(0).units();
        raiseOwn(QStringLiteral("'%1' não é um valor inteiro válido").arg(t));
    }
    // Dates, times and timestamps have no integer form and throw.
    default: raiseOwn(QStringLiteral("valor não pode ser lido como inteiro"));
    }
}

Decimal Value::toDecimal() const
{
    switch (kind()) {
    // NULL gives a default Decimal rather than throwing, as toInt64 gives 0.
    case Kind::Null: return Decimal();
    case Kind::Int: return Decimal::fromInt(std::get<std::int64_t>(m_v));
    case Kind::Dec: return std::get<Decimal>(m_v);
    case Kind::Double: {
        const auto p = Decimal::fromDouble(std::get<double>(m_v));
        // A double that Decimal::fromDouble cannot represent throws.
        if (!p) raiseOwn(QStringLiteral("valor não numérico"));
        return *p;
    }
    case Kind::Text:
    case Kind::Bytes: {
        auto p = Decimal::parse(toString());
        if (!p) raiseOwn(QStringLiteral("'%1' não é um valor numérico válido").arg(toString()));
        return *p;
    }
    // Booleans, dates, times and timestamps have no decimal form and throw.
    default: raiseOwn(QStringLiteral("valor não pode ser lido como número"));
    }
}

double Value::toDouble() const
{
    switch (kind()) {
    case Kind::Double: return std::get<double>(m_v);
    case Kind::Null: return 0.0;
    // Everything else goes through toDecimal, so a boolean or a date throws here as well.
    default: return toDecimal().toDouble();
    }
}

QDate Value::toDate() const
{
    switch (kind()) {
    case Kind::Date: return std::get<QDate>(m_v);
    case Kind::Timestamp: return std::get<QDateTime>(m_v).date();
    case Kind::Text: {
        const QString t = std::get<QString>(m_v).trimmed();
        // The three forms are tried in order and the first valid date wins; text in none of them,
        // and bytes, give an invalid QDate rather than throwing.
        for (const char* f : {"yyyy-MM-dd", "dd.MM.yyyy", "dd/MM/yyyy"}) {
            QDate d = QDate::fromString(t, QLatin1String(f));
            if (d.isValid()) return d;
        }
        return {};
    }
    default: return {};
    }
}

QDateTime Value::toDateTime() const
{
    switch (kind()) {
    case Kind::Timestamp: return std::get<QDateTime>(m_v);
    // A date alone becomes that day at midnight.
    case Kind::Date: return QDateTime(std::get<QDate>(m_v), QTime(0, 0));
    default: return {};
    }
}

QTime Value::toTime() const
{
    switch (kind()) {
    case Kind::Time: return std::get<QTime>(m_v);
    case Kind::Timestamp: return std::get<QDateTime>(m_v).time();
    default: return {};
    }
}

bool Value::toBool() const
{
    switch (kind()) {
    case Kind::Bool: return std::get<bool>(m_v);
    case Kind::Null: return false;
    case Kind::Text: {
        const QString t = std::get<QString>(m_v).trimmed().toUpper();
        // Only "S", "T", "1" and "TRUE", in any case and spacing, are true; any other text is
        // false, never an error.
        return t == u"S" || t == u"T" || t == u"1" || t == u"TRUE";
    }
    // Numbers are true when nonzero; bytes go through toInt64 and may throw, and dates throw.
    default: return toInt64() != 0;
    }
}

// ---------------------------------------------------------------------------------------
// Columns and rows

int Columns::indexOf(QStringView name) const
{
    // A linear search without regard to case; with two columns of one name, the first wins.
    for (int i = 0; i < m_names.size(); ++i)
        if (QStringView(m_names.at(i)).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int Columns::position(QStringView name) const
{
    const int i = indexOf(name);
    // position() is the throwing form of indexOf(): an unknown name is an error, not -1.
    if (i < 0) raiseOwn(QStringLiteral("Campo '%1' não encontrado").arg(name));
    return i;
}

const Value& Row::operator[](QStringView name) const
{
    // A default row has no columns, so any name lookup on it throws.
    if (!m_cols) raiseOwn(QStringLiteral("Campo '%1' não encontrado").arg(name));
    return m_values.at(m_cols->position(name));
}

// ---------------------------------------------------------------------------------------
// State

namespace detail {

// Shared by a Database and every TransactionState started on it, so the client attachment lives
// until the last of them goes; each transaction removes itself from `transactions` when it ends.
struct AttachmentState {
    IAttachment* att = nullptr;
    ConnectParams params;
    QSet<TransactionState*> transactions;

    ~AttachmentState();
    IAttachment* get() const
    {
        // A detached, abandoned or dropped attachment throws here instead of handing out a null
        // handle.
        if (!att) raiseOwn(QStringLiteral("Conexão com o banco de dados não está aberta"));
        return att;
    }
    void forgetTransactions();
};

struct TransactionState {
    std::shared_ptr<AttachmentState> conn;
    ITransaction* tra = nullptr;

    ~TransactionState() { end(false); }
    // The handle is cleared and taken off the attachment's list before the client call, so a
    // transaction is never ended twice even when ending it fails.
    void end(bool commit)
    {
        if (!tra) return;
        ITransaction* t = tra;
        tra = nullptr;
        if (conn) conn->transactions.remove(this);
        if (commit) {
            try {
                call([&](ThrowStatusWrapper* s) { t->commit(s); });
            } catch (...) {
                // Still ours to end: give it back to the list and let the caller decide.
                tra = t;
                if (conn) conn->transactions.insert(this);
                throw;
            }
        } else {
            try {
                call([&](ThrowStatusWrapper* s) { t->rollback(s); });
            } catch (const Error&) {
                // A rollback that fails only lets go of the handle; the error is not passed on, so
                // destructors that end transactions never throw.
                t->release();  // the attachment is gone; nothing left to roll back
            }
        }
    }
    ITransaction* get() const
    {
        if (!tra) raiseOwn(QStringLiteral("Transação não está ativa"));
        return tra;
    }
};

AttachmentState::~AttachmentState()
{
    // Open transactions are rolled back before the attachment is let go of.
    forgetTransactions();
    if (att) {
        try {
            call([&](ThrowStatusWrapper* s) { att->detach(s); });
        } catch (const Error&) {
            // A detach that fails still releases the handle, and the destructor does not throw.
            att->release();
        }
        att = nullptr;
    }
}

void AttachmentState::forgetTransactions()
{
    // Iterates over a copy, since each end() removes its transaction from the set.
    const auto open = transactions;
    for (TransactionState* t : open) t->end(false);
    transactions.clear();
}

// Where each parameter or column lives in a message buffer.
struct Field {
    unsigned type = 0;
    int subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charset = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

std::vector<Field> describe(IMessageMetadata* meta)
{
    std::vector<Field> out;
    if (!meta) return out;
    call([&](ThrowStatusWrapper* s) {
        const unsigned n = meta->getCount(s);
        out.resize(n);
        for (unsigned i = 0; i < n; ++i) {
            Field& f = out[i];
            // The lowest bit of a type only says the value may be NULL; it is cleared so the type
            // compares with the SQL_ constants.
            f.type = meta->getType(s, i) & ~1u;
            f.subType = meta->getSubType(s, i);
            f.length = meta->getLength(s, i);
            f.scale = meta->getScale(s, i);
            f.charset = meta->getCharSet(s, i);
            f.offset = meta->getOffset(s, i);
            f.nullOffset = meta->getNullOffset(s, i);
        }
    });
    return out;
}

ColumnInfo columnInfo(ThrowStatusWrapper* s, IMessageMetadata* meta, unsigned i, const Field& f, const QString& name)
{
    ColumnInfo c;
    c.name = name;
    c.relation = cp1252::decode(QByteArray(meta->getRelation(s, i)));
    c.field = cp1252::decode(QByteArray(meta->getField(s, i)));
    c.nullable = meta->isNullable(s, i);
    // The server gives scales as negative powers of ten; they are kept as digits after the point,
    // so NUMERIC(15,2), with -2, gives 2.
    c.scale = f.scale < 0 ? -f.scale : 0;
    switch (f.type) {
    case SQL_TEXT: c.type = ColumnInfo::Type::FixedText; c.length = int(f.length); break;
    case SQL_VARYING: c.type = ColumnInfo::Type::Text; c.length = int(f.length); break;
    // A scaled SMALLINT or INTEGER holds an exact decimal and is reported as BigInt, as every
    // INT64 is.
    case SQL_SHORT: c.type = c.scale ? ColumnInfo::Type::BigInt : ColumnInfo::Type::SmallInt; break;
    case SQL_LONG: c.type = c.scale ? ColumnInfo::Type::BigInt : ColumnInfo::Type::Integer; break;
    case SQL_INT64: c.type = ColumnInfo::Type::BigInt; break;
    case SQL_FLOAT: c.type = ColumnInfo::Type::Float; break;
    case SQL_DOUBLE:
    case SQL_D_FLOAT: c.type = ColumnInfo::Type::Double; break;
    case SQL_TYPE_DATE: c.type = ColumnInfo::Type::Date; break;
    case SQL_TYPE_TIME: c.type = ColumnInfo::Type::Time; break;
    case SQL_TIMESTAMP: c.type = ColumnInfo::Type::Timestamp; break;
    // Sub-type 1 is a text BLOB; every other sub-type is reported as binary.
    case SQL_BLOB: c.type = f.subType == 1 ? ColumnInfo::Type::TextBlob : ColumnInfo::Type::Blob; break;
    case SQL_BOOLEAN: c.type = ColumnInfo::Type::Boolean; break;
    default: c.type = ColumnInfo::Type::Other; break;
    }
    return c;
}

QByteArray readBlob(IAttachment* att, ITransaction* tra, ISC_QUAD id)
{
    QByteArray out;
    call([&](ThrowStatusWrapper* s) {
        IBlob* blob = att->openBlob(s, tra, &id, 0, nullptr);
        try {
            char seg[32768];
            for (;;) {
                unsigned len = 0;
                const int rc = blob->getSegment(s, sizeof seg, seg, &len);
                // A whole segment or a piece of a longer one is appended; any other result is the
                // end of the BLOB.
                if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT)
                    out.append(seg, len);
                else
                    break;
            }
            blob->close(s);
        } catch (...) {
            // On failure the handle is released without closing it, and the error goes on to
            // call(), which makes it an fb::Error.
            blob->release();
            throw;
        }
    });
    return out;
}

// The beginning of a text BLOB (Cursor::limitText).
struct TextLimit {
    // Bytes read before `enough` is first asked, and the least added each time it says no.
    qsizetype chunk = 0;
    std::function<bool(const QString&)> enough;
};

QString readTextBlob(IAttachment* att, ITransaction* tra, ISC_QUAD id, const TextLimit& limit)
{
    QByteArray bytes;
    call([&](ThrowStatusWrapper* s) {
        IBlob* blob = att->openBlob(s, tra, &id, 0, nullptr);
        try {
            qsizetype asked = limit.chunk;  // read up to here before asking
            for (;;) {
                // Example with chunk 1000: after 1000 bytes `enough` is asked; on no, reading goes
                // on to 2000, then 4000, then 8000, so the number of asks grows with the logarithm
                // of the text's length.
                if (bytes.size() >= asked) {
                    if (limit.enough(cp1252::decode(bytes))) break;
                    // At least twice as much each time: a long text is read in a few steps.
                    asked = bytes.size() + std::max(limit.chunk, bytes.size());
                }
                const qsizetype had = bytes.size();
                // Each request asks for at most 32768 bytes and at most what is still wanted
                // before the next ask.
                const auto want = static_cast<unsigned>(std::min<qsizetype>(asked - had, 32768));
                bytes.resize(had + want);
                unsigned len = 0;
                const int rc = blob->getSegment(s, want, bytes.data() + had, &len);
                // The buffer is trimmed back to the bytes the segment really held.
                bytes.resize(had + len);
                // The end of the BLOB stops reading without asking `enough` again; the text read
                // so far is returned.
                if (rc != IStatus::RESULT_OK && rc != IStatus::RESULT_SEGMENT) break;
            }
            blob->close(s);
        } catch (...) {
            blob->release();
            throw;
        }
    });
    // The text may stop anywhere inside the BLOB, wherever `enough` said yes.
    return cp1252::decode(bytes);
}

ISC_QUAD writeBlob(IAttachment* att, ITransaction* tra, const QByteArray& data)
{
    ISC_QUAD id{};
    call([&](ThrowStatusWrapper* s) {
        IBlob* blob = att->createBlob(s, tra, &id, 0, nullptr);
        try {
            // Written in pieces of at most 32000 bytes, so 70000 bytes go as 32000, 32000 and
            // 6000; empty data writes no segment and makes an empty BLOB.
            constexpr qsizetype kSeg = 32000;
            for (qsizetype pos = 0; pos < data.size(); pos += kSeg) {
                const qsizetype n = std::min(kSeg, data.size() - pos);
                blob->putSegment(s, static_cast<unsigned>(n), data.constData() + pos);
            }
            blob->close(s);
        } catch (...) {
            blob->release();
            throw;
        }
    });
    // The id that createBlob filled in is what the parameter message carries in the BLOB's place.
    return id;
}

Value decodeField(const Field& f, unsigned char* buf, IAttachment* att, ITransaction* tra)
{
    // A nonzero NULL flag makes the column NULL whatever its bytes hold.
    if (at<short>(buf, f.nullOffset)) return Value();
    switch (f.type) {
    case SQL_TEXT: {
        const char* p = reinterpret_cast<const char*>(buf + f.offset);
        if (f.charset == kCharsetOctets) return Value(QByteArray(p, f.length));
        // A CHAR column is decoded over its whole declared length, padding spaces included; any
        // character set other than octets is decoded as Windows-1252.
        return Value(cp1252::decode(p, f.length));
    }
    case SQL_VARYING: {
        // A VARCHAR starts with a two-byte length, followed by that many bytes.
        const unsigned short len = at<unsigned short>(buf, f.offset);
        const char* p = reinterpret_cast<const char*>(buf + f.offset + sizeof(unsigned short));
        if (f.charset == kCharsetOctets) return Value(QByteArray(p, len));
        return Value(cp1252::decode(p, len));
    }
    case SQL_SHORT: {
        const std::int64_t v = at<ISC_SHORT>(buf, f.offset);
        // A scaled integer becomes an exact Decimal: INTEGER 12345 with scale -2 gives 123.45;
        // unscaled integers stay Int.
        return f.scale < 0 ? Value(Decimal(v, -f.scale)) : Value(static_cast<long long>(v));
    }
    case SQL_LONG: {
        const std::int64_t v = at<ISC_LONG>(buf, f.offset);
        return f.scale < 0 ? Value(Decimal(v, -f.scale)) : Value(static_cast<long long>(v));
    }
    case SQL_INT64: {
        const std::int64_t v = at<ISC_INT64>(buf, f.offset);
        return f.scale < 0 ? Value(Decimal(v, -f.scale)) : Value(static_cast<long long>(v));
    }
    case SQL_FLOAT: return Value(static_cast<double>(at<float>(buf, f.offset)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return Value(at<double>(buf, f.offset));
    case SQL_TYPE_DATE: {
        unsigned y, m, d;
        util()->decodeDate(at<ISC_DATE>(buf, f.offset), &y, &m, &d);
        return Value(QDate(int(y), int(m), int(d)));
    }
    case SQL_TYPE_TIME: {
        unsigned h, mi, s, frac;
        util()->decodeTime(at<ISC_TIME>(buf, f.offset), &h, &mi, &s, &frac);
        // The client gives fractions in ten-thousandths of a second; dividing by 10 gives
        // milliseconds, so 12345 becomes 1234 ms and the last digit is dropped.
        return Value(QTime(int(h), int(mi), int(s), int(frac / 10)));
    }
    case SQL_TIMESTAMP: {
        const ISC_TIMESTAMP ts = at<ISC_TIMESTAMP>(buf, f.offset);
        unsigned y, m, d, h, mi, s, frac;
        util()->decodeDate(ts.timestamp_date, &y, &m, &d);
        util()->decodeTime(ts.timestamp_time, &h, &mi, &s, &frac);
        return Value(QDateTime(QDate(int(y), int(m), int(d)), QTime(int(h), int(mi), int(s), int(frac / 10))));
    }
    case SQL_BOOLEAN: return Value(at<unsigned char>(buf, f.offset) != 0);
    case SQL_BLOB: {
        // A BLOB read here is read whole; Cursor::next takes the limited path for columns given to
        // limitText.
        const QByteArray data = readBlob(att, tra, at<ISC_QUAD>(buf, f.offset));
        if (f.subType == 1) return Value(cp1252::decode(data));
        return Value(data);
    }
    // An untyped NULL, as the server describes a bare NULL expression, is always NULL.
    case SQL_NULL: return Value();
    default: raiseOwn(QStringLiteral("Tipo de dado %1 não suportado").arg(f.type));
    }
}

// Holds its TransactionState alive through `tr`, so a prepared statement keeps its transaction and
// attachment from being freed under it.
struct StatementState {
    std::shared_ptr<TransactionState> tr;
    IStatement* stmt = nullptr;
    IMessageMetadata* inMeta = nullptr;   // as the server describes the parameters
    IMessageMetadata* outMeta = nullptr;
    std::vector<Field> outFields;
    std::shared_ptr<const Columns> columns;
    unsigned type = 0;
    Row returned;
    QString sql;  // the text as prepared, for the trace

    // The messages built for the parameters, by the kinds (and, for texts, the lengths)
    // of the values: a statement run again and again reuses them.
    struct Sent {
        IMessageMetadata* meta = nullptr;
        std::vector<Field> fields;
        unsigned length = 0;
    };
    // Built parameter messages kept by the signature bind() makes from the values, so a statement
    // run many times with values of the same kinds builds its message once.
    std::map<QByteArray, Sent> sent;
    std::vector<Field> inFields;
    bool inDescribed = false;
    std::vector<unsigned char> inBuf;

    void releaseSent()
    {
        for (auto& [sig, m] : sent) m.meta->release();
        sent.clear();
    }

    ~StatementState()
    {
        releaseSent();
        // Cached messages, then the described metadata, are released before the statement is
        // freed; a free that fails only releases the handle.
        if (inMeta) inMeta->release();
        if (outMeta) outMeta->release();
        if (stmt) {
            try {
                call([&](ThrowStatusWrapper* s) { stmt->free(s); });
            } catch (const Error&) {
                stmt->release();
            }
        }
    }

    IAttachment* att() const { return tr->conn->get(); }

    // Builds the parameter message: each value travels as its own kind and the server
    // converts it to the parameter's type.
    IMessageMetadata* bind(const Params& params)
    {
        // The parameters are described once, on the first bind, and reused afterwards.
        if (!inDescribed) {
            inFields = describe(inMeta);
            inDescribed = true;
        }
        const auto& described = inFields;
        // The number of values must match the statement's parameters exactly; nothing is filled in
        // by position or default.
        if (static_cast<size_t>(params.size()) != described.size())
            raiseOwn(QStringLiteral("Quantidade de parâmetros incorreta: a instrução pede %1, foram dados %2")
                         .arg(described.size())
                         .arg(params.size()));
        // A statement with no parameters sends no message, so execute and open pass a null buffer.
        if (described.empty()) return nullptr;

        std::vector<QByteArray> texts(params.size());
        QByteArray sig;
        for (qsizetype i = 0; i < params.size(); ++i) {
            const Value& v = params.at(i);
            // Each value adds its kind's letter, then a length for texts, a scale for decimals or
            // 'b' for BLOB parameters. Example: for a VARCHAR(10) parameter, texts of 3 and 8
            // bytes both add 10 and share one message; a 12-byte text adds 12 and gets one of its
            // own.
            sig.append(char('A' + int(v.kind())));
            if (described[i].type == SQL_BLOB) {
                sig.append('b');
            } else if (v.kind() == Value::Kind::Text || v.kind() == Value::Kind::Bytes) {
                // A text travels in a field as long as the parameter (or longer, when it is):
                // texts of other lengths then share the message.
                texts[i] = v.toBytes();
                sig.append(QByteArray::number(std::max<qsizetype>(texts[i].size(), described[i].length)));
            } else if (v.kind() == Value::Kind::Dec) {
                // A decimal's scale goes into the message's type, so values of different scales
                // need different messages.
                sig.append(QByteArray::number(v.toDecimal().scale()));
            }
            sig.append(',');
        }

        auto found = sent.find(sig);
        if (found == sent.end()) {
            IMessageMetadata* meta = call([&](ThrowStatusWrapper* s) {
                IMetadataBuilder* b = inMeta->getBuilder(s);
                try {
                    for (qsizetype i = 0; i < params.size(); ++i) {
                        const Value& v = params.at(i);
                        const unsigned idx = static_cast<unsigned>(i);
                        // A BLOB parameter keeps its described type: whatever its value, it
                        // travels as a BLOB id.
                        if (described[i].type == SQL_BLOB) continue;  // sent as a blob id
                        switch (v.kind()) {
                        // A NULL keeps the described type; only its NULL flag is set below.
                        case Value::Kind::Null: break;                // keep the described type
                        case Value::Kind::Text:
                        case Value::Kind::Bytes:
                            b->setType(s, idx, SQL_VARYING);
                            b->setScale(s, idx, 0);
                            // The field is at least 1 byte, at least as long as the parameter and
                            // at least as long as this text, so the text always fits whole.
                            b->setLength(s, idx, std::max<unsigned>({1u, static_cast<unsigned>(texts[i].size()), described[i].length}));
                            // Bytes are sent as octets and pass unconverted; texts are sent as
                            // Windows-1252 and the server converts them to the column's character
                            // set.
                            b->setCharSet(s, idx, v.kind() == Value::Kind::Bytes ? kCharsetOctets : kCharsetWin1252);
                            break;
                        // The builder keeps the described length: every fixed type sets its own.
                        case Value::Kind::Int:
                            b->setType(s, idx, SQL_INT64);
                            b->setLength(s, idx, sizeof(ISC_INT64));
                            b->setScale(s, idx, 0);
                            break;
                        case Value::Kind::Dec:
                            b->setType(s, idx, SQL_INT64);
                            b->setLength(s, idx, sizeof(ISC_INT64));
                            // A decimal travels as its units with a negative scale: 123.45 at
                            // scale 2 is 12345 with scale -2.
                            b->setScale(s, idx, -v.toDecimal().scale());
                            break;
                        case Value::Kind::Double:
                            b->setType(s, idx, SQL_DOUBLE);
                            b->setLength(s, idx, sizeof(double));
                            b->setScale(s, idx, 0);
                            break;
                        case Value::Kind::Date:
                            b->setType(s, idx, SQL_TYPE_DATE);
                            b->setLength(s, idx, sizeof(ISC_DATE));
                            break;
                        case Value::Kind::Time:
                            b->setType(s, idx, SQL_TYPE_TIME);
                            b->setLength(s, idx, sizeof(ISC_TIME));
                            break;
                        case Value::Kind::Timestamp:
                            b->setType(s, idx, SQL_TIMESTAMP);
                            b->setLength(s, idx, sizeof(ISC_TIMESTAMP));
                            break;
                        case Value::Kind::Bool:
                            b->setType(s, idx, SQL_BOOLEAN);
                            b->setLength(s, idx, 1);
                            break;
                        }
                    }
                    IMessageMetadata* m = b->getMetadata(s);
                    b->release();
                    return m;
                } catch (...) {
                    b->release();
                    throw;
                }
            });
            // Past 64 messages the whole cache is dropped; the message just built is not in it
            // yet, so it survives.
            if (sent.size() >= 64) releaseSent();  // values of ever new kinds: start over
            const unsigned length = call([&](ThrowStatusWrapper* s) { return meta->getMessageLength(s); });
            // The new message is described once so its field offsets can be reused for every later
            // value with this signature.
            found = sent.emplace(sig, Sent{meta, describe(meta), length}).first;
        }
        IMessageMetadata* meta = found->second.meta;
        const std::vector<Field>& sentFields = found->second.fields;
        // The buffer is sized for this message and zeroed on every bind.
        inBuf.assign(found->second.length, 0);

        unsigned char* buf = inBuf.data();
        for (qsizetype i = 0; i < params.size(); ++i) {
            const Field& f = sentFields[i];
            const Value& v = params.at(i);
            if (v.isNull()) {
                // A NULL sets only its flag; its value bytes stay zero.
                at<short>(buf, f.nullOffset) = -1;
                continue;
            }
            at<short>(buf, f.nullOffset) = 0;
            if (f.type == SQL_BLOB) {
                // A non-null value for a BLOB parameter is written as a new BLOB in the
                // statement's transaction on every bind, before the statement runs.
                at<ISC_QUAD>(buf, f.offset) = writeBlob(att(), tr->get(), v.toBytes());
                continue;
            }
            switch (v.kind()) {
            case Value::Kind::Text:
            case Value::Kind::Bytes: {
                const QByteArray& t = texts[i];
                // The two-byte length goes first, then the bytes; the signature made the field at
                // least as long as this text.
                at<unsigned short>(buf, f.offset) = static_cast<unsigned short>(t.size());
                std::memcpy(buf + f.offset + sizeof(unsigned short), t.constData(), t.size());
                break;
            }
            case Value::Kind::Int: at<ISC_INT64>(buf, f.offset) = v.toInt64(); break;
            // The units are taken at the decimal's own scale, the same scale the message was built
            // with.
            case Value::Kind::Dec: at<ISC_INT64>(buf, f.offset) = v.toDecimal().units(); break;
            case Value::Kind::Double: at<double>(buf, f.offset) = v.toDouble(); break;
            case Value::Kind::Date: {
                const QDate d = v.toDate();
                at<ISC_DATE>(buf, f.offset) = util()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
                break;
            }
            case Value::Kind::Time: {
                const QTime t = v.toTime();
                // Milliseconds times 10 give the client's ten-thousandths of a second.
                at<ISC_TIME>(buf, f.offset) =
                    util()->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()), unsigned(t.msec() * 10));
                break;
            }
            case Value::Kind::Timestamp: {
                const QDateTime dt = v.toDateTime();
                ISC_TIMESTAMP ts;
                ts.timestamp_date = util()->encodeDate(unsigned(dt.date().year()), unsigned(dt.date().month()), unsigned(dt.date().day()));
                ts.timestamp_time = util()->encodeTime(unsigned(dt.time().hour()), unsigned(dt.time().minute()),
                                                       unsigned(dt.time().second()), unsigned(dt.time().msec() * 10));
                at<ISC_TIMESTAMP>(buf, f.offset) = ts;
                break;
            }
            case Value::Kind::Bool: at<unsigned char>(buf, f.offset) = v.toBool() ? 1 : 0; break;
            case Value::Kind::Null: break;
            }
        }
        return meta;
    }
};

struct CursorState {
    // Set only by Transaction::query; otherwise `st` points into a Statement that must outlive the
    // cursor.
    std::shared_ptr<StatementState> owner;  // keeps the statement alive when it was prepared for this cursor
    StatementState* st = nullptr;
    IResultSet* rs = nullptr;
    std::vector<unsigned char> buf;
    Row row;
    // Columns given to limitText, with how far to read each text BLOB.
    std::map<int, TextLimit> limits;  // by column

    ~CursorState() { close(); }
    void close()
    {
        // Closing twice does nothing; a close that fails releases the handle and does not throw.
        if (!rs) return;
        IResultSet* r = rs;
        rs = nullptr;
        try {
            call([&](ThrowStatusWrapper* s) { r->close(s); });
        } catch (const Error&) {
            r->release();
        }
    }
};

}  // namespace detail

using namespace detail;

namespace {
// Called before every execute and open with the database path, the SQL text and its parameters,
// when one is set.
Trace g_trace;

void trace(const StatementState& st, const Params& params)
{
    if (g_trace) g_trace(st.tr->conn->params.database, st.sql, params);
}
}  // namespace

Trace setTrace(Trace t)
{
    // The hook that was set is handed back, so a caller can put it back when it is done.
    Trace previous = std::move(g_trace);
    g_trace = std::move(t);
    return previous;
}

namespace {
std::function<void()> g_encerrar;

int depoisDoEncerramento(const int reason, const int, void*)
{
    // Only a shutdown caused by a signal calls the hook; the callback always answers 0.
    if (reason == fb_shutrsn_signal && g_encerrar) g_encerrar();
    return 0;
}
}  // namespace

void aoEncerrarPorSinal(std::function<void()> encerrar)
{
    g_encerrar = std::move(encerrar);
    ISC_STATUS_ARRAY st{};
    // The hook runs after the client has shut its providers down; the status of the registration
    // is not looked at.
    fb_shutdown_callback(st, depoisDoEncerramento, fb_shut_postproviders, nullptr);
}

void encerraBiblioteca()
{
    // Shuts the client library down, with 0 for its timeout argument, giving exit as the reason,
    // so the hook above is not called.
    fb_shutdown(0, fb_shutrsn_exit_called);
}

// ---------------------------------------------------------------------------------------
// Cursor

Cursor::Cursor() = default;
Cursor::Cursor(std::unique_ptr<CursorState> s) : d(std::move(s)) {}
Cursor::Cursor(Cursor&&) noexcept = default;
Cursor& Cursor::operator=(Cursor&&) noexcept = default;
Cursor::~Cursor() = default;

bool Cursor::next()
{
    // A default cursor or a closed one has no more rows.
    if (!d || !d->rs) return false;
    const int rc = call([&](ThrowStatusWrapper* s) { return d->rs->fetchNext(s, d->buf.data()); });
    // Past the last row the cursor closes itself, so every later next() returns false at once.
    if (rc != IStatus::RESULT_OK) {
        d->close();
        return false;
    }
    const std::vector<Field>& fields = d->st->outFields;
    QList<Value> values;
    values.reserve(static_cast<qsizetype>(fields.size()));
    for (size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        const auto limit = d->limits.find(static_cast<int>(i));
        // Only a non-null text BLOB in a column given to limitText is read in part; everything
        // else, a NULL in such a column included, goes through decodeField.
        if (limit != d->limits.end() && f.type == SQL_BLOB && f.subType == 1 && !at<short>(d->buf.data(), f.nullOffset))
            values.append(Value(readTextBlob(d->st->att(), d->st->tr->get(), at<ISC_QUAD>(d->buf.data(), f.offset), limit->second)));
        else
            values.append(decodeField(f, d->buf.data(), d->st->att(), d->st->tr->get()));
    }
    // Every row shares the statement's column names instead of copying them.
    d->row = Row(d->st->columns, std::move(values));
    return true;
}

void Cursor::limitText(int column, qsizetype chunk, std::function<bool(const QString& soFar)> enough)
{
    if (!d) return;
    // A column out of range or a chunk of zero or less throws; a default cursor silently ignores
    // the call.
    if (column < 0 || column >= static_cast<int>(d->st->outFields.size()) || chunk <= 0)
        raiseOwn(QStringLiteral("Limite de leitura inválido (coluna %1)").arg(column));
    d->limits[column] = TextLimit{chunk, std::move(enough)};
}

const Row& Cursor::row() const
{
    // A default cursor hands out an empty row that lives for the whole program.
    static const Row empty;
    return d ? d->row : empty;
}

const Columns& Cursor::columns() const
{
    static const Columns none{{}};
    return d && d->st->columns ? *d->st->columns : none;
}

void Cursor::close()
{
    if (d) d->close();
}

bool Cursor::isOpen() const
{
    return d && d->rs;
}

// ---------------------------------------------------------------------------------------
// Statement

Statement::Statement() = default;
Statement::Statement(std::unique_ptr<StatementState> s) : d(std::move(s)) {}
Statement::Statement(Statement&&) noexcept = default;
Statement& Statement::operator=(Statement&&) noexcept = default;
Statement::~Statement() = default;

int Statement::parameterCount() const
{
    // Describes the parameters again on every call.
    return d ? static_cast<int>(describe(d->inMeta).size()) : 0;
}

QStringList Statement::columnNames() const
{
    return d && d->columns ? d->columns->names() : QStringList();
}

bool Statement::isSelect() const
{
    // Only plain selects and SELECT ... FOR UPDATE count as selects.
    return d && (d->type == isc_info_sql_stmt_select || d->type == isc_info_sql_stmt_select_for_upd);
}

std::uint64_t Statement::execute(const Params& params)
{
    if (!d) raiseOwn(QStringLiteral("Instrução não preparada"));
    trace(*d, params);
    IMessageMetadata* meta = d->bind(params);
    // Statements other than selects may return one row, as with RETURNING; a select's rows come
    // only through open().
    const bool hasOutput = !d->outFields.empty() && !isSelect();
    std::vector<unsigned char> out;
    // The output buffer is zeroed and sized by the server's own length for the row.
    if (hasOutput) out.assign(call([&](ThrowStatusWrapper* s) { return d->outMeta->getMessageLength(s); }), 0);
    call([&](ThrowStatusWrapper* s) {
        d->stmt->execute(s, d->tr->get(), meta, meta ? d->inBuf.data() : nullptr, hasOutput ? d->outMeta : nullptr,
                         hasOutput ? out.data() : nullptr);
    });
    if (hasOutput) {
        QList<Value> values;
        for (const Field& f : d->outFields) values.append(decodeField(f, out.data(), d->att(), d->tr->get()));
        d->returned = Row(d->columns, std::move(values));
    }
    // The number of rows the statement inserted, updated or deleted, as the server counts them.
    return call([&](ThrowStatusWrapper* s) { return d->stmt->getAffectedRecords(s); });
}

const Row& Statement::returned() const
{
    static const Row empty;
    return d ? d->returned : empty;
}

Cursor Statement::open(const Params& params)
{
    if (!d) raiseOwn(QStringLiteral("Instrução não preparada"));
    trace(*d, params);
    IMessageMetadata* meta = d->bind(params);
    auto c = std::make_unique<CursorState>();
    // The cursor only borrows the statement's state: the Statement must outlive it, unless
    // Transaction::query hands ownership over.
    c->st = d.get();
    c->rs = call([&](ThrowStatusWrapper* s) {
        return d->stmt->openCursor(s, d->tr->get(), meta, meta ? d->inBuf.data() : nullptr, d->outMeta, 0);
    });
    // One buffer per cursor, reused for every row fetched.
    c->buf.assign(call([&](ThrowStatusWrapper* s) { return d->outMeta->getMessageLength(s); }), 0);
    return Cursor(std::move(c));
}

// ---------------------------------------------------------------------------------------
// Transaction

Transaction::Transaction() = default;
Transaction::Transaction(std::shared_ptr<TransactionState> s) : d(std::move(s)) {}
Transaction::Transaction(Transaction&&) noexcept = default;
Transaction& Transaction::operator=(Transaction&& o) noexcept
{
    if (this != &o) {
        // The transaction this handle had is rolled back before it takes the other one.
        if (d) d->end(false);
        d = std::move(o.d);
    }
    return *this;
}
Transaction::~Transaction()
{
    // A transaction never committed is rolled back when its last handle goes.
    if (d) d->end(false);
}

bool Transaction::isActive() const
{
    return d && d->tra;
}

void Transaction::commit()
{
    if (!isActive()) raiseOwn(QStringLiteral("Transação não está ativa"));
    // A failed commit leaves the transaction active, for the caller to roll back or try again.
    d->end(true);
}

void Transaction::commitRetaining()
{
    // Commits the work while the transaction stays active.
    call([&](ThrowStatusWrapper* s) { d->get()->commitRetaining(s); });
}

void Transaction::rollback()
{
    // Rolling back a default or already ended transaction does nothing.
    if (d) d->end(false);
}

Statement Transaction::prepare(const QString& sql)
{
    if (!d) raiseOwn(QStringLiteral("Transação não está ativa"));
    auto st = std::make_unique<StatementState>();
    st->tr = d;
    st->sql = sql;
    // The SQL text goes to the server in Windows-1252.
    const QByteArray text = cp1252::encode(sql);
    st->stmt = call([&](ThrowStatusWrapper* s) {
        // The prefetch flag makes the server send the statement's descriptions with the prepare,
        // read right below.
        return d->conn->get()->prepare(s, d->get(), static_cast<unsigned>(text.size()), text.constData(), kDialect,
                                       IStatement::PREPARE_PREFETCH_METADATA);
    });
    call([&](ThrowStatusWrapper* s) {
        st->type = st->stmt->getType(s);
        st->inMeta = st->stmt->getInputMetadata(s);
        st->outMeta = st->stmt->getOutputMetadata(s);
        st->outFields = describe(st->outMeta);
        QStringList names;
        QList<ColumnInfo> info;
        // A statement with no output metadata gets an empty column list rather than none.
        const unsigned n = st->outMeta ? st->outMeta->getCount(s) : 0;
        for (unsigned i = 0; i < n; ++i) {
            // Columns are named by their alias, which the server gives even without an AS.
            names.append(cp1252::decode(QByteArray(st->outMeta->getAlias(s, i))));
            info.append(columnInfo(s, st->outMeta, i, st->outFields[i], names.last()));
        }
        st->columns = std::make_shared<const Columns>(names, info);
    });
    return Statement(std::move(st));
}

std::uint64_t Transaction::execute(const QString& sql, const Params& params)
{
    Statement st = prepare(sql);
    return st.execute(params);
}

Cursor Transaction::query(const QString& sql, const Params& params)
{
    Statement st = prepare(sql);
    Cursor c = st.open(params);
    // The cursor owns the statement prepared for it.
    c.d->owner = std::shared_ptr<StatementState>(std::move(st.d));
    return c;
}

std::optional<Row> Transaction::queryRow(const QString& sql, const Params& params)
{
    Cursor c = query(sql, params);
    if (!c.next()) return std::nullopt;
    // The row is copied out before the cursor is closed.
    Row r = c.row();
    c.close();
    return r;
}

Value Transaction::queryValue(const QString& sql, const Params& params)
{
    auto r = queryRow(sql, params);
    // No row, or a row with no columns, gives NULL rather than throwing.
    if (!r || r->count() == 0) return Value();
    return (*r)[0];
}

Row Transaction::executeReturning(const QString& sql, const Params& params)
{
    Statement st = prepare(sql);
    st.execute(params);
    // The row RETURNING gave is copied out before the statement goes.
    return st.returned();
}

// ---------------------------------------------------------------------------------------
// Database

Database::Database() = default;
Database::Database(const ConnectParams& p)
{
    // The constructor throws fb::Error when the attachment fails.
    attach(p);
}
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::~Database() = default;

namespace {

std::vector<unsigned char> buildDpb(const ConnectParams& p, int pageSize = 0, const QString& defaultCharset = {})
{
    std::vector<unsigned char> out;
    call([&](ThrowStatusWrapper* s) {
        IXpbBuilder* dpb = util()->getXpbBuilder(s, IXpbBuilder::DPB, nullptr, 0);
        try {
            if (!p.user.isEmpty()) dpb->insertString(s, isc_dpb_user_name, toLocal(p.user).constData());
            if (!p.password.isEmpty()) dpb->insertString(s, isc_dpb_password, toLocal(p.password).constData());
            if (!p.role.isEmpty()) dpb->insertString(s, isc_dpb_sql_role_name, toLocal(p.role).constData());
            // With no character set given, NONE is asked for.
            dpb->insertString(s, isc_dpb_lc_ctype, p.charset.isEmpty() ? "NONE" : toLocal(p.charset).constData());
            dpb->insertInt(s, isc_dpb_sql_dialect, kDialect);
            if (p.connectTimeoutSeconds > 0) dpb->insertInt(s, isc_dpb_connect_timeout, p.connectTimeoutSeconds);
            if (p.forcedWrites) dpb->insertInt(s, isc_dpb_force_write, *p.forcedWrites ? 1 : 0);
            if (pageSize > 0) dpb->insertInt(s, isc_dpb_page_size, pageSize);
            if (!defaultCharset.isEmpty()) dpb->insertString(s, isc_dpb_set_db_charset, toLocal(defaultCharset).constData());
            const unsigned char* b = dpb->getBuffer(s);
            out.assign(b, b + dpb->getBufferLength(s));
            // The builder is disposed on both paths; its bytes were copied out first.
            dpb->dispose();
        } catch (...) {
            dpb->dispose();
            throw;
        }
    });
    return out;
}

}  // namespace

void Database::attach(const ConnectParams& p)
{
    // The old attachment is let go of first; a failure there throws before a new one is tried.
    detach();
    auto st = std::make_shared<AttachmentState>();
    st->params = p;
    const auto dpb = buildDpb(p);
    const QByteArray path = toLocal(p.database);
    st->att = call([&](ThrowStatusWrapper* s) {
        IProvider* prov = master()->getDispatcher();
        try {
            IAttachment* a = prov->attachDatabase(s, path.constData(), static_cast<unsigned>(dpb.size()), dpb.data());
            prov->release();
            return a;
        } catch (...) {
            prov->release();
            throw;
        }
    });
    // The state is kept only once attaching succeeded; on failure the Database stays detached.
    d = std::move(st);
}

Database Database::create(const ConnectParams& p, int pageSize, const QString& defaultCharset)
{
    Database db;
    auto st = std::make_shared<AttachmentState>();
    st->params = p;
    const auto dpb = buildDpb(p, pageSize, defaultCharset);
    const QByteArray path = toLocal(p.database);
    st->att = call([&](ThrowStatusWrapper* s) {
        IProvider* prov = master()->getDispatcher();
        try {
            IAttachment* a = prov->createDatabase(s, path.constData(), static_cast<unsigned>(dpb.size()), dpb.data());
            prov->release();
            return a;
        } catch (...) {
            prov->release();
            throw;
        }
    });
    db.d = std::move(st);
    return db;
}

void Database::detach()
{
    if (!d) return;
    // The state is moved out first, so the Database counts as detached even when detaching throws.
    auto st = std::move(d);
    st->forgetTransactions();
    if (st->att) {
        IAttachment* a = st->att;
        st->att = nullptr;
        // Unlike the state's destructor, a detach that fails here throws to the caller.
        call([&](ThrowStatusWrapper* s) { a->detach(s); });
    }
}

void Database::abandon()
{
    if (!d) return;
    auto st = std::move(d);
    // Transactions and the attachment are let go of without asking the server anything, so nothing
    // here can throw.
    for (TransactionState* t : QSet<TransactionState*>(st->transactions)) {
        if (t->tra) t->tra->release();
        // Transaction handles that still hold this state now find no handle, so their rollback
        // does nothing.
        t->tra = nullptr;
    }
    st->transactions.clear();
    if (st->att) {
        st->att->release();
        st->att = nullptr;
    }
}

bool Database::isAttached() const
{
    return d && d->att;
}

const ConnectParams& Database::params() const
{
    static const ConnectParams none;
    return d ? d->params : none;
}

void Database::ensureAttached()
{
    if (isAttached()) return;
    // A detached Database attaches again through its connector, when one was given.
    if (!m_connector) raiseOwn(QStringLiteral("Conexão com o banco de dados não está aberta"));
    attach(m_connector());
}

Transaction Database::startTransaction(const TransactionOptions& o)
{
    ensureAttached();
    std::vector<unsigned char> tpb;
    tpb.push_back(isc_tpb_version3);
    tpb.push_back(o.readOnly ? isc_tpb_read : isc_tpb_write);
    switch (o.isolation) {
    case Isolation::ReadCommitted:
        tpb.push_back(isc_tpb_read_committed);
        // Read committed with record versions: a read sees the latest committed version of a row.
        tpb.push_back(isc_tpb_rec_version);
        break;
    case Isolation::Snapshot: tpb.push_back(isc_tpb_concurrency); break;
    case Isolation::Consistency: tpb.push_back(isc_tpb_consistency); break;
    }
    tpb.push_back(o.wait ? isc_tpb_wait : isc_tpb_nowait);
    if (o.wait && o.lockTimeoutSeconds > 0) {
        tpb.push_back(isc_tpb_lock_timeout);
        // The lock timeout is four bytes, least significant first: 10 seconds go as 0A 00 00 00;
        // it is only sent when waiting.
        tpb.push_back(4);
        const std::uint32_t t = static_cast<std::uint32_t>(o.lockTimeoutSeconds);
        for (int i = 0; i < 4; ++i) tpb.push_back(static_cast<unsigned char>((t >> (8 * i)) & 0xFF));
    }
    auto ts = std::make_shared<TransactionState>();
    ts->conn = d;
    ts->tra = call([&](ThrowStatusWrapper* s) { return d->get()->startTransaction(s, static_cast<unsigned>(tpb.size()), tpb.data()); });
    // Listed on the attachment, so detaching rolls it back first.
    d->transactions.insert(ts.get());
    return Transaction(std::move(ts));
}

std::uint64_t Database::executeCommitted(const QString& sql, const Params& params)
{
    Transaction t = startTransaction();
    const auto n = t.execute(sql, params);
    t.commit();
    return n;
}

bool Database::ping()
{
    if (!isAttached()) return false;
    try {
        Transaction t = startTransaction({Isolation::ReadCommitted, false, 0, true});
        t.queryValue(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        t.commit();
        return true;
    } catch (const Error&) {
        // Any fb::Error counts as no answer, a lost connection included; nothing is thrown.
        return false;
    }
}

void Database::cancelOperation() noexcept
{
    if (!isAttached()) return;
    try {
        // The operation running on this attachment is cancelled; any failure, such as nothing
        // running, is swallowed so the call stays noexcept.
        call([&](ThrowStatusWrapper* s) { d->att->cancelOperation(s, fb_cancel_raise); });
    } catch (...) {
        // Nothing was running to be stopped.
    }
}

bool Database::isReadOnly()
{
    ensureAttached();
    const unsigned char item = isc_info_db_read_only;
    char answer[16] = {};
    call([&](ThrowStatusWrapper* s) {
        d->get()->getInfo(s, 1, &item, sizeof answer, reinterpret_cast<unsigned char*>(answer));
    });
    // The item, the length of its value in two bytes, the value; all little-endian.
    const auto length = static_cast<short>(isc_portable_integer(reinterpret_cast<const ISC_UCHAR*>(answer + 1), 2));
    // An answer not led by the asked item, or a value longer than 4 bytes or empty, throws instead
    // of guessing.
    if (static_cast<unsigned char>(answer[0]) != isc_info_db_read_only || length < 1 || length > 4)
        raiseOwn(QStringLiteral("O banco de dados não informou se está marcado somente para leitura."));
    // Any nonzero value means the database is read-only.
    return isc_portable_integer(reinterpret_cast<const ISC_UCHAR*>(answer + 3), length) != 0;
}

namespace {

std::uint32_t le32(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint32_t le16(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
}

// Whether a Firebird 3 database file (on-disk structure 12) is shorter than the pages it has
// given out, as its page inventory records them: each inventory page keeps, past its page
// header, the count of the pages of its range given out so far, then a bit per page. The
// first inventory page is page 1; the next ones close the range before theirs. False for a
// file that cannot be read or is not laid out so (the engine then speaks for it).
bool fileCutShort(const QString& path)
{
    constexpr int kHeaderPage = 1, kInventoryPage = 2;  // page types
    constexpr qsizetype kPageNumber = 12, kPageSize = 16, kOds = 18, kUsed = 24, kBits = 28;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray header = f.read(1024);
    // The file must start with a header page of on-disk structure 12; the top bit of that number
    // is masked off.
    if (header.size() < 20 || header[0] != kHeaderPage || (le16(header, kOds) & 0x7FFF) != 12) return false;
    const qint64 pageSize = le16(header, kPageSize);
    // A page size outside 4096 to 32768 or not a power of two means the header is not one this
    // check reads.
    if (pageSize < 4096 || pageSize > 32768 || (pageSize & (pageSize - 1)) != 0) return false;
    // Pages one inventory page covers, a bit each: with 8192-byte pages, (8192 - 28) * 8 = 65312.
    const qint64 perInventory = (pageSize - kBits) * 8;
    const qint64 pagesInFile = f.size() / pageSize;
    qint64 givenOut = 0;
    for (qint64 k = 0;; ++k) {
        // The first inventory page is page 1, each later one the last page of the range before it:
        // with 65312 per range, 65311, then 130623.
        const qint64 inventory = k == 0 ? 1 : k * perInventory - 1;
        // An inventory page past the file's end is not read; what was counted up to there decides.
        if (inventory >= pagesInFile) break;
        if (!f.seek(inventory * pageSize)) return false;
        const QByteArray page = f.read(pageSize);
        // A page that is not the inventory page expected at that place, or a short read, gives
        // false rather than a guess.
        if (page.size() != pageSize || page[0] != kInventoryPage || le32(page, kPageNumber) != inventory) return false;
        const qint64 used = le32(page, kUsed);
        if (used > perInventory) return false;
        // Pages given out reach the end of the last used part of this range.
        if (used > 0) givenOut = k * perInventory + used;
        // A range not full is the last that has pages given out.
        if (used < perInventory) break;
    }
    return givenOut > pagesInFile;
}

}  // namespace

bool isFileCutShort(const QString& database)
{
    // Only a regular file on this machine is read; a server path or a folder gives false.
    return QFileInfo(database).isFile() && fileCutShort(database);
}

bool Database::isCutShort()
{
    ensureAttached();
    // Pages in the file, and pages the inventory counts as used (an inventory page past the
    // file's end fails the question with the engine's error for it).
    const unsigned char items[] = {isc_info_allocation, fb_info_pages_used, isc_info_end};
    unsigned char answer[64] = {};
    call([&](ThrowStatusWrapper* s) { d->get()->getInfo(s, sizeof items, items, sizeof answer, answer); });
    std::map<unsigned char, std::int64_t> value;
    // Each answer item is one byte, a two-byte length and its value; reading stops at the end
    // marker, a truncated or error item, or a length past the buffer.
    for (unsigned at = 0; at + 3 <= sizeof answer && answer[at] != isc_info_end;) {
        const unsigned char item = answer[at];
        const auto length = static_cast<unsigned>(isc_portable_integer(answer + at + 1, 2));
        if (item == isc_info_truncated || item == isc_info_error || at + 3 + length > sizeof answer) break;
        value[item] = isc_portable_integer(answer + at + 3, static_cast<short>(length));
        at += 3 + length;
    }
    const auto inFile = value.find(isc_info_allocation), used = value.find(fb_info_pages_used);
    // Both counts must be in the answer; the file is cut short when more pages are used than it
    // holds.
    return inFile != value.end() && used != value.end() && used->second > inFile->second;
}

void Database::drop()
{
    if (!d) return;
    // The Database counts as detached even when dropping fails.
    auto st = std::move(d);
    st->forgetTransactions();
    IAttachment* a = st->att;
    st->att = nullptr;
    // Drops the database through this attachment; a failure throws to the caller, with the
    // Database already empty.
    if (a) call([&](ThrowStatusWrapper* s) { a->dropDatabase(s); });
}

}  // namespace fb
