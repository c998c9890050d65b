/*
 * Keeps the rows of one SQL query in memory, fetched in batches through an fb::Cursor. A current
 * row can be moved, and rows can be edited, inserted and deleted locally, then written to the
 * table later. Edits go into an edit buffer. post() copies the buffer into the cached row and
 * records a PendingChange, and applyUpdates() turns the pending list into insert and delete
 * statements and checked updates. Field is a light handle on one column of the current row. While
 * a FetchLog exists, it counts the rows each opened statement read.
 */
#include "dataset.h"

#include "brformat.h"
#include "firebird.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstring>

namespace {

// The values of one cached row. A row read from the database is packed into
// one block of bytes (a list as long as a shop's movements would otherwise
// take several times its size in memory); a row the user changed, or one
// whose values do not pack, keeps its values as they are. Either way a
// reader gets the same QVariant, of the same type, as the row was read.
//
// A packed block: the column count, where each column's bytes end, then for
// each column nothing (null) or a type byte and the value: a 32-bit integer,
// a double, a database timestamp, or text as its Windows-1252 bytes.
class RowValues
{
public:
    // Neither packed nor wide: size 0.
    RowValues() = default;
    RowValues(std::vector<QVariant> values) : m_wide(std::make_unique<std::vector<QVariant>>(std::move(values))) {}
    // Copying goes through copy assignment, which deep-copies whichever form the source holds.
    RowValues(const RowValues &other) { *this = other; }
    RowValues(RowValues &&) noexcept = default;
    RowValues &operator=(RowValues &&) noexcept = default;
    RowValues &operator=(const RowValues &other)
    {
        if (this == &other)
            return *this;
        // The packed block is copied byte for byte, using packedSize() to know its length.
        m_wide = other.m_wide ? std::make_unique<std::vector<QVariant>>(*other.m_wide) : nullptr;
        m_packed.reset();
        if (other.m_packed) {
            const size_t n = other.packedSize();
            m_packed = std::make_unique_for_overwrite<unsigned char[]>(n);
            std::memcpy(m_packed.get(), other.m_packed.get(), n);
        }
        return *this;
    }
    RowValues &operator=(std::vector<QVariant> values) { return *this = RowValues(std::move(values)); }
    // Unpacks column by column through at(), so each value keeps the type it was read with.
    operator std::vector<QVariant>() const
    {
        if (m_wide)
            return *m_wide;
        std::vector<QVariant> values(size());
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = at(i);
        return values;
    }

    size_t size() const { return m_wide ? m_wide->size() : m_packed ? header(0) : 0; }
    // A copy: a row is changed only through set().
    const QVariant operator[](size_t column) const { return at(column); }
    QVariant at(size_t column) const
    {
        if (m_wide)
            return m_wide->at(column);
        const unsigned char *p = m_packed.get();
        // The header has count+1 slots of 2 bytes, so column 0 starts right after it. Each later
        // column starts where the one before ended. Example: with 3 columns the header takes 8
        // bytes, so column 0 begins at byte 8.
        const size_t begin = column == 0 ? 2 * (size_t(header(0)) + 1) : header(column);
        // A null column wrote no type byte, so its start equals its end.
        if (begin == header(column + 1))
            return {};
        // v points past the type byte, at the value itself.
        const unsigned char *v = p + begin + 1;
        switch (p[begin]) {
        case kInteger: return QVariant(read<qint32>(v));
        case kDouble: return QVariant(read<double>(v));
        // 4 bytes of date are followed by 4 bytes of time, in the order addTimestamp() wrote them.
        case kTimestamp: return QVariant(fb::dateTime({read<qint32>(v), read<quint32>(v + 4)}));
        // The text length is the column's span minus its type byte.
        case kText: return QVariant(fb::fromWin1252(reinterpret_cast<const char *>(v), header(column + 1) - begin - 1));
        }
        return {};
    }
    void set(size_t column, const QVariant &value)
    {
        // The first change unpacks the row into the wide form; the assignment also drops the
        // packed block.
        if (!m_wide)
            *this = std::vector<QVariant>(*this);
        m_wide->at(column) = value;
    }

    // Packs a row: add() each column in order, then take().
    class Packer
    {
    public:
        explicit Packer(size_t columns) : m_columns(columns) { start(); }
        void start()
        {
            // All slots start at zero, and slot 0 then gets the column count.
            m_bytes.assign(2 * (m_columns + 1), 0);
            m_column = 0;
            put16(0, quint16(m_columns));
        }
        // Only the column's end offset is written, so at() sees an empty span and gives null.
        void addNull() { end(); }
        void addInteger(qint32 v) { add(kInteger, &v, sizeof v); }
        void addDouble(double v) { add(kDouble, &v, sizeof v); }
        void addTimestamp(fb::Timestamp ts)
        {
            unsigned char b[8];
            std::memcpy(b, &ts.date, 4);
            std::memcpy(b + 4, &ts.time, 4);
            add(kTimestamp, b, sizeof b);
        }
        void addText(const char *bytes, size_t length) { add(kText, bytes, length); }
        // False when the row is too long to pack (a scratch query's long texts).
        bool fits() const { return m_bytes.size() <= 0xFFFF; }
        // The bytes are copied out, so start() can reuse the same buffer for the next row.
        RowValues take() const
        {
            RowValues row;
            row.m_packed = std::make_unique_for_overwrite<unsigned char[]>(m_bytes.size());
            std::memcpy(row.m_packed.get(), m_bytes.data(), m_bytes.size());
            return row;
        }

