/*
 * Turns a window's function keys, Esc and keypad plus and minus into button clicks or actions by
 * filtering every key press the application delivers, before the focused control sees it. press,
 * pressWhileEnabled and run append bindings to one list. eventFilter checks with belongsToWindow
 * that the press is aimed at a widget of the enabled window, maps it with keyOf, and runs every
 * binding for that key in the order it was added. Enter or Return in the search box named by
 * searchOnEnter is handled before that lookup and clicks the search button.
 */
#include "keymap.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

// The window sees keys before its controls: the map watches every key the
// application delivers and keeps those aimed at a widget of its window.
KeyMap::KeyMap(QWidget *window) : QObject(window), m_window(window)
{
    // Installed on the application rather than on the window, so presses delivered straight to a
    // child control pass through the filter too.
    qApp->installEventFilter(this);
}

KeyMap::~KeyMap()
{
    // qApp is null once the QApplication has been destroyed, so a map that outlives it must not
    // touch it.
    if (qApp)
        qApp->removeEventFilter(this);
}

void KeyMap::clickEvenIfDisabled(QAbstractButton *button)
{
    if (!button)
        return;
    // Emitting clicked directly still runs the connected slots of a disabled button, where click()
    // would do nothing; the checked state is passed unchanged, without toggling.
    if (button->isEnabled())
        button->click();
    else
        Q_EMIT button->clicked(button->isChecked());
}

void KeyMap::press(Key key, QAbstractButton *button)
{
    // A QPointer, so a binding whose button has been deleted finds null and clickEvenIfDisabled
    // returns without acting.
    QPointer<QAbstractButton> target(button);
    m_bindings.append({key, [target] { clickEvenIfDisabled(target); }});
}

void KeyMap::pressWhileEnabled(Key key, QAbstractButton *button, const QAbstractButton *gate)
{
    QPointer<QAbstractButton> target(button);
    QPointer<const QAbstractButton> condition(gate);
    m_bindings.append({key, [target, condition] {
                           // Both are checked at each press: if either widget is gone, or the gate
                           // is disabled, the key does nothing.
                           if (target && condition && condition->isEnabled())
                               target->click();
                       }});
}

void KeyMap::run(Key key, std::function<void()> action)
{
    m_bindings.append({key, std::move(action)});
}

void KeyMap::pressListButtons(QAbstractButton *add, QAbstractButton *edit, QAbstractButton *remove,
                              QAbstractButton *close)
{
    press(F1, add);
    press(F2, edit);
    press(F3, remove);
    press(Esc, close);
}

void KeyMap::searchOnEnter(QLineEdit *searchBox, QAbstractButton *searchButton)
{
    m_searchBox = searchBox;
    m_searchButton = searchButton;
}

std::optional<KeyMap::Key> KeyMap::keyOf(const QKeyEvent &event)
{
    // Only the numeric keypad's plus and minus become keys, so typing + or - on the main keyboard
    // reaches the focused box untouched.
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    switch (event.key()) {
    case Qt::Key_F1: return F1;
    case Qt::Key_F2: return F2;
    case Qt::Key_F3: return F3;
    case Qt::Key_F4: return F4;
    case Qt::Key_F5: return F5;
    case Qt::Key_F6: return F6;
    case Qt::Key_Escape: return Esc;
    case Qt::Key_Plus: return keypad ? std::optional<Key>(KeypadPlus) : std::nullopt;
    case Qt::Key_Minus: return keypad ? std::optional<Key>(KeypadMinus) : std::nullopt;
    default: return std::nullopt;
    }
}

bool KeyMap::belongsToWindow(QObject *object) const
{
    auto *widget = qobject_cast<QWidget *>(object);
    // A press aimed at another top-level window, at a non-widget object, or arriving while this
    // window is disabled is left alone.
    return widget && m_window && widget->window() == m_window && m_window->isEnabled();
}

bool KeyMap::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !belongsToWindow(watched))
        return false;
    auto *keyEvent = static_cast<QKeyEvent *>(event);

    // Checked before the bindings and consumed, so the search box itself never receives the Enter.
    if (m_searchBox && watched == m_searchBox
        && (keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter)) {
        clickEvenIfDisabled(m_searchButton);
        return true;
    }

    const std::optional<Key> key = keyOf(*keyEvent);
    if (!key)
        return false;
    // The matching actions are copied out first, because an action may add bindings or destroy
    // this map, either of which would break iteration over m_bindings.
    QList<std::function<void()>> actions;
    for (const Binding &binding : std::as_const(m_bindings))
        if (binding.key == *key)
            actions << binding.action;
    // An action may close the window and take this map with it.
    QPointer<KeyMap> alive(this);
    for (const auto &action : actions) {
        action();
        if (!alive)
            break;
    }
    // Handled only when at least one binding matched; for example, F4 with no binding returns
    // false and reaches the focused control.
    const bool handled = !actions.isEmpty();
    return handled;
}
