// The cheque list as the shop's staff use it: opening on the cheques not yet
// cleared, the state, kind and due-date filters with their sum, the row
// colours and legend, and deleting a cheque, here or at another workstation.

#include "chequestest.h"

namespace {

// This index points at "Número do Cheque" in the header order checked in
// opensOnTheChequesNotCleared: Tipo 0, Banco 1, Número do Cheque 2.
constexpr int kNumberColumn = 2;
// The statement the list's dataset holds when no filter clause is added. Tests compare the
// dataset's SQL against it, with or without a where clause.
const QString kWholeTable = QStringLiteral("select * from cheques");

// Fixed dates keep the filter rows independent of the day the tests run. Only the due-date
// pickers' defaults use the current date.
QDate march(int day)
{
    return QDate(2026, 3, day);
}

} // namespace

// Each test function gets a new ChequeShop in init. Rows added by one test never reach another.
class TestCheques : public QObject
{
    Q_OBJECT

    std::unique_ptr<ChequeShop> m_shop;

    // The dataset behind the list grid. Tests read its SQL, rows, state and current fields to see
    // what the list did.
    Dataset *cheques() { return m_shop->dm.ChequesQuery; }

    // Five cheques of March and April 2026, every kind and state.
    void addFiveCheques()
    {
        m_shop->addCheque(1, "EMI", "E-100", 500, march(10), "nao", "FORNECEDOR A", "Itau");
        m_shop->addCheque(2, "REC", "R-200", 1000, march(31), "nao", "JOANA", "Bradesco");
        m_shop->addCheque(3, "REC", "R-300", 250, march(15), "sim", "PEDRO");
        // E-400 has no quitado value at all, so it is neither cleared nor not cleared. The "Não
        // Quitados" filter leaves it out, and the row colours give it the palette text colour.
        m_shop->addCheque(4, "EMI", "E-400", 70, march(20), QVariant());
        m_shop->addCheque(5, "REC", "R-500", 30, QDate(2026, 4, 1), "nao", "ZECA");
    }

    // The numbers are sorted so the comparisons do not depend on the order the grid lists its
    // rows.
    static QStringList numbersListed(TChequesForm *list)
    {
        QStringList numbers = columnTexts(list->grid(), kNumberColumn);
        numbers.sort();
        return numbers;
    }

private Q_SLOTS:
    void init() { m_shop = std::make_unique<ChequeShop>(); }
    void cleanup() { m_shop.reset(); }

    // The default filter is "Não Quitados" over every kind. That lists E-100, R-200 and R-500,
    // which sum to 500 + 1000 + 30 = 1530. E-400, with no state, and R-300, cleared, are left out.
    void opensOnTheChequesNotCleared()
    {
        addFiveCheques();
        TChequesForm *list = m_shop->openCheques();
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QStringLiteral("Financeiro - Controle de Cheques"));
        QCOMPARE(headerTitles(list->grid()), (QStringList{"Tipo", "Banco", "Número do Cheque", "Vencimento", "Valor",
                                                          "Nome do Cliente", "Anotações Gerais"}));
        QVERIFY(control<QRadioButton>(list, QStringLiteral("Não Quitados"))->isChecked());
        QVERIFY(
            control<QRadioButton>(control<QGroupBox>(list, QStringLiteral("Filtro [Tipo]")), QStringLiteral("Todos"))
                ->isChecked());
        QCOMPARE(numbersListed(list), (QStringList{"E-100", "R-200", "R-500"}));
        QCOMPARE(list->totalShown(), QStringLiteral("1.530,00"));
        QCOMPARE(findNamed<QLabel>(list, QStringLiteral("Valor Total"))->text(), QStringLiteral("1.530,00"));
        QVERIFY(control<QLabel>(list, QStringLiteral("F1 - Cadastrar Cheque | F2 - Editar Cheque | "
                                                     "F3 - Excluir Cheque | ESC - Fechar Janela")));

