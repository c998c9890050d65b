/*
 * Wraps the Firebird client's object interface: text moves between QString and the WIN1252 code
 * page the attachment uses, every client call runs under a status wrapper whose exceptions become
 * fb::Error, and Connection hands out Cursor objects over prepared statements. A Connection keeps
 * one attachment with a reading and a writing transaction; statements that change data or lock
 * rows run on the writing one and mark the connection changed, after which reads go there too so
 * they see those changes. A broken link drops the attachment; the next statement attaches again,
 * retrying once when no uncommitted change was lost. Cursors coerce every column to four easily
 * read types and count themselves on the writing transaction, so that a commit stays retaining
 * while any is open.
 */
#include "firebird.h"

#include "fbowners.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QDateTime>
#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

using namespace Firebird;

namespace fb {

// ---------------------------------------------------------------- text

namespace {

// The bytes 0x80..0x9F of Windows-1252; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kWin1252High = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                                   0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

} // namespace

// Sizes the string to the byte count and fills each QChar directly: a byte outside 0x80..0x9F is
// the same code point, and one inside goes through the table at its offset from 0x80.
QString fromWin1252(const char *bytes, qsizetype length)
{
    QString text(length, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < length; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = b >= 0x80 && b <= 0x9F ? QChar(kWin1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

QString fromWin1252(const QByteArray &bytes)
{
    return fromWin1252(bytes.constData(), bytes.size());
}

qsizetype firstUnstorable(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x20) {
            if (u != u'\t' && u != u'\n' && u != u'\r')
                return i;
        } else if (u >= 0x80 && !(u >= 0xA0 && u <= 0xFF)
                   && std::find(kWin1252High.begin(), kWin1252High.end(), u) == kWin1252High.end()) {
            return i;
        } else if (u == 0xFFFD) {
            // U+FFFD is the table's placeholder for unassigned bytes, so its presence in the table
            // must not count it as storable.
            return i;
        }
    }
    return -1;
}

// One byte per UTF-16 unit: ASCII and 0xA0..0xFF pass through as their own byte, a character found
// in the table becomes 0x80 plus its index, and anything else becomes '?'. The 0xFFFD check keeps
// the placeholder from matching a table slot.
QByteArray toWin1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.append(char(u));
            continue;
        }
        char out = '?';
        for (size_t i = 0; i < kWin1252High.size(); ++i)
            if (kWin1252High[i] == u && u != 0xFFFD)
                out = char(0x80 + i);
        bytes.append(out);
    }
    return bytes;
}

// The transactions here start with nowait, so a row another transaction holds is reported at once
// with one of these codes rather than waited for.
bool Error::isUpdateConflict() const
{
    return m_code == isc_lock_conflict || m_code == isc_update_conflict || m_code == isc_deadlock;
}

// Both a unique or primary key violation and a duplicate in a unique index count.
bool Error::isKeyViolation() const
{
    return m_code == isc_unique_key_violation || m_code == isc_no_dup;
}

// ---------------------------------------------------------------- plumbing

