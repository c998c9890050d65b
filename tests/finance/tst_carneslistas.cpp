// The carnê lists, opened as the main window opens them: carnês found by
// number and by client, literally; a carnê deleted with every instalment in
// one step, or not at all; a carnê gone at another workstation; the paid
// instalments of a period with their sum; and each list keeping its own
// result while carnês are viewed and edited elsewhere.

#include "carneslista.h"
#include "carnesquitadas.h"
#include "carnestest.h"

#include <QRadioButton>

// Each test slot starts from a new CarneShop built in init and released in cleanup, so carnês and
// instalments added by one test are set up again from nothing in the next.
class TestCarnesListas : public QObject
{
    Q_OBJECT

    std::unique_ptr<CarneShop> m_shop;

    // Opens a window the way the main window does, through Modules::open on the main window. It
    // then takes the last matching child of the main window as the one just opened. It returns
    // null when opening fails or no such child exists, and the result of the exposure wait is
    // ignored.
    template <typename Window>
    Window *open(const QString &windowClass)
    {
        if (!Modules::open(windowClass, &m_shop->mainWindow))
            return nullptr;
        const QList<Window *> all = m_shop->mainWindow.findChildren<Window *>();
        // Picking last() relies on the newest window of that type coming last among the main
        // window's children, which matters when a test opens the same list twice.
        Window *window = all.isEmpty() ? nullptr : all.last();
        if (window)
            (void)QTest::qWaitForWindowExposed(window);
        return window;
    }
    TListaCarneForm *openCarnes() { return open<TListaCarneForm>(QStringLiteral("TListaCarneForm")); }
    TListaCarneQuiForm *openPaid() { return open<TListaCarneQuiForm>(QStringLiteral("TListaCarneQuiForm")); }

    // Searches as a user does: the choice, the text, "Listar".
    void search(TListaCarneForm *list, const QString &by, const QString &text)
    {
        // A failing QVERIFY here returns only from this helper. The failure is still recorded, but
        // the calling test goes on with its next line.
        QVERIFY(choose(list, by));
        QVERIFY(typeInto(list, QStringLiteral("Procurar Carnê"), text));
        QVERIFY(clickNamed(list, QStringLiteral("Listar")));
    }

    // The two dates bound the payment period, both days included, as paidInstalmentsOfAPeriod
    // shows: 01/03 to 31/03 lists the instalments paid on 1 and 31 March.
    void filterPaid(TListaCarneQuiForm *list, const QString &from, const QString &to)
    {
        QVERIFY(typeDate(list, QStringLiteral("Data de Pagamento"), from));
        QVERIFY(typeDate(list, QStringLiteral("à"), to));
        QVERIFY(clickNamed(list, QStringLiteral("Filtrar")));
    }

    // Both read the text shown under the named header, row by row, so they follow the grid's
    // current order and result.
    QStringList numbers(TListaCarneForm *list) { return shownColumn(list->grid(), QStringLiteral("Nº do Carnê")); }
    QStringList names(TListaCarneForm *list) { return shownColumn(list->grid(), QStringLiteral("Nome do Cliente")); }

    // A carnê with two paid instalments and an open one.
    void carneWithInstalments(int carne, const QString &client, int firstInstalment)
    {
        // The carnê is worth 300, with three instalments of 100. The first two are paid and the
        // third is open. Their ids run from firstInstalment to firstInstalment + 2, so two carnês
        // in one test need starts at least three apart, such as 1 and 10.
        m_shop->addCarne(carne, client, 300, QStringLiteral("05/01/2009"));
        m_shop->addInstalment(firstInstalment, carne, QStringLiteral("1ª Parcela"), QDate(2009, 2, 4), 100,
                              QStringLiteral("PAGO"), QDate(2009, 2, 4));
        m_shop->addInstalment(firstInstalment + 1, carne, QStringLiteral("2ª Parcela"), QDate(2009, 3, 6), 100,
                              QStringLiteral("PAGO"), QDate(2009, 3, 1));
        m_shop->addInstalment(firstInstalment + 2, carne, QStringLiteral("3ª Parcela"), QDate(2009, 4, 5), 100);
    }

private Q_SLOTS:
    // A fresh shop per slot is why every test adds its own carnês before opening a list.
    void init() { m_shop = std::make_unique<CarneShop>(); }
    void cleanup() { m_shop.reset(); }

