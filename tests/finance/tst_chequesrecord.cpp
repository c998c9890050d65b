// The cheque record window: a new cheque and a changed one from the list,
// the refusal of a cheque without number, cancelling, the client buttons
// with the client picker and a new client, and the received cheque the order
// editor and the point of sale register for their client.

#include "chequestest.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kWholeTable = QStringLiteral("select * from cheques");

// Due dates are stored and read back as date-times at 00:00, so the expected values are built the
// same way.
QDateTime midnight(const QDate &day)
{
    return QDateTime(day, QTime(0, 0));
}

} // namespace

class TestChequesRecord : public QObject
{
    Q_OBJECT

    std::unique_ptr<ChequeShop> m_shop;

    // The dataset behind the list. Its state and current fields show what the record window left
    // in it.
    Dataset *cheques() { return m_shop->dm.ChequesQuery; }

    // Reads one cheque's column straight from the database, bypassing the list's dataset. The id
    // is bound, while the column name is spliced into the text and only ever comes from the test's
    // own literals.
    QVariant column(int id, const QString &name)
    {
        return m_shop->dm.Database().scalar(QStringLiteral("select %1 from cheques where idcheque = ?").arg(name),
                                            {id});
    }

private Q_SLOTS:
    void init() { m_shop = std::make_unique<ChequeShop>(); }
    void cleanup() { m_shop.reset(); }

    // The new key is the largest existing key plus one. On an empty table it is 1.
    void newChequeFromTheList_data()
    {
        QTest::addColumn<int>("largestKey");
        QTest::addColumn<int>("newKey");
        QTest::newRow("empty table") << 0 << 1;
        QTest::newRow("after key 7") << 7 << 8;
    }

    void newChequeFromTheList()
    {
        QFETCH(int, largestKey);
        QFETCH(int, newKey);
        // The older cheque is added only for the "after key 7" row, which makes 7 the largest key.
        if (largestKey > 0)
            m_shop->addCheque(largestKey, "REC", "OLD", 10, QDate(2026, 1, 5), "nao");
        TChequesForm *list = m_shop->openCheques();
        QVERIFY(list);
        // Saved before the insert so the test can show that the sum does not refresh on save.
        const QString totalBefore = list->totalShown();

        Messages::Script script;
        QString title, dueShown;
        bool issuedChosen = false, nothingCleared = false, clientButtons = false;
        // The handler runs while the record dialog is modal. It reads the defaults before any
        // typing changes them.
        script.onModal([&](QDialog *window) {
            title = window->windowTitle();
            dueShown = control<QDateEdit>(window, QStringLiteral("Data de Vencimento"))->text();
            issuedChosen = control<QRadioButton>(window, QStringLiteral("Cheque Emitido"))->isChecked();
            nothingCleared =
                control<QComboBox>(window, QStringLiteral("Este cheque já foi quitado"))->currentIndex() == -1;
            clientButtons = findNamed<QPushButton>(window, QStringLiteral("..."))->isEnabled()
                            && findNamed<QPushButton>(window, QStringLiteral("Adicionar Cliente"))->isEnabled();
            QVERIFY(typeInto(window, QStringLiteral("Número do Cheque"), QStringLiteral("850123")));
            QVERIFY(typeInto(window, QStringLiteral("Valor [R$]"), QStringLiteral("1500,00")));
            // The name holds double quotes, the same quote these tests' statements use for string
            // literals, and must be stored unchanged.
            QVERIFY(typeInto(window, QStringLiteral("Nome do Cliente"), QStringLiteral("AUTO PEÇAS \"SUL\"")));
            QComboBox *bank = control<QComboBox>(window, QStringLiteral("Banco"));
            bank->setFocus();
            // The bank combo is editable. The text is typed into its line edit, so a bank not in
            // its list is stored as typed.
            typeText(bank->lineEdit(), QStringLiteral("Caixa Econômica"));
            QVERIFY(typeDate(window, QStringLiteral("Data de Vencimento"), QStringLiteral("28/02/2027")));
            control<QPlainTextEdit>(window, QStringLiteral("Anotações Gerais"))->setFocus();
            typeText(control<QPlainTextEdit>(window, QStringLiteral("Anotações Gerais")), QStringLiteral("pré-datado"));
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
        });
        pressKey(list, Qt::Key_F1);

        QCOMPARE(title, QStringLiteral("Cadastro de Cheque"));
        // A new cheque defaults to today's due date, shown in the picker's own format.
        QCOMPARE(dueShown, today());
        // From the list a new cheque starts as issued; registerReceived starts it as received
        // instead.
        QVERIFY(issuedChosen);
        // Index -1 means neither option of the cleared combo is chosen, which is why quitado stays
        // null below.
        QVERIFY(nothingCleared);
        QVERIFY(clientButtons);
        QVERIFY(script.texts().isEmpty());
        QCOMPARE(m_shop->count("select count(*) from cheques"), largestKey > 0 ? 2 : 1);
        QCOMPARE(column(newKey, "ncheque").toString(), QStringLiteral("850123"));
        QCOMPARE(column(newKey, "tipo").toString(), QStringLiteral("EMI"));
        // The typed "1500,00" uses a comma as the decimal mark and is stored as 1500.0.
        QCOMPARE(column(newKey, "valor").toDouble(), 1500.0);
        QCOMPARE(column(newKey, "nomecliente").toString(), QStringLiteral("AUTO PEÇAS \"SUL\""));
        QCOMPARE(column(newKey, "banco").toString(), QStringLiteral("Caixa Econômica"));
        QCOMPARE(column(newKey, "data").toDateTime(), midnight(QDate(2027, 2, 28)));
        QCOMPARE(column(newKey, "anota").toString(), QStringLiteral("pré-datado"));
        // Never chosen: neither "sim" nor "nao".
        QVERIFY(column(newKey, "quitado").isNull());
        // The list shows the new cheque, current, without reading its table
        // again; its sum waits for the next filter.
        QCOMPARE(cheques()->field(QStringLiteral("IDCHEQUE")).asInteger(), newKey);
        QCOMPARE(list->totalShown(), totalBefore);
    }