    private:
        void add(unsigned char type, const void *bytes, size_t length)
        {
            m_bytes.push_back(type);
            m_bytes.insert(m_bytes.end(), static_cast<const unsigned char *>(bytes),
                           static_cast<const unsigned char *>(bytes) + length);
            end();
        }
        void end()
        {
            ++m_column;
            // m_column is incremented first, so slot i ends up holding the end of column i-1.
            put16(m_column, quint16(std::min<size_t>(m_bytes.size(), 0xFFFF)));
        }
        void put16(size_t slot, quint16 v) { std::memcpy(m_bytes.data() + 2 * slot, &v, 2); }

        size_t m_columns;
        size_t m_column = 0;
        std::vector<unsigned char> m_bytes;
    };

private:
    enum : unsigned char { kInteger = 1, kDouble, kTimestamp, kText };

    template <typename T>
    static T read(const unsigned char *p)
    {
        // Reading through memcpy allows values at any byte offset, since the block has no
        // alignment.
        T v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    // Slot 0: the column count; slot i: where column i-1's bytes end.
    size_t header(size_t slot) const { return read<quint16>(m_packed.get() + 2 * slot); }
    // With zero columns the block is just the 2-byte count; otherwise its length is the last
    // column's end offset.
    size_t packedSize() const { return header(0) == 0 ? 2 : header(header(0)); }

    // For a row holding values, exactly one of these two is set.
    std::unique_ptr<unsigned char[]> m_packed;
    std::unique_ptr<std::vector<QVariant>> m_wide;
};

struct Row {
    RowValues values;
    // Numbered from nextRowId and never reused. A pending change finds its row by this id even
    // after rows are inserted or removed around it.
    quint64 id = 0;
};

enum class ChangeKind { Insert, Modify, Delete };

// Keyed by rowId. post() updates an existing insert or modify instead of adding a second one, and
// deleteRecord() replaces whatever the row had.
struct PendingChange {
    ChangeKind kind;
    quint64 rowId;
    std::vector<QVariant> values;   // the new values (insert, modify)
    std::vector<QVariant> original; // as the row was read (modify, delete)
    int position = -1;              // where a deleted row stood
};

// Converts a value to the type its column is stored as. Null or invalid values and blank strings
// become null, and text that does not parse throws fb::Error. Example: for a Text column of size
// 3, the double 1234.5 becomes "1234,5", then "123".
QVariant normalised(const ColumnDef &col, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (col.kind) {
    case ColumnKind::Integer: {
        if (value.typeId() == QMetaType::QString) {
            const QString t = value.toString().trimmed();
            if (t.isEmpty())
                return {};
            bool ok = false;
            // QString::toInt reads plain digits only, so "12,5" or "1.000" throws.
            const int v = t.toInt(&ok);
            if (!ok)
                throw fb::Error(QStringLiteral("'%1' não é um valor inteiro válido").arg(t));
            return v;
        }
        return value.toInt();
    }
    case ColumnKind::Number:
    case ColumnKind::Money: {
        if (value.typeId() == QMetaType::QString) {
            if (value.toString().trimmed().isEmpty())
                return {};
            const auto v = BrFormat::parseNumber(value.toString());
            if (!v)
                throw fb::Error(QStringLiteral("'%1' não é um valor numérico válido").arg(value.toString()));
            return *v;
        }
        return value.toDouble();
    }
    case ColumnKind::DateTime: {
        if (value.typeId() == QMetaType::QDateTime)
            return value;
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().startOfDay();
        const QString t = value.toString().trimmed();
        if (t.isEmpty())
            return {};
        // A full date-and-time string is tried first; a date-only string then becomes that date at
        // midnight.
        QDateTime dt = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        if (!dt.isValid())
            dt = BrFormat::parseDate(t).startOfDay();
        if (!dt.isValid())
            throw fb::Error(QStringLiteral("'%1' não é uma data válida").arg(t));
        return dt;
    }
    case ColumnKind::Text: {
        QString t = value.typeId() == QMetaType::Double ? BrFormat::plainNumber(value.toDouble()) : value.toString();
        // A size of 0 means no limit.
        if (col.size > 0 && t.size() > col.size)
            t.truncate(col.size);
        return t;
    }
    }
    return value;
}

// Two values of one column are the same value as the database stores it.
bool sameValue(const ColumnDef &col, const QVariant &a, const QVariant &b)
{
    // A null value equals only another null.
    const bool aNull = a.isNull() || !a.isValid();
    const bool bNull = b.isNull() || !b.isValid();
    if (aNull || bNull)
        return aNull == bNull;
    switch (col.kind) {
    case ColumnKind::Integer: return a.toLongLong() == b.toLongLong();
    // Money is compared to four decimal places: 1.00004 and 1.0 both round to 10000, so they count
    // as the same value.
    case ColumnKind::Money: return qRound64(a.toDouble() * 10000) == qRound64(b.toDouble() * 10000);
    case ColumnKind::Number: return a.toDouble() == b.toDouble();
    case ColumnKind::DateTime: return a.toDateTime() == b.toDateTime();
    case ColumnKind::Text: return a.toString() == b.toString();
    }
    return a == b;
}

ColumnDef columnFromResult(const fb::ColumnInfo &info)
{
    // Used for a query with no table. Both integer types become Integer; every type not named here
    // becomes Text, with the result length as its size.
    ColumnDef c;
    c.name = info.name;
    switch (info.type) {
    case fb::ValueType::Integer:
    case fb::ValueType::BigInt: c.kind = ColumnKind::Integer; break;
    case fb::ValueType::Double: c.kind = ColumnKind::Number; break;
    case fb::ValueType::Timestamp: c.kind = ColumnKind::DateTime; break;
    default:
        c.kind = ColumnKind::Text;
        c.size = info.length;
        break;
    }
    return c;
}

} // namespace

struct Dataset::Private {
    std::vector<ColumnDef> columns;
    std::unique_ptr<fb::Cursor> cursor;
    std::vector<int> resultToColumn; // result column -> dataset column (-1: not kept)
    std::vector<int> columnToResult; // dataset column -> result column (-1: not in the result)
    std::vector<Row> rows;
    std::vector<PendingChange> pending;
    std::vector<QVariant> editBuffer; // the current record while inserting or editing
    // Starts at 1 and is not reset by open(), so a row id is never 0 and never repeats within one
    // dataset.
    quint64 nextRowId = 1;
    // Keys of the rows this dataset inserted while its statement is open:
    // they are in the cache already, and the cursor, reading on, may bring
    // them a second time.
    std::vector<QVariant> insertedKeys;

