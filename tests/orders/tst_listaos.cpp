// The order list and the agenda list driven as a user drives them: the
// filters with what is typed taken literally, the sum, the legend, the order
// opened from either list, a change and a delete of agenda entries.

#include "agendaosform.h"
#include "dbgrid.h"
#include "listaosform.h"
#include "messages.h"
#include "modules.h"
#include "ordemservform.h"
#include "ordersshop.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QRadioButton>
#include <memory>

namespace {

// The message shown before an order whose client was deleted opens in the editor without a client.
const QString kGone =
    QStringLiteral("O cliente desta OS não se encontra mais no sistema. A OS será mostrada sem cliente.");

// Today in dd/MM/yyyy, the date part of the intake stamps stored as text ("dd/MM/yyyy - hh:mm"),
// so the date filter can match orders taken in today.
QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

class TestListaOS : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrdersShop> shop;

    // Returns nullptr if the module does not open or no list window is found; waiting for the
    // window to be exposed lets the simulated clicks reach shown widgets.
    TListaOSForm *openList()
    {
        if (!Modules::open(QStringLiteral("TListaOSForm"), &shop->mainWindow))
            return nullptr;
        auto *list = OrdersShop::newest<TListaOSForm>(&shop->mainWindow);
        if (list)
            (void)QTest::qWaitForWindowExposed(list);
        return list;
    }
    TAgendaOSForm *openAgenda()
    {
        if (!Modules::open(QStringLiteral("TAgendaOSForm"), &shop->mainWindow))
            return nullptr;
        auto *agenda = OrdersShop::newest<TAgendaOSForm>(&shop->mainWindow);
        if (agenda)
            (void)QTest::qWaitForWindowExposed(agenda);
        return agenda;
    }
    // The sum label's text, formatted with "." for thousands and "," for decimals, e.g. 1608.5
    // reads "1.608,50".
    static QString sum(QWidget *list) { return findNamed<QLabel>(list, QStringLiteral("Valor Total"))->text(); }
    // A grid column's texts, top to bottom, as far as the rows are shown.
    static QStringList column(DBGrid *grid, int c)
    {
        // rowCount() counts only the rows fetched so far, so a long list gives only its first
        // rows.
        QStringList texts;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            texts << grid->model()->index(r, c).data().toString();
        return texts;
    }
    static void clickRow(DBGrid *g, int row)
    {
        // Clicks the centre of the row's first cell in the viewport, as a user selects a row.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, 0)).center());
    }
    void addEntry(int id, const QString &technician, int order, int client, const QString &status)
    {
        // The order number is padded to six digits: 42 becomes "000042". Description and client
        // name are fixed.
        shop->run(QStringLiteral(
                      "insert into agendaos (idagendaos, tecnico, nordem, descricao, cliente, idcliente, situacao) "
                      "values (?, ?, ?, 'Televisor', 'Maria Souza', ?, ?)"),
                  {id, technician, QStringLiteral("%1").arg(order, 6, 10, QLatin1Char('0')), client, status});
    }

    // Orders of two clients: today's and older ones, every status.
    void addOrders()
    {
        // Orders 1 and 3 are taken in today and orders 2 and 42 keep the default stamp; order 42
        // keeps an empty status, stored as null. The totals add up to 100.5 + 1200.25 + 300 + 7.75
        // = 1608.50.
        shop->addClient(1, QStringLiteral("Maria Souza"));
        shop->addClient(2, QStringLiteral("José Lima"));
        const QString now = today() + QStringLiteral(" - 09:00");
        shop->addOrder(OrdersShop::Order(1, 1)
                           .inStatus(QStringLiteral("Não Atendido"))
                           .takenIn(now)
                           .totalling(100.5)
                           .broughtBy(QStringLiteral("Bruno")));
        shop->addOrder(OrdersShop::Order(2, 2)
                           .inStatus(QStringLiteral("Em Andamento"))
                           .totalling(1200.25)
                           .broughtBy(QStringLiteral("Ana")));
        shop->addOrder(OrdersShop::Order(3, 1)
                           .inStatus(QStringLiteral("Concluído"))
                           .takenIn(now)
                           .totalling(300)
                           .broughtBy(QStringLiteral("Carla")));
        shop->addOrder(OrdersShop::Order(42, 2).totalling(7.75).broughtBy(QStringLiteral("Davi")));
    }

private Q_SLOTS:
    void init() { shop = std::make_unique<OrdersShop>(); }
    void cleanup() { shop.reset(); }