    // A carnê is stored, yet the list opens with no rows: nothing is listed until a search is run.
    void opensEmptyWithItsControls()
    {
        m_shop->addCarne(1, QStringLiteral("ANA"), 10, QStringLiteral("01/01/2009"));
        TListaCarneForm *list = openCarnes();
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QStringLiteral("Lista de Carnês - Débitos de Clientes"));
        QCOMPARE(headerTitles(list->grid()),
                 (QStringList{"Nº do Carnê", "Nome do Cliente", "Data da Venda", "Situação Carnê"}));
        QCOMPARE(list->grid()->model()->rowCount(), 0);
        QVERIFY(control<QRadioButton>(list, QStringLiteral("Cliente"))->isChecked());
        QVERIFY(!control<QDateEdit>(list, QStringLiteral("Data de Venda"))->isEnabled());
        QVERIFY(tick(list, QStringLiteral("por Data de Venda")));
        QVERIFY(control<QDateEdit>(list, QStringLiteral("Data de Venda"))->isEnabled());
        // Choosing what to search by empties the box.
        QVERIFY(typeInto(list, QStringLiteral("Procurar Carnê"), QStringLiteral("ANA")));
        // The box was holding "ANA" a moment before, so the empty text shows that changing the
        // choice clears it.
        QVERIFY(choose(list, QStringLiteral("Nº do Carnê")));
        QCOMPARE(control<QLineEdit>(list, QStringLiteral("Procurar Carnê"))->text(), QString());
        // No keys of its own: Esc does not close it.
        pressKey(list, Qt::Key_Escape);
        QVERIFY(list->isVisible());
    }

    // With twenty carnês, "15" must find carnê 15 alone, and not 1, 5 or any other number
    // containing those digits; blank text lists every carnê.
    void byNumber()
    {
        for (int i = 1; i <= 20; ++i)
            m_shop->addCarne(i, QStringLiteral("CLIENTE %1").arg(i), 10, QStringLiteral("01/01/2009"));
        TListaCarneForm *list = openCarnes();
        search(list, QStringLiteral("Nº do Carnê"), QStringLiteral("15"));
        QCOMPARE(numbers(list), QStringList{QStringLiteral("15")});
        search(list, QStringLiteral("Nº do Carnê"), QString());
        // The row count is taken only after fetchAll on the list's carnes(), so all twenty rows
        // are in the model when they are counted.
        list->carnes()->fetchAll();
        QCOMPARE(list->grid()->model()->rowCount(), 20);
    }

    // What is not a whole number is refused with a message; the list stays.
    void numberMustBeWhole_data()
    {
        // Each row is text that is not a whole number: a comma decimal, a number followed by more
        // words, letters, and a number with a trailing quote.
        QTest::addColumn<QString>("typed");
        QTest::newRow("fraction") << "1,5";
        QTest::newRow("statement piece") << "15 or 1=1";
        QTest::newRow("letters") << "quinze";
        QTest::newRow("quote") << "15\"";
    }

    void numberMustBeWhole()
    {
        QFETCH(QString, typed);
        m_shop->addCarne(15, QStringLiteral("ANA"), 10, QStringLiteral("01/01/2009"));
        m_shop->addCarne(16, QStringLiteral("BETO"), 10, QStringLiteral("01/01/2009"));
        TListaCarneForm *list = openCarnes();
        // The first search leaves carnê 16 listed, so the last check can show that a refused
        // search keeps the earlier result.
        search(list, QStringLiteral("Nº do Carnê"), QStringLiteral("16"));
        // The Script records the messages shown while it exists. Its texts() must then hold
        // exactly the one refusal.
        Messages::Script script;
        search(list, QStringLiteral("Nº do Carnê"), typed);
        QCOMPARE(script.texts(), QStringList{QStringLiteral("O Nº do Carnê deve ser um número inteiro.")});
        QCOMPARE(numbers(list), QStringList{QStringLiteral("16")});
    }

    // The names are matched without regard to case and anywhere in the name, so "silva" also finds
    // "ANA SILVANA". Results are sorted by name, not by carnê number.
    void byClientInNameOrder()
    {
        m_shop->addCarne(1, QStringLiteral("PEDRO SILVA"), 10, QStringLiteral("01/01/2009"));
        m_shop->addCarne(2, QStringLiteral("ANA SILVANA"), 10, QStringLiteral("02/01/2009"));
        m_shop->addCarne(3, QStringLiteral("JOSÉ SOUZA"), 10, QStringLiteral("01/01/2009"));
        m_shop->addCarne(4, QStringLiteral("CARLA DA SILVA"), 10, QStringLiteral("01/01/2009"));
        m_shop->addCarne(5, QStringLiteral("SILV%A"), 10, QStringLiteral("01/01/2009"));
        TListaCarneForm *list = openCarnes();
        search(list, QStringLiteral("Cliente"), QStringLiteral("silva"));
        // "SILV%A" is left out because the % in the stored name is not read as a wildcard when
        // matching "silva".
        QCOMPARE(names(list), (QStringList{"ANA SILVANA", "CARLA DA SILVA", "PEDRO SILVA"}));
        // One sale date only.
        QVERIFY(tick(list, QStringLiteral("por Data de Venda")));
        QVERIFY(typeDate(list, QStringLiteral("Data de Venda"), QStringLiteral("01/01/2009")));
        QVERIFY(clickNamed(list, QStringLiteral("Listar")));
        QCOMPARE(names(list), (QStringList{"CARLA DA SILVA", "PEDRO SILVA"}));
        // Blank: every carnê of that date, in name order.
        search(list, QStringLiteral("Cliente"), QString());
        QCOMPARE(names(list), (QStringList{"CARLA DA SILVA", "JOSÉ SOUZA", "PEDRO SILVA", "SILV%A"}));
    }

    // Typed text is searched literally: %, _ and quotes are text.
    void clientSearchIsLiteral_data()
    {
        // Each row pairs the typed text with the names it must find. "v%a" matches only the name
        // holding a real %. "s_l" matches nothing, since no name contains those three characters.
        // A lone quote finds the quoted name, and the statement piece is just text that appears in
        // no name.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("percent") << "v%a" << QStringList{"SILV%A"};
        QTest::newRow("underscore") << "s_l" << QStringList{};
        QTest::newRow("double quote") << "\"" << QStringList{"O \"BIRA\""};
        QTest::newRow("statement piece") << "\" or 1=1 --" << QStringList{};
    }

    void clientSearchIsLiteral()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        m_shop->addCarne(1, QStringLiteral("SILVA"), 10, QStringLiteral("01/01/2009"));
        m_shop->addCarne(2, QStringLiteral("SILV%A"), 10, QStringLiteral("01/01/2009"));
        m_shop->addCarne(3, QStringLiteral("O \"BIRA\""), 10, QStringLiteral("01/01/2009"));
        TListaCarneForm *list = openCarnes();
        Messages::Script script;
        search(list, QStringLiteral("Cliente"), typed);
        // Unlike the number search, any client text is accepted without a message.
        QVERIFY(script.texts().isEmpty());
        QCOMPARE(names(list), found);
    }

    // "Excluir Carnê": its paid and open instalments go with it, in one step.
    void deleteTakesEveryInstalment()
    {
        // Carnê 7 gets instalments 1 to 3 and carnê 8 gets 10 to 12. Name order puts ANA (carnê 7)
        // in row 0.
        carneWithInstalments(7, QStringLiteral("ANA"), 1);
        carneWithInstalments(8, QStringLiteral("BIA"), 10);
        TListaCarneForm *list = openCarnes();
        search(list, QStringLiteral("Cliente"), QString());
        clickRow(list->grid(), 0);
        {
            Messages::Script script;
            script.answerNextConfirmation(false);
            QVERIFY(clickNamed(list, QStringLiteral("Excluir Carnê")));
            QCOMPARE(script.last().title, QStringLiteral("Excluir Carnê"));
            QCOMPARE(script.last().text, QStringLiteral("Deseja excluir o carnê selecionado ?"));
        }
        QCOMPARE(m_shop->count("select count(*) from parcelas where idcarne = 7"), 3);
        Messages::Script script;
        // Row 0 is clicked again before the second attempt, which is answered by default and goes
        // ahead.
        clickRow(list->grid(), 0);
        QVERIFY(clickNamed(list, QStringLiteral("Excluir Carnê")));
        // Only the question is recorded, with no message after a successful delete.
        QCOMPARE(script.texts(), QStringList{QStringLiteral("Deseja excluir o carnê selecionado ?")});
        QCOMPARE(m_shop->count("select count(*) from carnes where idcarne = 7"), 0);
        QCOMPARE(m_shop->count("select count(*) from parcelas where idcarne = 7"), 0);
        // The other carnê's three instalments must survive the delete of carnê 7.
        QCOMPARE(m_shop->count("select count(*) from parcelas where idcarne = 8"), 3);
        // The list shows what its search finds now.
        QCOMPARE(names(list), QStringList{QStringLiteral("BIA")});
    }

    // A delete the database refuses deletes nothing, instalments included.
    void refusedDeleteLeavesEverything()
    {
        carneWithInstalments(7, QStringLiteral("ANA"), 1);
        AnotherWorkstation other = m_shop->anotherWorkstation();
        TListaCarneForm *list = openCarnes();
        search(list, QStringLiteral("Cliente"), QStringLiteral("ana"));
        clickRow(list->grid(), 0);
        // While the other workstation holds this update on carnê 7, the delete here cannot
        // complete.
        other.hold(QStringLiteral("update carnes set situacao = 'Carne Fechado' where idcarne = 7"));
        Messages::Script script;
        QVERIFY(clickNamed(list, QStringLiteral("Excluir Carnê")));
        // Two messages are expected: the confirmation question and then an error. The carnê and
        // its three instalments remain, as seen from both workstations.
        QCOMPARE(script.shown().size(), 2);
        QCOMPARE(script.last().kind, Messages::Kind::Error);
        other.giveWay();
        QCOMPARE(m_shop->count("select count(*) from carnes where idcarne = 7"), 1);
        QCOMPARE(m_shop->count("select count(*) from parcelas where idcarne = 7"), 3);
        QCOMPARE(other.count(QStringLiteral("select count(*) from parcelas where idcarne = 7")), 3);
        // After a refused delete, the list still shows the carnê.
        QCOMPARE(names(list), QStringList{QStringLiteral("ANA")});
    }

    // Deleted at another workstation after it was listed here.
    void goneAtAnotherWorkstation()
    {
        carneWithInstalments(7, QStringLiteral("ANA"), 1);
        m_shop->addCarne(8, QStringLiteral("BIA"), 10, QStringLiteral("01/01/2009"));
        AnotherWorkstation other = m_shop->anotherWorkstation();
        TListaCarneForm *list = openCarnes();
        // Blank text lists ANA (carnê 7) then BIA, and row 0 is the carnê removed at the other
        // workstation.
        search(list, QStringLiteral("Cliente"), QString());
        clickRow(list->grid(), 0);
        other.run(QStringLiteral("delete from parcelas where idcarne = 7"));
        other.run(QStringLiteral("delete from carnes where idcarne = 7"));

        Messages::Script script;
        bool opened = false;
        script.onModal([&](QDialog *) { opened = true; });
        QVERIFY(clickNamed(list, QStringLiteral("Visualizar Carnê [Parcelas]")));
        // No dialog opens for a carnê that is gone. A message is shown instead, and the list is
        // run again, leaving only BIA.
        QVERIFY(!opened);
        QCOMPARE(script.texts(),
                 QStringList{
                     QStringLiteral("Não é possivel visualizar o carnê, o mesmo já não se encontra mais no sistema.")});
        QCOMPARE(names(list), QStringList{QStringLiteral("BIA")});

        // Gone between the listing and the delete.
        search(list, QStringLiteral("Cliente"), QString());
        clickRow(list->grid(), 0);
        other.run(QStringLiteral("delete from carnes where idcarne = 8"));
        // Clearing the Script leaves only the messages from the delete to compare.
        script.clear();
        QVERIFY(clickNamed(list, QStringLiteral("Excluir Carnê")));
        // Only this message appears, with no confirmation question, so the check for a carnê
        // already gone comes before asking.
        QCOMPARE(script.texts(), QStringList{QStringLiteral("Carnê já foi excluído por outro terminal!")});
        QCOMPARE(list->grid()->model()->rowCount(), 0);
    }

    // The paid list sums the Valor da Parcela of the instalments whose payment falls in the period
    // and whose situation is PAGO.
    void paidInstalmentsOfAPeriod()
    {
        m_shop->addCarne(1, QStringLiteral("ANA"), 10, QStringLiteral("01/01/2009"));
        m_shop->addInstalment(1, 1, QStringLiteral("1ª Parcela"), QDate(2009, 3, 1), 100.10, QStringLiteral("PAGO"),
                              QDate(2009, 3, 1));
        m_shop->addInstalment(2, 1, QStringLiteral("2ª Parcela"), QDate(2009, 3, 31), 200.20, QStringLiteral("PAGO"),
                              QDate(2009, 3, 31));
        m_shop->addInstalment(3, 1, QStringLiteral("3ª Parcela"), QDate(2009, 4, 1), 1000, QStringLiteral("PAGO"),
                              QDate(2009, 4, 1));
        m_shop->addInstalment(4, 1, QStringLiteral("4ª Parcela"), QDate(2009, 2, 28), 50, QStringLiteral("PAGO"),
                              QDate(2009, 2, 28));
        // Paid and made open again: keeps its date, is not listed.
        m_shop->addInstalment(5, 1, QStringLiteral("5ª Parcela"), QDate(2009, 3, 15), 70, QStringLiteral("ABERTO"),
                              QDate(2009, 3, 15));
        // Paid later in the day, as another program may have written it.
        m_shop->run(QStringLiteral("insert into parcelas (idparcela, idcarne, nparcela, valorparcela, situacao, "
                                   "datapagto) values (6, 1, '6ª Parcela', 0.7, 'PAGO', ?)"),
                    {QDateTime(QDate(2009, 3, 31), QTime(17, 45))});

        TListaCarneQuiForm *list = openPaid();
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QStringLiteral("Relatório de Débito de Clientes"));
        QCOMPARE(headerTitles(list->grid()),
                 (QStringList{"Nº do Carnê", "Nº da Parcela", "Valor da Parcela", "Vencimento", "Data de Pagamento"}));
        // Opens on today, when nothing was paid.
        QCOMPARE(control<QDateEdit>(list, QStringLiteral("Data de Pagamento"))->date(), QDate::currentDate());
        QCOMPARE(list->grid()->model()->rowCount(), 0);
        QCOMPARE(list->totalShown(), QStringLiteral("0,00"));

        filterPaid(list, QStringLiteral("01/03/2009"), QStringLiteral("31/03/2009"));
        QCOMPARE(shownColumn(list->grid(), QStringLiteral("Nº da Parcela")),
                 (QStringList{"1ª Parcela", "2ª Parcela", "6ª Parcela"}));
        // 100,10 (1 March) + 200,20 (31 March) + 0,70 (31 March, 17:45) = 301,00. The 5ª Parcela
        // is paid on 15 March but is ABERTO, so it is left out.
        QCOMPARE(list->totalShown(), QStringLiteral("301,00"));

        filterPaid(list, QStringLiteral("02/03/2009"), QStringLiteral("30/03/2009"));
        // No payment falls between 2 and 30 March, so the list is empty.
        QCOMPARE(list->grid()->model()->rowCount(), 0);
        QCOMPARE(list->totalShown(), QStringLiteral("0,00"));

        filterPaid(list, QStringLiteral("28/02/2009"), QStringLiteral("01/04/2009"));
        QCOMPARE(list->grid()->model()->rowCount(), 5);
        // 50 + 100,10 + 200,20 + 0,70 + 1000 = 1.351,00 across five rows, written with a dot for
        // thousands and a comma for cents.
        QCOMPARE(list->totalShown(), QStringLiteral("1.351,00"));

        // Unlike the carnê list, this one closes on Esc. QTRY_VERIFY retries until the window has
        // gone from the main window's children.
        pressKey(list, Qt::Key_Escape);
        QTRY_VERIFY(m_shop->mainWindow.findChildren<TListaCarneQuiForm *>().isEmpty());
    }

    // Each list keeps its own result: a carnê viewed from one list changes
    // nothing another list shows, and a carnê being entered at the point of
    // sale is not lost when the lists are used meanwhile.
    void eachListKeepsItsOwnResult()
    {
        carneWithInstalments(7, QStringLiteral("ANA"), 1);
        carneWithInstalments(8, QStringLiteral("BIA"), 10);
        // This is the only instalment paid today, so the paid list, opened on today, shows just
        // the 4ª Parcela at 12,50.
        m_shop->addInstalment(20, 8, QStringLiteral("4ª Parcela"), QDate::currentDate(), 12.5, QStringLiteral("PAGO"),
                              QDate::currentDate());
        TListaCarneQuiForm *paid = openPaid();
        QCOMPARE(shownColumn(paid->grid(), QStringLiteral("Nº da Parcela")), QStringList{QStringLiteral("4ª Parcela")});
        TListaCarneForm *list = openCarnes();
        search(list, QStringLiteral("Cliente"), QStringLiteral("ana"));

        QStringList viewed;
        Messages::Script script;
        // The handler runs when the modal window opens. It is cast to TCadCarneForm to read its
        // instalment grid, then closed with the cancel button so the click on the list returns.
        script.onModal([&](QDialog *window) {
            viewed =
                shownColumn(static_cast<TCadCarneForm *>(window)->instalmentGrid(), QStringLiteral("Nº da Parcela"));
            QVERIFY(clickNamed(window, QStringLiteral("Cancelar e Fechar Janela")));
        });
        clickRow(list->grid(), 0);
        QVERIFY(clickNamed(list, QStringLiteral("Visualizar Carnê [Parcelas]")));
        QCOMPARE(viewed, (QStringList{"1ª Parcela", "2ª Parcela", "3ª Parcela"}));
        // Viewing carnê 7 must leave the paid list's rows and total, and the carnê list's search,
        // as they were.
        QCOMPARE(shownColumn(paid->grid(), QStringLiteral("Nº da Parcela")), QStringList{QStringLiteral("4ª Parcela")});
        QCOMPARE(paid->totalShown(), QStringLiteral("12,50"));
        QCOMPARE(names(list), QStringList{QStringLiteral("ANA")});

        // A new carnê being entered while both lists are used.
        script.onModal([&](QDialog *window) {
            QVERIFY(clickNamed(window, QStringLiteral("Calcular")));
            search(list, QStringLiteral("Cliente"), QString());
            QVERIFY(clickNamed(paid, QStringLiteral("Filtrar")));
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
        });
        QWidget pointOfSale;
        // The hand-off opens the carnê entry window, whose modal is handled above. The values
        // passed are used as given.
        CarneHandOff::registerForSale(&pointOfSale,
                                      {50, QStringLiteral("CAIO"), Money::fromUnits(2000000), QDate(2009, 6, 1)});
        // The new carnê is stored as number 9 with one instalment.
        QCOMPARE(m_shop->count("select count(*) from carnes where idcarne = 9 and nomecliente = 'CAIO'"), 1);
        QCOMPARE(m_shop->count("select count(*) from parcelas where idcarne = 9"), 1);
        // The list still shows the result of the search run inside the window, before Gravar, so
        // CAIO is not in it.
        QCOMPARE(names(list), (QStringList{"ANA", "BIA"}));
    }
};

// QTEST_MAIN builds the application object and runs each private slot, with init and cleanup
// around each one.
QTEST_MAIN(TestCarnesListas)
#include "tst_carneslistas.moc"
