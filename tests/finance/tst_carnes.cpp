// The carnê window: a new carnê for a sale of the point of sale, its
// instalments calculated with interest and due dates 30 days apart, added,
// changed, deleted and settled by hand, and the carnê landing whole with its
// instalments, under its final number, at "Gravar".

#include "brformat.h"
#include "carnecalculo.h"
#include "carnestest.h"

#include <QTabWidget>

namespace {

// Reads a "dd/MM/yyyy" text as the rows below write it. Text in another form gives an invalid
// QDate.
QDate day(const QString &ddmmyyyy)
{
    return QDate::fromString(ddmmyyyy, QStringLiteral("dd/MM/yyyy"));
}

// Turns an amount written as the rows below write it, such as "945,00" or "0", into Money.
Money reais(const QString &amount)
{
    return *Money::parse(amount);
}

// The sale the point of sale hands over: key 41, the client, the total and the sale date. The
// tests read this total back as "R$ 1.000,00" on screen and 1000.0 in the database.
const SaleForCarne kSale{41, QStringLiteral("JOÃO DA SILVA"), Money::fromUnits(10000000), QDate(2009, 3, 2)};

} // namespace

// Tests the carnê rules directly through Carnes::, then the carnê window opened by
// CarneHandOff::registerForSale or TCadCarneForm::showExisting. Window steps run inside
// Messages::Script::onModal while the opening call waits. They store what they saw in locals,
// because a QVERIFY in a lambda only returns from that lambda. The comparisons then run after the
// window closes.
class TestCarnes : public QObject
{
    Q_OBJECT

    std::unique_ptr<CarneShop> m_shop;

    // A column name cannot be a query parameter, so it is spliced into the text with arg(). Only
    // the key is bound.
    QVariant carneColumn(int key, const char *column)
    {
        return m_shop->scalar(QStringLiteral("select %1 from carnes where idcarne = ?").arg(QLatin1String(column)),
                              {key});
    }
    // Gives one line per stored instalment of the carnê: label, due date, amount, state and
    // payment date. Rows are ordered by due date, then key, so equal due dates keep a fixed order.
    // A null payment date formats as empty, which is why expected lines end in "ABERTO ".
    QStringList storedInstalments(int carne)
    {
        QStringList rows;
        auto cursor = m_shop->dm.Database().openCursor(
            QStringLiteral("select nparcela, vencto, valorparcela, situacao, datapagto from parcelas where idcarne = ? "
                           "order by vencto, idparcela"),
            {carne});
        std::vector<QVariant> row;
        while (cursor->fetch(row))
            rows << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(row[0].toString(), BrFormat::date(row[1].toDateTime()),
                             Money::fromDouble(row[2].toDouble()).toString(), row[3].toString(),
                             BrFormat::date(row[4].toDateTime()));
        return rows;
    }

    // Types the calculation's inputs and presses "Calcular".
    void calculate(QWidget *window, const QString &rate, const QString &count, const QString &firstDue)
    {
        QVERIFY(typeInto(window, QStringLiteral("Juros %"), rate));
        // The count box is an editable drop-down. Selecting all first makes the typed count
        // replace what it showed instead of being added to it.
        auto *countBox = control<QComboBox>(window, QStringLiteral("Nº de Parcelas"));
        QVERIFY(countBox);
        countBox->setFocus();
        countBox->lineEdit()->selectAll();
        QTest::keyClicks(countBox->lineEdit(), count);
        // typeDate fails when the picker is disabled or the date it ends with differs from the one
        // typed.
        QVERIFY(typeDate(window, QStringLiteral("1º Vencimento"), firstDue));
        QVERIFY(clickNamed(window, QStringLiteral("Calcular")));
    }

private Q_SLOTS:
    // init and cleanup run around each test function and each data row, so every one starts with
    // empty carnes and parcelas tables plus whatever it adds itself.
    void init() { m_shop = std::make_unique<CarneShop>(); }
    void cleanup() { m_shop.reset(); }

    // ---- the rules, without a window ---------------------------------------

