#pragma once

#include "schema.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace fb {
class Connection;
class Cursor;
} // namespace fb

class Dataset;

// The rows every dataset reads from the database while one of these lives,
// one entry per opening of a statement: how a test tells a list that reads
// what it shows from one that reads its whole table. Counting costs one test
// per batch fetched while none lives; one at a time.
class FetchLog
{
public:
    struct Read {
        QString dataset; // the table, or "" for a scratch query
        QString sql;
        QVariantList params;
        int rows = 0;
    };

    FetchLog();
    ~FetchLog();
    FetchLog(const FetchLog &) = delete;
    FetchLog &operator=(const FetchLog &) = delete;

    const QList<Read> &reads() const { return m_reads; }
    // The most rows one opening read; 0 when nothing was read.
    int largest() const;
    // Every read of more than `rows` rows, one per line, for a failure's message.
    QString readsOver(int rows) const;
    void clear();

private:
    friend class Dataset;
    void opened(const Dataset *dataset, const QString &table, const QString &sql, const QVariantList &params);
    void fetched(const Dataset *dataset, const QString &table, const QString &sql, const QVariantList &params,
                 int rows);
    void forget(const Dataset *dataset) { m_current.remove(dataset); }

    QList<Read> m_reads;
    QHash<const Dataset *, qsizetype> m_current; // a dataset's open statement: its entry in m_reads
};

// A handle to one column of a dataset's current record. Cheap to copy; reads
// and writes go to whatever record is current when it is used.
class Field
{
public:
    Field(Dataset *dataset, int column) : m_dataset(dataset), m_column(column) {}

    bool isValid() const { return m_dataset && m_column >= 0; }
    QString name() const;
    ColumnKind kind() const;
    int size() const;
    bool isCurrency() const { return kind() == ColumnKind::Money; }
    QString displayFormat() const; // "dd/mm/yyyy" for the date-only columns, else ""

    bool isNull() const;
    QVariant value() const;       // null stays null
    QString asString() const;     // null -> ""; a date as "dd/mm/yyyy"; numbers plain
    int asInteger() const;        // null -> 0
    double asFloat() const;       // null -> 0
    QDateTime asDateTime() const; // null -> invalid

    // What a data control shows: money as "R$ 1.234,50", date-only columns as "dd/mm/yyyy".
    QString displayText() const;
    // What a grid shows: the plain value, money as "12,5", a date-time as its date.
    QString plainText() const;
    // The same for any value of a column, for rows that are not current.
    static QString plainText(const ColumnDef &column, const QVariant &value);

    void setValue(const QVariant &value); // text is cut to size; text for a date-time is read as "dd/mm/yyyy"
    void setString(const QString &text) { setValue(text); }
    void setInteger(int v) { setValue(v); }
    void setFloat(double v) { setValue(v); }
    void setDateTime(const QDateTime &v) { setValue(v); }
    void clear() { setValue(QVariant()); }

private:
    Dataset *m_dataset;
    int m_column;
};

