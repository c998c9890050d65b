// The agenda entry window as the order editor's "Agendar OS" opens it, with
// the order's facts copied in, and as the agenda list opens it for a change:
// its titles, the key of a new entry, saving and cancelling, the status list
// in its colours, and an entry deleted meanwhile at another workstation.

#include "../registers/clientesfornecedorestest.h"
#include "cadagendaos.h"
#include "recordsequences.h"
#include "situacaoos.h"
#include "widgetfinder.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <QPlainTextEdit>

namespace {

const QString kWholeTable = QStringLiteral("select * from agendaos");

} // namespace

class TestCadAgendaOS : public QObject
{
    Q_OBJECT

    std::unique_ptr<Shop> m_shop;

    Dataset *agenda() { return m_shop->dm.AgendaOSQuery; }

    // Reads one column of one agenda row straight from the database rather than through a dataset,
    // so each check sees what was committed. The column name is spliced into the SQL with arg()
    // and must be a plain column name; only the key is bound.
    QVariant column(int id, const QString &name)
    {
        return m_shop->dm.Database().scalar(QStringLiteral("select %1 from agendaos where idagendaos = ?").arg(name),
                                            {id});
    }

    // Client 3 with order 000007, as the order editor shows them.
    void showOrderInEditor()
    {
        // The order that follows belongs to this client: idcliente 3 is what the saved entry's
        // idcliente must be.
        m_shop->addClient(3, QStringLiteral("CARLA DIAS"));
        m_shop->run(
            QStringLiteral("insert into ordemserv (idordem, idcliente, nordem, descricao, tecnico, situacao, "
                           "datacad, dataentrega, valortot) values (7, 3, \"000007\", \"TV LG 42\", "
                           "\"MARCOS\", \"Em Andamento\", \"02/03/2026 - 09:15\", \"05/03/2026 - 17:00\", 80)"));
        // Reopening both datasets leaves client 3 and order 7 as their current rows, which is what
        // AgendaOrder::fromCurrent reads in scheduleFromEditor.
        m_shop->dm.ClientesQuery->reopen(QStringLiteral("select * from clientes"));
        m_shop->dm.OrdensQuery->reopen(QStringLiteral("select * from ordemserv where idcliente=3"));
    }

    // Passes on scheduleOrder's result: true after a save, false after a cancel or a refused save.
    // The local editor only serves as the opener of the modal window and lives only for the call.
    bool scheduleFromEditor()
    {
        QWidget editor;
        return TCadAgendaOSForm::scheduleOrder(
            &editor, AgendaOrder::fromCurrent(*m_shop->dm.OrdensQuery, *m_shop->dm.ClientesQuery));
    }

private Q_SLOTS:
    void init() { m_shop = std::make_unique<Shop>(); }
    void cleanup() { m_shop.reset(); }

    // The new entry's key is one past the largest key already stored: 0 (an empty table) gives 1,
    // and 4 gives 5.
    void schedulingAnOrder_data()
    {
        QTest::addColumn<int>("largestKey");
        QTest::addColumn<int>("newKey");
        QTest::newRow("empty agenda") << 0 << 1;
        QTest::newRow("after entry 4") << 4 << 5;
    }

