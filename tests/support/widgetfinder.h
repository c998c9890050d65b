#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>
#include <QtTest>

#include <algorithm>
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

// The controls of a window a screen reader could not name: every shown
// button, box, list and grid needs an accessible name, and a push button or
// check box showing words is named by those words. Each page of a tab widget
// is shown in turn and looked at too. Each entry says which control and what
// is wrong.
inline QStringList unnamedControls(const QWidget *window)
{
    QStringList faults;
    const auto describe = [](const QWidget *w) {
        return QStringLiteral("%1 \"%2\" in %3")
            .arg(QString::fromLatin1(w->metaObject()->className()), w->accessibleName(), w->window()->windowTitle());
    };
    const auto lookAtShown = [&](const QWidget *root) {
        for (QWidget *w : root->findChildren<QWidget *>()) {
            if (!w->isVisible())
                continue;
            // The line edits inside spin boxes, date boxes and combo boxes
            // belong to their owner, which carries the name, and so do a
            // grid's headers.
            if (qobject_cast<QLineEdit *>(w)
                && (qobject_cast<QAbstractSpinBox *>(w->parentWidget())
                    || qobject_cast<QComboBox *>(w->parentWidget())))
                continue;
            if (qobject_cast<QHeaderView *>(w))
                continue;
            const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)
                                 || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w)
                                 || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w)
                                 || qobject_cast<QAbstractItemView *>(w);
            if (!control)
                continue;
            if (w->accessibleName().trimmed().isEmpty()) {
                faults << describe(w) + QStringLiteral(": no name");
                continue;
            }
            const auto *button = qobject_cast<QAbstractButton *>(w);
            if (button && !qobject_cast<QToolButton *>(w)) {
                const QString shown = QString(button->text()).remove(u'&');
                if (std::any_of(shown.cbegin(), shown.cend(), [](QChar c) { return c.isLetter(); })
                    && shown != w->accessibleName())
                    faults << describe(w) + QStringLiteral(": shows \"%1\"").arg(shown);
            }
        }
    };
    lookAtShown(window);
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        if (!tabs->isVisible())
            continue;
        const int current = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            lookAtShown(tabs->widget(page));
        }
        tabs->setCurrentIndex(current);
    }
    faults.removeDuplicates();
    return faults;
}
