// The record sequences on a real CLIENTES table, driven through a small
// client list and record window the way the user drives them: new client,
// edit, delete with the client's orders, and the save with its checks, key
// allocation and database errors; and records removed by another workstation.

#include "dbcontrols.h"
#include "dbgrid.h"
#include "firebird.h"
#include "keymap.h"
#include "listwindow.h"
#include "messages.h"
#include "recordsequences.h"
#include "recordwindow.h"
#include "uidatabase.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The accessible name of the name box; the refusal messages for unstorable input use this text to
// name the box, and the test checks focus returns to the widget with that name.
const QString kName = QStringLiteral("Nome do Cliente");
// The two texts for a client another workstation removed, one for edit and one for delete;
// clientTexts passes them to the record sequences, and editOrDeleteOfAClientGoneMeanwhile expects
// them back word for word.
const QString kGone = QStringLiteral("Não é possivel editar o cliente, o mesmo já não se encontra mais no sistema.");
const QString kDeleted = QStringLiteral("Cliente já foi excluído por outro terminal!");
// ClientWindow::validationMessage returns this when NOME is empty;
// saveWithoutNameKeepsTheWindowOpen expects exactly this text.
const QString kNoName = QStringLiteral("Nome do Cliente não pode estar em branco!");

// Builds the CLIENTES texts and hooks from the data module. Both ClientWindow and ClientList call
// it, and each call builds a fresh value from the same dm.
RecordTexts clientTexts(TDM &dm)
{
    RecordTexts t;
    t.wholeTable = QStringLiteral("select * from clientes");
    t.keyColumn = QStringLiteral("IDCLIENTE");
    t.scratch = dm.AuxQuery;
    t.newCaption = QStringLiteral("Cadastro de Cliente");
    t.changeCaption = QStringLiteral("Alteração de Cliente");
    t.goneOnEdit = kGone;
    t.goneOnDelete = kDeleted;
    t.deleteTitle = QStringLiteral("Excluir Cliente");
    // Builds the confirmation text from the current row's NOME. With BRUNO selected it gives
    // "Deseja excluir o Cliente [ BRUNO ] ?", which deleteAsksAndTakesTheClientsOrders compares
    // exactly.
    t.deleteQuestion = [](Dataset &ds) {
        return QStringLiteral("Deseja excluir o Cliente [ ") + ds.field(QStringLiteral("NOME")).asString()
               + QStringLiteral(" ] ?");
    };
    // One parameterised statement bound to the current row's IDCLIENTE. In the delete test, client
    // 2 loses orders 2 and 3, and order 1 of client 1 stays.
    t.dependentDeletes = [](Dataset &ds) {
        return QList<Statement>{{QStringLiteral("delete from ordemserv where idcliente=?"),
                                 {ds.field(QStringLiteral("IDCLIENTE")).asInteger()}}};
    };
    // The delete test checks this dataset is closed after a confirmed delete but keeps its SQL
    // text.
    t.closeBeforeDelete = {dm.OrdensQuery};
    return t;
}