    void calculation_data()
    {
        QTest::addColumn<QString>("sale");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("firstDue");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QStringList>("dues");

        // Sale 1000,00 less entry 100,00 leaves 900,00; 5% on top gives 945,00, and three
        // instalments of 315,00. Dues step 30 days: 10/03 + 30 is 09/04, then 09/05.
        QTest::newRow("5% on 900,00 in three") << "1000,00"
                                               << "100,00" << 5 << 3 << "10/03/2009"
                                               << "945,00" << QStringList{"315,00", "315,00", "315,00"}
                                               << QStringList{"10/03/2009", "09/04/2009", "09/05/2009"};
        // 100,00 / 3 rounds to 33,33. The last instalment takes the remaining cent (33,34), so the
        // instalments add up to the total. The dues 01/06, 01/07 and 31/07 show the 30-day step
        // drifting off the day of the month.
        QTest::newRow("100,00 at 0% in three adds up") << "100,00"
                                                       << "0" << 0 << 3 << "01/06/2009"
                                                       << "100,00" << QStringList{"33,33", "33,33", "33,34"}
                                                       << QStringList{"01/06/2009", "01/07/2009", "31/07/2009"};
        // 250,50 - 50,50 = 200,00 in a single instalment due on the first due date.
        QTest::newRow("one at 0%") << "250,50"
                                   << "50,50" << 0 << 1 << "15/05/2009"
                                   << "200,00" << QStringList{"200,00"} << QStringList{"15/05/2009"};
        // An entry equal to the sale leaves zero, and 10% of zero is zero. The two instalments are
        // still made, at 0,00 each. February 2009 has 28 days, so 01/02 + 30 is 03/03.
        QTest::newRow("entry equal to the sale")
            << "300,00"
            << "300,00" << 10 << 2 << "01/02/2009"
            << "0,00" << QStringList{"0,00", "0,00"} << QStringList{"01/02/2009", "03/03/2009"};
        // The amounts use the thousands dot. 2008 is a leap year, so 31/01/2008 + 30 days lands on
        // 01/03/2008.
        QTest::newRow("a thousand or more each")
            << "6500,00"
            << "500,00" << 0 << 2 << "31/01/2008"
            << "6.000,00" << QStringList{"3.000,00", "3.000,00"} << QStringList{"31/01/2008", "01/03/2008"};
        // Twelve steps of exactly 30 days from 31/01/2009. The second due is 02/03 because
        // February has 28 days, and the day keeps sliding back to 27/12.
        QTest::newRow("twelve from 31/01/2009")
            << "1200,00"
            << "0" << 0 << 12 << "31/01/2009"
            << "1.200,00" << QStringList(12, QStringLiteral("100,00"))
            << QStringList{"31/01/2009", "02/03/2009", "01/04/2009", "01/05/2009", "31/05/2009", "30/06/2009",
                           "30/07/2009", "29/08/2009", "28/09/2009", "28/10/2009", "27/11/2009", "27/12/2009"};
    }

    void calculation()
    {
        QFETCH(QString, sale);
        QFETCH(QString, entry);
        QFETCH(int, rate);
        QFETCH(int, count);
        QFETCH(QString, firstDue);
        QFETCH(QString, total);
        QFETCH(QStringList, amounts);
        QFETCH(QStringList, dues);

        // The rate is a whole percentage and the count a plain int. The window path gets them from
        // text through instalmentCount and its own checks.
        const Carnes::Calculation c = Carnes::calculate(reais(sale), reais(entry), rate, count, day(firstDue));
        QCOMPARE(c.total.toString(), total);
        QStringList shownAmounts, shownDues, labels;
        Money sum;
        for (const Carnes::Instalment &i : c.instalments) {
            shownAmounts << i.amount.toString();
            shownDues << BrFormat::date(i.due);
            labels << i.label;
            sum += i.amount;
        }
        QCOMPARE(shownAmounts, amounts);
        QCOMPARE(shownDues, dues);
        QCOMPARE(labels.first(), QStringLiteral("1ª Parcela"));
        // Labels run "1ª Parcela" to "nª Parcela", n being the count.
        QCOMPARE(labels.last(), QString::number(count) + QStringLiteral("ª Parcela"));
        // The rounding remainder stays inside the instalments: their sum equals the total exactly.
        QCOMPARE(sum, c.total);
    }

    void calculationTexts()
    {
        // 2000,00 - 100,00 = 1900,00; 5% adds 95,00, giving 1995,00 in one instalment. The note
        // writes sale and entry as given ("2000,00") but the total with the thousands dot, and the
        // rate as the text passed ("5").
        const Carnes::Calculation c = Carnes::calculate(reais("2000,00"), reais("100,00"), 5, 1, QDate(2009, 3, 10));
        QCOMPARE(Carnes::calculationQuestion(c),
                 QStringLiteral("Valor Total sem Juros = 1.900,00\nValor Total com Juros = 1.995,00\n"
                                "Valor de cada Parcela = 1.995,00\nCalcular as Parcelas?"));
        QCOMPARE(Carnes::calculationNote(reais("2000,00"), reais("100,00"), c, QStringLiteral("5")),
                 QStringLiteral("Valor total da venda: 2000,00 - Valor de Entrada: 100,00 - Quantidade de Parcelas: 1 "
                                "- Juros: 5% - Valor total com Juros: 1.995,00"));
        QCOMPARE(Carnes::settleQuestion(QDate(2026, 12, 12)),
                 QStringLiteral("Data do Pagamento = 12/12/2026\nDeseja quitar a parcela?"));
    }

