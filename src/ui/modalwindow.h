#pragma once

#include <QDialog>

// A modal window of the system. Enter presses no default button, and Esc
// closes it only where the window gives Esc that meaning: elsewhere these
// keys mean nothing, so what the user typed is never thrown away by a key.
// Enter on a focused button presses that button. The window opens with the
// cursor in its first box that takes typing, and Tab goes through its boxes
// in reading order, then to "Gravar" (KeyboardFlow).
class ModalWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ModalWindow(QWidget *parent = nullptr) : QDialog(parent) {}

    void setEscapeCancels(bool cancels) { m_escapeCancels = cancels; }
    bool escapeCancels() const { return m_escapeCancels; }

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_escapeCancels = false;
    bool m_arranged = false;
};