namespace {

// The SQL dialect given both in the attachment parameters and to every prepare.
constexpr unsigned kDialect = 1;

IMaster *master()
{
    return fb_get_master_interface();
}

// Whether any error of a status vector says the link to the database broke.
bool saysConnectionLost(const ISC_STATUS *status)
{
    // Each entry of the status vector is a tag followed by its argument; a counted string takes a
    // length and a pointer, hence three slots, and every other tag two. Only isc_arg_gds entries
    // carry error codes.
    for (const ISC_STATUS *p = status; p && *p != isc_arg_end;) {
        if (p[0] == isc_arg_gds) {
            switch (p[1]) {
            case isc_network_error:
            case isc_net_read_err:
            case isc_net_write_err:
            case isc_conn_lost:
            case isc_lost_db_connection:
            case isc_att_shutdown: return true;
            default: break;
            }
        }
        p += (p[0] == isc_arg_cstring) ? 3 : 2;
    }
    return false;
}

// Runs a call with a throwing status wrapper and turns Firebird's exception
// into our Error carrying the server's own message.
Error errorOf(const FbException &e)
{
    // formatStatus writes the whole chain of messages, cut to the buffer's size; the text arrives
    // in the attachment's code page.
    char buffer[2048];
    master()->getUtilInterface()->formatStatus(buffer, sizeof buffer, e.getStatus());
    const ISC_STATUS *errors = e.getStatus()->getErrors();
    // The first error code stands for the whole status; 0 when the vector does not start with one.
    const long code = (errors && errors[0] == isc_arg_gds) ? long(errors[1]) : 0;
    return Error(fromWin1252(QByteArray(buffer)).trimmed(), code, saysConnectionLost(errors));
}

template <typename F>
auto guarded(F &&call) -> decltype(call(std::declval<ThrowStatusWrapper &>()))
{
    // Each guarded call gets its own status object, disposed of whether the call returns or
    // throws.
    const Disposable<IStatus> raw(master()->getStatus());
    ThrowStatusWrapper status(raw.get());
    try {
        return call(status);
    } catch (const FbException &e) {
        throw errorOf(e);
    }
}

QByteArray dpb(ThrowStatusWrapper &st, bool forCreate)
{
    // The attachment parameters: the fixed user and password, WIN1252 as the client code page so
    // fromWin1252 and toWin1252 match what the server sends and takes, and the dialect. A new
    // database also gets WIN1252 as its default character set and 8192-byte pages.
    const Disposable<IXpbBuilder> b(master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0));
    b->insertString(&st, isc_dpb_user_name, Connection::kUser);
    b->insertString(&st, isc_dpb_password, Connection::kPassword);
    b->insertString(&st, isc_dpb_lc_ctype, "WIN1252");
    b->insertInt(&st, isc_dpb_sql_dialect, int(kDialect));
    if (forCreate) {
        b->insertString(&st, isc_dpb_set_db_charset, "WIN1252");
        b->insertInt(&st, isc_dpb_page_size, 8192);
    }
    // Copied out before the builder is disposed of at the end of the function.
    return QByteArray(reinterpret_cast<const char *>(b->getBuffer(&st)), int(b->getBufferLength(&st)));
}

// A message buffer laid out by metadata, with helpers to read and write values.
struct Message {
    Ref<IMessageMetadata> meta;
    std::vector<unsigned char> buffer;

    // The buffer is zero-filled, so every null flag starts at 0, not null; without metadata it
    // stays empty and data() gives nullptr, which execute and openCursor take as no message.
    void allocate(ThrowStatusWrapper &st) { buffer.assign(meta ? meta->getMessageLength(&st) : 0, 0); }
    unsigned char *data() { return buffer.empty() ? nullptr : buffer.data(); }
};

// Metadata with every column coerced to a type we read easily: 64-bit
// integers, doubles, varchar text and timestamps.
Ref<IMessageMetadata> coerceOutput(ThrowStatusWrapper &st, IMessageMetadata *meta)
{
    // The low bit of a type is its nullable flag: masked off to compare, and set on every coerced
    // column so each gets a null indicator. A scaled integer, such as NUMERIC(15,2) holding 1250
    // at scale -2, becomes the double 12.5; an unscaled one becomes a 64-bit integer. Types not
    // listed keep their layout and read back as ValueType::Other.
    const Ref<IMetadataBuilder> b(meta->getBuilder(&st));
    const unsigned n = meta->getCount(&st);
    for (unsigned i = 0; i < n; ++i) {
        const unsigned type = meta->getType(&st, i) & ~1u;
        const int scale = meta->getScale(&st, i);
        switch (type) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            b->setType(&st, i, (scale != 0 ? SQL_DOUBLE : SQL_INT64) | 1);
            b->setLength(&st, i, 8);
            b->setScale(&st, i, 0);
            break;
        case SQL_FLOAT:
        case SQL_D_FLOAT:
        case SQL_DOUBLE:
            b->setType(&st, i, SQL_DOUBLE | 1);
            b->setLength(&st, i, sizeof(double));
            break;
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
        case SQL_TIMESTAMP:
            b->setType(&st, i, SQL_TIMESTAMP | 1);
            b->setLength(&st, i, sizeof(ISC_TIMESTAMP));
            break;
        case SQL_TEXT:
        // Only the type changes for text, so the column keeps the length the server gave it.
        case SQL_VARYING: b->setType(&st, i, SQL_VARYING | 1); break;
        default: break;
        }
    }
    return Ref<IMessageMetadata>(b->getMetadata(&st));
}

