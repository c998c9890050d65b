// The data controls of the record windows: each shows its field of the
// current record, follows the record as it moves or is cancelled, and writes
// what the user types, putting a browsing dataset in edit. And the edit
// colours that switch them between editable and not.

#include "brformat.h"
#include "dbcontrols.h"
#include "editcolours.h"
#include "inputcheck.h"
#include "skin.h"
#include "uidatabase.h"

#include <QApplication>
#include <QFormLayout>
#include <QRadioButton>
#include <QtTest>

// Each test gets a fresh database and an empty form window from init and places only the controls
// it checks; cleanup destroys the window before the database, so the bound controls go before
// their datasets.
class TestDBControls : public QObject
{
    Q_OBJECT

    std::unique_ptr<UiDatabase> m_db;
    // Owns the form and every control placed on it; m_form points into this window.
    std::unique_ptr<QWidget> m_window;
    QFormLayout *m_form = nullptr;

    Dataset *clients() { return m_db->dm.ClientesQuery; }
    Dataset *orders() { return m_db->dm.OrdensQuery; }

    // The caption becomes both the form label and the accessible name, the way the program's
    // screens name their boxes.
    template <typename Control>
    Control *place(Control *control, const QString &caption)
    {
        control->setAccessibleName(caption);
        m_form->addRow(caption, control);
        return control;
    }

    // Waits for exposure and activation so focus and key clicks reach the controls; a failed check
    // marks the test failed but returns only from this helper.
    void showWindow()
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    // Reads the dataset's field directly, so a test proves the control wrote through rather than
    // only showing the text.
    QVariant stored(Dataset *ds, const QString &column) { return ds->field(column).value(); }

private Q_SLOTS:
    // The program's skin sets the palette whose Midlight colour editColoursSwitchControls compares
    // against.
    void initTestCase() { Skin::apply(*qobject_cast<QApplication *>(qApp)); }

    void init()
    {
        // Client 1, ANA, gets a state, a note and a registration date; client 2, BRUNO, gets none
        // of them. Both orders belong to client 1: order 1 is in progress with 110 V value 1 and
        // 50.5; order 2 is cancelled with value 2 and 1234.5.
        m_db = std::make_unique<UiDatabase>();
        m_db->addClient(1, QStringLiteral("ANA"), 1, 1);
        m_db->addClient(2, QStringLiteral("BRUNO"), 3, 2);
        m_db->run(QStringLiteral("update clientes set uf = 'RJ', anota = 'liga antes', "
                                 "datacadastro = '2009-03-05' where idcliente = 1"));
        m_db->run(QStringLiteral("insert into ordemserv (idordem, idcliente, descricao, situacao, volts110, valorserv) "
                                 "values (1, 1, 'TV', 'Em Andamento', 1, 50.5)"));
        m_db->run(QStringLiteral("insert into ordemserv (idordem, idcliente, descricao, situacao, volts110, valorserv) "
                                 "values (2, 1, 'RADIO', 'Cancelada', 2, 1234.5)"));
        // Ordered by id, so first() and next() walk record 1, then record 2.
        clients()->reopen(QStringLiteral("select * from clientes order by idcliente"));
        orders()->reopen(QStringLiteral("select * from ordemserv order by idordem"));
        m_window = std::make_unique<QWidget>();
        m_form = new QFormLayout(m_window.get());
    }

    void cleanup()
    {
        m_window.reset();
        m_db.reset();
    }

    void editFollowsTheRecordAndWritesWhatIsTyped()
    {
        // Two boxes on the same field check that typing in one shows at once in the other.
        auto *name = place(new DBEdit, QStringLiteral("Nome do Cliente"));
        auto *other = place(new DBEdit, QStringLiteral("Nome outra vez"));
        name->bind(clients(), QStringLiteral("NOME"));
        other->bind(clients(), QStringLiteral("NOME"));
        showWindow();
        QCOMPARE(name->text(), QStringLiteral("ANA"));

        clients()->next();
        QCOMPARE(name->text(), QStringLiteral("BRUNO"));

        name->setFocus();
        // Moves the cursor to the end without selecting, so the typed text is appended to BRUNO.
        name->end(false);
        QTest::keyClicks(name, QStringLiteral(" SILVA"));
        // Typing alone put the browsing dataset into edit.
        QCOMPARE(clients()->state(), Dataset::State::Edit);
        QCOMPARE(stored(clients(), QStringLiteral("NOME")).toString(), QStringLiteral("BRUNO SILVA"));
        QCOMPARE(other->text(), QStringLiteral("BRUNO SILVA"));
        // The box keeps the cursor where the user typed.
        QCOMPARE(name->cursorPosition(), name->text().size());

        // Cancelling brings back the stored name and the box follows it.
        clients()->cancel();
        QCOMPARE(name->text(), QStringLiteral("BRUNO"));

        // With the dataset closed the box is empty, and typing into it neither opens nor edits the
        // dataset.
        clients()->close();
        QCOMPARE(name->text(), QString());
        QTest::keyClicks(name, QStringLiteral("X"));
        QCOMPARE(clients()->state(), Dataset::State::Inactive);
    }