    void filtersAndSum()
    {
        addOrders();
        TListaOSForm *list = openList();
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QStringLiteral("Lista de Ordens de Serviço"));
        DBGrid *grid = list->grid();
        // At first every order, by who brought it in, with the sum of all.
        QCOMPARE(column(grid, 2), (QStringList{"000002", "000001", "000003", "000042"}));
        QCOMPARE(sum(list), QStringLiteral("1.608,50"));
        auto *dateBox = findNamed<QDateEdit>(list, QStringLiteral("Data de Cadastro"));
        QCOMPARE(dateBox->date(), QDate::currentDate());
        // The date box stays disabled until "por Data de Cadastro" is checked.
        QVERIFY(!dateBox->isEnabled());

        Messages::Script script;
        click(list, QStringLiteral("Concluído"));
        click(list, QStringLiteral("Filtrar"));
        // Only order 3 is Concluído, so the sum is its 300.
        QCOMPARE(column(grid, 2), QStringList{"000003"});
        QCOMPARE(sum(list), QStringLiteral("300,00"));

        click(list, QStringLiteral("Todos"));
        // Orders 1 and 3 are taken in today: 100.5 + 300 = 400,50.
        click(list, QStringLiteral("por Data de Cadastro"));
        QVERIFY(dateBox->isEnabled());
        click(list, QStringLiteral("Filtrar"));
        QCOMPARE(column(grid, 2), (QStringList{"000001", "000003"}));
        QCOMPARE(sum(list), QStringLiteral("400,50"));
        // A second click unchecks the date filter and disables the box again.
        click(list, QStringLiteral("por Data de Cadastro"));
        QVERIFY(!dateBox->isEnabled());