    void schedulingAnOrder()
    {
        QFETCH(int, largestKey);
        QFETCH(int, newKey);
        // Only the non-empty row stores an earlier entry; with largestKey 0 the agenda table
        // starts empty.
        if (largestKey > 0)
            m_shop->run(
                QStringLiteral("insert into agendaos (idagendaos, nordem) values (%1, \"000001\")").arg(largestKey));
        showOrderInEditor();

        Messages::Script script;
        QString title, number, product, client, intake, delivery, status, technician;
        bool copiesLocked = false;
        // The callback runs while the modal window is open. It first records the facts copied in
        // from the order, then types over the technician and the delivery date, adds a note and
        // saves.
        script.onModal([&](QDialog *window) {
            title = window->windowTitle();
            number = control<QLineEdit>(window, QStringLiteral("Número da OS"))->text();
            product = control<QLineEdit>(window, QStringLiteral("Descrição do Produto"))->text();
            client = control<QLineEdit>(window, QStringLiteral("Nome do Cliente"))->text();
            intake = control<QLineEdit>(window, QStringLiteral("Data de Cadastro da OS"))->text();
            delivery = control<QLineEdit>(window, QStringLiteral("Data para Entrega"))->text();
            technician = control<QLineEdit>(window, QStringLiteral("Técnico Responsável"))->text();
            status = control<QComboBox>(window, QStringLiteral("Situação"))->currentText();
            // True only if all three copied fields are disabled.
            copiesLocked = !control<QLineEdit>(window, QStringLiteral("Número da OS"))->isEnabled()
                           && !control<QLineEdit>(window, QStringLiteral("Descrição do Produto"))->isEnabled()
                           && !control<QLineEdit>(window, QStringLiteral("Nome do Cliente"))->isEnabled();
            QVERIFY(typeInto(window, QStringLiteral("Técnico Responsável"), QStringLiteral("JÚLIO")));
            QVERIFY(typeInto(window, QStringLiteral("Data para Entrega"), QStringLiteral("06/03/2026 - 10:00")));
            auto *notes = control<QPlainTextEdit>(window, QStringLiteral("Outros Dados"));
            notes->setFocus();
            // The note holds double quotes; the check on outrosdados expects them stored exactly
            // as typed.
            typeText(notes, QStringLiteral("levar peça \"X\""));
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
        });
        QVERIFY(scheduleFromEditor());

        QCOMPARE(title, QStringLiteral("Agendamento de OS - Cadastro"));
        QCOMPARE(number, QStringLiteral("000007"));
        QCOMPARE(product, QStringLiteral("TV LG 42"));
        QCOMPARE(client, QStringLiteral("CARLA DIAS"));
        QCOMPARE(intake, QStringLiteral("02/03/2026 - 09:15"));
        QCOMPARE(delivery, QStringLiteral("05/03/2026 - 17:00"));
        QCOMPARE(technician, QStringLiteral("MARCOS"));
        QCOMPARE(status, QStringLiteral("Em Andamento"));
        QVERIFY(copiesLocked);
        // Saving showed no message at all.
        QVERIFY(script.texts().isEmpty());

        // Two rows when an earlier entry was stored, otherwise only the new one.
        QCOMPARE(m_shop->count("select count(*) from agendaos"), largestKey > 0 ? 2 : 1);
        QCOMPARE(column(newKey, "tecnico").toString(), QStringLiteral("JÚLIO"));
        QCOMPARE(column(newKey, "nordem").toString(), QStringLiteral("000007"));
        QCOMPARE(column(newKey, "descricao").toString(), QStringLiteral("TV LG 42"));
        QCOMPARE(column(newKey, "cliente").toString(), QStringLiteral("CARLA DIAS"));
        QCOMPARE(column(newKey, "idcliente").toInt(), 3);
        QCOMPARE(column(newKey, "datacad").toString(), QStringLiteral("02/03/2026 - 09:15"));
        QCOMPARE(column(newKey, "dataentrega").toString(), QStringLiteral("06/03/2026 - 10:00"));
        QCOMPARE(column(newKey, "situacao").toString(), QStringLiteral("Em Andamento"));
        QCOMPARE(column(newKey, "outrosdados").toString(), QStringLiteral("levar peça \"X\""));
        // The list shows the saved row, current, without reading its table again.
        QCOMPARE(agenda()->field(QStringLiteral("IDAGENDAOS")).asInteger(), newKey);
        // The order keeps its own technician and delivery date.
        QCOMPARE(m_shop->scalar("select tecnico from ordemserv").toString(), QStringLiteral("MARCOS"));
        // The delivery date typed into the entry is not written back to the order.
        QCOMPARE(m_shop->scalar("select dataentrega from ordemserv").toString(), QStringLiteral("05/03/2026 - 17:00"));
    }

    void leavingWithoutSavingWritesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancelar") << "Cancelar";
        QTest::newRow("close box") << "close";
        // In the Esc row the key must leave the window open, and Cancelar then closes it, so every
        // row ends without a save.
        QTest::newRow("Esc does not close") << "Esc";
    }

    void leavingWithoutSavingWritesNothing()
    {
        QFETCH(QString, how);
        showOrderInEditor();
        Messages::Script script;
        bool openAfterEsc = false;
        script.onModal([&](QDialog *window) {
            QVERIFY(typeInto(window, QStringLiteral("Técnico Responsável"), QStringLiteral("OUTRO")));
            if (how == QLatin1String("close")) {
                window->close();
            } else if (how == QLatin1String("Esc")) {
                pressKey(window, Qt::Key_Escape);
                // Taken right after the key press; the last check requires it to be true in the
                // Esc row only.
                openAfterEsc = window->isVisible();
                QVERIFY(clickNamed(window, QStringLiteral("Cancelar")));
            } else {
                QVERIFY(clickNamed(window, QStringLiteral("Cancelar")));
            }
        });
        // Each way of leaving returns false, writes no row and leaves the agenda dataset out of
        // editing, so the pending insert was cancelled and not left open.
        QVERIFY(!scheduleFromEditor());
        QCOMPARE(m_shop->count("select count(*) from agendaos"), 0);
        QVERIFY(!agenda()->isEditing());
        QCOMPARE(openAfterEsc, how == QLatin1String("Esc"));
    }

    // An order not yet numbered cannot be scheduled: the entry would never
    // lead back to it.
    void entryWithoutOrderNumberIsRefused()
    {
        Messages::Script script;
        bool stayedOpen = false;
        script.onModal([&](QDialog *window) {
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
            // A refused save must keep the window visible with the dataset still inserting, so the
            // user can fill in the number.
            stayedOpen = window->isVisible() && agenda()->state() == Dataset::State::Insert;
        });
        QWidget editor;
        // No number is set on this order, only a description.
        AgendaOrder unnumbered;
        unnumbered.description = QStringLiteral("RADIO");
        // Exactly one message is shown, and no row is written.
        QVERIFY(!TCadAgendaOSForm::scheduleOrder(&editor, unnumbered));
        QCOMPARE(script.texts(), QStringList{QStringLiteral("Número da OS não pode estar em branco!")});
        QVERIFY(stayedOpen);
        QCOMPARE(m_shop->count("select count(*) from agendaos"), 0);
    }

    // The agenda list changes an entry through the record sequences.
    void changingAnEntryLeavesTheOrder()
    {
        showOrderInEditor();
        m_shop->run(QStringLiteral("insert into agendaos (idagendaos, tecnico, nordem, idcliente, situacao) "
                                   "values (2, \"MARCOS\", \"000007\", 3, \"Não Atendido\")"));
        // The reopen puts entry 2 into the dataset, where editRecord looks for it by key.
        agenda()->reopen(QStringLiteral("select * from agendaos order by tecnico"));

        Messages::Script script;
        QString title, statusBefore;
        QColor statusColour;
        script.onModal([&](QDialog *window) {
            title = window->windowTitle();
            auto *status = control<QComboBox>(window, QStringLiteral("Situação"));
            statusBefore = status->currentText();
            // The status list holds the three statuses.
            QCOMPARE(status->count(), 3);
            status->setFocus();
            // Typing "C" picks the item that starts with it, Concluído, which the saved row must
            // hold; the text colour read right after must be that status's grey.
            QTest::keyClicks(status, QStringLiteral("C"));
            statusColour = status->palette().color(QPalette::Text);
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
        });
        QWidget list;
        // editRecord is given the key 2 and a factory that builds the window on the opener; it
        // returns true once the change is saved.
        QVERIFY(RecordSequences::editRecord(&list, *agenda(), agendaRecordTexts(), 2,
                                            [](QWidget *opener) { return new TCadAgendaOSForm(opener); }));
        QCOMPARE(title, QStringLiteral("Agendamento de OS - Alteração"));
        QCOMPARE(statusBefore, QStringLiteral("Não Atendido"));
        QCOMPARE(statusColour, QColor(128, 128, 128));
        QCOMPARE(column(2, "situacao").toString(), QStringLiteral("Concluído"));
        QCOMPARE(m_shop->count("select count(*) from agendaos"), 1);
        // Changing the entry's status leaves the order's own status as it was.
        QCOMPARE(m_shop->scalar("select situacao from ordemserv").toString(), QStringLiteral("Em Andamento"));
    }

    void entryDeletedElsewhere()
    {
        m_shop->run(QStringLiteral("insert into agendaos (idagendaos, nordem) values (2, \"000007\")"));
        agenda()->reopen(kWholeTable);
        // From here on the dataset still holds entry 2 while the database no longer does.
        m_shop->anotherWorkstation().run(QStringLiteral("delete from agendaos where idagendaos = 2"));
        Messages::Script script;
        bool opened = false;
        script.onModal([&](QDialog *) { opened = true; });
        QWidget list;
        // editRecord refuses before any window is built: the modal callback never runs, and the
        // single message explains why.
        QVERIFY(!RecordSequences::editRecord(&list, *agenda(), agendaRecordTexts(), 2,
                                             [](QWidget *opener) { return new TCadAgendaOSForm(opener); }));
        QVERIFY(!opened);
        QCOMPARE(script.texts(), QStringList{QStringLiteral("Não é possivel editar o agendamento, o mesmo já não se "
                                                            "encontra mais no sistema.")});
    }

    // The same three colours are checked for the order list's rows in tst_listaos.
    void statusColours_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("not attended") << "Não Atendido" << QColor(255, 0, 0);
        QTest::newRow("in progress") << "Em Andamento" << QColor(0, 128, 0);
        QTest::newRow("done") << "Concluído" << QColor(128, 128, 128);
    }

    // Each item of the list is drawn in its colour, the highlighted one on white.
    void statusColours()
    {
        QFETCH(QString, status);
        QFETCH(QColor, colour);
        // colour() returns an optional, which is empty for a blank status (the last check).
        QCOMPARE(OrderStatus::colour(status), std::optional<QColor>(colour));
        QComboBox list;
        list.addItems(OrderStatus::items());
        OrderStatus::drawInColours(&list);
        QStyleOptionViewItem option;
        option.initFrom(list.view());
        // Marked as selected, so the delegate paints the item as the highlighted one.
        option.state |= QStyle::State_Selected;
        const QModelIndex item = list.model()->index(int(OrderStatus::items().indexOf(status)), 0);
        // Magenta marks every pixel the delegate leaves unpainted; the scan looks only for white
        // and for the status colour.
        const QColor untouched(255, 0, 255);
        QImage image(120, 20, QImage::Format_RGB32);
        image.fill(untouched);
        option.rect = image.rect();
        {
            QPainter painter(&image);
            list.itemDelegate()->paint(&painter, option, item);
        }
        bool onWhite = false, textInColour = false;
        // Scans all 2,400 pixels (120 by 20); either flag turns true on its first matching pixel.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                onWhite = onWhite || image.pixelColor(x, y) == QColor(Qt::white);
                textInColour = textInColour || image.pixelColor(x, y) == colour;
            }
        QVERIFY(onWhite);
        QVERIFY(textInColour);
        QVERIFY(!OrderStatus::colour(QString()));
    }
};

QTEST_MAIN(TestCadAgendaOS)
#include "tst_cadagendaos.moc"
