// The keyboard through the toolkit's windows: a modal window opens with the
// cursor in its first box that takes typing, Tab goes through the boxes in
// reading order and then to "Gravar", Enter on a focused button presses it,
// Enter in a box does nothing; a list window keeps its search bar, captions
// and buttons readable however small it is made.

#include "dbcontrols.h"
#include "keyboardflow.h"
#include "listwindow.h"
#include "modalwindow.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The accessible name is what tabStops reports, so every box gets a readable name. Without a
// parent the box is reparented later, when a layout places it.
QLineEdit *box(const QString &name, QWidget *parent = nullptr)
{
    auto *edit = new QLineEdit(parent);
    edit->setAccessibleName(name);
    return edit;
}

// Auto-default is turned off, so no button becomes the dialog's default just by taking focus. Any
// press the tests see then has to come from the key on the focused button.
QPushButton *button(const QString &caption, QWidget *parent = nullptr)
{
    auto *b = new QPushButton(caption, parent);
    b->setAccessibleName(caption);
    b->setAutoDefault(false);
    return b;
}

// A record window as the shop's are laid out: the buttons created first, a
// read-only code, two columns of boxes and the buttons at the bottom.
struct RecordLike : ModalWindow {
    // Members are initialised in the order they are declared, so the buttons exist before the
    // boxes. Creation order therefore differs from the reading order that the tests expect Tab to
    // follow.
    QPushButton *save = button(QStringLiteral("Gravar"), this);
    QPushButton *cancel = button(QStringLiteral("Cancelar [ESC]"), this);
    QPushButton *legend = button(QStringLiteral("Legenda"), this);
    QLineEdit *code = box(QStringLiteral("Código"));
    QLineEdit *name = box(QStringLiteral("Nome"));
    QLineEdit *city = box(QStringLiteral("Cidade"));
    QLineEdit *state = box(QStringLiteral("Estado"));
    RadioGroup *kind = new RadioGroup(QStringLiteral("Tipo"));
    QPlainTextEdit *notes = new QPlainTextEdit;
    // Counts the clicks on "Gravar". It is the only sign the tests have that Enter pressed that
    // button.
    int saves = 0;

    RecordLike()
    {
        notes->setAccessibleName(QStringLiteral("Anotações"));
        // Makes Tab leave the notes instead of inserting a tab character, so the notes act as an
        // ordinary stop.
        notes->setTabChangesFocus(true);
        // A disabled box can take no focus, so the first box in reading order that accepts typing
        // is "Nome".
        code->setEnabled(false);
        kind->setItems({QStringLiteral("Um"), QStringLiteral("Dois")}, 2);
        // The chosen item, "Um", is the group's one tab stop.
        kind->setItemIndex(0);
        auto *left = new QGridLayout;
        // Added out of order: the grid's rows and columns are the reading order.
        left->addWidget(state, 1, 1);
        left->addWidget(city, 1, 0);
        left->addWidget(name, 0, 1);
        left->addWidget(code, 0, 0);
        auto *right = new QVBoxLayout;
        right->addWidget(legend);
        right->addWidget(kind);
        right->addWidget(notes);
        auto *columns = new QHBoxLayout;
        columns->addLayout(left);
        columns->addLayout(right);
        auto *bottom = new QHBoxLayout;
        bottom->addWidget(save);
        bottom->addWidget(cancel);
        auto *layout = new QVBoxLayout(this);
        layout->addLayout(columns);
        layout->addLayout(bottom);
        connect(save, &QPushButton::clicked, this, [this] { ++saves; });
    }
};

// Presses Tab (or Shift+Tab) count times and records where the focus lands after each press. It
// uses the accessible name, falling back to the widget's text property. The result is "?" whenever
// the focus leaves the window or no widget has focus.
QStringList tabStops(QWidget *window, int count, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        QWidget *focus = QApplication::focusWidget();
        const QString name = focus && !focus->accessibleName().isEmpty() ? focus->accessibleName()
                             : focus                                     ? focus->property("text").toString()
                                                                         : QString();
        names << (focus && focus->window() == window ? name : QStringLiteral("?"));
    }
    return names;
}

} // namespace

