/*
 * Builds a window over one record from a dataset and a copy of the screen's texts. Gravar is
 * passed to the shared save sequence, every close cancels the editor's pending change, and each
 * showing centres the window.
 */
#include "recordwindow.h"

#include "dataset.h"
#include "listwindow.h"
#include "recordsequences.h"

#include <QKeyEvent>

// The editor is built from m_texts, so m_texts must stay declared before m_editor for it to exist
// when the editor is constructed.
RecordWindow::RecordWindow(Dataset *dataset, RecordTexts texts, QWidget *parent)
    : ModalWindow(parent), m_dataset(dataset), m_texts(std::move(texts)), m_editor(*dataset, m_texts)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
}

bool RecordWindow::save()
{
    return RecordSequences::saveRecord(*this);
}

// Whatever closes the window, a change not saved is dropped.
void RecordWindow::done(int result)
{
    m_editor.cancel();
    QDialog::done(result);
}

void RecordWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
}
