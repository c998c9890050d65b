// Accounts payable as the shop uses them: the list's status and due-date
// filters with their sum and colours, entering, changing, paying and
// deleting accounts in the record window, and accounts another workstation
// deleted meanwhile.

#include "contasfixture.h"
#include "contasrecord.h"
#include "dbcontrols.h"
#include "dbgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>

namespace {

void chooseFilter(TFinForm *list, const QString &status, bool byDueDate, const QDate &first = {},
                  const QDate &last = {})
{
    // Every radio button whose caption equals status is clicked. If none matches, nothing is
    // clicked and the previous status stays chosen.
    for (QRadioButton *b : list->findChildren<QRadioButton *>())
        if (b->text() == status)
            QTest::mouseClick(b, Qt::LeftButton);
    // The check box and the first date picker share the name "por vencimento"; the type given to
    // findNamed is what tells them apart.
    auto *box = findNamed<QCheckBox>(list, QStringLiteral("por vencimento"));
    if (box->isChecked() != byDueDate)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    // When byDueDate is false, the pickers keep whatever dates they already showed, so the default
    // empty dates are never written. The filter is not applied here: callers click "Filtrar e
    // Calcular" afterwards.
    if (byDueDate) {
        findNamed<QDateEdit>(list, QStringLiteral("por vencimento"))->setDate(first);
        findNamed<QDateEdit>(list, QStringLiteral("à"))->setDate(last);
    }
}

// Chooses a status with the keyboard, as the user does in the drop-down.
void chooseStatus(TCadFinForm *window, const QString &status)
{
    auto *combo = findNamed<QComboBox>(window, QStringLiteral("Situação"));
    combo->setFocus();
    // Home lands on the first entry and End on the last, so this works only while "em Aberto" is
    // first in the list and the other status is last. A failed QCOMPARE here returns from this
    // helper only; the test is marked failed but the caller keeps running.
    QTest::keyClick(combo, status == QStringLiteral("em Aberto") ? Qt::Key_Home : Qt::Key_End);
    QCOMPARE(combo->currentText(), status);
}

// T defaults to QWidget for helpers such as typeText, which take any widget. A name that matches
// nothing logs a warning naming it and comes back as null, so the log shows which lookup failed
// before the caller uses the pointer.
template <class T = QWidget>
T *control(QWidget *window, const QString &name)
{
    T *found = findNamed<T>(window, name);
    if (!found)
        qWarning("no control %s", qPrintable(name));
    return found;
}

} // namespace

// init and cleanup bracket every test slot. Each test therefore seeds its own rows through m_db,
// then calls openList and drives the list form and its record window with mouse, keyboard and
// scripted message answers.
class TestContas : public PayablesTest
{
    Q_OBJECT

    // Three accounts of March, one of each state, and one of April.
    void seedMarch()
    {
        // Worked totals for these rows. Open accounts 1, 4 and 5 give 1500 + 120.50 + 45 =
        // 1.665,50. All five give 1.762,75. The four due in March give 1.717,75. Open and due in
        // March give 1500 + 120.50 = 1.620,50. Paid gives 87,25.
        m_db->addAccount(1, QStringLiteral("ALUGUEL"), 1500, QStringLiteral("em Aberto"), day(2026, 3, 5));
        m_db->addAccount(2, QStringLiteral("ENERGIA"), 87.25, QStringLiteral("Quitado"), day(2026, 3, 10),
                         day(2026, 3, 9));
        // The empty status makes account 3 count only under "Todas", and it keeps the grid's own
        // colour.
        m_db->addAccount(3, QStringLiteral("SEM SITUACAO"), 10, QString(), day(2026, 3, 20));
        // Due on the last day of March, at a time of day another program may have written.
        m_db->addAccount(4, QStringLiteral("TELEFONE"), 120.5, QStringLiteral("em Aberto"), day(2026, 3, 31, 15, 30));
        // Account 5 is open but falls in April, so the status filters count it while the March
        // due-date range drops it.
        m_db->addAccount(5, QStringLiteral("AGUA"), 45, QStringLiteral("em Aberto"), day(2026, 4, 1));
    }

private Q_SLOTS:
    void init() { openShop(); }
    void cleanup() { closeShop(); }

