#pragma once

#include "statement.h"

#include <QList>
#include <QString>
#include <functional>

class Dataset;

// What the record conventions need to know of one table, captions aside:
// for clients, "select * from clientes", IDCLIENTE, AuxQuery, and the
// client's service orders deleted with it.
struct RecordRules {
    // The table's statement; with it a save reads its row back where the list
    // shows it ("" for none).
    QString wholeTable;
    QString keyColumn;          // the integer key
    Dataset *scratch = nullptr; // the table's scratch query, for key allocation
    // Statements run, each on its own, before the record itself is deleted.
    std::function<QList<Statement>(Dataset &)> dependentDeletes;
    // Datasets closed before the dependent deletes run (they stay closed).
    QList<Dataset *> closeBeforeDelete;
};

// Rows of another table that belong to a record (a sale's items, a carnê's
// instalments): each carries the record's key, and they are saved inside the
// record's own save, all of them or none.
struct DetailRules {
    Dataset *detail = nullptr;
    QString foreignKey;     // "IDVENDAS": the record's key, written into each row at the save
    QString select;         // "select * from ivendas where idvendas=?": the rows of one record
    QString keyColumn = {}; // "IDPARCELA": each new row's own key, allocated at the save ("" for none)
};

// One record of a table dataset being added, changed or deleted, as every
// screen does it, without any window: the mode is held here as a value.
//
// beginNew / beginChange put the dataset's current record in insert or edit;
// save() allocates the key of a new record, writes the record (with whatever
// the caller adds inside the same savepoint) all or nothing, commits, and
// reads the saved row back where the list shows it; cancel() drops the change.
// Database failures propagate as fb::Error after the dataset is left as the
// user had it, so a window can show the error and keep the typing.
class RecordEditor
{
public:
    enum class Mode { Browse, New, Change };

    RecordEditor(Dataset &dataset, RecordRules rules);

    Dataset &dataset() const { return *m_dataset; }
    const RecordRules &rules() const { return m_rules; }
    Mode mode() const { return m_mode; }
    bool isNew() const { return m_mode == Mode::New; }
    bool isEditing() const { return m_mode != Mode::Browse; }

    // The key of the dataset's current row; 0 for an empty or closed list.
    int currentKey() const;

    // Makes the row of `key` current, read again by its key alone (the list
    // keeps what it shows; see Records::findAgain); false when no row has it
    // (another workstation deleted it).
    bool find(int key);

    // Appends a new record (the dataset is opened when closed). A list first
    // refreshes the current row; an "Adicionar" of another screen does not.
    void beginNew(bool refreshCurrent = true);
    // Finds `key` and puts it in edit, read afresh; false when it is gone.
    bool beginChange(int key);
    // Puts the current row in edit, read afresh, for a window that finds
    // the row in a list of its own.
    void beginChangeOfCurrent();

    // Work run inside the save, after the key is allocated and before the
    // record is written: reading rows with a lock, writing other rows of the
    // same save. It throws (fb::Error or anything else) to stop the save.
    using InsideSave = std::function<void()>;

    // Saves as described above; back in Browse afterwards. A new record whose
    // key another workstation took meanwhile is saved under the next free key
    // (a few tries) before the failure is reported.
    void save(const InsideSave &inside = {});
    // Drops the pending change; back in Browse. Details keep theirs: the
    // window that entered them decides (Dataset::cancelUpdates drops them).
    void cancel();

    // Saves these details with the record: their new rows get the record's
    // key (the final one, even when another workstation took the provisional
    // key meanwhile) and, where they have one, keys of their own.
    void addDetail(DetailRules detail);
    // Shows the details of the current record, each reopened on its key;
    // a detail holding changes not yet saved is left as it is.
    void showDetails();
    // Deletes the current row with its dependent deletes, all or nothing, and
    // commits. On failure the row is back in the list and no delete waits in
    // the dataset's cache.
    void removeCurrent();

    // How many times a new record's save tries the next key when another
    // workstation took the one allocated.
    static constexpr int kKeyTries = 5;

private:
    void saveOnce(const InsideSave &inside);
    void writeDetail(const DetailRules &detail, int key);

    Dataset *m_dataset;
    RecordRules m_rules;
    QList<DetailRules> m_details;
    Mode m_mode = Mode::Browse;
    int m_lowestKey = 0; // while retrying a new record's save: one past the key found taken
};