    // Accepted counts run from 1 to 120, with blanks around them trimmed. 24 is taken although the
    // drop-down's list ends earlier. Zero, negative, fractional, non-numeric, blank and 121 are
    // refused.
    void instalmentCount_data()
    {
        QTest::addColumn<QString>("typed");
        // A refused count comes back as an empty optional, which value_or turns into 0.
        QTest::addColumn<int>("count"); // 0: refused
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("twelve") << "12" << 12;
        QTest::newRow("typed past the list") << "24" << 24;
        QTest::newRow("blanks around") << " 3 " << 3;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-2" << 0;
        QTest::newRow("fraction") << "2,5" << 0;
        QTest::newRow("letters") << "três" << 0;
        QTest::newRow("blank") << "" << 0;
        QTest::newRow("too many") << "121" << 0;
    }

    void instalmentCount()
    {
        QFETCH(QString, typed);
        QFETCH(int, count);
        const std::optional<int> got = Carnes::instalmentCount(typed);
        QCOMPARE(got.value_or(0), count);
    }

    // ---- the window --------------------------------------------------------

    // "Cadastrar Carnê" of the point of sale: prefilled, then saved as it is.
    void handOffSavesThePrefilledCarne()
    {
        // An existing carnê 6 makes the new one's shown number 7, one past the largest.
        m_shop->addCarne(6, QStringLiteral("OUTRO"), 10, QStringLiteral("01/01/2009"));
        QString title, number, client, saleKey, saleDate, saleTotal, entry, rate, state, dueBoxes;
        // onModal runs the lambda on the carnê window while registerForSale waits on it.
        // script.texts() then holds the texts of the message boxes shown meanwhile.
        Messages::Script script;
        script.onModal([&](QDialog *window) {
            title = window->windowTitle();
            number = control<QLineEdit>(window, QStringLiteral("Nº do Carnê"))->text();
            client = control<QLineEdit>(window, QStringLiteral("Nome do Cliente"))->text();
            saleKey = control<QLineEdit>(window, QStringLiteral("Cod. Venda"))->text();
            saleDate = control<QLineEdit>(window, QStringLiteral("Data da Venda"))->text();
            saleTotal = control<QLineEdit>(window, QStringLiteral("Valor Total da Venda"))->text();
            entry = control<QLineEdit>(window, QStringLiteral("Valor de Entrada"))->text();
            rate = control<QLineEdit>(window, QStringLiteral("Juros %"))->text();
            state = control<QComboBox>(window, QStringLiteral("Situação do Carnê"))->currentText();
            // Both due-date pickers start at today's date, which the comparison below checks.
            dueBoxes = control<QDateEdit>(window, QStringLiteral("1º Vencimento"))->date().toString()
                       + control<QDateEdit>(window, QStringLiteral("Vencimento"))->date().toString();
            QVERIFY(!control<QLineEdit>(window, QStringLiteral("Nome do Cliente"))->isEnabled());
            QVERIFY(!control<QLineEdit>(window, QStringLiteral("Valor desta Parcela"))->isEnabled());
            // "Gravar" with nothing calculated saves the carnê without instalments.
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
        });
        QWidget pointOfSale;
        CarneHandOff::registerForSale(&pointOfSale, kSale);

        QCOMPARE(title, TCadCarneForm::kNewCaption);
        QCOMPARE(number, QStringLiteral("7"));
        QCOMPARE(client, QStringLiteral("JOÃO DA SILVA"));
        QCOMPARE(saleKey, QStringLiteral("41"));
        QCOMPARE(saleDate, QStringLiteral("02/03/2009"));
        QCOMPARE(saleTotal, QStringLiteral("R$ 1.000,00"));
        QCOMPARE(entry, QStringLiteral("R$ 0,00"));
        QCOMPARE(rate, QStringLiteral("0"));
        QCOMPARE(state, QStringLiteral("Carne em Aberto"));
        QCOMPARE(dueBoxes, QDate::currentDate().toString() + QDate::currentDate().toString());
        QCOMPARE(script.texts(), QStringList{QStringLiteral("Carnê salvo com sucesso!")});

        // Two carnês: the earlier 6 and the new 7.
        QCOMPARE(m_shop->count("select count(*) from carnes"), 2);
        QCOMPARE(carneColumn(7, "idvenda").toInt(), 41);
        QCOMPARE(carneColumn(7, "nomecliente").toString(), QStringLiteral("JOÃO DA SILVA"));
        QCOMPARE(carneColumn(7, "valorvenda").toDouble(), 1000.0);
        // The sale date is stored as the text "02/03/2009" (DATAVENDA is a 10-character text
        // column).
        QCOMPARE(carneColumn(7, "datavenda").toString(), QStringLiteral("02/03/2009"));
        QCOMPARE(carneColumn(7, "valorentrada").toDouble(), 0.0);
        QCOMPARE(carneColumn(7, "situacao").toString(), QStringLiteral("Carne em Aberto"));
        QCOMPARE(m_shop->count("select count(*) from parcelas"), 0);
    }