    // Another workstation is saving a new cheque under the key this one
    // allocates: this save goes on to the next key, never a second cheque
    // with the same key.
    void keyTakenByAnotherWorkstationMeanwhile()
    {
        TChequesForm *list = m_shop->openCheques();
        // A second connection on the same database file inserts key 1 and holds it uncommitted
        // until after the dialog has closed.
        fb::Connection other;
        other.open(m_shop->files.path());
        // Key 1 is the one this workstation allocates on an empty table, so both saves aim at the
        // same key.
        other.execute(
            QStringLiteral("insert into cheques (idcheque, tipo, ncheque, data) values (1, \"EMI\", \"B-1\", ?)"),
            {midnight(QDate(2026, 1, 2))});

        Messages::Script script;
        bool closed = false;
        script.onModal([&](QDialog *window) {
            QVERIFY(typeInto(window, QStringLiteral("Número do Cheque"), QStringLiteral("A-1")));
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
            // The dialog being hidden after Gravar shows the save went through without an error
            // being shown.
            closed = !window->isVisible();
        });
        pressKey(list, Qt::Key_F1);
        other.commit();
        other.close();

        QVERIFY(closed);
        QCOMPARE(script.shown().size(), 0);
        // The other workstation's B-1 keeps key 1. This save moved on to key 2 instead of failing
        // or duplicating key 1.
        QCOMPARE(m_shop->count("select count(*) from cheques where idcheque = 1"), 1);
        QCOMPARE(m_shop->scalar("select ncheque from cheques where idcheque = 1").toString(), QStringLiteral("B-1"));
        QCOMPARE(m_shop->scalar("select ncheque from cheques where idcheque = 2").toString(), QStringLiteral("A-1"));
    }

