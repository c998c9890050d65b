#pragma once

#include <QAbstractButton>
#include <QList>
#include <QWidget>
#include <QtTest>

#include <source_location>

// Finds a control the way a user or a screen reader does: by the words it
// shows, its accessible name. nullptr when there is none.
template <typename T = QWidget>
T *findNamed(const QWidget *root, const QString &name)
{
    if (!root)
        return nullptr;
    const QList<T *> all = root->findChildren<T *>();
    for (T *w : all)
        if (w->accessibleName() == name)
            return w;
    return nullptr;
}

// Clicks the control the user knows by this name, as a user does: with the
// mouse (a disabled control takes the click and does nothing). When there is
// no such control on the screen the test fails there, at the caller's line,
// naming the control; the result says whether the click happened, for
// callers that cannot go on without it.
template <typename T = QAbstractButton>
bool clickNamed(const QWidget *root, const QString &name,
                const std::source_location &caller = std::source_location::current())
{
    T *control = findNamed<T>(root, name);
    QString fault;
    if (!control)
        fault = QStringLiteral("No control named \"%1\" to click").arg(name);
    else if (!control->isVisible())
        fault = QStringLiteral("The control \"%1\" is not shown").arg(name);
    if (!fault.isEmpty()) {
        QTest::qFail(qPrintable(fault), caller.file_name(), int(caller.line()));
        return false;
    }
    QTest::mouseClick(control, Qt::LeftButton);
    return true;
}

// Types text key by key, accented letters included (QTest::keyClicks takes
// only ASCII).
inline void typeText(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
