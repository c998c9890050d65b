/*
 * Sends every message box and modal window through one point so that a live Script can intercept
 * it. Scripts stack: each constructor becomes the active one and remembers the previous, and each
 * destructor restores it, so they must end in reverse order of creation. While one is active,
 * inform, warn, confirm and error record a Shown entry instead of opening a box, and the modal
 * functions hand the window to the Script's handler and then close it. Otherwise real
 * QMessageBoxes and event loops run. attempt turns exceptions thrown by a step into an error box
 * and a false result.
 */
#include "messages.h"

#include "firebird.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace Messages {

namespace {
// The innermost live Script, or null when there is none; a plain global shared by the whole
// process.
Script *activeScript = nullptr;
}

Script::Script() : m_previous(activeScript)
{
    activeScript = this;
}
Script::~Script()
{
    activeScript = m_previous;
}

void Script::answerNextConfirmation(bool yes)
{
    // Answers are queued in order; each confirm takes the first one.
    m_answers.append(yes);
}
void Script::onModal(std::function<void(QDialog *)> handler)
{
    m_modalHandler = std::move(handler);
}
void Script::onModalWindow(std::function<void(QWidget *)> handler)
{
    m_modalWindowHandler = std::move(handler);
}

QStringList Script::texts() const
{
    QStringList list;
    for (const Shown &s : m_shown)
        list << s.text;
    return list;
}

void inform(QWidget *parent, const QString &text, const QString &title)
{
    if (activeScript) {
        activeScript->m_shown.append({Kind::Information, title, text});
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

void warn(QWidget *parent, const QString &text, const QString &title)
{
    if (activeScript) {
        activeScript->m_shown.append({Kind::Warning, title, text});
        return;
    }
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool confirm(QWidget *parent, const QString &title, const QString &text)
{
    if (activeScript) {
        activeScript->m_shown.append({Kind::Confirmation, title, text});
        // An empty queue answers Yes. For example, with {false} queued, the first confirm returns
        // false and every later one returns true.
        return activeScript->m_answers.isEmpty() ? true : activeScript->m_answers.takeFirst();
    }
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    // The standard buttons get Portuguese texts; the & marks the letter used with Alt.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
    return box.exec() == QMessageBox::Yes;
}

void error(QWidget *parent, const QString &text, const QString &title)
{
    if (activeScript) {
        activeScript->m_shown.append({Kind::Error, title, text});
        return;
    }
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.exec();
}

QString errorText(const fb::Error &error)
{
    // Firebird's errors carry its error code; texts of our own carry none.
    if (error.code() == 0)
        return error.message();
    // A nonzero code gives the fixed sentence, a blank line, then the database's own message.
    return kDatabaseErrorSentence + QStringLiteral("\n\n") + error.message();
}

void error(QWidget *parent, const fb::Error &failure, const QString &title)
{
    error(parent, errorText(failure), title);
}

int execModal(QDialog *dialog)
{
    if (activeScript) {
        // Shown without exec so the call does not block, and the handler can drive the dialog
        // directly.
        dialog->setModal(true);
        dialog->show();
        if (activeScript->m_modalHandler)
            activeScript->m_modalHandler(dialog);
        // A dialog still open after the handler, or with no handler at all, is rejected, so the
        // result is Rejected unless the handler accepted it.
        if (dialog->isVisible())
            dialog->reject();
        return dialog->result();
    }
    return dialog->exec();
}

void execModalWindow(QWidget *window)
{
    // Guarded because the handler, or closing a window deleted on close, may destroy it before it
    // is checked again.
    QPointer<QWidget> shown(window);
    window->setWindowModality(Qt::ApplicationModal);
    if (activeScript) {
        window->show();
        if (activeScript->m_modalWindowHandler)
            activeScript->m_modalWindowHandler(window);
        if (shown)
            shown->close();
        return;
    }
    QEventLoop loop;
    // The loop ends only when the window is destroyed, not merely hidden, which is why the window
    // must be one deleted when it closes.
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    loop.exec();
}

bool attempt(QWidget *parent, const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const fb::Error &e) {
        error(parent, e);
    } catch (const std::exception &e) {
        error(parent, QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace Messages
