#include "listwindow.h"

#include "keyboardflow.h"
#include "toolbarminimizer.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>

ListWindow::ListWindow(QWidget *mainWindow, const QString &caption)
    : QWidget(mainWindow, Qt::Window), m_selectedKey(new QLabel(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    m_selectedKey->setObjectName(QStringLiteral("selectedKey"));
    m_selectedKey->hide();
}

void ListWindow::setMinimizable(bool minimizable)
{
    setWindowFlag(Qt::WindowMinimizeButtonHint, minimizable);
}

void ListWindow::setResizable(bool resizable)
{
    m_resizable = resizable;
    setWindowFlag(Qt::WindowMaximizeButtonHint, resizable);
    if (resizable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else if (isVisible()) {
        setFixedSize(size());
    }
}

int ListWindow::selectedKey() const
{
    return m_selectedKey->text().trimmed().toInt();
}

void ListWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !(windowState() & Qt::WindowMinimized))
        return;
    // Minimized module windows wait on the main window's tool bar, not in the
    // task bar. Done once the minimize itself is over, so that a minimize that
    // goes on to show the window (showMinimized) cannot bring it back.
    if (ToolbarMinimizer *minimizer = ToolbarMinimizer::of(parentWidget())) {
        QPointer<ToolbarMinimizer> target(minimizer);
        QMetaObject::invokeMethod(
            this,
            [this, target] {
                if (!target || !(windowState() & Qt::WindowMinimized))
                    return;
                setWindowState(windowState() & ~Qt::WindowMinimized);
                target->minimize(this);
            },
            Qt::QueuedConnection);
    }
}

void ListWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        keepBoxesReadable();
        if (!m_resizable)
            setFixedSize(size());
        centreOnScreen(this);
    }
}

void ListWindow::keyPressEvent(QKeyEvent *event)
{
    if (KeyboardFlow::pressFocusedButton(this, event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// A one-line box may shrink with the window only down to a readable width;
// the layout then keeps the window at least as wide as all of them need.
void ListWindow::keepBoxesReadable()
{
    const int readable = fontMetrics().averageCharWidth() * kReadableBoxCharacters;
    for (QLineEdit *box : findChildren<QLineEdit *>()) {
        QWidget *parent = box->parentWidget();
        // The edit inside a combo or a date box: the box itself is sized.
        if (qobject_cast<QComboBox *>(parent) || qobject_cast<QAbstractSpinBox *>(parent))
            continue;
        if (box->minimumWidth() == 0 && box->maximumWidth() >= readable)
            box->setMinimumWidth(readable);
    }
    if (layout())
        layout()->activate();
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}