    void savingWithoutNumberIsRefused()
    {
        TChequesForm *list = m_shop->openCheques();
        Messages::Script script;
        bool stayedOpen = false;
        QStringList messagesBeforeSecondTry;
        script.onModal([&](QDialog *window) {
            QVERIFY(typeInto(window, QStringLiteral("Valor [R$]"), QStringLiteral("20")));
            // A number of only spaces counts as blank.
            QVERIFY(typeInto(window, QStringLiteral("Número do Cheque"), QStringLiteral("   ")));
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
            // After the refusal the dialog stays open and the dataset stays in Insert, so the
            // typed value of 20 is not lost.
            stayedOpen = window->isVisible() && cheques()->state() == Dataset::State::Insert;
            messagesBeforeSecondTry = script.texts();
            // The typing stays; with a number the same cheque is saved.
            QVERIFY(typeInto(window, QStringLiteral("Número do Cheque"), QStringLiteral("77")));
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
        });
        // The button opens the same new-cheque window as F1.
        QVERIFY(clickNamed(list, QStringLiteral("Cadastrar Cheque")));
        QCOMPARE(messagesBeforeSecondTry, QStringList{QStringLiteral("Número do Cheque não pode estar em branco!")});
        QVERIFY(stayedOpen);
        // One row is saved under key 1, combining the first typing's value with the second number.
        QCOMPARE(m_shop->count("select count(*) from cheques"), 1);
        QCOMPARE(column(1, "valor").toDouble(), 20.0);
        QCOMPARE(column(1, "ncheque").toString(), QStringLiteral("77"));
    }

    void changingACheque()
    {
        m_shop->addCheque(1, "EMI", "111", 90, QDate(2026, 5, 2), "nao", "LUZ", "Itau");
        m_shop->addCheque(2, "REC", "222", 300, QDate(2026, 6, 9), "sim", "JOANA", "Banco Meu");
        TChequesForm *list = m_shop->openCheques();
        QVERIFY(choose(control<QGroupBox>(list, QStringLiteral("Filtro [Situação]")), QStringLiteral("Todos")));
        QVERIFY(clickNamed(list, QStringLiteral("Filtrar e Calcular")));
        // Column 2 is the number column.
        clickRow(list->grid(), int(columnTexts(list->grid(), 2).indexOf("222")));

        Messages::Script script;
        QString title, due, bank, cleared;
        bool received = false;
        script.onModal([&](QDialog *window) {
            title = window->windowTitle();
            due = control<QDateEdit>(window, QStringLiteral("Data de Vencimento"))->text();
            bank = control<QComboBox>(window, QStringLiteral("Banco"))->currentText();
            cleared = control<QComboBox>(window, QStringLiteral("Este cheque já foi quitado"))->currentText();
            received = control<QRadioButton>(window, QStringLiteral("Cheque Recebido"))->isChecked();
            QVERIFY(findNamed<QPushButton>(window, QStringLiteral("..."))->isEnabled());
            // Switching the cleared combo from Sim to Não stores "nao".
            QVERIFY(chooseItem(window, QStringLiteral("Este cheque já foi quitado"), QStringLiteral("Não")));
            QVERIFY(choose(window, QStringLiteral("Cheque Emitido")));
            // The dot is read as a thousands separator and the comma as the decimal mark, giving
            // 1234.56.
            QVERIFY(typeInto(window, QStringLiteral("Valor [R$]"), QStringLiteral("1.234,56")));
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
        });
        pressKey(list, Qt::Key_F2);

        QCOMPARE(title, QStringLiteral("Alteração de Cheque"));
        QCOMPARE(due, QStringLiteral("09/06/2026"));
        QCOMPARE(bank, QStringLiteral("Banco Meu"));
        QCOMPARE(cleared, QStringLiteral("Sim"));
        QVERIFY(received);
        QCOMPARE(column(2, "quitado").toString(), QStringLiteral("nao"));
        QCOMPARE(column(2, "tipo").toString(), QStringLiteral("EMI"));
        QCOMPARE(column(2, "valor").toDouble(), 1234.56);
        // Fields the edit did not touch keep their stored values.
        QCOMPARE(column(2, "data").toDateTime(), midnight(QDate(2026, 6, 9)));
        QCOMPARE(column(2, "banco").toString(), QStringLiteral("Banco Meu"));
        QCOMPARE(column(2, "ncheque").toString(), QStringLiteral("222"));
        // The other cheque is untouched and no key was allocated.
        QCOMPARE(m_shop->count("select count(*) from cheques"), 2);
        QCOMPARE(column(1, "valor").toDouble(), 90.0);
        // After saving an edit, the list keeps its statement and its current row stays on the
        // edited cheque.
        QCOMPARE(cheques()->sql(), kWholeTable);
        QCOMPARE(cheques()->field(QStringLiteral("IDCHEQUE")).asInteger(), 2);
    }