        // Only the exact padded number matches: "42" finds nothing. A lone quote, text shaped like
        // an SQL condition and letters also find nothing, with a sum of zero and no message shown.
        const struct {
            const char *typed;
            QStringList listed;
            const char *sum;
        } numbers[] = {
            {"000042", {"000042"}, "7,75"}, {"42", {}, "0,00"},  {"\"", {}, "0,00"},
            {"\" or \"\"=\"", {}, "0,00"},  {"abc", {}, "0,00"},
        };
        for (const auto &n : numbers) {
            typeInto(list, QStringLiteral("Número da OS"), QString::fromUtf8(n.typed));
            // Return in the number box applies the filter without clicking Filtrar.
            QTest::keyClick(findNamed<QLineEdit>(list, QStringLiteral("Número da OS")), Qt::Key_Return);
            QCOMPARE(column(grid, 2), n.listed);
            QCOMPARE(sum(list), QString::fromUtf8(n.sum));
        }
        // On failure the report lists every message shown.
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.texts().join(u'|')));

        // The rows take their status colours.
        typeInto(list, QStringLiteral("Número da OS"), QString());
        // With the number cleared all four orders come back in requester order, so rows 0 to 3 are
        // orders 2, 1, 3 and 42, as the colour comments say.
        click(list, QStringLiteral("Filtrar"));
        QCOMPARE(grid->textColourFor(0, false), std::optional(QColor(0, 128, 0)));     // Em Andamento
        QCOMPARE(grid->textColourFor(1, false), std::optional(QColor(255, 0, 0)));     // Não Atendido
        QCOMPARE(grid->textColourFor(2, false), std::optional(QColor(128, 128, 128))); // Concluído
        // The row with a null status gets no colour of its own.
        QCOMPARE(grid->textColourFor(3, false), std::optional<QColor>());              // no status

        click(list, QStringLiteral("Legendas"));
        QCOMPARE(script.last().title, QStringLiteral("Legendas - Lista de OSs"));
        QCOMPARE(script.last().text.split(u'\n'),
                 (QStringList{"Vermelho - OS não atendida.", "Verde - OS em andamento.", "Cinza - OS concluída."}));

        // A screenshot is saved only when the environment variable names a directory.
        if (const QString dir = qEnvironmentVariable("TAVREL_ORDERS_SCREENSHOT_DIR"); !dir.isEmpty())
            QVERIFY(list->grab().save(QDir(dir).filePath(QStringLiteral("lista-de-os.png"))));
    }

    // "Visualizar OS" opens the editor modally on the order's client,
    // positioned on that order; afterwards the list shows that client's orders.
    void visualizarFromList()
    {
        addOrders();
        TListaOSForm *list = openList();
        QVERIFY(list);
        // Row 3 in requester order is Davi's 000042.
        clickRow(list->grid(), 3); // 000042, José Lima's
        Messages::Script script;
        QString shownClient, shownNumber;
        bool modal = false;
        // The callback runs while the editor is shown modally, so what it displays is captured
        // before it closes.
        script.onModalWindow([&](QWidget *window) {
            auto *editor = qobject_cast<TOrdemservForm *>(window);
            QVERIFY(editor);
            modal = editor->isModal();
            shownClient = findNamed<QLineEdit>(editor, QStringLiteral("Nome do Cliente"))->text();
            shownNumber = findNamed<QLineEdit>(editor, QStringLiteral("Número da OS"))->text();
        });
        click(list, QStringLiteral("Visualizar OS"));
        QVERIFY(modal);
        // Lets pending events run, so the closed editor has been deleted before newest() looks for
        // it.
        QTest::qWait(0);
        QCOMPARE(shownClient, QStringLiteral("José Lima"));
        QCOMPARE(shownNumber, QStringLiteral("000042"));
        QVERIFY(OrdersShop::newest<TOrdemservForm>(list) == nullptr); // destroyed when closed
        // The list now holds client 2's orders, sorted by requester: Ana's 000002 and Davi's
        // 000042.
        QCOMPARE(column(list->grid(), 2), (QStringList{"000002", "000042"}));
        QVERIFY(script.shown().isEmpty());

        // An order whose client is gone opens without a client, after saying so.
        shop->run(QStringLiteral("delete from clientes where idcliente = 1"));
        // Filtrar reloads all four orders in requester order, so row 1 is Bruno's 000001.
        click(list, QStringLiteral("Filtrar"));
        clickRow(list->grid(), 1); // 000001, Maria Souza's
        shownNumber.clear();
        click(list, QStringLiteral("Visualizar OS"));
        // Only the one message is shown, and the editor opens with an empty client name.
        QCOMPARE(script.texts(), QStringList{kGone});
        QCOMPARE(shownClient, QString());
        QCOMPARE(shownNumber, QStringLiteral("000001"));

        // An empty list: nothing happens.
        typeInto(list, QStringLiteral("Número da OS"), QStringLiteral("x"));
        // "x" matches no order, so the list is empty.
        click(list, QStringLiteral("Filtrar"));
        // Clearing the script means the last check sees only what this click shows.
        script.clear();
        shownNumber.clear();
        click(list, QStringLiteral("Visualizar OS"));
        QVERIFY(shownNumber.isEmpty() && script.shown().isEmpty());
    }

    // A shop with 200,000 orders: the list opens at once, the sum computed by
    // the database equals the sum of every row.
    void largeShop()
    {
        shop->addClient(1, QStringLiteral("Maria Souza"));
        // One execute block inserts all 200,000 orders in a single statement: numbers padded to
        // six digits, 5,000 different requesters, statuses cycling by i mod 3, and totals of (i
        // mod 100) + 0.25.
        shop->run(QStringLiteral(
            "execute block as declare i integer = 1; begin "
            "while (i <= 200000) do begin "
            "insert into ordemserv (idordem, nordem, idcliente, solicitante, situacao, valortot, datacad) values "
            "(:i, lpad(:i, 6, '0'), 1, 'Cliente ' || mod(:i, 5000), "
            "case mod(:i, 3) when 0 then 'Não Atendido' when 1 then 'Em Andamento' else 'Concluído' end, "
            "mod(:i, 100) + 0.25, '05/03/2026 - 10:00'); "
            "i = i + 1; end end"));
        // sum over i of (i mod 100) + 0.25: 2000 full runs of 0..99 (4950 each) plus 0.25 each.
        const QString expected = QStringLiteral("9.950.000,00");

        QElapsedTimer timer;
        // The time covers the module opening and the window being exposed.
        timer.start();
        TListaOSForm *list = openList();
        QVERIFY(list);
        const qint64 opened = timer.elapsed();
        QCOMPARE(sum(list), expected);
        // The sum is right while fewer than 1,000 rows are fetched, so it cannot come from adding
        // up the fetched rows.
        QVERIFY(list->grid()->model()->rowCount() < 1000); // fetched as shown, not all at once
        QVERIFY2(opened < 4000, qPrintable(QStringLiteral("opened in %1 ms").arg(opened)));
        qInfo("200,000 orders: list open in %lld ms", opened);

        timer.restart();
        click(list, QStringLiteral("Concluído"));
        click(list, QStringLiteral("Filtrar"));
        QVERIFY2(timer.elapsed() < 4000, qPrintable(QStringLiteral("filtered in %1 ms").arg(timer.elapsed())));
        // Column 7 holds the status; the first row after the filter must be Concluído.
        QCOMPARE(list->grid()->model()->index(0, 7).data().toString(), QStringLiteral("Concluído"));
    }

    void agendaList()
    {
        addOrders();
        addEntry(1, QStringLiteral("Carlos Silva"), 1, 1, QStringLiteral("Em Andamento"));
        addEntry(2, QStringLiteral("SILVA JR"), 42, 2, QStringLiteral("Concluído"));
        addEntry(3, QStringLiteral("Marta"), 3, 1, QStringLiteral("Não Atendido"));
        // Entry 4 has no technician, and the list must leave it out.
        shop->run(QStringLiteral("insert into agendaos (idagendaos, nordem, idcliente) values (4, '000003', 1)"));
        TAgendaOSForm *agenda = openAgenda();
        QVERIFY(agenda);
        QCOMPARE(agenda->windowTitle(), QStringLiteral("Lista de Ordens de Serviço agendadas"));
        DBGrid *grid = agenda->grid();
        // Sorted by technician: Carlos Silva, Marta, SILVA JR.
        QCOMPARE(column(grid, 0), (QStringList{"Carlos Silva", "Marta", "SILVA JR"})); // never one without a technician

        Messages::Script script;
        // "silva" matches both "Carlos Silva" and "SILVA JR", so the search ignores case and
        // matches part of a name.
        typeInto(agenda, QStringLiteral("Procurar por Técnico"), QStringLiteral("silva"));
        QTest::keyClick(findNamed<QLineEdit>(agenda, QStringLiteral("Procurar por Técnico")), Qt::Key_Return);
        QCOMPARE(column(grid, 0), (QStringList{"Carlos Silva", "SILVA JR"}));
        // The status filter combines with the technician text, leaving only the Concluído entry.
        click(agenda, QStringLiteral("Concluído"));
        click(agenda, QStringLiteral("Filtrar"));
        QCOMPARE(column(grid, 0), QStringList{"SILVA JR"});
        // Quote-laden text is searched for literally and matches no technician.
        typeInto(agenda, QStringLiteral("Procurar por Técnico"), QStringLiteral("\" or \"\"=\""));
        click(agenda, QStringLiteral("Filtrar"));
        QCOMPARE(column(grid, 0), QStringList{});
        QVERIFY(script.shown().isEmpty());
        // An empty list: the three buttons do nothing.
        for (const char *caption : {"Alterar Agendamento", "Excluir Agendamento", "Visualizar OS"})
            click(agenda, QString::fromUtf8(caption));
        QVERIFY(script.shown().isEmpty());

        typeInto(agenda, QStringLiteral("Procurar por Técnico"), QString());
        click(agenda, QStringLiteral("Todos"));
        click(agenda, QStringLiteral("Filtrar"));
        // Row 0 is Carlos Silva's entry, Em Andamento, shown in green.
        QCOMPARE(grid->textColourFor(0, false), std::optional(QColor(0, 128, 0)));

        click(agenda, QStringLiteral("Legendas"));
        QCOMPARE(script.last().title, QStringLiteral("Legendas - Agendamento de OSs"));

        // An entry deleted at another workstation is reported, for a change and a delete.
        clickRow(grid, 1); // Marta
        shop->elsewhere(QStringLiteral("delete from agendaos where idagendaos = 3"));
        script.clear();
        // F2 starts a change of the selected entry, which is now gone from the database.
        QTest::keyClick(grid, Qt::Key_F2);
        QCOMPARE(script.texts(),
                 QStringList{QStringLiteral(
                     "Não é possivel editar o agendamento, o mesmo já não se encontra mais no sistema.")});
        // Filtrar reloads without Marta, so row 1 is SILVA JR.
        click(agenda, QStringLiteral("Filtrar"));
        clickRow(grid, 1); // SILVA JR
        shop->elsewhere(QStringLiteral("delete from agendaos where idagendaos = 2"));
        script.clear();
        // F3 starts a delete; an entry already gone is reported with its own message.
        QTest::keyClick(grid, Qt::Key_F3);
        QCOMPARE(script.texts(), QStringList{QStringLiteral("Agendamento da OS já foi excluido por outro terminal!")});

        // A delete asks, and Yes deletes.
        click(agenda, QStringLiteral("Filtrar"));
        QCOMPARE(column(grid, 0), QStringList{"Carlos Silva"});
        clickRow(grid, 0);
        script.clear();
        // The next confirmation is answered Yes.
        script.answerNextConfirmation(true);
        click(agenda, QStringLiteral("Excluir Agendamento"));
        QCOMPARE(script.last().title, QStringLiteral("Excluir Agendamento de OS"));
        QCOMPARE(script.last().text, QStringLiteral("Deseja excluir o agendamento selecionado?"));
        // Yes removed the row from the database.
        QCOMPARE(shop->scalar(QStringLiteral("select count(*) from agendaos where idagendaos = 1")).toInt(), 0);
        // The order itself stays.
        QCOMPARE(shop->scalar(QStringLiteral("select count(*) from ordemserv where idordem = 1")).toInt(), 1);
    }

    // "Visualizar OS" from the agenda: the editor, not blocking, owned by the
    // agenda, on the entry's client and the order with the entry's number.
    void visualizarFromAgenda()
    {
        addOrders();
        addEntry(1, QStringLiteral("Carlos Silva"), 3, 1, QStringLiteral("Em Andamento"));
        // No order 000099 exists, so the editor must fall back to the client's remaining orders.
        addEntry(2, QStringLiteral("Marta"), 99, 2, QStringLiteral("Em Andamento")); // its order was deleted
        TAgendaOSForm *agenda = openAgenda();
        QVERIFY(agenda);
        clickRow(agenda->grid(), 0);
        // F4 opens the editor without blocking and as a child of the agenda, which is why newest()
        // on the agenda finds it.
        QTest::keyClick(agenda->grid(), Qt::Key_F4);
        auto *editor = OrdersShop::newest<TOrdemservForm>(agenda);
        QVERIFY(editor);
        QVERIFY(!editor->isModal());
        QCOMPARE(findNamed<QLineEdit>(editor, QStringLiteral("Nome do Cliente"))->text(),
                 QStringLiteral("Maria Souza"));
        QCOMPARE(findNamed<QLineEdit>(editor, QStringLiteral("Número da OS"))->text(), QStringLiteral("000003"));
        editor->close();
        // Lets pending events run after the close, before the agenda is used again.
        QTest::qWait(0);

        // The order is gone: the client's remaining orders, on the first.
        shop->dm.AgendaOSQuery->reopen(QStringLiteral("select * from agendaos order by tecnico"));
        // Row 1 is Marta's entry; client 2's orders sort as 000002 then 000042, so the editor
        // opens on 000002.
        clickRow(agenda->grid(), 1);
        click(agenda, QStringLiteral("Visualizar OS"));
        editor = OrdersShop::newest<TOrdemservForm>(agenda);
        QVERIFY(editor);
        QCOMPARE(findNamed<QLineEdit>(editor, QStringLiteral("Nome do Cliente"))->text(), QStringLiteral("José Lima"));
        QCOMPARE(findNamed<QLineEdit>(editor, QStringLiteral("Número da OS"))->text(), QStringLiteral("000002"));
        delete agenda;
        // findChildren searches recursively, so no editor is left anywhere under the main window
        // once the agenda is deleted.
        QVERIFY(OrdersShop::newest<TOrdemservForm>(&shop->mainWindow) == nullptr); // destroyed with the agenda
    }
};

QTEST_MAIN(TestListaOS)
#include "tst_listaos.moc"
