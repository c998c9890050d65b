/*
 * Keeps Enter and, unless enabled, Esc from closing the system's dialogs. The first show runs
 * KeyboardFlow's arrangement. keyPressEvent lets a focused button take the key first, swallows
 * Enter and an unwanted Esc, and passes everything else to QDialog.
 */
#include "modalwindow.h"

#include "keyboardflow.h"

#include <QKeyEvent>

void ModalWindow::setVisible(bool visible)
{
    // Arranged once, when first shown: by then the window has all its controls.
    if (visible && !m_arranged) {
        // Set first so later hide and show cycles never arrange again.
        m_arranged = true;
        KeyboardFlow::arrange(this);
    }
    QDialog::setVisible(visible);
}

void ModalWindow::keyPressEvent(QKeyEvent *event)
{
    if (KeyboardFlow::pressFocusedButton(this, event)) {
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool ignoredEsc = event->key() == Qt::Key_Escape && !m_escapeCancels;
    // Accepting the event keeps QDialog from pressing a default button or rejecting.
    if (enter || ignoredEsc) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
