#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <stdexcept>
#include <vector>

// Thin RAII wrappers over the Firebird 3 client's object API. Everything is
// dialect 1, user SYSDBA; text crosses as Windows-1252 and becomes QString here.
namespace fb {

// A database error; what() is Firebird's own message text.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message, long code = 0, bool connectionLost = false)
        : std::runtime_error(message.toStdString()), m_message(message), m_code(code), m_connectionLost(connectionLost)
    {
    }
    QString message() const { return m_message; }
    long code() const { return m_code; } // Firebird's error code (isc_...)
    bool isUpdateConflict() const;       // another workstation holds the row (nowait)
    bool isKeyViolation() const;         // a primary or unique key already taken
    // The link to the database broke (the server restarted or went away).
    bool isConnectionLost() const { return m_connectionLost; }

private:
    QString m_message;
    long m_code;
    bool m_connectionLost;
};

enum class ValueType { Integer, BigInt, Double, Text, Timestamp, Other };

struct ColumnInfo {
    QString name; // alias as the statement names it, upper-case
    ValueType type = ValueType::Other;
    int length = 0; // characters, for text
};

class Connection;

// A date and time as the database holds it: days and ten-thousandths of a
// second. Cheap to keep; dateTime() makes the QDateTime every reader sees.
struct Timestamp {
    qint32 date = 0;
    quint32 time = 0;
};

// The local date and time of a timestamp, the same value whatever path read
// it. The program reads the same dates over and over (a shop's movements
// fall on a few hundred days), so these are remembered instead of asking the
// C library for the time zone each time.
QDateTime dateTime(Timestamp ts);

// An open result set. Rows are fetched one at a time, when asked for.
class Cursor
{
public:
    ~Cursor();
    const std::vector<ColumnInfo> &columns() const;
    // Reads the next row; false when there are no more. The cursor closes itself at the end.
    bool fetch(std::vector<QVariant> &row);
    bool atEnd() const;

    // The same without turning the row into values: next() reads the next
    // row (false at the end, when the cursor closes itself), and the readers
    // below take a column of it in the type columns() gives, until the next
    // call. A reader of another type than the column's returns 0 or empty.
    bool next();
    bool isNull(int column) const;
    qint64 integer(int column) const;
    double number(int column) const;
    const char *text(int column, int *length) const; // Windows-1252 bytes
    Timestamp timestamp(int column) const;
    QVariant value(int column) const; // null, qlonglong, double, QString or QDateTime

private:
    friend class Connection;
    struct Private;
    explicit Cursor(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};

// One attachment and its transaction. When the link to a server breaks (the
// server was restarted, the network dropped), the next statement attaches
// again by itself: a read simply runs on the new attachment; changes not yet
// committed died with the old one, and the statement that finds that out
// fails with a Portuguese message saying so. While the server does not
// answer, each statement fails saying so, and the next one tries again.
class Connection
{
public:
    static constexpr const char *kUser = "SYSDBA";
    static constexpr const char *kPassword = "dbsecret7";

    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // A plain path opens the file with the embedded engine; "host:path" goes to a server.
    void open(const QString &databaseName);
    // Commits a transaction still open, then detaches.
    void close();
    bool isOpen() const;
    QString databaseName() const;

    // Creates a new, empty dialect-1 database file, then detaches from it.
    static void createDatabase(const QString &databaseName);

    // Reads run in a read-only read-committed transaction; writes, locking
    // reads ("with lock") and every read made while changes are pending run
    // in the writing transaction (read_committed, rec_version, nowait),
    // started by the first of them. inTransaction() tells whether it is open.
    bool inTransaction() const;
    // Statements that changed or locked rows since the last commit or rollback.
    bool hasUncommittedWork() const;
    // Commit or roll back the writing transaction's work. Cursors open on it
    // stay usable; when none is open the transaction ends, so the next
    // statement starts a fresh one.
    void commitRetaining();
    void rollbackRetaining();
    void commit();
    // Ends the writing transaction when it holds nothing: no uncommitted
    // change or lock and no open cursor. A transaction left open keeps every
    // record version since its start from being collected, in the whole
    // database. Returns whether one was ended.
    bool endIdleTransaction();

    // Statements. Parameters are bound by position ('?').
    void execute(const QString &sql, const QVariantList &params = {});
    std::unique_ptr<Cursor> openCursor(const QString &sql, const QVariantList &params = {});
    // Convenience: the first column of the first row, or null.
    QVariant scalar(const QString &sql, const QVariantList &params = {});

private:
    std::unique_ptr<Cursor> openCursorOnce(const QByteArray &text, const QVariantList &params);

    struct Private;
    std::unique_ptr<Private> d;
};

// Windows-1252 <-> QString, the only place text changes encoding.
QByteArray toWin1252(const QString &text);
// The first character the database's Windows-1252 text cannot hold as it is
// (emoji, Chinese, most symbols, control characters other than tab and line
// breaks), or -1 when every character fits.
qsizetype firstUnstorable(const QString &text);
QString fromWin1252(const QByteArray &bytes);
QString fromWin1252(const char *bytes, qsizetype length);

} // namespace fb