    // The worked example, typed as the user does; the carnê lands with its
    // instalments at "Gravar", and a second "Gravar" changes the same carnê.
    void calculatedInstalmentsLandWithTheCarne()
    {
        QStringList shownAmounts, shownDues, shownStates, notes;
        QString question, titleAfterSave;
        bool nothingBeforeSave = false;
        Messages::Script script;
        script.onModal([&](QDialog *window) {
            QVERIFY(typeInto(window, QStringLiteral("Valor de Entrada"), QStringLiteral("100,00")));
            calculate(window, QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("10/03/2009"));
            // The calculation question is the last message box. The instalments the grid shows
            // afterwards prove that it was answered yes.
            question = script.last().title + u'|' + script.last().text;
            auto *form = static_cast<TCadCarneForm *>(window);
            // shownColumn finds the column by its header title and returns the cell texts as
            // displayed.
            shownAmounts = shownColumn(form->instalmentGrid(), QStringLiteral("Valor da Parcela"));
            shownDues = shownColumn(form->instalmentGrid(), QStringLiteral("Vencimento"));
            shownStates = shownColumn(form->instalmentGrid(), QStringLiteral("Situação"));
            notes << control<QPlainTextEdit>(window, QStringLiteral("Anotações"))->toPlainText();
            // A picture of the window, for the eye.
            if (const QString to = qEnvironmentVariable("TAVREL_CARNE_WINDOW_PICTURE"); !to.isEmpty())
                QVERIFY(window->grab().save(to));
            // Calculated instalments live only in the window until "Gravar": both tables must
            // still be empty here.
            nothingBeforeSave = m_shop->count("select count(*) from parcelas") == 0
                                && m_shop->count("select count(*) from carnes") == 0;
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
            // After the first save the caption switches from the new-carnê title to the change
            // title.
            titleAfterSave = window->windowTitle();
            // Changed and saved again: still one carnê, the same number.
            auto *state = control<QComboBox>(window, QStringLiteral("Situação do Carnê"));
            state->setFocus();
            state->lineEdit()->selectAll();
            // The state is typed into the combo's line edit, so text not in its list can be saved
            // too.
            QTest::keyClicks(state->lineEdit(), QStringLiteral("Carne Fechado"));
            // The second "Gravar" updates the same carnê under number 1 instead of inserting
            // another.
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
        });
        QWidget pointOfSale;
        CarneHandOff::registerForSale(&pointOfSale, kSale);

        QCOMPARE(question, QStringLiteral("Calculo de Parcelas|Valor Total sem Juros = 900,00\nValor Total com Juros = "
                                          "945,00\nValor de cada Parcela = 315,00\nCalcular as Parcelas?"));
        // The grid shows amounts without decimals ("315"), while the stored rows below read
        // "315,00".
        QCOMPARE(shownAmounts, QStringList(3, QStringLiteral("315")));
        QCOMPARE(shownDues, (QStringList{"10/03/2009", "09/04/2009", "09/05/2009"}));
        QCOMPARE(shownStates, QStringList(3, QStringLiteral("ABERTO")));
        QCOMPARE(notes.value(0), QStringLiteral("Valor total da venda: 1000,00 - Valor de Entrada: 100,00 - Quantidade "
                                                "de Parcelas: 3 - Juros: 5% - Valor total com Juros: 945,00"));
        QVERIFY(nothingBeforeSave);
        QCOMPARE(titleAfterSave, TCadCarneForm::kChangeCaption);
        QCOMPARE(script.texts().count(QStringLiteral("Carnê salvo com sucesso!")), 2);

        QCOMPARE(m_shop->count("select count(*) from carnes"), 1);
        QCOMPARE(carneColumn(1, "valorentrada").toDouble(), 100.0);
        QCOMPARE(carneColumn(1, "situacao").toString(), QStringLiteral("Carne Fechado"));
        QCOMPARE(carneColumn(1, "anota").toString(), notes.value(0));
        QCOMPARE(storedInstalments(1),
                 (QStringList{"1ª Parcela 10/03/2009 315,00 ABERTO ", "2ª Parcela 09/04/2009 315,00 ABERTO ",
                              "3ª Parcela 09/05/2009 315,00 ABERTO "}));
        // Each of the three instalments got a key of its own.
        QCOMPARE(m_shop->count("select count(distinct idparcela) from parcelas"), 3);
    }