    void rememberInserts(const TableDef &table)
    {
        // The table must have a key column. Inserts add their key; a later delete of that key
        // removes it again.
        const size_t key = size_t(table.indexOf(table.keyColumn));
        for (const PendingChange &change : pending) {
            if (change.kind == ChangeKind::Insert)
                insertedKeys.push_back(change.values.at(key));
            else if (change.kind == ChangeKind::Delete)
                std::erase(insertedKeys, change.original.at(key));
        }
    }
    // True (once) for a fetched row this dataset inserted itself.
    bool insertedHere(const TableDef &table, const RowValues &values)
    {
        const QVariant key = values.at(size_t(table.indexOf(table.keyColumn)));
        // A key is matched once only, and then removed, so a second fetched row with the same key
        // is kept.
        const auto it = std::find(insertedKeys.begin(), insertedKeys.end(), key);
        if (it == insertedKeys.end())
            return false;
        insertedKeys.erase(it);
        return true;
    }

    PendingChange *pendingFor(quint64 rowId)
    {
        for (auto &p : pending)
            if (p.rowId == rowId)
                return &p;
        return nullptr;
    }
    void dropPendingFor(quint64 rowId)
    {
        std::erase_if(pending, [&](const PendingChange &p) { return p.rowId == rowId; });
    }

    void mapColumns(const std::vector<fb::ColumnInfo> &info)
    {
        // This is the inverse of resultToColumn. If two result columns map to one dataset column,
        // the later one wins.
        columnToResult.assign(columns.size(), -1);
        for (size_t i = 0; i < resultToColumn.size(); ++i)
            if (resultToColumn[i] >= 0)
                columnToResult[size_t(resultToColumn[i])] = int(i);
        resultTypes.clear();
        for (const auto &c : info)
            resultTypes.push_back(c.type);
    }
    std::vector<fb::ValueType> resultTypes;

    // The cursor's current row as the dataset keeps it: packed straight from
    // the row buffer when every value comes in its column's own type, else
    // normalised value by value.
    RowValues packed(const fb::Cursor &cursor, RowValues::Packer &packer) const
    {
        // Resets the shared packer. One value whose result type differs from the column's kind
        // sends the whole row through normalisedRow() instead. Example: an Integer column that the
        // result returns as Double.
        packer.start();
        for (size_t c = 0; c < columns.size(); ++c) {
            const int r = columnToResult[c];
            if (r < 0 || cursor.isNull(r)) {
                packer.addNull();
                continue;
            }
            const fb::ValueType type = resultTypes[size_t(r)];
            const ColumnDef &column = columns[c];
            switch (column.kind) {
            case ColumnKind::Integer:
                if (type != fb::ValueType::BigInt && type != fb::ValueType::Integer)
                    return normalisedRow(cursor);
                packer.addInteger(qint32(cursor.integer(r)));
                continue;
            case ColumnKind::Number:
            case ColumnKind::Money:
                if (type != fb::ValueType::Double)
                    return normalisedRow(cursor);
                packer.addDouble(cursor.number(r));
                continue;
            case ColumnKind::DateTime:
                if (type != fb::ValueType::Timestamp)
                    return normalisedRow(cursor);
                packer.addTimestamp(cursor.timestamp(r));
                continue;
            case ColumnKind::Text: {
                if (type != fb::ValueType::Text)
                    return normalisedRow(cursor);
                int length = 0;
                const char *bytes = cursor.text(r, &length);
                // One byte a character: the column's size cuts as it does the text.
                if (column.size > 0 && length > column.size)
                    length = column.size;
                packer.addText(bytes, size_t(length));
                continue;
            }
            }
        }
        // A row too long for 16-bit offsets is kept unpacked.
        return packer.fits() ? packer.take() : RowValues(normalisedRow(cursor));
    }