    // Opens the list without touching any filter, so every assertion here checks the defaults the
    // form starts with.
    void opensOnOpenAccountsInTheirColours()
    {
        seedMarch();
        TFinForm *list = openList();
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->windowTitle(), QStringLiteral("Financeiro - Contas a Pagar"));
        QStringList titles;
        for (int c = 0; c < list->grid()->model()->columnCount(); ++c)
            titles << list->grid()->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"Nome da Conta", "Numero do Documento", "Valor", "Data do Documento",
                                      "Data de Vencimento", "Data do Pagamento", "Situação"}));
        // "em Aberta", without due dates, both pickers on today and disabled.
        for (QRadioButton *b : list->findChildren<QRadioButton *>())
            QCOMPARE(b->isChecked(), b->text() == QStringLiteral("em Aberta"));
        auto *first = findNamed<QDateEdit>(list, QStringLiteral("por vencimento"));
        auto *last = findNamed<QDateEdit>(list, QStringLiteral("à"));
        QCOMPARE(first->date(), QDate::currentDate());
        QCOMPARE(last->date(), QDate::currentDate());
        QVERIFY(!first->isEnabled() && !last->isEnabled());
        // The keys are sorted because only membership is asserted here, not grid order. All open
        // accounts appear, April's included, since the due-date filter starts off.
        QCOMPARE(sorted(listedKeys(list)), (QList<int>{1, 4, 5}));
        // The sum 1500 + 120.50 + 45 = 1665.50 is shown in Brazilian format, with a dot for
        // thousands and a comma for decimals.
        QCOMPARE(list->totalText(), QStringLiteral("1.665,50"));
        QCOMPARE(findNamed<QLabel>(list, QStringLiteral("Valor Total"))->text(), QStringLiteral("1.665,50"));

        // The colour tells the status, whatever the due date; other values keep the grid's own.
        chooseFilter(list, QStringLiteral("Todas"), false);
        click(list, QStringLiteral("Filtrar e Calcular"));
        // listedKeys gives the keys in grid row order, so keys[row] is the account drawn on that
        // row.
        const QList<int> keys = listedKeys(list);
        for (int row = 0; row < keys.size(); ++row) {
            // Red is expected for every open account, including April's. Green is expected for the
            // paid one. No value (nullopt) for account 3 means the grid draws it in its own
            // default colour.
            std::optional<QColor> expected;
            if (keys[row] == 1 || keys[row] == 4 || keys[row] == 5)
                expected = QColor(255, 0, 0);
            else if (keys[row] == 2)
                expected = QColor(0, 128, 0);
            // Checking both values of the second argument proves the colour does not depend on it.
            QCOMPARE(list->grid()->textColourFor(row, false), expected);
            QCOMPARE(list->grid()->textColourFor(row, true), expected);
        }
    }

    // No rows are needed. Two clicks prove that the check box enables and disables both pickers
    // together.
    void ticksEnableTheDatePickers()
    {
        TFinForm *list = openList();
        auto *box = findNamed<QCheckBox>(list, QStringLiteral("por vencimento"));
        auto *first = findNamed<QDateEdit>(list, QStringLiteral("por vencimento"));
        auto *last = findNamed<QDateEdit>(list, QStringLiteral("à"));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        QVERIFY(box->isChecked() && first->isEnabled() && last->isEnabled());
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        QVERIFY(!box->isChecked() && !first->isEnabled() && !last->isEnabled());
    }

    // Each row gives the status caption, whether the due-date range applies, the sorted keys
    // expected and the formatted sum. The range passed by the test is always the whole of March.
    void filtersAndSums_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("byDueDate");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("total");
        QTest::newRow("every account, the one without status too")
            << QStringLiteral("Todas") << false << QList<int>{1, 2, 3, 4, 5} << QStringLiteral("1.762,75");
        // 1762.75 − 45 = 1717.75: only April's account drops out.
        QTest::newRow("every account due in March, to its last day")
            << QStringLiteral("Todas") << true << QList<int>{1, 2, 3, 4} << QStringLiteral("1.717,75");
        QTest::newRow("open") << QStringLiteral("em Aberta") << false << QList<int>{1, 4, 5}
                              << QStringLiteral("1.665,50");
        // Account 4 is due at 15:30 on the last day. A range ending at midnight of that day would
        // drop it and show 1.500,00 instead of 1.620,50.
        QTest::newRow("open in March, due on its last day included")
            << QStringLiteral("em Aberta") << true << QList<int>{1, 4} << QStringLiteral("1.620,50");
        QTest::newRow("paid") << QStringLiteral("Quitada") << false << QList<int>{2} << QStringLiteral("87,25");
        // The paid account is both due and paid in March, so adding the range leaves the same
        // single row.
        QTest::newRow("paid in March") << QStringLiteral("Quitada") << true << QList<int>{2} << QStringLiteral("87,25");
    }
    void filtersAndSums()
    {
        QFETCH(QString, status);
        QFETCH(bool, byDueDate);
        QFETCH(QList<int>, keys);
        QFETCH(QString, total);
        seedMarch();
        TFinForm *list = openList();
        // The March range is always passed, but chooseFilter only writes it into the pickers when
        // byDueDate is true.
        chooseFilter(list, status, byDueDate, QDate(2026, 3, 1), QDate(2026, 3, 31));
        click(list, QStringLiteral("Filtrar e Calcular"));
        QCOMPARE(sorted(listedKeys(list)), keys);
        QCOMPARE(list->totalText(), total);
        // The chosen values travel apart from the statement.
        QVERIFY(!accounts()->sql().contains(QStringLiteral("2026")));
        QVERIFY(!accounts()->sql().contains(QStringLiteral("Aberto")));
    }

    void emptyListSumsToZero()
    {
        TFinForm *list = openList();
        QVERIFY(listedKeys(list).isEmpty());
        // With no rows at all, the sum still shows as a formatted zero rather than an empty label.
        QCOMPARE(list->totalText(), QStringLiteral("0,00"));
    }

    void sumIsTheDatabasesOverAListLongerThanOneFetch()
    {
        // A server-side loop inserts keys 1 to 300, each open with value 10.5 and no due date.
        // This makes the list longer than one fetch without 300 round trips.
        m_db->run(QStringLiteral("execute block as declare i integer = 1; begin while (i <= 300) do begin "
                                 "insert into contaspagar (idconta, nomeconta, valor, situacao) values "
                                 "(:i, 'CONTA', 10.5, 'em Aberto'); i = i + 1; end end"));
        TFinForm *list = openList();
        // Since not every row has been fetched, a sum over the loaded rows would come out short.
        // 300 × 10.5 = 3150 can only come from the database.
        QVERIFY(!accounts()->allFetched());
        QCOMPARE(list->totalText(), QStringLiteral("3.150,00"));
    }

    void legend()
    {
        TFinForm *list = openList();
        // While script exists, the test reads back each message shown through shown(), last() and
        // texts(), and answers modal windows through onModal.
        Messages::Script script;
        click(list, QStringLiteral("Legendas - Contas a Pagar"));
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.last().kind, Messages::Kind::Warning);
        QCOMPARE(script.last().title, QStringLiteral("Legendas - Contas a Pagar"));
        QCOMPARE(script.last().text, QStringLiteral("Vermelho - Conta em Aberta.\nVerde - Conta já Quitada."));
    }

    void entersAPaidAccount()
    {
        TFinForm *list = openList();
        Messages::Script script;
        QString title;
        bool paymentHiddenAtFirst = false;
        QDate paymentProposed;
        // The checks after the F1 press read values this handler stored, so the handler runs while
        // the record window is open and drives it from inside.
        script.onModal([&](QDialog *dialog) {
            auto *window = qobject_cast<TCadFinForm *>(dialog);
            QVERIFY(window);
            title = window->windowTitle();
            auto *payment = control<QDateEdit>(window, QStringLiteral("Data do Pagamento"));
            // The payment date starts hidden, and no status is chosen (index −1) until the user
            // picks one.
            paymentHiddenAtFirst = !payment->isVisible();
            QCOMPARE(control<QComboBox>(window, QStringLiteral("Situação"))->currentIndex(), -1);
            QCOMPARE(control<QDateEdit>(window, QStringLiteral("Data de Cadastro"))->date(), QDate::currentDate());
            QCOMPARE(control<QDateEdit>(window, QStringLiteral("Data do Documento"))->date(), QDate::currentDate());
            typeText(control(window, QStringLiteral("Nome da Conta")), QStringLiteral("ALUGUEL DA LOJA"));
            typeText(control(window, QStringLiteral("Nº do Documento")), QStringLiteral("REC-7"));
            // The amount is typed in the Brazilian format and read back as 1500.0.
            typeText(control(window, QStringLiteral("Valor - R$")), QStringLiteral("1.500,00"));
            control<QDateEdit>(window, QStringLiteral("Data de Vencimento"))->setDate(QDate(2026, 3, 31));
            // Quotes and a percent sign in the description check that the text is stored exactly
            // as typed.
            typeText(control(window, QStringLiteral("Descrição")), QStringLiteral("março \"loja\" 50%"));
            chooseStatus(window, QStringLiteral("Quitado"));
            // Choosing "Quitado" shows the payment picker and proposes today. The test then
            // replaces today with the day before the due date.
            QVERIFY(payment->isVisible());
            paymentProposed = payment->date();
            payment->setDate(QDate(2026, 3, 30));
            click(window, QStringLiteral("Gravar"));
            QVERIFY(!window->isVisible());
        });
        // F1 on the grid opens the same entry window as the "Cadastrar Conta" button.
        QTest::keyClick(list->grid(), Qt::Key_F1);
        QCOMPARE(title, QStringLiteral("Cadastro de Contas a Pagar"));
        QVERIFY(paymentHiddenAtFirst);
        QCOMPARE(paymentProposed, QDate::currentDate());
        // If any message appeared, the failure prints all their texts joined with a bar.
        QVERIFY2(script.texts().isEmpty(), qPrintable(script.texts().join(u'|')));

        // The row is read straight from the table, so the test does not rely on the form's own
        // dataset. row[i] follows the column order of this select.
        auto cursor = m_db->dm.Database().openCursor(QStringLiteral(
            "select idconta, nomeconta, ndoc, valor, situacao, datadoc, datavencto, datapagto, datacad, descricao "
            "from contaspagar"));
        std::vector<QVariant> row;
        QVERIFY(cursor->fetch(row));
        QCOMPARE(row[0].toInt(), 1);
        QCOMPARE(row[1].toString(), QStringLiteral("ALUGUEL DA LOJA"));
        QCOMPARE(row[2].toString(), QStringLiteral("REC-7"));
        QCOMPARE(row[3].toDouble(), 1500.0);
        QCOMPARE(row[4].toString(), QStringLiteral("Quitado"));
        // The document and entry dates are stored as today at midnight, that is, with no time of
        // day.
        QCOMPARE(row[5].toDateTime(), QDate::currentDate().startOfDay());
        QCOMPARE(row[6].toDateTime(), day(2026, 3, 31));
        QCOMPARE(row[7].toDateTime(), day(2026, 3, 30));
        QCOMPARE(row[8].toDateTime(), QDate::currentDate().startOfDay());
        QCOMPARE(row[9].toString(), QStringLiteral("março \"loja\" 50%"));
        // A second fetch failing proves exactly one row was written.
        QVERIFY(!cursor->fetch(row));

        // The list is filtered again: a paid account is not among the open ones, and the sum agrees.
        QVERIFY(listedKeys(list).isEmpty());
        // The list is filtered again with "em Aberta" still chosen. The new paid account is hidden
        // and the sum falls to zero.
        QCOMPARE(list->totalText(), QStringLiteral("0,00"));
        chooseFilter(list, QStringLiteral("Quitada"), false);
        click(list, QStringLiteral("Filtrar e Calcular"));
        QCOMPARE(listedKeys(list), QList<int>{1});
        QCOMPARE(list->totalText(), QStringLiteral("1.500,00"));
    }

    void newKeyIsOneMoreThanTheLargest()
    {
        // A single row with key 41 tells "largest plus one" (42) apart from "row count plus one"
        // (2).
        m_db->addAccount(41, QStringLiteral("ANTIGA"), 1, QStringLiteral("em Aberto"), day(2026, 1, 1));
        TFinForm *list = openList();
        Messages::Script script;
        script.onModal([&](QDialog *dialog) {
            typeText(control(dialog, QStringLiteral("Nome da Conta")), QStringLiteral("NOVA"));
            chooseStatus(qobject_cast<TCadFinForm *>(dialog), QStringLiteral("em Aberto"));
            click(dialog, QStringLiteral("Gravar"));
        });
        click(list, QStringLiteral("Cadastrar Conta"));
        QCOMPARE(m_db->scalar(QStringLiteral("select idconta from contaspagar where nomeconta = 'NOVA'")).toInt(), 42);
        // Open and listed, and the list stands on it.
        QCOMPARE(sorted(listedKeys(list)), (QList<int>{41, 42}));
        // After saving, both the grid and the dataset's current record sit on the new account.
        QCOMPARE(list->selectedKey(), 42);
        QCOMPARE(accounts()->field(QStringLiteral("IDCONTA")).asInteger(), 42);
    }

    void refusesWhatCannotBeSaved_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("descriptionLength");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << QString() << QStringLiteral("10") << 0
                                 << QStringLiteral("Nome da Conta não pode estar em branco!");
        // A name made only of blanks is refused like an empty one.
        QTest::newRow("blanks for a name") << QStringLiteral("   ") << QStringLiteral("10") << 0
                                           << QStringLiteral("Nome da Conta não pode estar em branco!");
        QTest::newRow("letters in the amount")
            << QStringLiteral("LUZ") << QStringLiteral("12,3x") << 0
            << QStringLiteral("Valor - R$ inválido! Digite somente o valor da conta, por exemplo 1.234,56.");
        QTest::newRow("two commas")
            << QStringLiteral("LUZ") << QStringLiteral("1,2,3") << 0
            << QStringLiteral("Valor - R$ inválido! Digite somente o valor da conta, por exemplo 1.234,56.");
        // Five decimals are refused because money keeps two.
        QTest::newRow("more decimals than money keeps")
            << QStringLiteral("LUZ") << QStringLiteral("10,12345") << 0
            << QStringLiteral("Valor - R$ inválido! Digite somente o valor da conta, por exemplo 1.234,56.");
        // 201 characters is one past the 200-character limit named in the message.
        QTest::newRow("description past its size") << QStringLiteral("LUZ") << QStringLiteral("10") << 201
                                                   << QStringLiteral("Descrição pode ter no máximo 200 caracteres!");
    }
    void refusesWhatCannotBeSaved()
    {
        QFETCH(QString, name);
        QFETCH(QString, amount);
        QFETCH(int, descriptionLength);
        QFETCH(QString, message);
        TFinForm *list = openList();
        Messages::Script script;
        bool stayedOpen = false;
        QString amountShown;
        script.onModal([&](QDialog *dialog) {
            typeText(control(dialog, QStringLiteral("Nome da Conta")), name);
            typeText(control(dialog, QStringLiteral("Valor - R$")), amount);
            // The long description is set in one call rather than typed key by key.
            if (descriptionLength > 0)
                control<QPlainTextEdit>(dialog, QStringLiteral("Descrição"))
                    ->setPlainText(QString(descriptionLength, u'a'));
            click(dialog, QStringLiteral("Gravar"));
            // The window still being visible after Gravar is what shows the save was refused.
            stayedOpen = dialog->isVisible();
            amountShown = control<QLineEdit>(dialog, QStringLiteral("Valor - R$"))->text();
        });
        QTest::keyClick(list->grid(), Qt::Key_F1);
        // Exactly one message appears, and it is the expected one.
        QCOMPARE(script.texts(), QStringList{message});
        QVERIFY(stayedOpen);
        // What was typed stays in the box.
        QCOMPARE(amountShown.isEmpty(), amount.isEmpty());
        // Nothing is written to the table and no update is left pending in the dataset, so a later
        // save cannot carry the refused values.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from contaspagar")).toInt(), 0);
        QVERIFY(!accounts()->hasPendingUpdates());
    }

    void anAccountWithoutStatusIsListedOnlyUnderTodas()
    {
        TFinForm *list = openList();
        Messages::Script script;
        script.onModal([&](QDialog *dialog) {
            typeText(control(dialog, QStringLiteral("Nome da Conta")), QStringLiteral("SEM ESCOLHA"));
            typeText(control(dialog, QStringLiteral("Valor - R$")), QStringLiteral("30"));
            click(dialog, QStringLiteral("Gravar"));
        });
        click(list, QStringLiteral("Cadastrar Conta"));
        // With no status chosen, both the status and the payment date are stored as null.
        QVERIFY(m_db->scalar(QStringLiteral("select situacao from contaspagar where idconta = 1")).isNull());
        QVERIFY(m_db->scalar(QStringLiteral("select datapagto from contaspagar where idconta = 1")).isNull());
        // A null status matches neither named filter, so each of them shows an empty list and a
        // zero sum.
        for (const QString &status : {QStringLiteral("em Aberta"), QStringLiteral("Quitada")}) {
            chooseFilter(list, status, false);
            click(list, QStringLiteral("Filtrar e Calcular"));
            QVERIFY2(listedKeys(list).isEmpty(), qPrintable(status));
            QCOMPARE(list->totalText(), QStringLiteral("0,00"));
        }
        chooseFilter(list, QStringLiteral("Todas"), false);
        click(list, QStringLiteral("Filtrar e Calcular"));
        QCOMPARE(listedKeys(list), QList<int>{1});
        QCOMPARE(list->totalText(), QStringLiteral("30,00"));
        // Drawn in the grid's own colour.
        QCOMPARE(list->grid()->textColourFor(0, false), std::nullopt);
    }

    void aPaidAccountSetBackToOpenLosesItsPaymentDate()
    {
        // The account is paid on the 9th and due on the 10th. Those dates tell the loaded payment
        // date apart from today and from the due date.
        m_db->addAccount(1, QStringLiteral("ENERGIA"), 87.25, QStringLiteral("Quitado"), day(2026, 3, 10),
                         day(2026, 3, 9));
        TFinForm *list = openList();
        // The list must show paid accounts so that F2 opens on this one.
        chooseFilter(list, QStringLiteral("Quitada"), false);
        click(list, QStringLiteral("Filtrar e Calcular"));
        Messages::Script script;
        QString title;
        QDate shownPayment;
        bool paymentShown = false, paymentHiddenAfter = false;
        script.onModal([&](QDialog *dialog) {
            auto *window = qobject_cast<TCadFinForm *>(dialog);
            title = window->windowTitle();
            auto *payment = control<QDateEdit>(window, QStringLiteral("Data do Pagamento"));
            paymentShown = payment->isVisible();
            shownPayment = payment->date();
            QCOMPARE(control<QComboBox>(window, QStringLiteral("Situação"))->currentText(), QStringLiteral("Quitado"));
            QCOMPARE(control<QDateEdit>(window, QStringLiteral("Data de Vencimento"))->date(), QDate(2026, 3, 10));
            QCOMPARE(control<QLineEdit>(window, QStringLiteral("Nome da Conta"))->text(), QStringLiteral("ENERGIA"));
            // Choosing the status it already has keeps its payment date.
            chooseStatus(window, QStringLiteral("Quitado"));
            // Re-choosing the same status keeps the 9th instead of proposing today again.
            QCOMPARE(payment->date(), QDate(2026, 3, 9));
            chooseStatus(window, QStringLiteral("em Aberto"));
            paymentHiddenAfter = !payment->isVisible();
            click(window, QStringLiteral("Gravar"));
        });
        // F2 opens the change window, whose title differs from the entry window's.
        QTest::keyClick(list->grid(), Qt::Key_F2);
        QCOMPARE(title, QStringLiteral("Alteração de Contas a Pagar"));
        QVERIFY(paymentShown);
        QCOMPARE(shownPayment, QDate(2026, 3, 9));
        QVERIFY(paymentHiddenAfter);
        QVERIFY(script.texts().isEmpty());
        QCOMPARE(m_db->scalar(QStringLiteral("select situacao from contaspagar where idconta = 1")).toString(),
                 QStringLiteral("em Aberto"));
        // Setting the account back to open writes a null payment date, not the old one.
        QVERIFY(m_db->scalar(QStringLiteral("select datapagto from contaspagar where idconta = 1")).isNull());
        // The value, which was never touched, comes back unchanged.
        QCOMPARE(m_db->scalar(QStringLiteral("select valor from contaspagar where idconta = 1")).toDouble(), 87.25);
        // No longer among the paid ones.
        QVERIFY(listedKeys(list).isEmpty());
    }

    void cancellingAChangeWritesNothing()
    {
        m_db->addAccount(1, QStringLiteral("ENERGIA"), 87.25, QStringLiteral("em Aberto"), day(2026, 3, 10));
        TFinForm *list = openList();
        Messages::Script script;
        script.onModal([&](QDialog *dialog) {
            // The name is edited and the status changed before cancelling, so a cancel that still
            // saved would show up in either column.
            typeText(control(dialog, QStringLiteral("Nome da Conta")), QStringLiteral(" XX"));
            chooseStatus(qobject_cast<TCadFinForm *>(dialog), QStringLiteral("Quitado"));
            click(dialog, QStringLiteral("Cancelar"));
            QVERIFY(!dialog->isVisible());
        });
        click(list, QStringLiteral("Alterar Conta"));
        QCOMPARE(m_db->scalar(QStringLiteral("select nomeconta from contaspagar")).toString(),
                 QStringLiteral("ENERGIA"));
        QCOMPARE(m_db->scalar(QStringLiteral("select situacao from contaspagar")).toString(),
                 QStringLiteral("em Aberto"));
        // No update is left pending after cancelling, so nothing can be written by a later save.
        QVERIFY(!accounts()->hasPendingUpdates());
        // The list is back on its filter, on the same account.
        QCOMPARE(listedKeys(list), QList<int>{1});
        // After the window closes, the list is filtered again and the same account stays selected.
        QCOMPARE(list->selectedKey(), 1);
        QCOMPARE(list->totalText(), QStringLiteral("87,25"));
    }

    void deletesAfterAsking()
    {
        seedMarch();
        TFinForm *list = openList();
        chooseFilter(list, QStringLiteral("Todas"), false);
        click(list, QStringLiteral("Filtrar e Calcular"));
        // locate moves the current record to account 4, and the grid follows it.
        accounts()->locate(QStringLiteral("IDCONTA"), 4);
        QCOMPARE(list->selectedKey(), 4);

        Messages::Script script;
        // The first confirmation is answered no. The message names the account, and nothing is
        // deleted or refiltered.
        script.answerNextConfirmation(false);
        QTest::keyClick(list->grid(), Qt::Key_F3);
        QCOMPARE(script.last().title, QStringLiteral("Excluir Conta"));
        QCOMPARE(script.last().text, QStringLiteral("Deseja excluir a conta [ TELEFONE ] ?"));
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from contaspagar")).toInt(), 5);
        QCOMPARE(sorted(listedKeys(list)), (QList<int>{1, 2, 3, 4, 5}));

        // Answering yes deletes the row and filters the list again straight away.
        script.answerNextConfirmation(true);
        QTest::keyClick(list->grid(), Qt::Key_F3);
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from contaspagar where idconta = 4")).toInt(), 0);
        // Filtered again at once, with the sum of what is left.
        QCOMPARE(sorted(listedKeys(list)), (QList<int>{1, 2, 3, 5}));
        // 1762.75 − 120.50 = 1642.25, the sum of the four accounts left.
        QCOMPARE(list->totalText(), QStringLiteral("1.642,25"));
        // Two messages in all: the two confirmations, with nothing shown after the deletion.
        QCOMPARE(script.shown().size(), 2);
    }

    void anEmptyListIgnoresChangeAndDelete()
    {
        TFinForm *list = openList();
        // The statement is saved so that any refiltering caused by F2 or F3 would show up as a
        // change.
        const QString statement = accounts()->sql();
        Messages::Script script;
        int windows = 0;
        script.onModal([&](QDialog *) { ++windows; });
        QTest::keyClick(list->grid(), Qt::Key_F2);
        QTest::keyClick(list->grid(), Qt::Key_F3);
        QVERIFY(script.shown().isEmpty());
        QCOMPARE(windows, 0);
        QCOMPARE(accounts()->sql(), statement);
    }

    void anAccountDeletedAtAnotherWorkstation()
    {
        m_db->addAccount(1, QStringLiteral("ALUGUEL"), 1500, QStringLiteral("em Aberto"), day(2026, 3, 5));
        m_db->addAccount(2, QStringLiteral("ENERGIA"), 80, QStringLiteral("em Aberto"), day(2026, 3, 10));
        TFinForm *list = openList();
        accounts()->locate(QStringLiteral("IDCONTA"), 2);
        // A second connection opens the same database path, so its deletion is one this list has
        // not seen.
        OtherWorkstation other(m_db->files.path());
        other.run(QStringLiteral("delete from contaspagar where idconta = ?"), {2});

        Messages::Script script;
        int windows = 0;
        script.onModal([&](QDialog *) { ++windows; });
        // Trying to change a row deleted elsewhere shows one message, opens no window and
        // refilters the list.
        click(list, QStringLiteral("Alterar Conta"));
        QCOMPARE(script.texts(),
                 QStringList{"Não é possivel editar a conta, a mesma já não se encontra mais no sistema!"});
        QCOMPARE(windows, 0);
        // The list shows what the database holds now.
        QCOMPARE(listedKeys(list), QList<int>{1});
        // Only account 1's 1500 is left in the sum.
        QCOMPARE(list->totalText(), QStringLiteral("1.500,00"));

        // Deleted while this workstation was changing it: the save is refused and the typing stays.
        script.clear();
        // The second case deletes the row while the window is open, after the typing, so the
        // refusal happens at Gravar.
        QString typedName;
        bool stayedOpen = false;
        script.onModal([&](QDialog *dialog) {
            // The window opens with the name chosen, as a box entered with Tab: End first to add to it.
            QTest::keyClick(control(dialog, QStringLiteral("Nome da Conta")), Qt::Key_End);
            typeText(control(dialog, QStringLiteral("Nome da Conta")), QStringLiteral(" DA LOJA"));
            other.run(QStringLiteral("delete from contaspagar where idconta = ?"), {1});
            click(dialog, QStringLiteral("Gravar"));
            // The window staying open with "ALUGUEL" plus " DA LOJA" in the box shows the user's
            // typing is kept after the refusal.
            stayedOpen = dialog->isVisible();
            typedName = control<QLineEdit>(dialog, QStringLiteral("Nome da Conta"))->text();
        });
        click(list, QStringLiteral("Alterar Conta"));
        QCOMPARE(script.texts(),
                 QStringList{"Não é possivel editar a conta, a mesma já não se encontra mais no sistema!"});
        QVERIFY(stayedOpen);
        QCOMPARE(typedName, QStringLiteral("ALUGUEL DA LOJA"));
        // Both rows are now gone from the table, and the list and sum show it.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from contaspagar")).toInt(), 0);
        QVERIFY(listedKeys(list).isEmpty());
        QCOMPARE(list->totalText(), QStringLiteral("0,00"));
    }

    void deletingAnAccountAnotherWorkstationDeleted()
    {
        m_db->addAccount(1, QStringLiteral("ALUGUEL"), 1500, QStringLiteral("em Aberto"), day(2026, 3, 5));
        m_db->addAccount(2, QStringLiteral("ENERGIA"), 80, QStringLiteral("em Aberto"), day(2026, 3, 10));
        TFinForm *list = openList();
        accounts()->locate(QStringLiteral("IDCONTA"), 1);
        OtherWorkstation other(m_db->files.path());
        other.run(QStringLiteral("delete from contaspagar where idconta = ?"), {1});
        Messages::Script script;
        // Only one information message appears and no confirmation, so the missing row is detected
        // before the user is asked.
        click(list, QStringLiteral("Excluir Conta"));
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.last().kind, Messages::Kind::Information);
        QCOMPARE(script.last().text, QStringLiteral("Conta já foi excluida por outro terminal!"));
        // Account 2 stays in the table, and it alone is listed and summed.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from contaspagar")).toInt(), 1);
        QCOMPARE(listedKeys(list), QList<int>{2});
        QCOMPARE(list->totalText(), QStringLiteral("80,00"));
    }

    void keysAndClosing()
    {
        TFinForm *list = openList();
        QStringList lines;
        for (QLabel *l : list->findChildren<QLabel *>())
            lines << l->text();
        // The shortcut line must appear on one of the list's labels, matched as a whole text.
        QVERIFY(lines.contains(
            QStringLiteral("F1 - Cadastrar Conta | F2 - Editar Conta | F3 - Excluir Conta | ESC - Fechar Janela")));
        // QPointer becomes null once the form is destroyed. QTRY_VERIFY keeps waiting for that, so
        // Escape must delete the form and not merely hide it.
        QPointer<TFinForm> guard(list);
        QTest::keyClick(list->grid(), Qt::Key_Escape);
        QTRY_VERIFY(!guard);
    }
};

// QTEST_MAIN builds a main that runs every private slot. Because the Q_OBJECT class is declared in
// this .cpp, the generated moc file must be included here.
QTEST_MAIN(TestContas)
#include "tst_contas.moc"