    // A calculated instalment changed before the first save; the amount
    // boxes take only digits and the comma.
    void calculatedInstalmentChangedBeforeSaving()
    {
        QString entryTyped;
        bool gridsLocked = false;
        Messages::Script script;
        script.onModal([&](QDialog *window) {
            auto *form = static_cast<TCadCarneForm *>(window);
            // The amount box drops letters and '-' and keeps digits and the comma: "1a00,-5x"
            // becomes "100,5".
            QVERIFY(typeInto(window, QStringLiteral("Valor de Entrada"), QStringLiteral("1a00,-5x")));
            entryTyped = control<QLineEdit>(window, QStringLiteral("Valor de Entrada"))->text();
            // 1000,00 - 100,50 = 899,50 at 0% in two gives 449,75 each, due 01/04 and 01/05.
            calculate(window, QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("01/04/2009"));
            clickRow(form->instalmentGrid(), 1);
            QVERIFY(clickNamed(window, QStringLiteral("Editar Parcela")));
            // While an instalment is being edited, both the instalment grid and the settle grid
            // are disabled.
            gridsLocked = !form->instalmentGrid()->isEnabled() && !form->settleGrid()->isEnabled();
            QCOMPARE(control<QDateEdit>(window, QStringLiteral("Vencimento"))->date(), QDate(2009, 5, 1));
            QVERIFY(typeInto(window, QStringLiteral("Valor desta Parcela"), QStringLiteral("450")));
            QVERIFY(typeDate(window, QStringLiteral("Vencimento"), QStringLiteral("10/05/2009")));
            // "Gravar" takes the instalment being typed with the carnê.
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
            QVERIFY(form->instalmentGrid()->isEnabled());
        });
        QWidget pointOfSale;
        CarneHandOff::registerForSale(&pointOfSale, kSale);
        QCOMPARE(entryTyped, QStringLiteral("100,5"));
        QVERIFY(gridsLocked);
        QCOMPARE(carneColumn(1, "valorentrada").toDouble(), 100.5);
        // The changed instalment keeps the amount typed (450,00). The first stays 449,75 and
        // nothing re-divides the total.
        QCOMPARE(storedInstalments(1),
                 (QStringList{"1ª Parcela 01/04/2009 449,75 ABERTO ", "2ª Parcela 10/05/2009 450,00 ABERTO "}));
    }

    // Another workstation saved a carnê under the number this one showed:
    // this carnê and its instalments land under the next number.
    void instalmentsFollowTheFinalNumber()
    {
        AnotherWorkstation other = m_shop->anotherWorkstation();
        // An instalment with key 1 already exists under another carnê, so new instalment keys must
        // start past it.
        m_shop->addInstalment(1, 99, QStringLiteral("1ª Parcela"), QDate(2009, 1, 1), 5);
        Messages::Script script;
        script.onModal([&](QDialog *window) {
            calculate(window, QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("01/04/2009"));
            // While the window shows number 1, the other workstation saves carnê 1 first.
            other.run(QStringLiteral("insert into carnes (idcarne, nomecliente) values (1, 'MARIA')"));
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
            // After the save, the window shows the number the carnê really got.
            QCOMPARE(control<QLineEdit>(window, QStringLiteral("Nº do Carnê"))->text(), QStringLiteral("2"));
        });
        QWidget pointOfSale;
        CarneHandOff::registerForSale(&pointOfSale, kSale);
        QCOMPARE(carneColumn(2, "nomecliente").toString(), QStringLiteral("JOÃO DA SILVA"));
        // A sale of 1000,00 with no entry at 0% in two gives 500,00 each.
        QCOMPARE(storedInstalments(2),
                 (QStringList{"1ª Parcela 01/04/2009 500,00 ABERTO ", "2ª Parcela 01/05/2009 500,00 ABERTO "}));
        // Nothing was attached to the other workstation's carnê 1.
        QCOMPARE(m_shop->count("select count(*) from parcelas where idcarne = 1"), 0);
        // Instalment keys continue after the orphan's key 1, so the smallest is 2.
        QCOMPARE(m_shop->count("select min(idparcela) from parcelas where idcarne = 2"), 2);
    }