// A record window with one bound box and one unbound choice.
class ClientWindow : public RecordWindow
{
public:
    // Bound boxes take their fields from dataset(), which is ClientesQuery. TIPOANOT has no bound
    // control and passes through readUnboundControls and writeUnboundControls instead.
    ClientWindow(TDM &dm, QWidget *parent) : RecordWindow(dm.ClientesQuery, clientTexts(dm), parent)
    {
        auto *layout = new QVBoxLayout(this);
        name->setAccessibleName(kName);
        name->bind(dataset(), QStringLiteral("NOME"));
        annotation->setItems({QStringLiteral("Preto - Sem Anotação"), QStringLiteral("Verde"), QStringLiteral("Azul"),
                              QStringLiteral("Vermelho")},
                             2);
        // Starts on the first item. On a new client the untouched choice is then written as
        // TIPOANOT 1, as newClientsGetTheNextKey checks.
        annotation->setItemIndex(0);
        // These accessible names are the box names the expected refusal messages quote:
        // "Anotações" for the memo and "Data de Cadastro" for the date.
        notes->setAccessibleName(QStringLiteral("Anotações"));
        notes->bind(dataset(), QStringLiteral("ANOTA"));
        since->setAccessibleName(QStringLiteral("Data de Cadastro"));
        since->bind(dataset(), QStringLiteral("DATACADASTRO"));
        layout->addWidget(name);
        layout->addWidget(notes);
        layout->addWidget(since);
        layout->addWidget(annotation);
        layout->addWidget(save);
        layout->addWidget(cancelButton);
        // The tests press these buttons to drive the window, so save and cancel must reach
        // RecordWindow's slots.
        connect(save, &QPushButton::clicked, this, &RecordWindow::save);
        connect(cancelButton, &QPushButton::clicked, this, &RecordWindow::cancel);
    }

    // Maps TIPOANOT 1..4 onto items 0..3. Any other value, such as 0 or 7, shows item 0. In
    // editChangesTheSelectedClient, TIPOANOT 3 shows item 2.
    void readUnboundControls() override
    {
        const int type = dataset()->field(QStringLiteral("TIPOANOT")).asInteger();
        annotation->setItemIndex(type >= 1 && type <= 4 ? type - 1 : 0);
    }
    // The reverse of readUnboundControls. Clicking button(3), the fourth item, stores TIPOANOT 4.
    void writeUnboundControls() override
    {
        dataset()->field(QStringLiteral("TIPOANOT")).setInteger(annotation->itemIndex() + 1);
    }
    // A non-empty result refuses the save and is shown to the user. An empty QString lets the save
    // go on.
    QString validationMessage() const override
    {
        return dataset()->field(QStringLiteral("NOME")).asString().isEmpty() ? kNoName : QString();
    }

    // Created with no parent; the constructor's layout adds each one to the window, which then
    // owns it.
    DBEdit *name = new DBEdit;
    DBMemo *notes = new DBMemo;
    DBEdit *since = new DBEdit;
    RadioGroup *annotation = new RadioGroup(QStringLiteral("Tipo de Anotação"));
    QPushButton *save = new QPushButton(QStringLiteral("Gravar"));
    QPushButton *cancelButton = new QPushButton(QStringLiteral("Cancelar [ESC]"));
};

// A client list: the grid, its hidden key label and the three buttons with their keys.
class ClientList : public ListWindow
{
public:
    // RecordActions gets this window, the dataset, the texts, a way to read the selected key and a
    // factory for the record window. The factory captures dm by reference, so dm must outlive the
    // list.
    explicit ClientList(TDM &dm)
        : ListWindow(nullptr, QStringLiteral("Lista de Clientes")),
          actions(
              this, dm.ClientesQuery, clientTexts(dm), [this] { return selectedKey(); },
              [&dm](QWidget *opener) { return new ClientWindow(dm, opener); })
    {
        auto *layout = new QVBoxLayout(this);
        grid->bind(dm.ClientesQuery, {{QStringLiteral("Cod. Cliente"), QStringLiteral("IDCLIENTE")},
                                      {QStringLiteral("Nome"), QStringLiteral("NOME")}});
        // The grid keeps the hidden label filled with the selected row's IDCLIENTE. selectedKey,
        // which RecordActions reads through its lambda, follows each click, as
        // editChangesTheSelectedClient checks.
        grid->setSelectedKeyLabel(selectedKeyLabel(), QStringLiteral("IDCLIENTE"));
        layout->addWidget(grid);
        for (QPushButton *b : {add, edit, remove})
            layout->addWidget(b);
        connect(add, &QPushButton::clicked, this, [this] { actions.addRecord(); });
        connect(edit, &QPushButton::clicked, this, [this] { actions.editRecord(); });
        connect(remove, &QPushButton::clicked, this, [this] { actions.deleteRecord(); });
        // F1, F2 and F3 press the three buttons. The tests send these keys to the grid and expect
        // the same sequences as clicks.
        auto *keys = new KeyMap(this);
        keys->press(KeyMap::F1, add);
        keys->press(KeyMap::F2, edit);
        keys->press(KeyMap::F3, remove);
        // m_list owns this window through a unique_ptr. Deleting itself on close would leave that
        // pointer dangling.
        setAttribute(Qt::WA_DeleteOnClose, false);
    }