    void editTextIsCutToTheColumnAndCanBeUpperOrHidden()
    {
        auto *state = place(new DBEdit, QStringLiteral("Estado"));
        auto *password = place(new DBEdit, QStringLiteral("Senha"));
        state->setUpperCase(true);
        state->bind(clients(), QStringLiteral("UF"));
        password->setPassword(true);
        password->bind(clients(), QStringLiteral("NOME"));
        showWindow();

        state->setFocus();
        state->selectAll();
        // The box upper-cases and stops at the column's length, so "spx" ends as "SP" both on
        // screen and in the field.
        QTest::keyClicks(state, QStringLiteral("spx"));
        QCOMPARE(state->text(), QStringLiteral("SP"));
        QCOMPARE(stored(clients(), QStringLiteral("UF")).toString(), QStringLiteral("SP"));
        // Hiding the text changes only how it is echoed; the box still shows the bound field.
        QCOMPARE(password->echoMode(), QLineEdit::Password);
    }

    void moneyIsShownAsCurrencyAndTypedWithAComma()
    {
        auto *labour = place(new DBEdit, QStringLiteral("Mão de Obra"));
        auto *elsewhere = place(new QLineEdit, QStringLiteral("Outro"));
        auto *total = place(new DBText, QStringLiteral("Valor Total"));
        labour->bind(orders(), QStringLiteral("VALORSERV"));
        total->bind(orders(), QStringLiteral("VALORSERV"));
        showWindow();
        // With focus elsewhere the amount boxes show the currency form.
        elsewhere->setFocus();
        QCOMPARE(labour->text(), QStringLiteral("R$ 50,50"));
        QCOMPARE(total->text(), QStringLiteral("R$ 50,50"));

        labour->setFocus();
        // Taking focus switches the box to a plain editable number: 50.5 shows as "50,5", not "R$
        // 50,50".
        QCOMPARE(labour->text(), QStringLiteral("50,5"));
        labour->selectAll();
        // Dot as thousands separator and comma as decimal: "1.234,75" is stored as 1234.75, and
        // the text control on the same field follows.
        QTest::keyClicks(labour, QStringLiteral("1.234,75"));
        QCOMPARE(stored(orders(), QStringLiteral("VALORSERV")).toDouble(), 1234.75);
        QCOMPARE(total->text(), QStringLiteral("R$ 1.234,75"));

        elsewhere->setFocus();
        QCOMPARE(labour->text(), QStringLiteral("R$ 1.234,75"));

        labour->setFocus();
        labour->selectAll();
        // Clearing the box stores null, not zero.
        QTest::keyClick(labour, Qt::Key_Delete);
        QVERIFY(stored(orders(), QStringLiteral("VALORSERV")).isNull());
    }