// Expects the coerced types; anything coerceOutput left alone maps to Other.
ValueType valueType(unsigned sqlType)
{
    switch (sqlType & ~1u) {
    case SQL_INT64: return ValueType::BigInt;
    case SQL_DOUBLE: return ValueType::Double;
    case SQL_VARYING: return ValueType::Text;
    case SQL_TIMESTAMP: return ValueType::Timestamp;
    default: return ValueType::Other;
    }
}

// Firebird keeps time in ten-thousandths of a second, so milliseconds are multiplied by ten:
// 12:30:05.250 stores a fraction of 2500, and decodeTimestamp divides by ten again.
ISC_TIMESTAMP encodeTimestamp(const QDateTime &dt)
{
    IUtil *util = master()->getUtilInterface();
    const QDate d = dt.date();
    const QTime t = dt.time();
    ISC_TIMESTAMP ts;
    ts.timestamp_date = util->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
    ts.timestamp_time =
        util->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()), unsigned(t.msec()) * 10);
    return ts;
}

QDateTime decodeTimestamp(Timestamp ts)
{
    IUtil *util = master()->getUtilInterface();
    unsigned y, mo, d, h, mi, s, frac;
    util->decodeDate(ts.date, &y, &mo, &d);
    util->decodeTime(ts.time, &h, &mi, &s, &frac);
    return QDateTime(QDate(int(y), int(mo), int(d)), QTime(int(h), int(mi), int(s), int(frac / 10)));
}

// Input metadata shaped after the values we bind, and the buffer holding them.
void bindParams(ThrowStatusWrapper &st, IStatement *stmt, const QVariantList &params, Message &in)
{
    // A statement without parameters gets no input message at all.
    if (params.isEmpty())
        return;
    // The statement's own input metadata only seeds the builder; it is released at the end of the
    // block while the builder lives on.
    Ref<IMetadataBuilder> b;
    {
        const Ref<IMessageMetadata> meta(stmt->getInputMetadata(&st));
        b.reset(meta->getBuilder(&st));
    }
    std::vector<QByteArray> texts(size_t(params.size()));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params[i];
        const unsigned idx = unsigned(i);
        // Each parameter is declared with the type its QVariant holds, and the server converts to
        // the column's type: integers and bools as 64-bit integers, floats as doubles, dates and
        // date-times as timestamps, anything else as text through toString().
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Bool:
            b->setType(&st, idx, SQL_INT64 | 1);
            b->setLength(&st, idx, sizeof(ISC_INT64));
            b->setScale(&st, idx, 0);
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            b->setType(&st, idx, SQL_DOUBLE | 1);
            b->setLength(&st, idx, sizeof(double));
            b->setScale(&st, idx, 0);
            break;
        case QMetaType::QDateTime:
        case QMetaType::QDate:
            b->setType(&st, idx, SQL_TIMESTAMP | 1);
            b->setLength(&st, idx, sizeof(ISC_TIMESTAMP));
            break;
        default:
            // Text is encoded first so its length is known when the layout is built; the declared
            // length is at least 1, while an empty string's written length prefix says 0.
            texts[size_t(i)] = toWin1252(v.toString());
            b->setType(&st, idx, SQL_VARYING | 1);
            b->setLength(&st, idx, unsigned(std::max<qsizetype>(1, texts[size_t(i)].size())));
            break;
        }
    }
    // Offsets exist only once the whole layout is built, which is why values are written in a
    // second pass.
    in.meta.reset(b->getMetadata(&st));
    in.allocate(st);
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params[i];
        const unsigned idx = unsigned(i);
        unsigned char *p = in.data() + in.meta->getOffset(&st, idx);
        // A null flag of -1 marks a null parameter; its value bytes stay zero.
        short *nullFlag = reinterpret_cast<short *>(in.data() + in.meta->getNullOffset(&st, idx));
        *nullFlag = v.isNull() ? -1 : 0;
        if (v.isNull())
            continue;
        switch (in.meta->getType(&st, idx) & ~1u) {
        case SQL_INT64: {
            const ISC_INT64 x = v.toLongLong();
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case SQL_DOUBLE: {
            const double x = v.toDouble();
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case SQL_TIMESTAMP: {
            // A QDate binds as midnight at the start of that day.
            const QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
            const ISC_TIMESTAMP ts = encodeTimestamp(dt);
            std::memcpy(p, &ts, sizeof ts);
            break;
        }
        case SQL_VARYING: {
            const QByteArray &t = texts[size_t(i)];
            // A varying value is a two-byte length followed by the bytes.
            const unsigned short len = static_cast<unsigned short>(t.size());
            std::memcpy(p, &len, sizeof len);
            std::memcpy(p + 2, t.constData(), size_t(t.size()));
            break;
        }
        }
    }
}

} // namespace

