#include "recordeditor.h"

#include "dataset.h"
#include "firebird.h"
#include "keytaken.h"
#include "recordconventions.h"
#include "savepoint.h"

#include <algorithm>

RecordEditor::RecordEditor(Dataset &dataset, RecordRules rules) : m_dataset(&dataset), m_rules(std::move(rules))
{
}

int RecordEditor::currentKey() const
{
    if (!m_dataset->isOpen() || m_dataset->currentRow() < 0)
        return 0;
    return m_dataset->field(m_rules.keyColumn).asInteger();
}

bool RecordEditor::find(int key)
{
    return Records::findAgain(*m_dataset, m_rules.keyColumn, key);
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
    if (!find(key)) // read afresh by find
        return false;
    m_dataset->edit();
    m_mode = Mode::Change;
    return true;
}

void RecordEditor::beginChangeOfCurrent()
{
    m_dataset->refresh();
    m_dataset->edit();
    m_mode = Mode::Change;
}

void RecordEditor::save(const InsideSave &inside)
{
    m_lowestKey = 0;
    for (int attempt = 1;; ++attempt) {
        try {
            saveOnce(inside);
            break;
        } catch (const fb::Error &e) {
            // Two workstations saving new records at the same moment read the
            // same largest key; the one that comes second takes the next, one
            // past the key it tried even when the other has not committed yet.
            if (m_mode != Mode::New || !Records::keyTaken(e))
                throw;
            m_lowestKey = m_dataset->field(m_rules.keyColumn).asInteger() + 1;
            if (attempt == kKeyTries)
                throw fb::Error(QStringLiteral("Não foi possível gravar: outros terminais gravaram ao mesmo tempo "
                                               "registros com o mesmo código. Os dados digitados foram mantidos; "
                                               "tente gravar novamente.\n\nMensagem do Firebird: ")
                                + e.message());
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
                    .setInteger(std::max(m_lowestKey,
                                         Records::allocateKey(*m_rules.scratch, table, m_rules.keyColumn.toLower())));
            }
            if (inside)
                inside();
            dataset.post();
            dataset.applyUpdates(Dataset::Applied::Keep);
            for (const DetailRules &detail : std::as_const(m_details))
                writeDetail(detail, dataset.field(m_rules.keyColumn).asInteger());
            savepoint.release();
        } catch (...) {
            savepoint.rollback();
            // Everything is still in the caches, ready for another try.
            dataset.resumeFailedUpdate();
            throw;
        }
    }
    const int key = dataset.field(m_rules.keyColumn).asInteger();
    db.commitRetaining();
    dataset.forgetAppliedUpdates();
    for (const DetailRules &detail : std::as_const(m_details))
        detail.detail->forgetAppliedUpdates();
    // The list shows the saved row as the database now holds it, selected,
    // without reading the table again: a save takes as long on a shop with
    // a hundred thousand rows as on a new one.
    if (!m_rules.wholeTable.isEmpty() && dataset.currentRow() >= 0
        && dataset.field(m_rules.keyColumn).asInteger() == key)
        dataset.refresh();
}

void RecordEditor::writeDetail(const DetailRules &detail, int key)
{
    Dataset &rows = *detail.detail;
    rows.post();
    int nextKey = 0;
    if (!detail.keyColumn.isEmpty())
        nextKey = rows.connection()
                      .scalar(QStringLiteral("select max(%1) from %2").arg(detail.keyColumn, rows.table()->name))
                      .toInt()
                  + 1;
    const int current = rows.currentRow();
    for (int row : rows.pendingInsertRows()) {
        rows.moveTo(row);
        rows.edit();
        rows.field(detail.foreignKey).setInteger(key);
        if (nextKey > 0)
            rows.field(detail.keyColumn).setInteger(nextKey++);
        rows.post();
    }
    rows.moveTo(current);
    rows.applyUpdates(Dataset::Applied::Keep);
}

void RecordEditor::addDetail(DetailRules detail)
{
    m_details.append(std::move(detail));
}

void RecordEditor::showDetails()
{
    const int key = currentKey();
    for (const DetailRules &detail : std::as_const(m_details))
        if (!detail.detail->hasPendingUpdates())
            detail.detail->reopen(detail.select, {key});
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
        const QList<Statement> dependents =
            m_rules.dependentDeletes ? m_rules.dependentDeletes(dataset) : QList<Statement>();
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
