#pragma once

#include <QList>

class QKeyEvent;
class QWidget;

// How the keyboard moves through a window for someone typing a stack of
// records: Tab visits the data boxes in reading order (layout by layout,
// top to bottom and left to right), then "Gravar", then the other buttons;
// the window opens with the cursor in its first box that takes typing; and
// Enter on a focused button presses it.
namespace KeyboardFlow {

// The window's focusable controls in reading order.
QList<QWidget *> readingOrder(QWidget *window);

// The Tab chain: data boxes, then the "Gravar" button, then the other buttons.
QList<QWidget *> tabChain(QWidget *window);

// Sets the Tab chain and, unless the window already chose one, puts the
// cursor in its first box that takes typing. Called before it is first shown.
void arrange(QWidget *window);

// The first enabled box of the chain that takes typing, or nullptr.
QWidget *firstTypingBox(QWidget *window);

// Enter or keypad Enter on a focused push button of the window clicks it.
// True when the key was used.
bool pressFocusedButton(QWidget *window, const QKeyEvent *event);

} // namespace KeyboardFlow