    // Clicks the centre of the row's column 1 cell, the Nome column in bind order. The window must
    // be exposed first, which openList waits for.
    void clickRow(int row)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
    }
    // A linear scan of the Nome column. It returns -1 when no row matches, which the tests use to
    // check that a client left the list.
    int rowOf(const QString &name)
    {
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->data(grid->model()->index(r, 1)).toString() == name)
                return r;
        return -1;
    }

    DBGrid *grid = new DBGrid;
    QPushButton *add = new QPushButton(QStringLiteral("Cadastrar Cliente"));
    QPushButton *edit = new QPushButton(QStringLiteral("Editar Cliente"));
    QPushButton *remove = new QPushButton(QStringLiteral("Excluir Cliente"));
    RecordActions actions;
};

// Selects everything before typing so the text replaces what the box held. For example, "ANA"
// becomes "ANA PAULA", not "ANAANA PAULA".
void type(ClientWindow *w, const QString &text)
{
    w->name->setFocus();
    w->name->selectAll();
    QTest::keyClicks(w->name, text);
}

void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// Each test slot runs between init and cleanup on its own new UiDatabase. The _data slots feed
// rows to the test of the same name.
class TestRecordSequences : public QObject
{
    Q_OBJECT

    std::unique_ptr<UiDatabase> m_db;
    std::unique_ptr<ClientList> m_list;

    Dataset *clients() { return m_db->dm.ClientesQuery; }
    TDM &dm() { return m_db->dm; }

    // Reopens ClientesQuery before the list is built so the grid binds an open dataset. It then
    // waits for exposure so mouse clicks land on real rows. The default order by nome puts ANA
    // first.
    void openList(const QString &sql = QStringLiteral("select * from clientes order by nome"))
    {
        clients()->reopen(sql);
        m_list = std::make_unique<ClientList>(dm());
        m_list->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    }

    // Reads through the database connection, not ClientesQuery, so it sees what was actually
    // stored.
    QString nameOf(int key)
    {
        return dm()
            .Database()
            .scalar(QStringLiteral("select nome from clientes where idcliente = %1").arg(key))
            .toString();
    }

    // Adds a client through the list the way the user does; returns the window's last caption.
    void addThroughList(const QString &name, Messages::Script &script)
    {
        // The handler is set before the key press so it runs once the modal record window is up:
        // it types the name and saves.
        script.onModal([&](QDialog *dialog) {
            auto *w = static_cast<ClientWindow *>(dialog);
            type(w, name);
            click(w->save);
        });
        // F1 on the grid reaches the add button through the list's KeyMap.
        QTest::keyClick(m_list->grid, Qt::Key_F1);
    }

private Q_SLOTS:
    void init() { m_db = std::make_unique<UiDatabase>(); }
    void cleanup()
    {
        // The list goes first because its actions and factory refer to dm and ClientesQuery, which
        // belong to m_db.
        m_list.reset();
        m_db.reset();
    }