// Decoded timestamps are memoized, since a grid column repeats the same values; when the map
// reaches 65536 entries it is emptied rather than trimmed.
QDateTime dateTime(Timestamp ts)
{
    // Per thread, so that no lock is needed; bounded, for a table of timestamps
    // that all differ.
    thread_local std::unordered_map<quint64, QDateTime> known;
    // Date in the high 32 bits, time in the low 32.
    const quint64 key = (quint64(quint32(ts.date)) << 32) | ts.time;
    const auto found = known.find(key);
    if (found != known.end())
        return found->second;
    if (known.size() >= 65536)
        known.clear();
    return known.emplace(key, decodeTimestamp(ts)).first->second;
}

// ---------------------------------------------------------------- cursor

struct Cursor::Private {
    Ref<IStatement> statement;
    Ref<IResultSet> resultSet;
    Message out;
    std::vector<ColumnInfo> columns;
    // Set once fetchNext finds no more rows; later next() calls return false without touching the
    // client.
    bool atEnd = false;

    // Where each column lies in the row buffer, read once at open.
    struct Layout {
        unsigned type;
        unsigned offset;
        unsigned nullOffset;
    };
    std::vector<Layout> layout;
    // The count of cursors open on the writing transaction, when this is one.
    std::shared_ptr<int> openOnWriting;
    // One status for every fetch of the cursor.
    Disposable<IStatus> status{master()->getStatus()};
    // Throws FbException on any failed call; next() turns it into Error itself, outside guarded().
    ThrowStatusWrapper wrapper{status.get()};

    // Points at a column's value in the row buffer; for text that is its two-byte length prefix.
    const unsigned char *at(int column) const { return out.buffer.data() + layout[size_t(column)].offset; }
    // True only when the column was laid out with that type and the current row has it non-null;
    // the typed readers give their zero value otherwise.
    bool holds(int column, unsigned type) const { return layout[size_t(column)].type == type && !nullAt(column); }
    bool nullAt(int column) const
    {
        short flag;
        std::memcpy(&flag, out.buffer.data() + layout[size_t(column)].nullOffset, sizeof flag);
        return flag != 0;
    }

    ~Private() { closeAll(); }
    // Can run twice, at the last row and again in the destructor: the counter is lowered once and
    // then let go, and each handle is checked before it is closed.
    void closeAll()
    {
        if (openOnWriting) {
            --*openOnWriting;
            openOnWriting.reset();
        }
        // finish() gives up ownership only after close succeeds; on failure the owner is reset,
        // which releases the handle without closing it on the server.
        if (resultSet) {
            // Closing may fail if the connection went away; nothing is left to do then.
            try {
                guarded([&](ThrowStatusWrapper &st) { finish(resultSet, [&](IResultSet *r) { r->close(&st); }); });
            } catch (const Error &) {
                resultSet.reset();
            }
        }
        if (statement) {
            try {
                guarded([&](ThrowStatusWrapper &st) { finish(statement, [&](IStatement *s) { s->free(&st); }); });
            } catch (const Error &) {
                statement.reset();
            }
        }
    }
};

Cursor::Cursor(std::unique_ptr<Private> p) : d(std::move(p))
{
}
Cursor::~Cursor() = default;

const std::vector<ColumnInfo> &Cursor::columns() const
{
    return d->columns;
}
bool Cursor::atEnd() const
{
    return d->atEnd;
}