    // "Calcular" refuses what it cannot use, and makes nothing then.
    void calculationRefusals_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank interest") << ""
                                        << "3"
                                        << "0"
                                        << "Campo JUROS não pode estar em branco!";
        QTest::newRow("count not a number") << "2"
                                            << "x"
                                            << "0"
                                            << "Nº de Parcelas deve ser um número inteiro de 1 a 120!";
        QTest::newRow("count zero") << "2"
                                    << "0"
                                    << "0"
                                    << "Nº de Parcelas deve ser um número inteiro de 1 a 120!";
        // An entry of 1500 exceeds the 1000,00 sale.
        QTest::newRow("entry past the sale") << "2"
                                             << "3"
                                             << "1500"
                                             << "O Valor de Entrada não pode ser maior que o Valor Total da Venda!";
    }

    void calculationRefusals()
    {
        QFETCH(QString, rate);
        QFETCH(QString, count);
        QFETCH(QString, entry);
        QFETCH(QString, message);
        // Starting at -1 makes the final comparison fail if the window never opened.
        int rows = -1;
        Messages::Script script;
        script.onModal([&](QDialog *window) {
            QVERIFY(typeInto(window, QStringLiteral("Valor de Entrada"), entry));
            calculate(window, rate, count, QStringLiteral("01/04/2009"));
            rows = static_cast<TCadCarneForm *>(window)->instalmentGrid()->model()->rowCount();
        });
        QWidget pointOfSale;
        CarneHandOff::registerForSale(&pointOfSale, kSale);
        // Exactly one message per refusal, and it names the problem.
        QCOMPARE(script.texts(), QStringList{message});
        QCOMPARE(rows, 0);
    }

    // A second "Calcular" is refused until every instalment is deleted; a
    // new carnê cancelled leaves nothing, calculated instalments included.
    void secondCalculationAndCancel()
    {
        QStringList messages;
        int rowsAfterDeletes = -1;
        Messages::Script script;
        script.onModal([&](QDialog *window) {
            auto *form = static_cast<TCadCarneForm *>(window);
            calculate(window, QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("01/04/2009"));
            // The script is cleared so that only the second "Calcular" message is kept.
            script.clear();
            calculate(window, QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("01/04/2009"));
            messages = script.texts();
            for (int i = 0; i < 2; ++i) {
                // Row 0 is deleted twice, because the remaining row moves up after each delete.
                clickRow(form->instalmentGrid(), 0);
                QVERIFY(clickNamed(window, QStringLiteral("Excluir Parcela")));
            }
            // Each delete is confirmed through this question box.
            QCOMPARE(script.last().title, QStringLiteral("Excluir Parcela"));
            QCOMPARE(script.last().text, QStringLiteral("Deseja excluir a parcela selecionada ?"));
            rowsAfterDeletes = form->instalmentGrid()->model()->rowCount();
            // With every instalment deleted, "Calcular" works again, this time making four.
            calculate(window, QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("01/04/2009"));
            QCOMPARE(form->instalmentGrid()->model()->rowCount(), 4);
            QVERIFY(clickNamed(window, QStringLiteral("Cancelar e Fechar Janela")));
            QVERIFY(!window->isVisible());
        });
        QWidget pointOfSale;
        CarneHandOff::registerForSale(&pointOfSale, kSale);
        QCOMPARE(messages, QStringList{QStringLiteral(
                               "Para calcular as parcelas, exclua as que já estão adicionadas no carnê.")});
        QCOMPARE(rowsAfterDeletes, 0);
        QCOMPARE(m_shop->count("select count(*) from carnes"), 0);
        QCOMPARE(m_shop->count("select count(*) from parcelas"), 0);
        // Cancelling a new carnê must leave no pending instalment changes and no carnê in edit.
        QVERIFY(!m_shop->dm.ParcelasQuery->hasPendingUpdates());
        QVERIFY(!m_shop->dm.CarneQuery->isEditing());
    }

    // An existing carnê: an instalment settled turns green with today's
    // date; changed again by hand it is open (red) and keeps that date; one
    // added and one deleted by hand; all of it lands at "Gravar".
    void instalmentsByHandAndSettled()
    {
        m_shop->addCarne(5, QStringLiteral("ANA"), 300, QStringLiteral("05/01/2009"));
        m_shop->addInstalment(1, 5, QStringLiteral("1ª Parcela"), QDate(2009, 2, 5), 100);
        m_shop->addInstalment(2, 5, QStringLiteral("2ª Parcela"), QDate(2009, 3, 7), 100);
        m_shop->addInstalment(3, 5, QStringLiteral("3ª Parcela"), QDate(2009, 4, 6), 100);
        QString settleQuestion, title, paidColour, reopenedColour, rate;
        QStringList afterSettle;
        Messages::Script script;
        script.onModal([&](QDialog *window) {
            auto *form = static_cast<TCadCarneForm *>(window);
            title = window->windowTitle();
            // An existing carnê shows an empty interest box; the comparison below checks it.
            rate = control<QLineEdit>(window, QStringLiteral("Juros %"))->text();
            // Tab 2 holds the settle grid, tab 0 the instalment grid.
            form->tabs()->setCurrentIndex(2);
            clickRow(form->settleGrid(), 0);
            QVERIFY(clickNamed(window, QStringLiteral("Quitar Parcela")));
            // The settle question carries today's date as the payment date.
            settleQuestion = script.last().title + u'|' + script.last().text;
            afterSettle = QStringList{shownColumn(form->settleGrid(), QStringLiteral("Situação")).value(0),
                                      shownColumn(form->settleGrid(), QStringLiteral("Data do Pagamento")).value(0)};
            // The text colour of row 0 in the settle grid. An empty optional gives an invalid
            // colour, whose name cannot match green.
            paidColour = form->settleGrid()->textColourFor(0, false).value_or(QColor()).name();

            // The paid instalment changed again: open, its payment date kept.
            form->tabs()->setCurrentIndex(0);
            clickRow(form->instalmentGrid(), 0);
            QVERIFY(clickNamed(window, QStringLiteral("Editar Parcela")));
            QVERIFY(typeInto(window, QStringLiteral("Valor desta Parcela"), QStringLiteral("90,50")));
            // Saving the changed instalment makes it open again (red), but its payment date stays
            // as set by the settle step.
            QVERIFY(clickNamed(window, QStringLiteral("Gravar alteração da Parcela")));
            reopenedColour = form->instalmentGrid()->textColourFor(0, false).value_or(QColor()).name();

            // The third deleted, a fourth added by hand.
            clickRow(form->instalmentGrid(), 2);
            QVERIFY(clickNamed(window, QStringLiteral("Excluir Parcela")));
            QVERIFY(clickNamed(window, QStringLiteral("Adicionar Parcela")));
            QVERIFY(control<QLineEdit>(window, QStringLiteral("Valor desta Parcela"))->isEnabled());
            auto *label = control<QComboBox>(window, QStringLiteral("Nº da Parcela"));
            label->setFocus();
            // The label is free text, so "3a Parcela" is stored as typed.
            QTest::keyClicks(label->lineEdit(), QStringLiteral("3a Parcela"));
            QVERIFY(typeDate(window, QStringLiteral("Vencimento"), QStringLiteral("20/04/2009")));
            QVERIFY(typeInto(window, QStringLiteral("Valor desta Parcela"), QStringLiteral("109,50")));
            QVERIFY(clickNamed(window, QStringLiteral("Gravar alteração da Parcela")));
            // After the instalment is saved, its amount box is disabled until another instalment
            // is edited or added.
            QVERIFY(!control<QLineEdit>(window, QStringLiteral("Valor desta Parcela"))->isEnabled());
            // Nothing reached the database before "Gravar".
            QCOMPARE(m_shop->count("select count(*) from parcelas where situacao = 'ABERTO'"), 3);
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
        });
        QWidget list;
        // showExisting returns true when the carnê was found and its window shown. The text is the
        // message for a carnê that no longer exists.
        QVERIFY(TCadCarneForm::showExisting(&list, 5, QStringLiteral("gone")));

        QCOMPARE(title, TCadCarneForm::kChangeCaption);
        QCOMPARE(rate, QString());
        QCOMPARE(settleQuestion, QStringLiteral("Quitar Parcela|Data do Pagamento = ") + today()
                                     + QStringLiteral("\nDeseja quitar a parcela?"));
        QCOMPARE(afterSettle, (QStringList{QStringLiteral("PAGO"), today()}));
        QCOMPARE(paidColour, QColor(0, 128, 0).name());
        QCOMPARE(reopenedColour, QColor(255, 0, 0).name());
        QCOMPARE(storedInstalments(5),
                 (QStringList{"1ª Parcela 05/02/2009 90,50 ABERTO " + today(), "2ª Parcela 07/03/2009 100,00 ABERTO ",
                              "3a Parcela 20/04/2009 109,50 ABERTO "}));
        QCOMPARE(m_shop->count("select count(*) from parcelas where idparcela = 3"), 0);
        // The deleted key 3 is not reused: the added instalment got key 4.
        QCOMPARE(m_shop->count("select max(idparcela) from parcelas"), 4);
    }

    // Settled in the window and then cancelled: nothing changes.
    void cancelledChangesStayOut()
    {
        m_shop->addCarne(5, QStringLiteral("ANA"), 300, QStringLiteral("05/01/2009"));
        m_shop->addInstalment(1, 5, QStringLiteral("1ª Parcela"), QDate(2009, 2, 5), 300);
        Messages::Script script;
        script.onModal([&](QDialog *window) {
            auto *form = static_cast<TCadCarneForm *>(window);
            form->tabs()->setCurrentIndex(2);
            clickRow(form->settleGrid(), 0);
            QVERIFY(clickNamed(window, QStringLiteral("Quitar Parcela")));
            // The entry is changed too, so both the settled instalment and the carnê's own field
            // must be discarded.
            QVERIFY(typeInto(window, QStringLiteral("Valor de Entrada"), QStringLiteral("50")));
            QVERIFY(clickNamed(window, QStringLiteral("Cancelar e Fechar Janela")));
        });
        QWidget list;
        QVERIFY(TCadCarneForm::showExisting(&list, 5, QStringLiteral("gone")));
        QCOMPARE(storedInstalments(5), QStringList{"1ª Parcela 05/02/2009 300,00 ABERTO "});
        // The carnê's entry stays 0, not the 50 typed.
        QCOMPARE(carneColumn(5, "valorentrada").toDouble(), 0.0);
        QVERIFY(!m_shop->dm.ParcelasQuery->hasPendingUpdates());
    }

    // A save the database refuses leaves nothing written and the window as
    // it was; the same save lands once the other workstation is done.
    void refusedSaveKeepsEverything()
    {
        m_shop->addCarne(5, QStringLiteral("ANA"), 300, QStringLiteral("05/01/2009"));
        AnotherWorkstation other = m_shop->anotherWorkstation();
        QStringList messages;
        int rowsShown = -1;
        Messages::Script script;
        script.onModal([&](QDialog *window) {
            auto *form = static_cast<TCadCarneForm *>(window);
            calculate(window, QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("01/04/2009"));
            // The other workstation is changing the same carnê and has not committed.
            other.hold(QStringLiteral("update carnes set situacao = 'Carne Fechado' where idcarne = 5"));
            script.clear();
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
            messages = script.texts();
            rowsShown = form->instalmentGrid()->model()->rowCount();
            // The refused save wrote none of the three instalments: it is all or nothing.
            QCOMPARE(m_shop->count("select count(*) from parcelas"), 0);
            // giveWay ends the other workstation's hold, so the same "Gravar" can now land.
            other.giveWay();
            script.clear();
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
            QCOMPARE(script.texts(), QStringList{QStringLiteral("Carnê salvo com sucesso!")});
        });
        QWidget list;
        QVERIFY(TCadCarneForm::showExisting(&list, 5, QStringLiteral("gone")));
        QCOMPARE(messages.size(), 1);
        QVERIFY(!messages.contains(QStringLiteral("Carnê salvo com sucesso!")));
        QCOMPARE(rowsShown, 3);
        // After the second "Gravar", the carnê's three instalments are stored.
        QCOMPARE(m_shop->count("select count(*) from parcelas where idcarne = 5"), 3);
    }

    // What cannot be stored as typed is named and nothing is written.
    void untypableInputsRefused_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("notes past 300 characters") << "Anotações";
        QTest::newRow("state past 20 characters") << "Situação do Carnê";
        QTest::newRow("instalment label past 20 characters") << "Nº da Parcela";
    }

    void untypableInputsRefused()
    {
        QFETCH(QString, box);
        QStringList messages;
        Messages::Script script;
        script.onModal([&](QDialog *window) {
            auto *form = static_cast<TCadCarneForm *>(window);
            // The notes box is on tab 1. 301 characters exceed the 300 of ANOTA, and 25 characters
            // exceed the 20 of SITUACAO and NPARCELA.
            if (box == QStringLiteral("Anotações")) {
                form->tabs()->setCurrentIndex(1);
                auto *notes = control<QPlainTextEdit>(window, box);
                notes->setFocus();
                QTest::keyClicks(notes, QString(301, u'A'));
                form->tabs()->setCurrentIndex(0);
            } else {
                // The label box only takes typing after "Adicionar Parcela".
                if (box == QStringLiteral("Nº da Parcela"))
                    QVERIFY(clickNamed(window, QStringLiteral("Adicionar Parcela")));
                auto *combo = control<QComboBox>(window, box);
                combo->setFocus();
                combo->lineEdit()->selectAll();
                QTest::keyClicks(combo->lineEdit(), QString(25, u'X'));
            }
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
            messages = script.texts();
        });
        QWidget pointOfSale;
        CarneHandOff::registerForSale(&pointOfSale, kSale);
        QCOMPARE(messages.size(), 1);
        // The refusal names the box at fault.
        QVERIFY2(messages.first().contains(box), qPrintable(messages.first()));
        QCOMPARE(m_shop->count("select count(*) from carnes"), 0);
        QCOMPARE(m_shop->count("select count(*) from parcelas"), 0);
    }

    // Carnê 8 does not exist: showExisting returns false, shows the given message and opens no
    // window.
    void goneCarneIsNotShown()
    {
        Messages::Script script;
        bool shown = false;
        script.onModal([&](QDialog *) { shown = true; });
        QWidget list;
        QVERIFY(!TCadCarneForm::showExisting(&list, 8, QStringLiteral("Não é possivel visualizar o carnê.")));
        QVERIFY(!shown);
        QCOMPARE(script.texts(), QStringList{QStringLiteral("Não é possivel visualizar o carnê.")});
    }
};

// QTEST_MAIN, not the GUI-less main: the tests show real windows.
QTEST_MAIN(TestCarnes)
#include "tst_carnes.moc"