    // Key allocation on an empty table: ANA gets 1 and BRUNO gets 2. After 2 is deleted the
    // highest key is 1, so CAIO gets 2 again.
    void newClientsGetTheNextKey()
    {
        openList();
        Messages::Script script;
        QString caption;
        script.onModal([&](QDialog *dialog) {
            auto *w = static_cast<ClientWindow *>(dialog);
            caption = w->windowTitle();
            // The record window opens with the dataset already inserting and DATACADASTRO set to
            // the start of today.
            QCOMPARE(clients()->state(), Dataset::State::Insert);
            QCOMPARE(clients()->field(QStringLiteral("DATACADASTRO")).asDateTime(), QDate::currentDate().startOfDay());
            type(w, QStringLiteral("ANA"));
            click(w->save);
            QVERIFY(!w->isVisible());
        });
        click(m_list->add);
        QCOMPARE(caption, QStringLiteral("Cadastro de Cliente"));
        QCOMPARE(nameOf(1), QStringLiteral("ANA"));
        // An untouched choice is saved as its first item.
        QCOMPARE(m_db->count(QStringLiteral("select tipoanot from clientes where idcliente = 1")), 1);

        addThroughList(QStringLiteral("BRUNO"), script);
        QCOMPARE(nameOf(2), QStringLiteral("BRUNO"));
        // After the save the list shows the saved client, without reading the table again.
        QCOMPARE(clients()->sql(), QStringLiteral("select * from clientes order by nome"));
        QCOMPARE(clients()->field(QStringLiteral("IDCLIENTE")).asInteger(), 2);
        // The selection moved to the saved client, key 2, so the following F3 deletes BRUNO.
        QCOMPARE(m_list->selectedKey(), 2);

        // Deleting the highest key gives it again.
        script.answerNextConfirmation(true);
        // Delete asks first, so the answer must be scripted before F3 is sent.
        QTest::keyClick(m_list->grid, Qt::Key_F3);
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from clientes")), 1);
        addThroughList(QStringLiteral("CAIO"), script);
        QCOMPARE(nameOf(2), QStringLiteral("CAIO"));
        // None of the three saves showed the blank-name refusal.
        QVERIFY(script.texts().filter(QStringLiteral("branco")).isEmpty());
    }

    // Both saves happen within one modal window: the first is refused, and the second, after
    // typing, closes it.
    void saveWithoutNameKeepsTheWindowOpen()
    {
        openList();
        Messages::Script script;
        script.onModal([&](QDialog *dialog) {
            auto *w = static_cast<ClientWindow *>(dialog);
            click(w->save);
            QVERIFY(w->isVisible());
            QCOMPARE(script.last().text, kNoName);
            QCOMPARE(script.last().title, QStringLiteral("OS - Meridel"));
            QCOMPARE(clients()->state(), Dataset::State::Insert);
            type(w, QStringLiteral("ANA"));
            click(w->save);
            QVERIFY(!w->isVisible());
        });
        click(m_list->add);
        // Only the refusal was shown; the successful save adds no message.
        QCOMPARE(script.texts(), QStringList{kNoName});
        QCOMPARE(nameOf(1), QStringLiteral("ANA"));
    }

