#pragma once

#include "recordeditor.h"
#include "recordtexts.h"

#include <functional>

class Dataset;
class QWidget;
class RecordWindow;

// The record sequences every list follows, on a RecordEditor, with the
// captions and messages the user sees. A database error stops the sequence
// and its text is shown.
namespace RecordSequences {

// Creates a record window over the dataset, parented to `opener`.
using MakeRecordWindow = std::function<RecordWindow *(QWidget *opener)>;

// New record: refresh the current row, append, "new" caption, show modally.
void addRecord(QWidget *opener, const RecordTexts &texts, const MakeRecordWindow &make);

// Edit: nothing for key 0; read the selected record again by its key (the
// list keeps what it shows); if it is gone, say so; otherwise edit, "change"
// caption, read the unbound controls and show the window modally. False when
// nothing was shown.
bool editRecord(QWidget *opener, Dataset &dataset, const RecordTexts &texts, int selectedKey,
                const MakeRecordWindow &make);

// Reads the selected record again by its key for a window that edits or
// deletes in place; says `goneMessage` when another workstation deleted it.
// False when nothing was found (key 0, gone, or a database error shown).
bool findSelected(QWidget *opener, RecordEditor &editor, int selectedKey, const QString &goneMessage);

// Puts the selected record in edit for a window that edits in place, read
// afresh; says `goneMessage` when another workstation deleted it. False when
// nothing is being edited (key 0, gone, or a database error shown).
bool changeSelected(QWidget *opener, RecordEditor &editor, int selectedKey, const QString &goneMessage);

// Delete: nothing for key 0; read the selected key again; if it is gone,
// say so; ask; on Yes delete with the dependent deletes and commit. True when
// the record was deleted.
bool deleteRecord(QWidget *opener, RecordEditor &editor, const RecordTexts &texts, int selectedKey);

// Save, for the record window's "Gravar": copy the unbound controls, check the
// inputs, then the editor's save (with `inside` in the same savepoint), and
// close the window. False (window open, record still in edit) on a validation
// failure or a database error.
bool saveRecord(RecordWindow &window, const RecordEditor::InsideSave &inside = {});

} // namespace RecordSequences

// A list window's three buttons bound to one table: the list's dataset, its
// texts, the hidden label with the selected key and how to make its record window.
class RecordActions
{
public:
    RecordActions(QWidget *list, Dataset *dataset, RecordTexts texts, std::function<int()> selectedKey,
                  RecordSequences::MakeRecordWindow make);

    void addRecord() const;
    bool editRecord() const;
    bool deleteRecord();
    const RecordTexts &texts() const { return m_texts; }

private:
    QWidget *m_list;
    Dataset *m_dataset;
    RecordTexts m_texts;
    RecordEditor m_editor;
    std::function<int()> m_selectedKey;
    RecordSequences::MakeRecordWindow m_make;
};