    std::vector<QVariant> normalisedRow(const fb::Cursor &cursor) const
    {
        std::vector<QVariant> values(columns.size());
        for (size_t c = 0; c < columns.size(); ++c)
            if (columnToResult[c] >= 0)
                values[c] = normalised(columns[c], cursor.value(columnToResult[c]));
        return values;
    }
};

// ------------------------------------------------------------------ Field

QString Field::name() const
{
    return m_dataset->columnName(m_column);
}
ColumnKind Field::kind() const
{
    return m_dataset->columnDef(m_column).kind;
}
int Field::size() const
{
    return m_dataset->columnDef(m_column).size;
}
QString Field::displayFormat() const
{
    // Only whether this is empty is used, by displayText().
    return m_dataset->columnDef(m_column).dateOnlyDisplay ? QStringLiteral("dd/mm/yyyy") : QString();
}
bool Field::isNull() const
{
    return value().isNull();
}
QVariant Field::value() const
{
    return m_dataset->currentValue(m_column);
}
int Field::asInteger() const
{
    const QVariant v = value();
    // Null reads as 0, and a Double is cut toward zero, so 2.9 gives 2.
    return v.isNull() ? 0 : (v.typeId() == QMetaType::Double ? int(v.toDouble()) : v.toInt());
}
double Field::asFloat() const
{
    return value().isNull() ? 0.0 : value().toDouble();
}
QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    // Any value that is not a QDateTime, null included, gives an invalid QDateTime.
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime() : QDateTime();
}

QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    switch (kind()) {
    case ColumnKind::DateTime: {
        const QDateTime dt = v.toDateTime();
        // A value at exactly midnight shows the date alone.
        return dt.time() == QTime(0, 0) ? BrFormat::date(dt) : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case ColumnKind::Number:
    case ColumnKind::Money: return BrFormat::plainNumber(v.toDouble());
    case ColumnKind::Integer: return QString::number(v.toLongLong());
    case ColumnKind::Text: return v.toString();
    }
    return v.toString();
}

QString Field::displayText() const
{
    if (isNull())
        return {};
    if (kind() == ColumnKind::Money)
        return BrFormat::money(asFloat());
    // A date column marked date-only hides its time even when the time is not midnight.
    if (kind() == ColumnKind::DateTime && !displayFormat().isEmpty())
        return BrFormat::date(asDateTime());
    return asString();
}

QString Field::plainText() const
{
    return plainText(m_dataset->columnDef(m_column), value());
}

QString Field::plainText(const ColumnDef &column, const QVariant &value)
{
    // Formats any value for the given column, current row or not. Numbers come without grouping
    // and dates as dates only.
    if (value.isNull() || !value.isValid())
        return {};
    switch (column.kind) {
    case ColumnKind::Number:
    case ColumnKind::Money: return BrFormat::plainNumber(value.toDouble());
    case ColumnKind::DateTime: return BrFormat::date(value.toDateTime());
    case ColumnKind::Integer: return QString::number(value.toLongLong());
    case ColumnKind::Text: break;
    }
    return value.toString();
}

void Field::setValue(const QVariant &value)
{
    // Throws unless the dataset is inserting or editing.
    m_dataset->setCurrentValue(m_column, value);
}

// ------------------------------------------------------------------ FetchLog

namespace {
// At most one log at a time, as the constructor asserts. Every Dataset reports to it while it
// exists.
FetchLog *activeLog = nullptr;

QString tableOf(const TableDef *table)
{
    return table ? table->name : QString();
}
} // namespace

FetchLog::FetchLog()
{
    Q_ASSERT(!activeLog);
    activeLog = this;
}

FetchLog::~FetchLog()
{
    activeLog = nullptr;
}

int FetchLog::largest() const
{
    int most = 0;
    for (const Read &read : m_reads)
        most = std::max(most, read.rows);
    return most;
}

QString FetchLog::readsOver(int rows) const
{
    QStringList lines;
    for (const Read &read : m_reads)
        if (read.rows > rows)
            lines << QStringLiteral("%1 rows: %2").arg(read.rows).arg(read.sql);
    return lines.join(u'\n');
}

void FetchLog::clear()
{
    m_reads.clear();
    m_current.clear();
}

void FetchLog::opened(const Dataset *dataset, const QString &table, const QString &sql, const QVariantList &params)
{
    // m_current maps a dataset to its entry in m_reads, so reopening a dataset starts a new entry.
    m_current.insert(dataset, m_reads.size());
    m_reads.append({table, sql, params, 0});
}

void FetchLog::fetched(const Dataset *dataset, const QString &table, const QString &sql, const QVariantList &params,
                       int rows)
{
    // A statement opened before this log began counts from here on.
    if (!m_current.contains(dataset))
        opened(dataset, table, sql, params);
    m_reads[m_current.value(dataset)].rows += rows;
}

// ------------------------------------------------------------------ Dataset

Dataset::Dataset(fb::Connection &connection, const TableDef *table, QObject *parent)
    : QObject(parent), m_connection(connection), m_table(table), d(std::make_unique<Private>())
{
    if (m_table) {
        // A table dataset takes its columns from the table definition and reads the whole table
        // until setSql() changes that. A dataset without a table gets its columns from the result
        // at open().
        d->columns = m_table->columns;
        m_sql = QStringLiteral("select * from %1").arg(m_table->name);
    }
}