    // Each row runs leavingWithoutSavingKeepsTheCheque once: by the Cancelar button or by the
    // window's close box.
    void leavingWithoutSavingKeepsTheCheque_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancelar") << "Cancelar";
        QTest::newRow("close box") << "close";
    }

    void leavingWithoutSavingKeepsTheCheque()
    {
        QFETCH(QString, how);
        m_shop->addCheque(1, "REC", "111", 90, QDate(2026, 5, 2), "nao", "LUZ");
        TChequesForm *list = m_shop->openCheques();
        Messages::Script script;
        script.onModal([&](QDialog *window) {
            QVERIFY(typeInto(window, QStringLiteral("Número do Cheque"), QStringLiteral("999")));
            QVERIFY(chooseItem(window, QStringLiteral("Este cheque já foi quitado"), QStringLiteral("Sim")));
            if (how == QLatin1String("close"))
                window->close();
            else
                QVERIFY(clickNamed(window, QStringLiteral("Cancelar")));
        });
        pressKey(list, Qt::Key_F2);
        // Neither leaving path writes the changes, and the dataset's current row again shows the
        // stored number, not the one typed.
        QCOMPARE(column(1, "ncheque").toString(), QStringLiteral("111"));
        QCOMPARE(column(1, "quitado").toString(), QStringLiteral("nao"));
        QVERIFY(!cheques()->isEditing());
        QCOMPARE(cheques()->field(QStringLiteral("NCHEQUE")).asString(), QStringLiteral("111"));

        // A new cheque left the same way writes nothing.
        script.onModal([&](QDialog *window) {
            QVERIFY(typeInto(window, QStringLiteral("Número do Cheque"), QStringLiteral("555")));
            if (how == QLatin1String("close"))
                window->close();
            else
                QVERIFY(clickNamed(window, QStringLiteral("Cancelar")));
        });
        pressKey(list, Qt::Key_F1);
        // The count stays at the one existing cheque, and no message is shown on leaving.
        QCOMPARE(m_shop->count("select count(*) from cheques"), 1);
        QVERIFY(!cheques()->isEditing());
        QVERIFY(script.texts().isEmpty());
    }

    void pickingTheClient()
    {
        TChequesForm *list = m_shop->openCheques();
        Messages::Script script;
        QStringList titles;
        // No client yet: the picker does not open.
        m_shop->dm.ClientesQuery->reopen(QStringLiteral("select * from clientes"));
        script.onModal([&](QDialog *window) {
            titles << window->windowTitle();
            // Dialogs other than the record window are recorded and skipped here. That lets the
            // title list show whether the picker opened.
            if (window->windowTitle() != QLatin1String("Cadastro de Cheque"))
                return;
            QVERIFY(clickNamed(window, QStringLiteral("...")));
        });
        pressKey(list, Qt::Key_F1);
        // Only the record window was shown, so the picker never opened; the message below is shown
        // instead.
        QCOMPARE(titles, QStringList{QStringLiteral("Cadastro de Cheque")});
        QCOMPARE(script.texts(), QStringList{QStringLiteral("Não existe cliente cadastrado!")});

        m_shop->addClient(1, QStringLiteral("ZECA"));
        m_shop->addClient(2, QStringLiteral("JOANA"));
        // Ordered by name, JOANA comes before ZECA. rowOfKey finds ZECA by key 1 rather than by
        // position.
        m_shop->dm.ClientesQuery->reopen(QStringLiteral("select * from clientes order by nome"));
        titles.clear();
        script.clear();
        QString nameShown;
        script.onModal([&](QDialog *window) {
            titles << window->windowTitle();
            // The picker opens modally from inside the record dialog's handler, so this branch
            // runs nested within it.
            if (window->windowTitle() == QLatin1String("Clientes")) {
                DBGrid *grid = window->findChild<DBGrid *>();
                clickRow(grid, rowOfKey(grid, 1));
                QVERIFY(clickNamed(window, QStringLiteral("OK")));
                return;
            }
            QVERIFY(typeInto(window, QStringLiteral("Número do Cheque"), QStringLiteral("42")));
            QVERIFY(clickNamed(window, QStringLiteral("...")));
            // Choosing OK in the picker copies the client's name into the cheque's name field.
            nameShown = control<QLineEdit>(window, QStringLiteral("Nome do Cliente"))->text();
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
        });
        pressKey(list, Qt::Key_F1);
        QCOMPARE(titles, (QStringList{QStringLiteral("Cadastro de Cheque"), QStringLiteral("Clientes")}));
        QCOMPARE(nameShown, QStringLiteral("ZECA"));
        QCOMPARE(m_shop->scalar("select nomecliente from cheques where ncheque = \"42\"").toString(),
                 QStringLiteral("ZECA"));
        QVERIFY(script.texts().isEmpty());
    }

    void addingAClientLeavesTheChequeName()
    {
        TChequesForm *list = m_shop->openCheques();
        Messages::Script script;
        QStringList titles;
        QString nameAfter;
        script.onModal([&](QDialog *window) {
            titles << window->windowTitle();
            // The new-client dialog opens nested inside the record dialog. It saves its own client
            // only.
            if (window->windowTitle() == QLatin1String("Cadastro de Cliente")) {
                QVERIFY(typeInto(window, QStringLiteral("Nome do Cliente"), QStringLiteral("NOVO CLIENTE")));
                QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
                return;
            }
            QVERIFY(typeInto(window, QStringLiteral("Número do Cheque"), QStringLiteral("43")));
            QVERIFY(typeInto(window, QStringLiteral("Nome do Cliente"), QStringLiteral("DIGITADO")));
            QVERIFY(clickNamed(window, QStringLiteral("Adicionar Cliente")));
            nameAfter = control<QLineEdit>(window, QStringLiteral("Nome do Cliente"))->text();
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
        });
        pressKey(list, Qt::Key_F1);
        QCOMPARE(titles, (QStringList{QStringLiteral("Cadastro de Cheque"), QStringLiteral("Cadastro de Cliente")}));
        QCOMPARE(m_shop->scalar("select nome from clientes").toString(), QStringLiteral("NOVO CLIENTE"));
        // Adding a client does not overwrite the name already typed in the cheque, which is what
        // gets saved.
        QCOMPARE(nameAfter, QStringLiteral("DIGITADO"));
        QCOMPARE(m_shop->scalar("select nomecliente from cheques").toString(), QStringLiteral("DIGITADO"));
    }

    // The order editor's and the point of sale's "Cadastrar Cheque": the
    // cheque received from their client for their total.
    void receivedChequeForAnOrderOrASale_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("cancelled") << false;
    }

    void receivedChequeForAnOrderOrASale()
    {
        QFETCH(bool, save);
        // The existing cheque has key 4, so the received cheque gets key 5.
        m_shop->addCheque(4, "EMI", "OLD", 5, QDate(2026, 1, 1), "sim");
        m_shop->addClient(3, QStringLiteral("CARLA"));
        // The order's total in the database is 1500. Only the unsaved edit below changes it to
        // 140.25.
        m_shop->run(QStringLiteral("insert into ordemserv (idordem, idcliente, nordem, valortot) "
                                   "values (1, 3, \"000001\", 1500)"));
        Dataset *orders = m_shop->dm.OrdensQuery;
        Dataset *clients = m_shop->dm.ClientesQuery;
        orders->reopen(QStringLiteral("select * from ordemserv where idcliente=3"));
        clients->reopen(QStringLiteral("select * from clientes"));
        // The editor is changing the order's values when the cheque comes.
        orders->edit();
        // The edited, unsaved total is what gets passed as the cheque's amount.
        orders->field(QStringLiteral("VALORTOT")).setFloat(140.25);

        Messages::Script script;
        QString title, amount, name, due;
        bool received = false, pickerOff = false, addOff = false, nameTypeable = false;
        script.onModal([&](QDialog *window) {
            title = window->windowTitle();
            amount = control<QLineEdit>(window, QStringLiteral("Valor [R$]"))->text();
            name = control<QLineEdit>(window, QStringLiteral("Nome do Cliente"))->text();
            due = control<QDateEdit>(window, QStringLiteral("Data de Vencimento"))->text();
            received = control<QRadioButton>(window, QStringLiteral("Cheque Recebido"))->isChecked();
            pickerOff = !findNamed<QPushButton>(window, QStringLiteral("..."))->isEnabled();
            addOff = !findNamed<QPushButton>(window, QStringLiteral("Adicionar Cliente"))->isEnabled();
            nameTypeable = control<QLineEdit>(window, QStringLiteral("Nome do Cliente"))->isEnabled();
            QVERIFY(typeInto(window, QStringLiteral("Número do Cheque"), QStringLiteral("000777")));
            QVERIFY(clickNamed(window, save ? QStringLiteral("Gravar") : QStringLiteral("Cancelar")));
        });
        QWidget editor;
        // registerReceived opens the record window for the given client name and amount. It
        // returns whether the cheque was saved.
        const bool saved = TCadChequeForm::registerReceived(
            &editor, {clients->field(QStringLiteral("NOME")).asString(),
                      Money::fromDouble(orders->field(QStringLiteral("VALORTOT")).asFloat())});

        QCOMPARE(saved, save);
        QCOMPARE(title, QStringLiteral("Cadastro de Cheque"));
        // The amount field shows the passed value with the currency prefix and a comma decimal
        // mark.
        QCOMPARE(amount, QStringLiteral("R$ 140,25"));
        QCOMPARE(name, QStringLiteral("CARLA"));
        QCOMPARE(due, today());
        QVERIFY(received);
        // With the client given by the caller, the picker and add-client buttons are disabled
        // while the name stays editable.
        QVERIFY(pickerOff && addOff);
        QVERIFY(nameTypeable);
        QVERIFY(script.texts().isEmpty());
        if (save) {
            QCOMPARE(m_shop->count("select count(*) from cheques"), 2);
            // The received cheque is stored as REC under key 5, at midnight today, with no cleared
            // state.
            QCOMPARE(column(5, "tipo").toString(), QStringLiteral("REC"));
            QCOMPARE(column(5, "valor").toDouble(), 140.25);
            QCOMPARE(column(5, "nomecliente").toString(), QStringLiteral("CARLA"));
            QCOMPARE(column(5, "data").toDateTime(), midnight(QDate::currentDate()));
            QCOMPARE(column(5, "ncheque").toString(), QStringLiteral("000777"));
            QVERIFY(column(5, "quitado").isNull());
        } else {
            QCOMPARE(m_shop->count("select count(*) from cheques"), 1);
        }
        QVERIFY(!cheques()->isEditing());
        // The order being edited is the editor's business: still in edit, its
        // total as typed, nothing of it saved.
        QCOMPARE(orders->state(), Dataset::State::Edit);
        QCOMPARE(orders->field(QStringLiteral("VALORTOT")).asFloat(), 140.25);
        QCOMPARE(m_shop->scalar("select valortot from ordemserv").toDouble(), 1500.0);
    }

    // The point of sale may call before the cheques were ever opened.
    void receivedChequeWithTheChequesClosed()
    {
        // With the dataset closed, registerReceived must still open the window and save.
        cheques()->close();
        Messages::Script script;
        script.onModal([&](QDialog *window) {
            QVERIFY(typeInto(window, QStringLiteral("Número do Cheque"), QStringLiteral("1")));
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
        });
        QWidget pointOfSale;
        // 15000000 units are stored below as 1500.0, so Money::fromUnits counts 10000 units to
        // each 1 of valor.
        QVERIFY(TCadChequeForm::registerReceived(&pointOfSale, {QStringLiteral("BALCÃO"), Money::fromUnits(15000000)}));
        QCOMPARE(column(1, "valor").toDouble(), 1500.0);
        QCOMPARE(column(1, "nomecliente").toString(), QStringLiteral("BALCÃO"));
        // A cheque from registerReceived is always stored as received, whatever screen calls it.
        QCOMPARE(column(1, "tipo").toString(), QStringLiteral("REC"));
    }
};

QTEST_MAIN(TestChequesRecord)
#include "tst_chequesrecord.moc"
