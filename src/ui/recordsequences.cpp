/*
 * Runs a list's add, edit, delete and save sequences over a RecordEditor. Database failures become
 * shown errors through Messages::attempt, and record windows run through Messages::execModal so
 * tests can drive them. The add and edit functions own the window they make through unique_ptr, so
 * it is deleted once execModal returns. RecordActions binds one list's dataset, texts,
 * selected-key reader and window factory, and reads the key anew at each call.
 */
#include "recordsequences.h"

#include "dataset.h"
#include "inputcheck.h"
#include "messages.h"
#include "recordwindow.h"

#include <memory>

namespace RecordSequences {

void addRecord(QWidget *opener, const RecordTexts &texts, const MakeRecordWindow &make)
{
    // The unique_ptr deletes the window on every return path, including a failed beginNew.
    std::unique_ptr<RecordWindow> window(make(opener));
    if (!Messages::attempt(opener, [&] { window->editor().beginNew(); }))
        return;
    window->setWindowTitle(texts.newCaption);
    Messages::execModal(window.get());
}

bool findSelected(QWidget *opener, RecordEditor &editor, int selectedKey, const QString &goneMessage)
{
    // A zero from either side means there is nothing to act on: the editor's current row has no
    // key, or the list has nothing selected.
    if (editor.currentKey() == 0 || selectedKey == 0)
        return false;
    bool found = false;
    // A throwing find shows its error and returns false without the gone message; a find that
    // returns false tells the user the record is gone.
    if (!Messages::attempt(opener, [&] { found = editor.find(selectedKey); }))
        return false;
    if (!found)
        Messages::inform(opener, goneMessage);
    return found;
}

bool changeSelected(QWidget *opener, RecordEditor &editor, int selectedKey, const QString &goneMessage)
{
    if (editor.currentKey() == 0 || selectedKey == 0)
        return false;
    bool found = false;
    if (!Messages::attempt(opener, [&] { found = editor.beginChange(selectedKey); }))
        return false;
    if (!found)
        Messages::inform(opener, goneMessage);
    return found;
}

bool editRecord(QWidget *opener, Dataset &dataset, const RecordTexts &texts, int selectedKey,
                const MakeRecordWindow &make)
{
    // A temporary editor only reads whether the dataset's current row has a key, so no window is
    // made when it has none.
    if (RecordEditor(dataset, texts).currentKey() == 0)
        return false;
    std::unique_ptr<RecordWindow> window(make(opener));
    if (!changeSelected(opener, window->editor(), selectedKey, texts.goneOnEdit))
        return false;
    window->setWindowTitle(texts.changeCaption);
    // Done after beginChange, so controls not bound to fields show the record just read.
    window->readUnboundControls();
    Messages::execModal(window.get());
    return true;
}

bool deleteRecord(QWidget *opener, RecordEditor &editor, const RecordTexts &texts, int selectedKey)
{
    if (!findSelected(opener, editor, selectedKey, texts.goneOnDelete))
        return false;
    // Without a deleteQuestion the confirmation is asked with an empty text.
    const QString question = texts.deleteQuestion ? texts.deleteQuestion(editor.dataset()) : QString();
    if (!Messages::confirm(opener, texts.deleteTitle, question))
        return false;
    return Messages::attempt(opener, [&] { editor.removeCurrent(); });
}

bool saveRecord(RecordWindow &window, const RecordEditor::InsideSave &inside)
{
    window.writeUnboundControls();
    // A non-empty message stops the save before anything is written, leaving the window open and
    // the record in edit.
    const QString problem = window.validationMessage();
    if (!problem.isEmpty()) {
        Messages::inform(&window, problem);
        return false;
    }
    if (!InputCheck::allStorable(&window))
        return false;
    if (!Messages::attempt(&window, [&] { window.editor().save(inside); }))
        return false;
    // Reached only when save returned without throwing, so execModal then returns Accepted.
    window.accept();
    return true;
}

} // namespace RecordSequences

// m_editor is built from m_texts, which is declared before it, so it gets the stored copy rather
// than the moved-from argument.
RecordActions::RecordActions(QWidget *list, Dataset *dataset, RecordTexts texts, std::function<int()> selectedKey,
                             RecordSequences::MakeRecordWindow make)
    : m_list(list),
      m_dataset(dataset),
      m_texts(std::move(texts)),
      m_editor(*dataset, m_texts),
      m_selectedKey(std::move(selectedKey)),
      m_make(std::move(make))
{
}

void RecordActions::addRecord() const
{
    RecordSequences::addRecord(m_list, m_texts, m_make);
}

bool RecordActions::editRecord() const
{
    // The key is read from the list at each call, so it is always the row selected at that moment.
    return RecordSequences::editRecord(m_list, *m_dataset, m_texts, m_selectedKey(), m_make);
}

bool RecordActions::deleteRecord()
{
    return RecordSequences::deleteRecord(m_list, m_editor, m_texts, m_selectedKey());
}