Dataset::~Dataset()
{
    if (activeLog)
        activeLog->forget(this);
}

void Dataset::setSql(const QString &sql, const QVariantList &params)
{
    // Closing first drops the cached rows and any pending changes.
    close();
    m_sql = sql;
    m_params = params;
}

void Dataset::open()
{
    if (isOpen())
        return;
    auto cursor = m_connection.openCursor(m_sql, m_params);
    const auto &info = cursor->columns();
    d->resultToColumn.assign(info.size(), -1);
    if (m_table) {
        for (size_t i = 0; i < info.size(); ++i)
            d->resultToColumn[i] = m_table->indexOf(info[i].name);
    } else {
        d->columns.clear();
        for (size_t i = 0; i < info.size(); ++i) {
            d->columns.push_back(columnFromResult(info[i]));
            d->resultToColumn[i] = int(i);
        }
    }
    d->mapColumns(info);
    d->cursor = std::move(cursor);
    d->rows.clear();
    d->pending.clear();
    // Keys remembered under the previous statement do not apply to a new one.
    d->insertedKeys.clear();
    m_state = State::Browse;
    m_current = -1;
    if (activeLog)
        activeLog->opened(this, tableOf(m_table), m_sql, m_params);
    Q_EMIT opened();
    // The first batch is read at once. moveTo(0) then fails on an empty result, which leaves
    // m_current at -1.
    fetchMore(kFetchBatch);
    moveTo(0);
    Q_EMIT stateChanged(m_state);
}

void Dataset::close()
{
    if (!isOpen())
        return;
    d->cursor.reset();
    d->rows.clear();
    d->pending.clear();
    d->editBuffer.clear();
    d->insertedKeys.clear();
    m_state = State::Inactive;
    m_current = -1;
    Q_EMIT closed();
    Q_EMIT currentChanged(-1);
    Q_EMIT stateChanged(m_state);
}

int Dataset::rowCount() const
{
    return int(d->rows.size());
}
bool Dataset::allFetched() const
{
    // The cursor is released once it is exhausted and on close(), so no cursor means no more rows.
    return !d->cursor || d->cursor->atEnd();
}

int Dataset::fetchMore(int count)
{
    if (allFetched())
        return 0;
    const int first = rowCount();
    fb::Cursor &cursor = *d->cursor;
    RowValues::Packer packer(d->columns.size());
    int got = 0;
    // count limits the rows kept: rows skipped as inserted here do not count toward it.
    while (got < count && cursor.next()) {
        Row row;
        row.values = d->packed(cursor, packer);
        // A row this dataset inserted is already in the cache, so it is not added a second time.
        if (!d->insertedKeys.empty() && m_table && d->insertedHere(*m_table, row.values))
            continue;
        row.id = d->nextRowId++;
        d->rows.push_back(std::move(row));
        ++got;
    }
    if (cursor.atEnd())
        d->cursor.reset();
    if (activeLog && got > 0)
        activeLog->fetched(this, tableOf(m_table), m_sql, m_params, got);
    if (got > 0)
        Q_EMIT rowsFetched(first, first + got - 1);
    return got;
}

void Dataset::fetchAll()
{
    while (fetchMore(500) > 0) {
    }
}

bool Dataset::isEmpty() const
{
    return d->rows.empty();
}

bool Dataset::moveTo(int row)
{
    if (!isOpen() || row < 0)
        return false;
    // Fetches batch after batch until the row exists or the result runs out.
    while (row >= rowCount() && fetchMore(kFetchBatch) > 0) {
    }
    if (row >= rowCount())
        return false;
    // Leaving a row that is being edited posts its edit first.
    if (isEditing() && row != m_current)
        post();
    if (row != m_current) {
        m_current = row;
        Q_EMIT currentChanged(row);
    }
    return true;
}

bool Dataset::next()
{
    return moveTo(m_current + 1);
}

bool Dataset::locate(const QString &column, const QVariant &value)
{
    return moveToMatch(column, value, Fetching::AsNeeded);
}

bool Dataset::locateFetched(const QString &column, const QVariant &value)
{
    return moveToMatch(column, value, Fetching::None);
}

bool Dataset::moveToMatch(const QString &column, const QVariant &value, Fetching fetching)
{
    const int col = columnIndex(column);
    if (col < 0 || !isOpen())
        return false;
    // The wanted value is normalised first, so the string "12" finds the integer 12 in an Integer
    // column.
    const QVariant wanted = normalised(d->columns[size_t(col)], value);
    for (int row = 0;; ++row) {
        // With Fetching::None only rows already cached are searched.
        if (row >= rowCount() && (fetching == Fetching::None || fetchMore(kFetchBatch) == 0))
            return false;
        const QVariant &v = d->rows[size_t(row)].values[size_t(col)];
        // Text is compared as strings, so a null text matches "". Other kinds never match a null
        // and compare with QVariant equality.
        const bool match = d->columns[size_t(col)].kind == ColumnKind::Text
                               ? v.toString().compare(wanted.toString(), Qt::CaseSensitive) == 0
                               : (!v.isNull() && v == wanted);
        if (match)
            return moveTo(row);
    }
}