// After the last row the result set and statement close at once, which also takes the cursor off
// the writing transaction's count, so a later commit need not be retaining.
bool Cursor::next()
{
    if (d->atEnd)
        return false;
    bool got = false;
    try {
        got = d->resultSet->fetchNext(&d->wrapper, d->out.data()) == IStatus::RESULT_OK;
    } catch (const FbException &e) {
        throw errorOf(e);
    }
    if (!got) {
        d->atEnd = true;
        d->closeAll();
    }
    return got;
}

bool Cursor::isNull(int column) const
{
    return d->nullAt(column);
}

qint64 Cursor::integer(int column) const
{
    ISC_INT64 v = 0;
    if (d->holds(column, SQL_INT64))
        std::memcpy(&v, d->at(column), sizeof v);
    return v;
}

double Cursor::number(int column) const
{
    double v = 0;
    if (d->holds(column, SQL_DOUBLE))
        std::memcpy(&v, d->at(column), sizeof v);
    return v;
}

// Returns a pointer past the length prefix; for a null or non-text column the length is 0 and the
// bytes are not to be read.
const char *Cursor::text(int column, int *length) const
{
    unsigned short len = 0;
    if (d->holds(column, SQL_VARYING))
        std::memcpy(&len, d->at(column), sizeof len);
    *length = len;
    return reinterpret_cast<const char *>(d->at(column) + 2);
}

Timestamp Cursor::timestamp(int column) const
{
    Timestamp ts;
    if (d->holds(column, SQL_TIMESTAMP)) {
        std::memcpy(&ts.date, d->at(column), sizeof ts.date);
        std::memcpy(&ts.time, d->at(column) + sizeof ts.date, sizeof ts.time);
    }
    return ts;
}

// Null gives an invalid QVariant; integers come back as qlonglong, text decoded from WIN1252 and
// timestamps through the dateTime() cache. A column of an uncoerced type comes back invalid as
// well.
QVariant Cursor::value(int column) const
{
    if (d->nullAt(column))
        return {};
    switch (d->layout[size_t(column)].type) {
    case SQL_INT64: return QVariant(qlonglong(integer(column)));
    case SQL_DOUBLE: return QVariant(number(column));
    case SQL_VARYING: {
        int len = 0;
        const char *bytes = text(column, &len);
        return QVariant(fromWin1252(bytes, len));
    }
    case SQL_TIMESTAMP: return QVariant(dateTime(timestamp(column)));
    default: return {};
    }
}

// Advances one row and copies every column into row, resized to the column count; false, with row
// untouched, once the cursor is at its end.
bool Cursor::fetch(std::vector<QVariant> &row)
{
    if (!next())
        return false;
    row.resize(d->columns.size());
    for (size_t i = 0; i < d->columns.size(); ++i)
        row[i] = value(int(i));
    return true;
}

// ---------------------------------------------------------------- connection

Ref<IAttachment> attach(const QString &databaseName)
{
    // The name is sent in the client code page; the provider is released when the lambda returns,
    // while the attachment lives on in the returned owner.
    const QByteArray name = toWin1252(databaseName);
    return guarded([&](ThrowStatusWrapper &st) {
        const QByteArray params = dpb(st, false);
        const Ref<IProvider> provider(master()->getDispatcher());
        return Ref<IAttachment>(provider->attachDatabase(&st, name.constData(), unsigned(params.size()),
                                                         reinterpret_cast<const unsigned char *>(params.constData())));
    });
}

// Two transactions share the attachment. Reads run in a read-only
// read-committed one, which the engine counts as committed from its start, so
// lists can keep their cursors open all day without keeping old record
// versions alive. Writes, locks and every read made while changes are
// pending run in the writing one, which ends at each commit unless a cursor
// is still open on it.
struct Connection::Private {
    // Declared so that the transactions go before their attachment.
    Ref<IAttachment> attachment;
    Ref<ITransaction> readTransaction;
    Ref<ITransaction> transaction;
    // Shared with each cursor opened on the writing transaction, which lowers it when it closes; a
    // new counter replaces it when the attachment is lost, so dead cursors lower the old one.
    std::shared_ptr<int> cursorsOnWriting = std::make_shared<int>(0);
    QString name;
    bool lost = false;    // the link broke; the next statement attaches again
    bool changed = false; // statements run since the last commit or rollback