// A cached, lazily fetched dataset over one statement, shared by every window
// that shows its table. Changes are posted into a local cache and reach the
// database only through applyUpdates(); rows arrive from the server as they
// are asked for, never all at open.
//
// A table dataset (constructed with a TableDef) has typed fields from the
// schema and generates its refresh/modify/insert/delete statements from every
// column; a scratch query (no TableDef) is read-only and takes its fields from
// the statement's result.
class Dataset : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Insert, Edit };

    Dataset(fb::Connection &connection, const TableDef *table, QObject *parent = nullptr);
    ~Dataset() override;

    const TableDef *table() const { return m_table; }
    fb::Connection &connection() const { return m_connection; }

    // Replacing the statement closes the dataset. Values typed by the user are
    // never spliced into the text: the statement marks them with '?' and they
    // are bound, in order, from params.
    void setSql(const QString &sql, const QVariantList &params = {});
    QString sql() const { return m_sql; }
    const QVariantList &params() const { return m_params; }
    void open();
    void close();
    void reopen(const QString &sql, const QVariantList &params = {})
    {
        setSql(sql, params);
        open();
    }
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Insert || m_state == State::Edit; }

    // Rows fetched so far, and fetching more on demand.
    int rowCount() const;
    bool allFetched() const;
    int fetchMore(int count = kFetchBatch); // returns how many arrived
    void fetchAll();
    static constexpr int kFetchBatch = 50;

    static constexpr const char *kRowChangedMessage =
        "Este registro foi alterado em outro terminal depois que você o abriu. Nada foi gravado, para não "
        "desfazer a alteração do outro terminal; o que você digitou continua na janela. Cancele, abra o "
        "registro de novo e refaça a sua alteração.";
    static constexpr const char *kRowGoneMessage =
        "Este registro foi excluído em outro terminal enquanto você o alterava. Nada foi gravado.";

    // Current record. -1 when the dataset is empty or closed.
    int currentRow() const { return m_current; }
    bool isEmpty() const;
    bool moveTo(int row); // fetches up to the row if needed; false if there is none
    bool first() { return moveTo(0); }
    bool next(); // false at the end
    // Moves to the first match, fetching a batch at a time until it is found.
    bool locate(const QString &column, const QVariant &value);

    // Columns
    int columnCount() const;
    int columnIndex(const QString &name) const; // case-insensitive; -1 if absent
    QString columnName(int column) const;
    ColumnDef columnDef(int column) const;
    Field field(const QString &name); // asserts the column exists
    Field field(int column) { return Field(this, column); }
    QVariant value(int row, int column) const; // a fetched row, without moving
    QVariant currentValue(int column) const;
    void setCurrentValue(int column, const QVariant &value);

    // Editing through the local cache.
    void append(); // new record at the end; sets the new-record date default
    void edit();
    void post();         // into the cache
    void cancel();       // drops the pending edit or insertion of the current record
    void deleteRecord(); // removes the current row, caching its delete
    bool hasPendingUpdates() const;
    // Drops every cached change: deleted rows come back, changed rows show
    // what they held, inserted rows go away.
    void cancelUpdates();
    // Runs the cached changes' statements in order, then forgets them. A
    // changed row writes only the columns that changed, and only if the row
    // is still as it was read: when another workstation changed or deleted
    // it meanwhile, nothing is written and an fb::Error carrying
    // kRowChangedMessage or kRowGoneMessage propagates. The row stays locked
    // until the caller's transaction or savepoint ends. On an
    // error the cache is kept and the error propagates; the caller decides
    // what to roll back. A save of several datasets keeps each one's changes
    // (Keep) until the whole save has committed, so that a failure after this
    // dataset was applied can still put them back for another try.
    enum class Applied { Forget, Keep };
    void applyUpdates(Applied applied = Applied::Forget);
    // Forgets the changes applied with Applied::Keep, once they are committed.
    void forgetAppliedUpdates();
    // Rows of the cache waiting to be inserted.
    QList<int> pendingInsertRows() const;
    // Puts the record whose apply failed back into insert or edit mode.
    void resumeFailedUpdate();
    // Re-reads every column of the current row from the database by its key.
    // False when the row is no longer there (another workstation deleted
    // it): the row then keeps what it showed.
    bool refresh();
    // Takes the current row out of the list without deleting it from the
    // database: a row found gone there. Nothing waits in the cache for it.
    void forgetCurrentRow();
    // Moves to the first row already fetched whose column holds value,
    // reading nothing from the database; false when no fetched row has it.
    bool locateFetched(const QString &column, const QVariant &value);
    // A column of the record in edit read again inside a save (with a lock):
    // its value now stands as the one this window read, so a change another
    // workstation made to it is known here and does not refuse the save.
    void takeAsRead(const QString &column, const QVariant &databaseValue);

    // The generated statements, for tests and for reading.
    QString refreshSql() const;
    QString insertSql() const;
    QString deleteSql() const;

Q_SIGNALS:
    void opened();
    void closed();
    void rowsFetched(int first, int last);
    void rowInserted(int row);     // a record appended in the cache
    void rowRemoved(int row);      // deleted, or an insertion cancelled
    void rowChanged(int row);      // values of a row changed (post, cancel, refresh)
    void currentChanged(int row);  // the current row moved
    void valueChanged(int column); // a field of the current record was assigned
    void stateChanged(Dataset::State state);

private:
    void applyModify(const std::vector<QVariant> &values, const std::vector<QVariant> &original);
    // What locate() and locateFetched() share: the first row whose column
    // holds value becomes current; None looks only at the rows fetched.
    enum class Fetching { None, AsNeeded };
    bool moveToMatch(const QString &column, const QVariant &value, Fetching fetching);

    struct Private;
    friend class Field;
    fb::Connection &m_connection;
    const TableDef *m_table;
    QString m_sql;
    QVariantList m_params;
    State m_state = State::Inactive;
    int m_current = -1;
    std::unique_ptr<Private> d;
};