class TestKeyboardFlow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The boxes are visited row by row across both columns, then the right column's notes and
    // radio group in the order shown. After them comes "Gravar", then the remaining buttons.
    // Shift+Tab from "Cancelar [ESC]" retraces that order backwards.
    void opensInTheFirstBoxAndTabsInReadingOrderThenToGravar()
    {
        RecordLike window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), window.name);

        // The disabled code is no stop; the radio group's chosen item is one;
        // after "Gravar" come the other buttons, in reading order.
        QCOMPARE(tabStops(&window, 7),
                 (QStringList{QStringLiteral("Cidade"), QStringLiteral("Estado"), QStringLiteral("Um"),
                              QStringLiteral("Anotações"), QStringLiteral("Gravar"), QStringLiteral("Legenda"),
                              QStringLiteral("Cancelar [ESC]")}));
        QCOMPARE(tabStops(&window, 3, Qt::ShiftModifier),
                 (QStringList{QStringLiteral("Legenda"), QStringLiteral("Gravar"), QStringLiteral("Anotações")}));
    }

    // Focus given to a box before the window is shown must stay there and must not be moved to the
    // first box.
    void theWindowsOwnChoiceOfFocusStays()
    {
        RecordLike window;
        window.city->setFocus();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), window.city);
    }

    // Main Enter and keypad Enter are different keys; the keypad one arrives with KeypadModifier,
    // so each row covers one of them.
    void enterPressesTheFocusedButtonOnly_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }

    // A box ignores Enter. A focused button is pressed once. A disabled button ignores the key
    // even when it has focus. Once Cancelar is enabled and connected to reject, Enter on it hides
    // the window.
    void enterPressesTheFocusedButtonOnly()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        RecordLike window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // In a box Enter means nothing: no button, and the window stays.
        QTest::keyClick(window.name, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(window.saves, 0);
        QVERIFY(window.isVisible());

        window.save->setFocus();
        QTest::keyClick(window.save, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(window.saves, 1);

        // A disabled button is not pressed by a key.
        window.cancel->setFocus();
        window.cancel->setEnabled(false);
        QTest::keyClick(window.cancel, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(window.isVisible());
        window.cancel->setEnabled(true);
        // Reject hides the dialog, so after this the window's visibility shows whether the key
        // reached Cancelar.
        connect(window.cancel, &QPushButton::clicked, &window, &QDialog::reject);
        window.cancel->setFocus();
        QTest::keyClick(window.cancel, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(!window.isVisible());
    }

    // Here the same rule is checked on a list window rather than a dialog. Return in the search
    // box presses nothing, while Return and keypad Enter on the focused button each press it once,
    // for two presses in all.
    void enterPressesTheFocusedButtonOfAListWindow()
    {
        QWidget main;
        auto *list = new ListWindow(&main, QStringLiteral("Lista"));
        auto *search = box(QStringLiteral("Procurar"), list);
        auto *close = button(QStringLiteral("Fechar Janela"), list);
        auto *layout = new QVBoxLayout(list);
        layout->addWidget(search);
        layout->addWidget(close);
        int presses = 0;
        connect(close, &QPushButton::clicked, list, [&] { ++presses; });
        list->show();
        QVERIFY(QTest::qWaitForWindowActive(list));
        search->setFocus();
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(presses, 0);
        close->setFocus();
        QTest::keyClick(close, Qt::Key_Return);
        QTest::keyClick(close, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(presses, 2);
    }

    // The window is asked to shrink to 50 by 50 and must stop at a size where the search box keeps
    // a readable width. Every radio item and button must also keep at least its size hint.
    void aListWindowShrinksOnlyWhileEverythingStaysReadable()
    {
        QWidget main;
        auto *list = new ListWindow(&main, QStringLiteral("Lista de Clientes"));
        auto *search = box(QStringLiteral("Procurar Cliente"), list);
        auto *find = button(QStringLiteral("Procurar"), list);
        auto *by = new RadioGroup(QStringLiteral("Procurar por:"), list);
        by->setItems({QStringLiteral("Nome"), QStringLiteral("Endereço"), QStringLiteral("Cidade")}, 3);
        auto *heading = new QLabel(QStringLiteral("CLIENTES"), list);
        auto *bar = new QHBoxLayout;
        bar->addWidget(search, 2);
        bar->addWidget(find);
        bar->addWidget(by, 1);
        bar->addStretch(1);
        bar->addWidget(heading);
        auto *buttons = new QHBoxLayout;
        QList<QPushButton *> all{find};
        for (const QString &caption : {QStringLiteral("Cadastrar Cliente"), QStringLiteral("Alterar Cliente"),
                                       QStringLiteral("Excluir Cliente"), QStringLiteral("Fechar Janela")}) {
            all << button(caption, list);
            buttons->addWidget(all.last());
        }
        auto *layout = new QVBoxLayout(list);
        layout->addLayout(bar);
        layout->addWidget(new QPlainTextEdit(list), 1);
        layout->addLayout(buttons);
        list->setResizable(true);
        list->resize(900, 500);
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list));

        list->resize(50, 50);
        // QTRY_VERIFY retries until it passes, because the window system may apply the resize and
        // the window's minimum only after later events.
        QTRY_VERIFY(list->width() > 50);
        // The readable width scales with the window's font: the average character width times the
        // class's constant number of characters.
        const int readable = list->fontMetrics().averageCharWidth() * ListWindow::kReadableBoxCharacters;
        QVERIFY2(search->width() >= readable, qPrintable(QString::number(search->width())));
        for (QRadioButton *radio : by->findChildren<QRadioButton *>())
            QVERIFY2(radio->width() >= radio->sizeHint().width(), qPrintable(radio->text()));
        for (QPushButton *b : std::as_const(all))
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestKeyboardFlow)
#include "tst_keyboardflow.moc"