    // The broken attachment's handles are let go without a word to the server.
    void dropLostAttachment()
    {
        transaction.reset();
        readTransaction.reset();
        cursorsOnWriting = std::make_shared<int>(0); // the old cursors died with the attachment
        attachment.reset();
        lost = true;
        // changed is cleared because those changes died with the attachment; statement() and
        // ending() decide whether to report that.
        changed = false;
    }

    void reattachIfLost()
    {
        if (!lost)
            return;
        try {
            // On failure lost stays true, so the next statement tries again; the rethrown error is
            // marked as a lost connection.
            attachment = attach(name);
        } catch (const Error &e) {
            throw Error(QStringLiteral("A conexão com o banco de dados \"%1\" foi perdida e não pôde ser refeita. "
                                       "Verifique se o servidor está ligado e se o Firebird está em execução nele; "
                                       "a próxima ação tentará conectar de novo.\n\n")
                                .arg(name)
                            + e.message(),
                        e.code(), true);
        }
        lost = false;
    }

    // Runs a statement, attaching again first when the link had broken. A
    // statement that finds the link broken runs once more on a new
    // attachment, unless changes made since the last commit died with the
    // old one: then it fails saying so.
    template <typename F>
    auto statement(bool changes, F &&call) -> decltype(call())
    {
        reattachIfLost();
        // The flag is raised before the call, so a statement failing for any other reason still
        // counts as a change until the next commit or rollback.
        const bool hadChanges = changed;
        changed = changed || changes;
        try {
            return call();
        } catch (const Error &e) {
            if (!e.isConnectionLost())
                throw;
            dropLostAttachment();
            // Example: an insert ran uncommitted, then the next statement finds the link broken;
            // hadChanges is true, the insert is gone, and the error says so instead of running the
            // next statement alone. With nothing pending, the same statement runs once more on the
            // new attachment.
            if (hadChanges)
                throw Error(QStringLiteral("A conexão com o banco de dados foi perdida (o servidor pode ter sido "
                                           "reiniciado) e a última alteração não foi gravada. Confira os dados e "
                                           "faça a alteração de novo.\n\n")
                                + e.message(),
                            e.code(), true);
            reattachIfLost();
            // The flag starts over from this statement alone, the old one having died with its
            // attachment.
            changed = changes;
            return call();
        }
    }

    // Ends the transaction's work with a commit or rollback; a link found
    // broken there fails only when it took changes with it.
    template <typename F>
    void ending(bool commits, F &&call)
    {
        // Nothing to end when the link is already known broken or no writing transaction exists.
        if (lost || !transaction)
            return;
        try {
            call();
            changed = false;
        } catch (const Error &e) {
            if (!e.isConnectionLost())
                throw;
            const bool hadChanges = changed;
            dropLostAttachment();
            // A lost rollback loses nothing meant to be kept, so only a commit with pending
            // changes fails; otherwise the loss is swallowed and the next statement attaches
            // again.
            if (hadChanges && commits)
                throw Error(QStringLiteral("A conexão com o banco de dados foi perdida (o servidor pode ter sido "
                                           "reiniciado) e a última alteração não foi gravada. Confira os dados e "
                                           "faça a alteração de novo.\n\n")
                                + e.message(),
                            e.code(), true);
        }
    }

    ITransaction *writingTransaction(ThrowStatusWrapper &st)
    {
        // Started lazily, so after a full commit the next write or pending-change read begins a
        // new transaction.
        if (!transaction)
            transaction = start(st, isc_tpb_write);
        return transaction.get();
    }

    ITransaction *readingTransaction(ThrowStatusWrapper &st)
    {
        if (!readTransaction)
            readTransaction = start(st, isc_tpb_read);
        return readTransaction.get();
    }