    void closingTheWindowDiscardsWhatWasTyped_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("new client") << false;
        QTest::newRow("changed client") << true;
    }

    // Closing the window works like cancel. For a new client the appended row is gone (one row
    // left); for an edit the grid shows ANA again. Nothing is left pending in the cache.
    void closingTheWindowDiscardsWhatWasTyped()
    {
        QFETCH(bool, editing);
        m_db->addClient(1, QStringLiteral("ANA"));
        openList();
        Messages::Script script;
        script.onModal([&](QDialog *dialog) {
            type(static_cast<ClientWindow *>(dialog), QStringLiteral("DIGITADO"));
            dialog->close();
        });
        click(editing ? m_list->edit : m_list->add);
        QCOMPARE(clients()->state(), Dataset::State::Browse);
        QCOMPARE(clients()->rowCount(), 1);
        QVERIFY(!clients()->hasPendingUpdates());
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from clientes")), 1);
        QCOMPARE(nameOf(1), QStringLiteral("ANA"));
        QCOMPARE(m_list->grid->model()->data(m_list->grid->model()->index(0, 1)).toString(), QStringLiteral("ANA"));
    }

    // Ordered by nome the rows are ANA (2), BRUNO (3), CARLA (1). Clicking BRUNO and then ANA
    // shows the key follows the last click.
    void editChangesTheSelectedClient()
    {
        m_db->addClient(1, QStringLiteral("CARLA"), 1);
        m_db->addClient(2, QStringLiteral("ANA"), 3);
        m_db->addClient(3, QStringLiteral("BRUNO"), 1);
        openList();
        m_list->clickRow(m_list->rowOf(QStringLiteral("BRUNO")));
        m_list->clickRow(m_list->rowOf(QStringLiteral("ANA")));
        QCOMPARE(m_list->selectedKey(), 2);

        Messages::Script script;
        QString caption;
        script.onModal([&](QDialog *dialog) {
            auto *w = static_cast<ClientWindow *>(dialog);
            caption = w->windowTitle();
            QCOMPARE(clients()->state(), Dataset::State::Edit);
            QCOMPARE(w->name->text(), QStringLiteral("ANA"));
            QCOMPARE(w->annotation->itemIndex(), 2); // read from TIPOANOT 3
            type(w, QStringLiteral("ANA PAULA"));
            // The fourth item, so TIPOANOT becomes 4, checked below.
            click(w->annotation->button(3));
            click(w->save);
        });
        QTest::keyClick(m_list->grid, Qt::Key_F2);
        QCOMPARE(caption, QStringLiteral("Alteração de Cliente"));
        QCOMPARE(nameOf(2), QStringLiteral("ANA PAULA"));
        QCOMPARE(m_db->count(QStringLiteral("select tipoanot from clientes where idcliente = 2")), 4);
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from clientes")), 3);
        // The client was read again by its key alone: the list keeps its
        // order and shows the change where the client stands.
        QCOMPARE(clients()->sql(), QStringLiteral("select * from clientes order by nome"));
        // ANA PAULA still sorts first, so the row stays at 0 without the table being read again.
        QCOMPARE(m_list->rowOf(QStringLiteral("ANA PAULA")), 0);
        QCOMPARE(m_list->selectedKey(), 2);
        QCOMPARE(m_list->grid->selectedRow(), clients()->currentRow());
    }

    void editOrDeleteOfAClientGoneMeanwhile_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<QString>("message");
        QTest::newRow("edit") << false << kGone;
        QTest::newRow("delete") << true << kDeleted;
    }

    // The list still shows BRUNO, key 2, selected after another workstation deleted it. The
    // sequence finds the row gone before any window or confirmation: only one message is shown and
    // no answer is scripted.
    void editOrDeleteOfAClientGoneMeanwhile()
    {
        QFETCH(bool, deleting);
        QFETCH(QString, message);
        m_db->addClient(1, QStringLiteral("ANA"));
        m_db->addClient(2, QStringLiteral("BRUNO"));
        openList();
        m_list->clickRow(m_list->rowOf(QStringLiteral("BRUNO")));

        // Another workstation deletes the client the list shows as selected.
        m_db->anotherWorkstation().run(QStringLiteral("delete from clientes where idcliente = 2"));

        Messages::Script script;
        bool windowShown = false;
        script.onModal([&](QDialog *) { windowShown = true; });
        click(deleting ? m_list->remove : m_list->edit);
        QVERIFY(!windowShown);
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.last().kind, Messages::Kind::Information);
        QCOMPARE(script.last().text, message);
        QCOMPARE(script.last().title, QStringLiteral("OS - Meridel"));
        QCOMPARE(clients()->state(), Dataset::State::Browse);
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from clientes")), 1);
        // The client found gone leaves the list; the other stays.
        QCOMPARE(m_list->rowOf(QStringLiteral("BRUNO")), -1);
        QCOMPARE(m_list->rowOf(QStringLiteral("ANA")), 0);
    }

    // Client 2 has orders 2 and 3, and client 1 has order 1. The first attempt is refused at the
    // confirmation; the second goes through.
    void deleteAsksAndTakesTheClientsOrders()
    {
        m_db->addClient(1, QStringLiteral("ANA"));
        m_db->addClient(2, QStringLiteral("BRUNO"));
        m_db->addOrder(1, 1);
        m_db->addOrder(2, 2);
        m_db->addOrder(3, 2);
        Dataset *orders = dm().OrdensQuery;
        const QString ordersSql = QStringLiteral("select * from ordemserv where idcliente=2");
        orders->reopen(ordersSql);
        openList();
        m_list->clickRow(m_list->rowOf(QStringLiteral("BRUNO")));

        Messages::Script script;
        script.answerNextConfirmation(false);
        click(m_list->remove);
        QCOMPARE(script.last().kind, Messages::Kind::Confirmation);
        QCOMPARE(script.last().title, QStringLiteral("Excluir Cliente"));
        QCOMPARE(script.last().text, QStringLiteral("Deseja excluir o Cliente [ BRUNO ] ?"));
        // A refused confirmation leaves both tables and the open orders dataset untouched.
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from clientes")), 2);
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from ordemserv")), 3);
        QVERIFY(orders->isOpen());

        script.answerNextConfirmation(true);
        click(m_list->remove);
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from clientes where idcliente = 2")), 0);
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from ordemserv where idcliente = 2")), 0);
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from ordemserv where idcliente = 1")), 1);
        QCOMPARE(m_list->grid->model()->rowCount(), 1);
        // The orders dataset was closed for the delete and keeps its statement.
        QVERIFY(!orders->isOpen());
        QCOMPARE(orders->sql(), ordersSql);

        // Committed: another workstation sees it.
        AnotherWorkstation other = m_db->anotherWorkstation();
        // A separate connection sees one client and one order, so the delete and its dependent
        // delete were committed together.
        QCOMPARE(other.count(QStringLiteral("select count(*) from clientes")), 1);
        QCOMPARE(other.count(QStringLiteral("select count(*) from ordemserv")), 1);
    }

    // The other workstation's uncommitted update on row 2 makes the database refuse the delete.
    // After it gives way, adding CAIO gives 3 clients; had the refused delete been carried along,
    // there would be 2.
    void deleteRefusedByTheDatabaseKeepsTheClient()
    {
        m_db->addClient(1, QStringLiteral("ANA"));
        m_db->addClient(2, QStringLiteral("BRUNO"));
        openList();
        m_list->clickRow(m_list->rowOf(QStringLiteral("BRUNO")));

        // Another workstation is changing the client and has not committed.
        AnotherWorkstation other = m_db->anotherWorkstation();
        // hold leaves the statement uncommitted until giveWay or commit.
        other.hold(QStringLiteral("update clientes set cidade = 'SAO VICENTE' where idcliente = 2"));

        Messages::Script script;
        script.answerNextConfirmation(true);
        click(m_list->remove);
        QCOMPARE(script.last().kind, Messages::Kind::Error);
        QVERIFY(!script.last().text.isEmpty());
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from clientes")), 2);
        // The list still shows the client, and no delete waits in the cache.
        QVERIFY(m_list->rowOf(QStringLiteral("BRUNO")) >= 0);
        QVERIFY(!clients()->hasPendingUpdates());
        QCOMPARE(m_list->selectedKey(), 2);

        // A later save does not carry the refused delete with it.
        other.giveWay();
        addThroughList(QStringLiteral("CAIO"), script);
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from clientes")), 3);
    }

    // With no rows nothing is selected: F2 and F3 open no window and show no message.
    void anEmptyListDoesNothing()
    {
        openList();
        Messages::Script script;
        bool windowShown = false;
        script.onModal([&](QDialog *) { windowShown = true; });
        QTest::keyClick(m_list->grid, Qt::Key_F2);
        QTest::keyClick(m_list->grid, Qt::Key_F3);
        QVERIFY(!windowShown);
        QVERIFY(script.shown().isEmpty());
    }

    void databaseErrorOnSaveKeepsTheRecord_data()
    {
        QTest::addColumn<bool>("editing");
        // One row: an existing client whose row another workstation changed without committing.
        QTest::newRow("changed client, row locked by another workstation") << true;
    }

    // Another workstation is saving a new client under the key this one
    // allocates and has not committed: the save goes on to the next key.
    void newClientGoesPastAKeyAnotherWorkstationHolds()
    {
        openList();
        AnotherWorkstation other = m_db->anotherWorkstation();
        // The other workstation's uncommitted insert takes key 1. This save is expected to move on
        // to key 2 without showing any message.
        other.hold(QStringLiteral("insert into clientes (idcliente, nome) values (1, 'OUTRO')"));
        Messages::Script script;
        script.onModal([&](QDialog *dialog) {
            auto *w = static_cast<ClientWindow *>(dialog);
            type(w, QStringLiteral("ZECA"));
            click(w->save);
            QVERIFY(!w->isVisible());
        });
        click(m_list->add);
        QCOMPARE(script.shown().size(), 0);
        other.commit();
        QCOMPARE(nameOf(2), QStringLiteral("ZECA"));
        QCOMPARE(nameOf(1), QStringLiteral("OUTRO"));
    }

    // What cannot be stored as typed is refused, naming the box; nothing is
    // written and the typing stays for the user to correct.
    void inputThatCannotBeStoredIsRefused_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // A character outside the Basic Multilingual Plane is two UTF-16 units in QString, yet the
        // expected message names it as one code point, U+1F600.
        QTest::newRow("emoji") << QStringLiteral("Nome do Cliente") << QStringLiteral("ANA \U0001F600")
                               << QStringLiteral("\"Nome do Cliente\" tem um caractere que o banco de dados não "
                                                 "consegue guardar (U+1F600). Apague-o antes de gravar.");
        QTest::newRow("chinese") << QStringLiteral("Nome do Cliente") << QStringLiteral("ANA 李")
                                 << QStringLiteral("\"Nome do Cliente\" tem um caractere que o banco de dados não "
                                                   "consegue guardar (U+674E). Apague-o antes de gravar.");
        // 301 characters against a column that holds 300, pasted into the memo.
        QTest::newRow("memo past its column")
            << QStringLiteral("Anotações") << QString(301, u'x')
            << QStringLiteral("\"Anotações\" tem 301 caracteres e cabem só 300. Encurte o texto antes de gravar.");
        // February has no 31st, so the date box refuses the text.
        QTest::newRow("not a date") << QStringLiteral("Data de Cadastro") << QStringLiteral("31/02/2024")
                                    << QStringLiteral("\"31/02/2024\" não é uma data válida em \"Data de "
                                                      "Cadastro\". Digite a data como dd/mm/aaaa.");
    }

    // Text goes in as one key event or a paste. The save is refused, focus moves to the named box,
    // the dataset stays inserting, the text stays for correction, and no row is written.
    void inputThatCannotBeStoredIsRefused()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        openList();
        Messages::Script script;
        script.onModal([&](QDialog *dialog) {
            auto *w = static_cast<ClientWindow *>(dialog);
            type(w, QStringLiteral("ANA"));
            if (box == QStringLiteral("Anotações")) {
                w->notes->setFocus();
                w->notes->insertPlainText(typed); // pasted
            } else {
                // The name box for the emoji and Chinese rows, and the date box for the date row.
                QLineEdit *edit = box == QLatin1String("Nome do Cliente") ? w->name : w->since;
                edit->setFocus();
                edit->selectAll();
                // One key event carrying the whole text, as an input method sends it.
                QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, typed);
                QApplication::sendEvent(edit, &key);
            }
            click(w->save);
            QVERIFY(w->isVisible());
            QCOMPARE(script.last().text, message);
            QCOMPARE(w->focusWidget()->accessibleName(), box);
            QCOMPARE(clients()->state(), Dataset::State::Insert);
            const QString shown = box == QStringLiteral("Anotações")
                                      ? w->notes->toPlainText()
                                      : (box == QLatin1String("Nome do Cliente") ? w->name : w->since)->text();
            // endsWith holds for all rows: the name and date boxes had their text selected and
            // replaced, and the memo started empty.
            QVERIFY(shown.endsWith(typed));
        });
        click(m_list->add);
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from clientes")), 0);
    }

    // Another workstation changed the client while this one had it open: the
    // save is refused with a clear message, the other change stays and the
    // typing waits in the window.
    void aChangeMadeElsewhereMeanwhileIsNotUndone()
    {
        m_db->addClient(1, QStringLiteral("ANA"));
        openList();
        AnotherWorkstation other = m_db->anotherWorkstation();
        Messages::Script script;
        script.onModal([&](QDialog *dialog) {
            auto *w = static_cast<ClientWindow *>(dialog);
            // Runs after the window has read the row and before the save, so the row in the
            // database no longer matches what was read.
            other.run(QStringLiteral("update clientes set foneres = '4444-5555' where idcliente = 1"));
            type(w, QStringLiteral("ANA MARIA"));
            click(w->save);
            QVERIFY(w->isVisible());
            QCOMPARE(script.last().kind, Messages::Kind::Error);
            // The text comes from Dataset::kRowChangedMessage, not from the database error.
            QCOMPARE(script.last().text, QString::fromUtf8(Dataset::kRowChangedMessage));
            QCOMPARE(w->name->text(), QStringLiteral("ANA MARIA"));
            // Cancelling ends the modal window; the typed name is not stored.
            click(w->cancelButton);
        });
        click(m_list->edit);
        // The name stays ANA and the other workstation's phone number stays.
        QCOMPARE(nameOf(1), QStringLiteral("ANA"));
        QCOMPARE(m_db->scalar(QStringLiteral("select foneres from clientes where idcliente = 1")).toString(),
                 QStringLiteral("4444-5555"));
        // Nothing stays locked: the other workstation goes on changing the client.
        other.run(QStringLiteral("update clientes set cidade = 'ITU' where idcliente = 1"));
    }

    // The uncommitted update on row 1 makes the first save fail with an error. The window stays in
    // Edit with ZECA typed. After giveWay the second save closes it, and only one message was
    // shown in all.
    void databaseErrorOnSaveKeepsTheRecord()
    {
        QFETCH(bool, editing);
        if (editing)
            m_db->addClient(1, QStringLiteral("ANA"));
        openList();

        // Another workstation holds an uncommitted change in the way.
        AnotherWorkstation other = m_db->anotherWorkstation();
        other.hold(editing ? QStringLiteral("update clientes set nome = 'OUTRO' where idcliente = 1")
                           : QStringLiteral("insert into clientes (idcliente, nome) values (1, 'OUTRO')"));

        Messages::Script script;
        script.onModal([&](QDialog *dialog) {
            auto *w = static_cast<ClientWindow *>(dialog);
            type(w, QStringLiteral("ZECA"));
            click(w->save);
            QVERIFY(w->isVisible());
            QCOMPARE(script.last().kind, Messages::Kind::Error);
            QVERIFY(!script.last().text.isEmpty());
            QCOMPARE(clients()->state(), editing ? Dataset::State::Edit : Dataset::State::Insert);
            QCOMPARE(w->name->text(), QStringLiteral("ZECA"));

            // The other workstation gives way; saving again succeeds.
            other.giveWay();
            click(w->save);
            QVERIFY(!w->isVisible());
        });
        click(editing ? m_list->edit : m_list->add);
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(nameOf(1), QStringLiteral("ZECA"));
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from clientes")), 1);
    }
};

// QTEST_MAIN creates the application the widgets need and runs each private slot. The moc include
// is required because Q_OBJECT classes are declared in this source file.
QTEST_MAIN(TestRecordSequences)
#include "tst_recordsequences.moc"
