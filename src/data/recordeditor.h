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
    QString wholeTable;          // reopens the dataset before edit, delete and after save ("" for none)
    QString keyColumn;           // the integer key
    Dataset *scratch = nullptr;  // the table's scratch query, for key allocation
    // Statements run, each on its own, before the record itself is deleted.
    std::function<QList<Statement>(Dataset &)> dependentDeletes;
    // Datasets closed before the dependent deletes run (they stay closed).
    QList<Dataset *> closeBeforeDelete;
};

// One record of a table dataset being added, changed or deleted, as every
// screen does it, without any window: the mode is held here as a value.
//
// beginNew / beginChange put the dataset's current record in insert or edit;
// save() allocates the key of a new record, writes the record (with whatever
// the caller adds inside the same savepoint) all or nothing, commits, and
// reopens the whole table on the saved key; cancel() drops the change.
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

    // Reopens the whole table and moves to `key`; false when no row has it
    // (another workstation deleted it).
    bool find(int key);

    // Appends a new record (the dataset is opened when closed). A list first
    // refreshes the current row; an "Adicionar" of another screen does not.
    void beginNew(bool refreshCurrent = true);
    // Finds `key` and puts it in edit, read afresh; false when it is gone.
    bool beginChange(int key);

    // Work run inside the save, after the key is allocated and before the
    // record is written: reading rows with a lock, writing other rows of the
    // same save. It throws (fb::Error or anything else) to stop the save.
    using InsideSave = std::function<void()>;

    // Saves as described above; back in Browse afterwards. A new record whose
    // key another workstation took meanwhile is saved under the next free key
    // (a few tries) before the failure is reported.
    void save(const InsideSave &inside = {});
    // Drops the pending change; back in Browse.
    void cancel();
    // Deletes the current row with its dependent deletes, all or nothing, and
    // commits. On failure the row is back in the list and no delete waits in
    // the dataset's cache.
    void removeCurrent();

    // How many times a new record's save tries the next key when another
    // workstation took the one allocated.
    static constexpr int kKeyTries = 5;

private:
    void saveOnce(const InsideSave &inside);

    Dataset *m_dataset;
    RecordRules m_rules;
    Mode m_mode = Mode::Browse;
};