    Ref<ITransaction> start(ThrowStatusWrapper &st, unsigned char access)
    {
        const Disposable<IXpbBuilder> tpb(
            master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0));
        // Each transaction reads the latest committed version of a row and reports a lock conflict
        // at once instead of waiting; access is isc_tpb_write or isc_tpb_read.
        tpb->insertTag(&st, isc_tpb_read_committed);
        tpb->insertTag(&st, isc_tpb_rec_version);
        tpb->insertTag(&st, isc_tpb_nowait);
        tpb->insertTag(&st, access);
        return Ref<ITransaction>(attachment->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st)));
    }

    // Ends the writing transaction's work: with a full commit or rollback
    // when no cursor is open on it, so that the next statement starts a fresh
    // transaction; otherwise retaining it, so that the open cursors go on.
    void endWriting(ThrowStatusWrapper &st, bool commits)
    {
        // A full end would close the open cursors, so the transaction is kept and only its work
        // ends; otherwise finish() lets go of the handle and writingTransaction() starts a new one
        // on the next statement.
        if (*cursorsOnWriting > 0) {
            if (commits)
                transaction->commitRetaining(&st);
            else
                transaction->rollbackRetaining(&st);
        } else if (commits) {
            finish(transaction, [&](ITransaction *t) { t->commit(&st); });
        } else {
            finish(transaction, [&](ITransaction *t) { t->rollback(&st); });
        }
    }

    IAttachment *requireAttachment() const
    {
        // Reached before any open() or after close(); a lost link has already been handled by
        // reattachIfLost().
        if (!attachment)
            throw Error(QStringLiteral("Database not open"));
        return attachment.get();
    }
};

Connection::Connection() : d(std::make_unique<Private>())
{
}

Connection::~Connection()
{
    try {
        close();
    } catch (const Error &) {
        // The server may already be gone; the owners release the handles regardless.
    }
}

void Connection::open(const QString &databaseName)
{
    // Opening again first closes the current attachment, committing its pending work.
    close();
    d->attachment = attach(databaseName);
    d->name = databaseName;
    d->lost = false;
    d->changed = false;
}

// Creates the database with the creation parameters and detaches at once; open() is needed
// afterwards to use it.
void Connection::createDatabase(const QString &databaseName)
{
    const QByteArray name = toWin1252(databaseName);
    guarded([&](ThrowStatusWrapper &st) {
        const QByteArray params = dpb(st, true);
        const Ref<IProvider> provider(master()->getDispatcher());
        Ref<IAttachment> att(provider->createDatabase(&st, name.constData(), unsigned(params.size()),
                                                      reinterpret_cast<const unsigned char *>(params.constData())));
        finish(att, [&](IAttachment *a) { a->detach(&st); });
    });
}

void Connection::close()
{
    // A lost attachment holds no handles; clearing the flag makes isOpen() false and stops the
    // next statement from attaching again.
    if (d->lost) {
        d->lost = false;
        return;
    }
    if (!d->attachment)
        return;
    // Pending writes are committed before detaching, so closing keeps them; a commit failing for
    // another reason propagates and leaves the attachment open.
    if (d->transaction)
        commit();
    if (d->lost) { // the commit found the link broken, and nothing was lost
        d->lost = false;
        return;
    }
    try {
        guarded([&](ThrowStatusWrapper &st) {
            if (d->readTransaction)
                finish(d->readTransaction, [&](ITransaction *t) { t->commit(&st); });
            finish(d->attachment, [&](IAttachment *a) { a->detach(&st); });
        });
    } catch (const Error &e) {
        if (!e.isConnectionLost())
            throw;
        d->attachment.reset(); // nothing was left to save on it
    }
}

bool Connection::isOpen() const
{
    // A lost link still counts as open, because the next statement attaches again.
    return d->attachment != nullptr || d->lost;
}
QString Connection::databaseName() const
{
    return d->name;
}
bool Connection::inTransaction() const
{
    return d->transaction != nullptr;
}

bool Connection::hasUncommittedWork() const
{
    return d->changed;
}

// Ends the writing transaction fully when no cursor is open on it; see endWriting.
void Connection::commitRetaining()
{
    d->ending(true, [&] { guarded([&](ThrowStatusWrapper &st) { d->endWriting(st, true); }); });
}

void Connection::rollbackRetaining()
{
    d->ending(false, [&] { guarded([&](ThrowStatusWrapper &st) { d->endWriting(st, false); }); });
}