int Dataset::columnCount() const
{
    return int(d->columns.size());
}

int Dataset::columnIndex(const QString &name) const
{
    // Names match case-insensitively; the first match wins.
    for (size_t i = 0; i < d->columns.size(); ++i)
        if (d->columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString Dataset::columnName(int column) const
{
    return d->columns.at(size_t(column)).name;
}
ColumnDef Dataset::columnDef(int column) const
{
    return d->columns.at(size_t(column));
}

Field Dataset::field(const QString &name)
{
    const int col = columnIndex(name);
    if (col < 0)
        throw fb::Error(QStringLiteral("Field '%1' not found").arg(name));
    return Field(this, col);
}

QVariant Dataset::value(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    // While the current row is being inserted or edited, readers see the edit buffer, with its
    // unposted values.
    if (row == m_current && isEditing())
        return d->editBuffer[size_t(column)];
    return d->rows[size_t(row)].values[size_t(column)];
}

QVariant Dataset::currentValue(int column) const
{
    return value(m_current, column);
}

void Dataset::setCurrentValue(int column, const QVariant &v)
{
    if (!isEditing())
        throw fb::Error(QStringLiteral("Dataset not in edit or insert mode"));
    // Normalising here keeps the buffer in stored types, and invalid text throws before anything
    // changes.
    d->editBuffer[size_t(column)] = normalised(d->columns.at(size_t(column)), v);
    Q_EMIT valueChanged(column);
}

void Dataset::append()
{
    if (!isOpen())
        throw fb::Error(QStringLiteral("Dataset not open"));
    // A row being edited is posted before the new one starts.
    if (isEditing())
        post();
    Row row;
    row.id = d->nextRowId++;
    // The new row is added at the end, not at the current position, and starts with every column
    // null.
    row.values = std::vector<QVariant>(d->columns.size());
    d->rows.push_back(row);
    d->editBuffer = row.values;
    m_current = rowCount() - 1;
    m_state = State::Insert;
    Q_EMIT rowInserted(m_current);
    Q_EMIT currentChanged(m_current);
    Q_EMIT stateChanged(m_state);
    // The table's date column for new records starts at today's midnight; this goes through
    // setCurrentValue(), so it emits valueChanged.
    if (m_table && !m_table->newRecordDateColumn.isEmpty())
        setCurrentValue(columnIndex(m_table->newRecordDateColumn), QDate::currentDate().startOfDay());
}

void Dataset::edit()
{
    if (isEditing())
        return;
    if (!isOpen() || m_current < 0)
        throw fb::Error(QStringLiteral("Cannot perform this operation on an empty dataset"));
    d->editBuffer = d->rows[size_t(m_current)].values;
    m_state = State::Edit;
    Q_EMIT stateChanged(m_state);
}

void Dataset::post()
{
    if (!isEditing())
        return;
    Row &row = d->rows[size_t(m_current)];
    PendingChange *existing = d->pendingFor(row.id);
    // An existing insert stays an insert with the new values. An existing modify keeps its
    // original, so original stays the row as it was before its first change.
    if (existing && existing->kind != ChangeKind::Delete) {
        existing->values = d->editBuffer; // still one insert (or one modify) for this row
    } else if (m_state == State::Insert) {
        d->pending.push_back({ChangeKind::Insert, row.id, d->editBuffer, {}});
    } else {
        d->pending.push_back({ChangeKind::Modify, row.id, d->editBuffer, row.values});
    }
    row.values = d->editBuffer;
    d->editBuffer.clear();
    m_state = State::Browse;
    Q_EMIT rowChanged(m_current);
    Q_EMIT stateChanged(m_state);
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    const bool wasInsert = m_state == State::Insert;
    d->editBuffer.clear();
    m_state = State::Browse;
    if (wasInsert) {
        const int removed = m_current;
        // An insert being cancelled removes the row append() added. The current row moves to the
        // same index, or to the last row, or to -1 when none are left.
        d->rows.erase(d->rows.begin() + removed);
        Q_EMIT rowRemoved(removed);
        m_current = std::min(removed, rowCount() - 1);
        Q_EMIT currentChanged(m_current);
    } else {
        // An edit never touched the cached row, so dropping the buffer is enough.
        Q_EMIT rowChanged(m_current);
    }
    Q_EMIT valueChanged(-1);
    Q_EMIT stateChanged(m_state);
}

void Dataset::deleteRecord()
{
    // A record still being inserted was never posted, so deleting it is just cancelling it.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (!isOpen() || m_current < 0)
        throw fb::Error(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (m_state == State::Edit)
        cancel();
    Row &row = d->rows[size_t(m_current)];
    PendingChange *existing = d->pendingFor(row.id);
    if (existing && existing->kind == ChangeKind::Insert) {
        // Dropping the pending insert also drops any later edits made to this row.
        d->dropPendingFor(row.id); // never reached the database
    } else {
        // The delete carries the row as first read: an earlier modify's original if there was one,
        // else the cached values. It also keeps the row's position for cancelUpdates().
        const std::vector<QVariant> original = existing ? existing->original : std::vector<QVariant>(row.values);
        d->dropPendingFor(row.id);
        d->pending.push_back({ChangeKind::Delete, row.id, {}, original, m_current});
    }
    const int removed = m_current;
    d->rows.erase(d->rows.begin() + removed);
    Q_EMIT rowRemoved(removed);
    m_current = std::min(removed, rowCount() - 1);
    Q_EMIT currentChanged(m_current);
}

bool Dataset::hasPendingUpdates() const
{
    return !d->pending.empty() || isEditing();
}

namespace {

// Turns ":NAME" / ":OLD_NAME" placeholders into positional ones and collects the values.
QString bindNamed(const QString &sql, const TableDef &table, const std::vector<QVariant> &values,
                  const std::vector<QVariant> &original, QVariantList &params)
{
    // Names are upper-case letters, digits and underscores. Example: "delete from T where ID =
    // :OLD_ID" becomes "delete from T where ID = ?", with original[ID] as its one parameter. Every
    // placeholder must name a column of the table.
    static const QRegularExpression placeholder(QStringLiteral(":([A-Z0-9_]+)"));
    QString out;
    qsizetype last = 0;
    auto it = placeholder.globalMatch(sql);
    while (it.hasNext()) {
        const auto m = it.next();
        out += sql.mid(last, m.capturedStart() - last);
        out += u'?';
        QString name = m.captured(1);
        const bool old = name.startsWith(QStringLiteral("OLD_"));
        if (old)
            name = name.mid(4);
        const int col = table.indexOf(name);
        params << (old ? original.at(size_t(col)) : values.at(size_t(col)));
        last = m.capturedEnd();
    }
    out += sql.mid(last);
    return out;
}

} // namespace

void Dataset::applyUpdates(Applied applied)
{
    // An edit in progress is posted first, so it is written too.
    if (isEditing())
        post();
    if (!m_table)
        return;
    // Changes run in the order they were made. If one throws, the loop stops and the pending list
    // is left whole.
    for (const PendingChange &change : d->pending) {
        QString sql;
        switch (change.kind) {
        case ChangeKind::Insert: sql = insertSql(); break;
        case ChangeKind::Modify: break;
        case ChangeKind::Delete: sql = deleteSql(); break;
        }
        if (change.kind == ChangeKind::Modify) {
            applyModify(change.values, change.original);
            continue;
        }
        QVariantList params;
        const QString positional = bindNamed(sql, *m_table, change.values, change.original, params);
        m_connection.execute(positional, params);
    }
    // With Forget, the list is cleared at once. Otherwise it stays until forgetAppliedUpdates() or
    // cancelUpdates().
    if (applied == Applied::Forget) {
        d->rememberInserts(*m_table);
        d->pending.clear();
    }
}

void Dataset::applyModify(const std::vector<QVariant> &values, const std::vector<QVariant> &original)
{
    std::vector<size_t> changed;
    // Only columns whose value differs from the row as read are written. With none, no statement
    // runs and no lock is taken.
    for (size_t col = 0; col < values.size(); ++col)
        if (!sameValue(d->columns[col], values[col], original[col]))
            changed.push_back(col);
    if (changed.empty())
        return;
    const QVariant key = original.at(size_t(m_table->indexOf(m_table->keyColumn)));

    // The row as the database holds it now, locked until this save commits or
    // is rolled back: if another workstation changed it since this window
    // read it, writing now would silently undo that change.
    {
        // Example: "select A, ID from T where ID = :ID" is run as "select A, ID from T where ID =
        // ? with lock".
        auto cursor = m_connection.openCursor(
            refreshSql().replace(u':' + m_table->keyColumn, QStringLiteral("?")) + QStringLiteral(" with lock"), {key});
        std::vector<QVariant> now;
        // A row no longer in the database throws the row-gone message.
        if (!cursor->fetch(now))
            throw fb::Error(QString::fromUtf8(kRowGoneMessage));
        const auto &info = cursor->columns();
        for (size_t i = 0; i < now.size(); ++i) {
            const int col = m_table->indexOf(info[i].name);
            // Each column read back is normalised and compared with the row this window read; any
            // difference stops the save with the row-changed message.
            if (col >= 0
                && !sameValue(d->columns[size_t(col)], normalised(d->columns[size_t(col)], now[i]),
                              original[size_t(col)]))
                throw fb::Error(QString::fromUtf8(kRowChangedMessage));
        }
    }

    // Only what this window changed is written.
    QStringList sets;
    QVariantList params;
    for (size_t col : changed) {
        sets << d->columns[col].name + QStringLiteral(" = ?");
        params << values[col];
    }
    // The key comes last, matching the where clause.
    params << key;
    m_connection.execute(QStringLiteral("update %1 set %2 where %3 = ?")
                             .arg(m_table->name, sets.join(QStringLiteral(", ")), m_table->keyColumn),
                         params);
}

void Dataset::forgetAppliedUpdates()
{
    // For when updates were applied without Forget: it remembers the inserted keys and clears the
    // list.
    if (m_table)
        d->rememberInserts(*m_table);
    d->pending.clear();
}

QList<int> Dataset::pendingInsertRows() const
{
    // Cache positions of the rows still waiting to be inserted, listed in the order they were
    // inserted.
    QList<int> rows;
    for (const PendingChange &change : d->pending) {
        if (change.kind != ChangeKind::Insert)
            continue;
        for (size_t r = 0; r < d->rows.size(); ++r)
            if (d->rows[r].id == change.rowId)
                rows << int(r);
    }
    return rows;
}

void Dataset::cancelUpdates()
{
    cancel();
    int restored = -1;
    // Newest first, so each deleted row goes back where it stood.
    for (auto change = d->pending.rbegin(); change != d->pending.rend(); ++change) {
        const auto row =
            std::find_if(d->rows.begin(), d->rows.end(), [&](const Row &r) { return r.id == change->rowId; });
        switch (change->kind) {
        case ChangeKind::Insert:
            if (row != d->rows.end()) {
                const int at = int(row - d->rows.begin());
                d->rows.erase(row);
                Q_EMIT rowRemoved(at);
            }
            break;
        case ChangeKind::Modify:
            if (row != d->rows.end()) {
                row->values = change->original;
                Q_EMIT rowChanged(int(row - d->rows.begin()));
            }
            break;
        case ChangeKind::Delete: {
            // Clamped, because fewer rows may now stand before the saved position.
            const int at = std::clamp(change->position, 0, rowCount());
            d->rows.insert(d->rows.begin() + at, Row{change->original, change->rowId});
            Q_EMIT rowInserted(at);
            restored = at;
            break;
        }
        }
    }
    d->pending.clear();
    // The user is back on the row whose delete was undone.
    m_current = restored >= 0 ? restored : std::min(std::max(m_current, isEmpty() ? -1 : 0), rowCount() - 1);
    Q_EMIT currentChanged(m_current);
}

void Dataset::resumeFailedUpdate()
{
    // After a failed save, puts the current row's pending insert or modify back into insert or
    // edit mode, with the values it was going to write, so the user can correct them and post
    // again. A pending delete is left as it is.
    if (m_current < 0 || isEditing())
        return;
    Row &row = d->rows[size_t(m_current)];
    PendingChange *change = d->pendingFor(row.id);
    if (!change || change->kind == ChangeKind::Delete)
        return;
    const bool wasInsert = change->kind == ChangeKind::Insert;
    d->editBuffer = change->values;
    // The cached row goes back to its original, so the next post() records the right original
    // again.
    if (!wasInsert)
        row.values = change->original;
    d->dropPendingFor(row.id);
    m_state = wasInsert ? State::Insert : State::Edit;
    Q_EMIT stateChanged(m_state);
}

bool Dataset::refresh()
{
    // Nothing to re-read counts as success: a query with no table, no current row, or a row not
    // yet in the database.
    if (!m_table || m_current < 0 || m_state == State::Insert)
        return true;
    Row &row = d->rows[size_t(m_current)];
    QVariantList params;
    // The cached row supplies both the key and any OLD_ values.
    const QString sql = bindNamed(refreshSql(), *m_table, row.values, row.values, params);
    auto cursor = m_connection.openCursor(sql, params);
    std::vector<QVariant> raw;
    if (!cursor->fetch(raw))
        return false; // gone from the database: the row keeps what it showed
    const auto &info = cursor->columns();
    for (size_t i = 0; i < raw.size(); ++i) {
        const int col = m_table->indexOf(info[i].name);
        if (col >= 0)
            row.values.set(size_t(col), normalised(d->columns[size_t(col)], raw[i]));
    }
    if (m_state == State::Edit)
        d->editBuffer = row.values;
    Q_EMIT rowChanged(m_current);
    Q_EMIT valueChanged(-1);
    return true;
}

void Dataset::forgetCurrentRow()
{
    if (!isOpen() || m_current < 0)
        return;
    if (isEditing())
        cancel();
    // Cancelling an insert may have left no current row.
    if (m_current < 0)
        return;
    const int removed = m_current;
    d->dropPendingFor(d->rows[size_t(removed)].id);
    d->rows.erase(d->rows.begin() + removed);
    Q_EMIT rowRemoved(removed);
    m_current = std::min(removed, rowCount() - 1);
    Q_EMIT currentChanged(m_current);
}

void Dataset::takeAsRead(const QString &column, const QVariant &databaseValue)
{
    if (m_state != State::Edit)
        return;
    const int col = columnIndex(column);
    d->rows[size_t(m_current)].values.set(size_t(col), normalised(d->columns[size_t(col)], databaseValue));
}

QString Dataset::refreshSql() const
{
    if (!m_table)
        return {};
    QStringList cols;
    for (const auto &c : m_table->columns)
        cols << c.name;
    // Every table column, with the key bound through a placeholder named after the key column.
    return QStringLiteral("select %1 from %2 where %3 = :%3")
        .arg(cols.join(QStringLiteral(", ")), m_table->name, m_table->keyColumn);
}

QString Dataset::insertSql() const
{
    if (!m_table)
        return {};
    QStringList cols, vals;
    for (const auto &c : m_table->columns) {
        cols << c.name;
        // Each value placeholder is named after its column, so bindNamed() takes them from the new
        // values.
        vals << u':' + c.name;
    }
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(m_table->name, cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")));
}

QString Dataset::deleteSql() const
{
    if (!m_table)
        return {};
    // The OLD_ prefix makes bindNamed() take the key from the row as it was read.
    return QStringLiteral("delete from %1 where %2 = :OLD_%2").arg(m_table->name, m_table->keyColumn);
}