    // An amount box holding what is not an amount of reais cannot be saved:
    // the box is named, and the field never silently holds something else.
    void amountsThatAreNotAmountsAreRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        // Each refused row must produce the named-box message; "five decimals" is the only row a
        // plain number box would still take.
        QTest::newRow("letters") << QStringLiteral("abc") << true;
        QTest::newRow("two commas") << QStringLiteral("12,5,0") << true;
        QTest::newRow("nan") << QStringLiteral("nan") << true;
        QTest::newRow("inf") << QStringLiteral("inf") << true;
        QTest::newRow("exponent") << QStringLiteral("1e5") << true;
        QTest::newRow("five decimals") << QStringLiteral("1,23456") << true;
        QTest::newRow("plain") << QStringLiteral("12,50") << false;
        QTest::newRow("thousands") << QStringLiteral("1.234,50") << false;
        // An empty box is not an error: it stores null, as
        // moneyIsShownAsCurrencyAndTypedWithAComma shows.
        QTest::newRow("empty") << QString() << false;
    }

    void amountsThatAreNotAmountsAreRefused()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        auto *labour = place(new DBEdit, QStringLiteral("Mão de Obra"));
        labour->bind(orders(), QStringLiteral("VALORSERV"));
        showWindow();
        labour->setFocus();
        labour->selectAll();
        // Clears the "50,5" already shown, so the box holds exactly this row's text.
        QTest::keyClick(labour, Qt::Key_Delete);
        QTest::keyClicks(labour, typed);
        // Returns the message naming the box whose text cannot be saved, or an empty string when
        // every box holds acceptable input.
        const QString problem = InputCheck::problemIn(m_window.get());
        if (refused) {
            QCOMPARE(problem, QStringLiteral("\"%1\" não é um número válido em \"Mão de Obra\".").arg(typed));
            // Any number box refuses them too, but for the fifth decimal, which only amounts refuse.
            QCOMPARE(BrFormat::parseNumber(typed).has_value(), typed == QLatin1String("1,23456"));
        } else {
            QCOMPARE(problem, QString());
        }
    }

    void memoWritesItsLines()
    {
        auto *notes = place(new DBMemo, QStringLiteral("Anotações Gerais"));
        notes->bind(clients(), QStringLiteral("ANOTA"));
        showWindow();
        // Shows ANA's note.
        QCOMPARE(notes->toPlainText(), QStringLiteral("liga antes"));
        QCOMPARE(clients()->state(), Dataset::State::Browse); // showing is not typing

        notes->setFocus();
        notes->moveCursor(QTextCursor::End);
        // Return inserts a line break, stored in the field as "\n".
        QTest::keyClick(notes, Qt::Key_Return);
        QTest::keyClicks(notes, QStringLiteral("das 8h"));
        QCOMPARE(stored(clients(), QStringLiteral("ANOTA")).toString(), QStringLiteral("liga antes\ndas 8h"));

        // Drops the edit; BRUNO has no note, so the memo empties.
        clients()->cancel();
        clients()->next();
        QCOMPARE(notes->toPlainText(), QString());
    }

    void checkBoxWritesItsTwoValues()
    {
        auto *volts = place(new DBCheckBox(QStringLiteral("110 Volts")), QStringLiteral("110 Volts"));
        // Checked writes 1 and unchecked writes 2: order 1 holds 1 and shows checked, order 2
        // holds 2 and shows unchecked.
        volts->setValues(1, 2);
        volts->bind(orders(), QStringLiteral("VOLTS110"));
        showWindow();
        QVERIFY(volts->isChecked());
        orders()->next();
        QVERIFY(!volts->isChecked());

        // Clicks six pixels from the left at mid height.
        QTest::mouseClick(volts, Qt::LeftButton, {}, QPoint(6, volts->height() / 2));
        QVERIFY(volts->isChecked());
        QCOMPARE(orders()->state(), Dataset::State::Edit);
        QCOMPARE(stored(orders(), QStringLiteral("VOLTS110")).toInt(), 1);
        // Space toggles it back, writing the unchecked value 2.
        QTest::keyClick(volts, Qt::Key_Space);
        QCOMPARE(stored(orders(), QStringLiteral("VOLTS110")).toInt(), 2);
    }

    void comboBoxWithFixedOrFreeText()
    {
        auto *status = place(new DBComboBox, QStringLiteral("Situação"));
        status->setItems({QStringLiteral("Não Atendido"), QStringLiteral("Em Andamento"), QStringLiteral("Concluído")});
        status->bind(orders(), QStringLiteral("SITUACAO"));
        auto *technician = place(new DBComboBox, QStringLiteral("Técnico Responsável"));
        technician->setItems({QStringLiteral("JOSE"), QStringLiteral("MARIA")});
        technician->setFreeText(true);
        technician->bind(orders(), QStringLiteral("TECNICO"));
        showWindow();

        // Order 1 holds "Em Andamento", which is in the list; order 2 holds "Cancelada", which is
        // not.
        QCOMPARE(status->currentText(), QStringLiteral("Em Andamento"));
        orders()->next();
        // A value the list does not hold leaves nothing chosen.
        QCOMPARE(status->currentIndex(), -1);

        status->setFocus();
        // From nothing chosen, Down picks an item, writes its text and puts the dataset in edit.
        QTest::keyClick(status, Qt::Key_Down);
        QCOMPARE(orders()->state(), Dataset::State::Edit);
        QCOMPARE(stored(orders(), QStringLiteral("SITUACAO")).toString(), status->currentText());
        QVERIFY(!status->currentText().isEmpty());

        technician->setFocus();
        // The free-text box writes whatever is typed, even a name the list lacks.
        QTest::keyClicks(technician, QStringLiteral("PEDRO"));
        QCOMPARE(stored(orders(), QStringLiteral("TECNICO")).toString(), QStringLiteral("PEDRO"));
        QCOMPARE(technician->count(), 2); // typing does not add to the list
    }

    void radioGroupMapsItemsToValues()
    {
        auto *person = place(new DBRadioGroup(QStringLiteral("Tipo")), QStringLiteral("Tipo"));
        person->setItems({QStringLiteral("Pessoa Física"), QStringLiteral("Pessoa Jurídica")}, 2);
        // With first value 1, clicking item 0 stores 1, as checked below.
        person->setFirstValue(1);
        person->bind(clients(), QStringLiteral("TIPOPESSOA"));
        showWindow();
        // Client 1 shows item 0 and client 2 item 1, and moving between them leaves the dataset
        // browsing.
        QCOMPARE(person->itemIndex(), 0);
        clients()->next();
        QCOMPARE(person->itemIndex(), 1);
        QCOMPARE(clients()->state(), Dataset::State::Browse);

        QRadioButton *natural = person->button(0);
        QTest::mouseClick(natural, Qt::LeftButton, {}, QPoint(6, natural->height() / 2));
        QCOMPARE(person->itemIndex(), 0);
        QCOMPARE(stored(clients(), QStringLiteral("TIPOPESSOA")).toInt(), 1);

        // A value outside the items chooses none.
        clients()->field(QStringLiteral("TIPOPESSOA")).setInteger(7);
        QCOMPARE(person->itemIndex(), -1);
    }

    void datePickerShowsAndWritesDates()
    {
        auto *date = place(new DBDateEdit, QStringLiteral("Data de Cadastro"));
        date->bind(clients(), QStringLiteral("DATACADASTRO"));
        showWindow();
        // Dates show day first: 5 March 2009 reads "05/03/2009".
        QCOMPARE(date->shownDate(), QDate(2009, 3, 5));
        QCOMPARE(date->text(), QStringLiteral("05/03/2009"));

        clients()->next();
        // Client 2 has no date: no valid shown date and blank text.
        QVERIFY(!date->shownDate().isValid());
        QCOMPARE(date->text().trimmed(), QString());

        clients()->first();
        date->setFocus();
        // Up on the day section steps 5 March to 6 March, stored as that date at midnight.
        date->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClick(date, Qt::Key_Up);
        QCOMPARE(clients()->state(), Dataset::State::Edit);
        QCOMPARE(stored(clients(), QStringLiteral("DATACADASTRO")).toDateTime(),
                 QDateTime(QDate(2009, 3, 6), QTime(0, 0)));
    }

    void editColoursSwitchControls_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("edit") << QStringLiteral("edit");
        QTest::newRow("memo") << QStringLiteral("memo");
        QTest::newRow("date") << QStringLiteral("date");
        QTest::newRow("combo with free text") << QStringLiteral("combo");
        QTest::newRow("drop-down list") << QStringLiteral("list");
    }

    void editColoursSwitchControls()
    {
        QFETCH(QString, kind);
        QWidget *control = nullptr;
        if (kind == QLatin1String("edit")) {
            auto *e = new DBEdit;
            e->bind(clients(), QStringLiteral("CIDADE"));
            control = e;
        } else if (kind == QLatin1String("memo")) {
            auto *m = new DBMemo;
            m->bind(clients(), QStringLiteral("ANOTA"));
            control = m;
        } else if (kind == QLatin1String("date")) {
            auto *d = new DBDateEdit;
            d->bind(clients(), QStringLiteral("DATACADASTRO"));
            control = d;
        } else {
            auto *c = new DBComboBox;
            c->setItems({QStringLiteral("RJ"), QStringLiteral("SP")});
            // "combo" makes an editable box that takes free text; "list" makes a drop-down that
            // only picks items.
            c->setFreeText(kind == QLatin1String("combo"));
            c->bind(clients(), QStringLiteral("UF"));
            control = c;
        }
        place(control, kind);
        // Big enough that the sampled pixel lies in the box's background.
        control->setMinimumSize(200, 40);
        showWindow();

        // Background pixel inside the box, away from the text and the frame.
        const auto background = [control] {
            const QImage image = control->grab().toImage();
            // Samples at 60% of the width, 6 pixels above the bottom: a 200x40 box is read at
            // (120, 34).
            return image.pixelColor(int(image.width() * 0.6), image.height() - 6);
        };
        // The style shades a drop-down list's face slightly; a few units either way is its colour.
        const auto near = [](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) <= 4 && qAbs(a.green() - b.green()) <= 4 && qAbs(a.blue() - b.blue()) <= 4;
        };

        // Not editable means disabled, a Midlight background, and typing that leaves the dataset
        // browsing.
        EditColours::setEditable(control, false);
        QVERIFY(!control->isEnabled());
        QVERIFY2(near(background(), QApplication::palette().color(QPalette::Midlight)),
                 qPrintable(background().name()));
        QTest::keyClicks(control, QStringLiteral("x"));
        QCOMPARE(clients()->state(), Dataset::State::Browse);

        // Switched back it is enabled and white again.
        EditColours::setEditable(control, true);
        QVERIFY(control->isEnabled());
        QVERIFY2(near(background(), QColor(Qt::white)), qPrintable(background().name()));
    }
};

QTEST_MAIN(TestDBControls)
#include "tst_dbcontrols.moc"