bool Connection::endIdleTransaction()
{
    // Only a transaction with no pending change or locking read and no cursor open is ended, so
    // nothing unsaved is committed; true when it is gone afterwards.
    if (!d->transaction || d->lost || d->changed || *d->cursorsOnWriting > 0)
        return false;
    commit();
    return !d->transaction;
}

void Connection::commit()
{
    // A full commit through ending(): on success finish() lets go of the handle, so the next
    // statement starts a new transaction.
    d->ending(true, [&] {
        guarded([&](ThrowStatusWrapper &st) { finish(d->transaction, [&](ITransaction *t) { t->commit(&st); }); });
    });
}

void Connection::execute(const QString &sql, const QVariantList &params)
{
    const QByteArray text = toWin1252(sql);
    // Every executed statement counts as a change and runs on the writing transaction, prepared,
    // run and freed within the call; no result is read.
    d->statement(true, [&] {
        IAttachment *att = d->requireAttachment();
        guarded([&](ThrowStatusWrapper &st) {
            ITransaction *tra = d->writingTransaction(st);
            Ref<IStatement> stmt(att->prepare(&st, tra, 0, text.constData(), kDialect, 0));
            Message in;
            bindParams(st, stmt.get(), params, in);
            stmt->execute(&st, tra, in.meta.get(), in.data(), nullptr, nullptr);
            finish(stmt, [&](IStatement *s) { s->free(&st); });
        });
    });
}

std::unique_ptr<Cursor> Connection::openCursor(const QString &sql, const QVariantList &params)
{
    const QByteArray text = toWin1252(sql);
    // A locking read holds its rows until the commit, like a change.
    const bool locks = text.toUpper().contains("WITH LOCK");
    // Example: a statement containing "with lock" marks the connection changed before it opens, so
    // it runs on the writing transaction and later reads stay there until a commit or rollback.
    return d->statement(locks, [&] { return openCursorOnce(text, params); });
}

std::unique_ptr<Cursor> Connection::openCursorOnce(const QByteArray &text, const QVariantList &params)
{
    IAttachment *att = d->requireAttachment();
    auto p = std::make_unique<Cursor::Private>();
    guarded([&](ThrowStatusWrapper &st) {
        // While changes are pending, reads must see them.
        const bool writing = d->changed;
        // Chosen per cursor at open: once a change is pending, reads move to the writing
        // transaction so they see the uncommitted rows.
        ITransaction *tra = writing ? d->writingTransaction(st) : d->readingTransaction(st);
        p->statement.reset(
            att->prepare(&st, tra, 0, text.constData(), kDialect, IStatement::PREPARE_PREFETCH_METADATA));
        {
            const Ref<IMessageMetadata> raw(p->statement->getOutputMetadata(&st));
            p->out.meta = coerceOutput(st, raw.get());
        }
        p->out.allocate(st);
        const unsigned n = p->out.meta->getCount(&st);
        for (unsigned i = 0; i < n; ++i) {
            ColumnInfo c;
            // Names come from the column aliases, upper-cased.
            c.name = QString::fromLatin1(p->out.meta->getAlias(&st, i)).toUpper();
            c.type = valueType(p->out.meta->getType(&st, i));
            c.length = int(p->out.meta->getLength(&st, i));
            p->columns.push_back(c);
            p->layout.push_back({p->out.meta->getType(&st, i) & ~1u, p->out.meta->getOffset(&st, i),
                                 p->out.meta->getNullOffset(&st, i)});
        }
        Message in;
        bindParams(st, p->statement.get(), params, in);
        p->resultSet.reset(p->statement->openCursor(&st, tra, in.meta.get(), in.data(), p->out.meta.get(), 0));
        // Counted only after the result set opened, so a failed open leaves the count as it was.
        if (writing) {
            p->openOnWriting = d->cursorsOnWriting;
            ++*p->openOnWriting;
        }
    });
    return std::unique_ptr<Cursor>(new Cursor(std::move(p)));
}

// The first column of the first row, or an invalid QVariant when the query returns no row; the
// cursor closes on return, lowering the writing count if it was counted.
QVariant Connection::scalar(const QString &sql, const QVariantList &params)
{
    auto cursor = openCursor(sql, params);
    std::vector<QVariant> row;
    return cursor->fetch(row) && !row.empty() ? row[0] : QVariant();
}

} // namespace fb