        // The due-date pickers show today and wait for their box.
        QDateEdit *from = control<QDateEdit>(list, QStringLiteral("Vencimento inicial"));
        QDateEdit *to = control<QDateEdit>(list, QStringLiteral("Vencimento final"));
        QCOMPARE(from->date(), QDate::currentDate());
        QCOMPARE(to->date(), QDate::currentDate());
        QVERIFY(!from->isEnabled() && !to->isEnabled());
        // tick toggles the "por vencimento" box. The first tick enables both date pickers and the
        // second disables them again.
        QVERIFY(tick(list, QStringLiteral("por vencimento")));
        QVERIFY(from->isEnabled() && to->isEnabled());
        QVERIFY(tick(list, QStringLiteral("por vencimento")));
        QVERIFY(!from->isEnabled() && !to->isEnabled());
    }

    // In every row the total is the sum of the listed numbers. For example, "all of March" is 1850
    // minus R-500's 30, due in April, giving 1820. "not cleared in March" keeps E-100 and R-200
    // for 1500 and drops E-400 for its missing state.
    void filters_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("byDueDate");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("total");

        // The range is 01/03/2026 to 31/03/2026; R-200 is due on its last day.
        QTest::newRow("everything") << "Todos"
                                    << "Todos" << false << QStringList{"E-100", "E-400", "R-200", "R-300", "R-500"}
                                    << "1.850,00";
        QTest::newRow("all of March") << "Todos"
                                      << "Todos" << true << QStringList{"E-100", "E-400", "R-200", "R-300"}
                                      << "1.820,00";
        QTest::newRow("not cleared in March") << "Não Quitados"
                                              << "Todos" << true << QStringList{"E-100", "R-200"} << "1.500,00";
        // Received in March means R-200 (1000) plus R-300 (250), giving 1250. R-500 is received
        // but due in April.
        QTest::newRow("received in March")
            << "Todos"
            << "Cheques Recebidos" << true << QStringList{"R-200", "R-300"} << "1.250,00";
        QTest::newRow("issued, any date") << "Todos"
                                          << "Cheques Emitidos" << false << QStringList{"E-100", "E-400"} << "570,00";
        QTest::newRow("issued not cleared in March") << "Não Quitados"
                                                     << "Cheques Emitidos" << true << QStringList{"E-100"} << "500,00";
        // Not cleared and received, with no dates, gives R-200 (1000) plus R-500 (30), giving
        // 1030.
        QTest::newRow("received not cleared")
            << "Não Quitados"
            << "Cheques Recebidos" << false << QStringList{"R-200", "R-500"} << "1.030,00";
        QTest::newRow("cleared") << "Quitados"
                                 << "Todos" << false << QStringList{"R-300"} << "250,00";
        // No issued cheque is cleared, so the list is empty and the total shows "0,00" rather than
        // nothing.
        QTest::newRow("cleared, issued: none") << "Quitados"
                                               << "Cheques Emitidos" << false << QStringList{} << "0,00";
    }

    void filters()
    {
        QFETCH(QString, state);
        QFETCH(QString, kind);
        QFETCH(bool, byDueDate);
        QFETCH(QStringList, numbers);
        QFETCH(QString, total);
        addFiveCheques();
        TChequesForm *list = m_shop->openCheques();
        QVERIFY(list);

        // choose returns false when the group has no option with that text, so a misspelled row
        // fails here rather than filtering on the defaults.
        QVERIFY(choose(control<QGroupBox>(list, QStringLiteral("Filtro [Situação]")), state));
        QVERIFY(choose(control<QGroupBox>(list, QStringLiteral("Filtro [Tipo]")), kind));
        if (byDueDate) {
            QVERIFY(tick(list, QStringLiteral("por vencimento")));
            QVERIFY(typeDate(list, QStringLiteral("Vencimento inicial"), QStringLiteral("01/03/2026")));
            QVERIFY(typeDate(list, QStringLiteral("Vencimento final"), QStringLiteral("31/03/2026")));
        }
        // Choosing options and typing dates changes nothing by itself; only this button reruns the
        // query and the sum.
        QVERIFY(clickNamed(list, QStringLiteral("Filtrar e Calcular")));

        QCOMPARE(numbersListed(list), numbers);
        QCOMPARE(list->totalShown(), total);
        // The chosen values travel bound to the statement, never inside its text.
        QVERIFY(!cheques()->sql().contains(u'"'));
        QVERIFY(!cheques()->sql().contains(QStringLiteral("2026")));
    }

    // The dates the user types are the range whatever else the filter says; a
    // single day lists the cheques due on it.
    void oneDayRange()
    {
        addFiveCheques();
        TChequesForm *list = m_shop->openCheques();
        QVERIFY(choose(control<QGroupBox>(list, QStringLiteral("Filtro [Situação]")), QStringLiteral("Todos")));
        QVERIFY(tick(list, QStringLiteral("por vencimento")));
        QVERIFY(typeDate(list, QStringLiteral("Vencimento inicial"), QStringLiteral("31/03/2026")));
        QVERIFY(typeDate(list, QStringLiteral("Vencimento final"), QStringLiteral("31/03/2026")));
        QVERIFY(clickNamed(list, QStringLiteral("Filtrar e Calcular")));
        // R-200 is stored at midnight on 31/03/2026. With both ends of the range on that day it is
        // still listed, so a one-day range includes its own day.
        QCOMPARE(numbersListed(list), QStringList{"R-200"});
        QCOMPARE(list->totalShown(), QStringLiteral("1.000,00"));
    }

    // A shop with years of cheques: the list opens at once, fetching only the
    // rows it shows, and its sum still covers every row the filter lists.
    void longListSummedByTheDatabase()
    {
        // Only not-cleared cheques are summed, since the list opens on "Não Quitados".
        double expected = 0;
        for (int i = 1; i <= 400; ++i) {
            // Steps of 0.25 are exact in binary floating point, so the running sum has no rounding
            // error.
            const double amount = 1000 + i * 0.25;
            m_shop->dm.Database().execute(QStringLiteral("insert into cheques (idcheque, tipo, ncheque, valor, data, "
                                                         "quitado) values (?, ?, ?, ?, ?, ?)"),
                                          {i, "REC", QString::number(i), amount,
                                           QDateTime(QDate(2025, 1, 1).addDays(i), QTime(0, 0)),
                                           i % 4 == 0 ? "sim" : "nao"});
            if (i % 4 != 0)
                expected += amount;
        }
        // The 400 inserts are committed before the list opens its query.
        m_shop->dm.commitRetaining();
        TChequesForm *list = m_shop->openCheques();
        QVERIFY(list);
        // Fewer than 300 rows were fetched while 300 match the filter. The total therefore cannot
        // come from summing the fetched rows.
        QVERIFY(cheques()->rowCount() < 300);
        QCOMPARE(list->totalShown(), Cheques::totalText(expected));
        // The formatted total is also pinned as a literal, so a change in totalText cannot pass
        // unnoticed.
        QCOMPARE(list->totalShown(), QStringLiteral("315.000,00"));
    }

    void rowColoursAndLegend()
    {
        addFiveCheques();
        TChequesForm *list = m_shop->openCheques();
        QVERIFY(choose(control<QGroupBox>(list, QStringLiteral("Filtro [Situação]")), QStringLiteral("Todos")));
        QVERIFY(clickNamed(list, QStringLiteral("Filtrar e Calcular")));
        DBGrid *grid = list->grid();
        const QStringList numbers = columnTexts(grid, kNumberColumn);
        const int notCleared = int(numbers.indexOf("R-200"));
        const int cleared = int(numbers.indexOf("R-300"));
        const int neverChosen = int(numbers.indexOf("E-400"));
        // Selecting E-100 lets the test check that a selected row keeps its state's text colour.
        clickRow(grid, int(numbers.indexOf("E-100")));

        // Not-cleared rows are painted red and cleared rows green. A row with no quitado value
        // keeps the grid palette's text colour.
        QVERIFY(sameColour(paintedCell(grid, notCleared, kNumberColumn).text, QColor(255, 0, 0)));
        QVERIFY(sameColour(paintedCell(grid, cleared, kNumberColumn).text, QColor(0, 128, 0)));
        QVERIFY(sameColour(paintedCell(grid, neverChosen, kNumberColumn).text, grid->palette().color(QPalette::Text)));
        const PaintedCell selected = paintedCell(grid, int(numbers.indexOf("E-100")), kNumberColumn);
        // Selection changes only the background. The text stays red for a not-cleared cheque.
        QCOMPARE(selected.background, DBGrid::kSelectedBackground);
        QVERIFY(sameColour(selected.text, QColor(255, 0, 0)));
        // The selected row's key is E-100's idcheque, 1.
        QCOMPARE(list->selectedKey(), 1);

        // The script records every message box shown while it lives. Tests read the kind, title
        // and text from it instead of showing real dialogs.
        Messages::Script script;
        QVERIFY(clickNamed(list, QStringLiteral("Legendas")));
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.last().kind, Messages::Kind::Warning);
        QCOMPARE(script.last().title, QStringLiteral("Legendas - Controle de Cheques"));
        QCOMPARE(script.last().text, QStringLiteral("Vermelho - Cheque não quitado.\nVerde - Cheque já quitado."));
    }

    // Each row runs deleting once: true answers the confirmation Yes, false answers No.
    void deleting_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes deletes") << true;
        QTest::newRow("No keeps") << false;
    }

    void deleting()
    {
        QFETCH(bool, yes);
        addFiveCheques();
        TChequesForm *list = m_shop->openCheques();
        // The filtered SQL is saved before the delete so the test can show that the list reruns
        // the same filter afterwards.
        const QString filtered = cheques()->sql();
        clickRow(list->grid(), int(columnTexts(list->grid(), kNumberColumn).indexOf("R-200")));

        Messages::Script script;
        // The answer is queued before F3 because the confirmation is modal and appears during the
        // key press.
        script.answerNextConfirmation(yes);
        pressKey(list, Qt::Key_F3);

        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.last().kind, Messages::Kind::Confirmation);
        QCOMPARE(script.last().title, QStringLiteral("Excluir Cheque"));
        QCOMPARE(script.last().text, QStringLiteral("Deseja excluir o cheque de número [ R-200 ] ?"));
        // The row is gone from the table after Yes and still present after No.
        QCOMPARE(m_shop->count("select count(*) from cheques where idcheque = 2"), yes ? 0 : 1);
        // Either way the list shows its filter again, with the new sum.
        QCOMPARE(cheques()->sql(), filtered);
        QCOMPARE(numbersListed(list), (yes ? QStringList{"E-100", "R-500"} : QStringList{"E-100", "R-200", "R-500"}));
        // After Yes the sum is E-100 (500) plus R-500 (30), giving 530. After No it stays 1530.
        QCOMPARE(list->totalShown(), yes ? QStringLiteral("530,00") : QStringLiteral("1.530,00"));
    }

    void deletingFromAnEmptyListDoesNothing()
    {
        TChequesForm *list = m_shop->openCheques();
        // Reopening on a key no cheque has leaves the dataset open with no current row.
        cheques()->reopen(kWholeTable + QStringLiteral(" where idcheque = -1"));
        Messages::Script script;
        pressKey(list, Qt::Key_F3);
        pressKey(list, Qt::Key_F2);
        // With no current row, neither delete (F3) nor edit (F2) shows a confirmation or any
        // message.
        QVERIFY(script.shown().isEmpty());
        // Not even filtered again.
        QCOMPARE(cheques()->sql(), kWholeTable + QStringLiteral(" where idcheque = -1"));
    }

    // Another workstation deletes the cheque while this one shows it.
    void chequeDeletedElsewhere_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("edit") << true;
        QTest::newRow("delete") << false;
    }

    void chequeDeletedElsewhere()
    {
        QFETCH(bool, editing);
        addFiveCheques();
        TChequesForm *list = m_shop->openCheques();
        clickRow(list->grid(), int(columnTexts(list->grid(), kNumberColumn).indexOf("E-100")));
        // The list has already fetched E-100 and still shows it when the other connection deletes
        // it.
        m_shop->anotherWorkstation().run(QStringLiteral("delete from cheques where idcheque = 1"));

        Messages::Script script;
        bool windowOpened = false;
        // The handler runs for any modal dialog. The flag staying false proves the record window
        // never opened.
        script.onModal([&](QDialog *) { windowOpened = true; });
        pressKey(list, editing ? Qt::Key_F2 : Qt::Key_F3);

        QVERIFY(!windowOpened);
        QCOMPARE(script.texts(), QStringList{editing ? QStringLiteral("Não é possivel editar o cheque, o mesmo já não "
                                                                      "se encontra mais no sistema.")
                                                     : QStringLiteral("Cheque já foi excluido por outro terminal!")});
        // Both messages use the application's own title rather than a window-specific one.
        QCOMPARE(script.last().title, Messages::kAppTitle);
        if (editing) {
            // Found gone by its key: the list keeps its filter, without it.
            QCOMPARE(cheques()->sql(), kWholeTable + QStringLiteral(" where quitado = ?"));
            QVERIFY(!numbersListed(list).contains(QStringLiteral("E-100")));
        } else {
            // The list is filtered again at once and no longer shows it.
            QCOMPARE(numbersListed(list), (QStringList{"R-200", "R-500"}));
            // The refiltered sum drops E-100's 500, leaving R-200 (1000) plus R-500 (30), giving
            // 1030.
            QCOMPARE(list->totalShown(), QStringLiteral("1.030,00"));
        }
        // Neither path leaves the cheques dataset in an edit state after the failed attempt.
        QVERIFY(!cheques()->isEditing());
    }

    void escCloses()
    {
        TChequesForm *list = m_shop->openCheques();
        QPointer<TChequesForm> watched(list);
        pressKey(list, Qt::Key_Escape);
        // QTRY_VERIFY polls until the guarded pointer clears. The window must be destroyed, not
        // merely hidden.
        QTRY_VERIFY(!watched);
    }
};

QTEST_MAIN(TestCheques)
#include "tst_cheques.moc"
