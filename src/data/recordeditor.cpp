#include "recordeditor.h"

#include "dataset.h"
#include "firebird.h"
#include "recordconventions.h"
#include "savepoint.h"

RecordEditor::RecordEditor(Dataset &dataset, RecordRules rules) : m_dataset(&dataset), m_rules(std::move(rules)) {}

int RecordEditor::currentKey() const
{
    if (!m_dataset->isOpen() || m_dataset->currentRow() < 0)
        return 0;
    return m_dataset->field(m_rules.keyColumn).asInteger();
}

bool RecordEditor::find(int key)
{
    return Records::reopenAt(*m_dataset, m_rules.wholeTable, m_rules.keyColumn, key);
}

void RecordEditor::beginNew(bool refreshCurrent)
{
    if (!m_dataset->isOpen())
        m_dataset->open();
    else if (refreshCurrent && m_dataset->currentRow() >= 0 && !m_dataset->isEditing())
        m_dataset->refresh();
    m_dataset->append();
    m_mode = Mode::New;
}

bool RecordEditor::beginChange(int key)
{
    if (!find(key))
        return false;
    m_dataset->refresh();
    m_dataset->edit();
    m_mode = Mode::Change;
    return true;
}

void RecordEditor::save(const InsideSave &inside)
{
    for (int attempt = 1;; ++attempt) {
        try {
            saveOnce(inside);
            break;
        } catch (const fb::Error &e) {
            // Two workstations saving new records at the same moment read the
            // same largest key; the one that comes second takes the next.
            if (m_mode != Mode::New || !e.isKeyViolation() || attempt == kKeyTries)
                throw;
        }
    }
    m_mode = Mode::Browse;
}

void RecordEditor::saveOnce(const InsideSave &inside)
{
    Dataset &dataset = *m_dataset;
    fb::Connection &db = dataset.connection();
    {
        Savepoint savepoint(db);
        try {
            if (m_mode == Mode::New) {
                Q_ASSERT(m_rules.scratch);
                const QString table = dataset.table()->name.toLower();
                dataset.field(m_rules.keyColumn)
                    .setInteger(Records::allocateKey(*m_rules.scratch, table, m_rules.keyColumn.toLower()));
            }
            if (inside)
                inside();
            dataset.post();
            dataset.applyUpdates();
            savepoint.release();
        } catch (...) {
            savepoint.rollback();
            dataset.resumeFailedUpdate();
            throw;
        }
    }
    const int key = dataset.field(m_rules.keyColumn).asInteger();
    db.commitRetaining();
    if (!m_rules.wholeTable.isEmpty())
        Records::reopenAt(dataset, m_rules.wholeTable, m_rules.keyColumn, key);
}

void RecordEditor::cancel()
{
    if (m_dataset->isEditing())
        m_dataset->cancel();
    m_mode = Mode::Browse;
}

void RecordEditor::removeCurrent()
{
    Dataset &dataset = *m_dataset;
    fb::Connection &db = dataset.connection();
    const int key = currentKey();
    try {
        const QList<Statement> dependents = m_rules.dependentDeletes ? m_rules.dependentDeletes(dataset)
                                                                      : QList<Statement>();
        for (Dataset *other : m_rules.closeBeforeDelete)
            other->close();
        atomically(db, [&] {
            for (const Statement &s : dependents)
                db.execute(s.sql, s.params);
            dataset.deleteRecord();
            dataset.applyUpdates();
        });
    } catch (...) {
        // The row stays, in the list as in the database; no delete waits in the cache.
        dataset.cancelUpdates();
        try {
            find(key);
        } catch (const fb::Error &) {
            // The connection itself failed; the original error says why.
        }
        throw;
    }
    db.commitRetaining();
}
