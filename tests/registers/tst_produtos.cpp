// The product windows as the shop uses them: the list opened from the main
// window (search, colours, keys), the record window (new product with its
// proposed number, the duplicate test, edit, delete, groups, supplier boxes,
// digit-only quantities) and the picker that fills a sale item.

#include "dbgrid.h"
#include "modules.h"
#include "produtoscad.h"
#include "produtoscodigo.h"
#include "produtosfixture.h"
#include "produtosgrupos.h"
#include "produtoslista.h"
#include "produtospicker.h"
#include "registerpicker.h"
#include "registerswindows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Reads NPROD for every row through the dataset model, in the grid's row order, so comparing the
// result checks which products are shown and also their order; an empty grid gives an empty list.
QStringList shownNumbers(DBGrid *grid)
{
    QStringList numbers;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        numbers << grid->datasetModel()->value(row, QStringLiteral("NPROD")).toString();
    return numbers;
}

// Selects the first row whose NPROD equals the number by clicking it with the mouse, so the grid's
// own click handling moves the current record rather than the test setting it.
void selectRow(DBGrid *grid, const QString &number)
{
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        if (grid->datasetModel()->value(row, QStringLiteral("NPROD")).toString() == number) {
            // The click lands on the centre of the row's cell in column 1, which must be on screen
            // for visualRect to give a usable point.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(row, 1)).center());
            return;
        }
    }
    // Reached only when no row matched; QFAIL records the failure and returns from this helper,
    // not from the calling test.
    QFAIL(qPrintable(QStringLiteral("no row %1").arg(number)));
}

// Replaces a named line edit's text with real key events, so validators and key filters on the box
// see each character as a user would type it; a missing box fails with its name.
void typeInto(QWidget *dialog, const QString &name, const QString &text)
{
    auto *box = findNamed<QLineEdit>(dialog, name);
    QVERIFY2(box, qPrintable(name));
    box->selectAll();
    // Backspace over the full selection empties the box through the key path first, so the typed
    // text is not appended to what the box already held.
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

} // namespace

// Each test slot runs against a fresh shop: init opens it and cleanup closes it, so rows added by
// one test never reach the next.
class TestProdutos : public ProductsTest
{
    Q_OBJECT

    TProdForm *openList()
    {
        // productList may give null; the caller checks. Showing and activating the window lets
        // later key clicks on the grid reach it.
        TProdForm *list = productList();
        if (list) {
            list->show();
            list->activateWindow();
        }
        return list;
    }

    void seedThree()
    {
        // Arguments here are key, number, description, stock, minimum and supplier name. The
        // descriptions sort as ARRUELA, MONITOR, PARAFUSO, so the list order is 0000002, 0000003,
        // 0000001, which differs from key order.
        m_db->addProduct(1, QStringLiteral("0000001"), QStringLiteral("PARAFUSO"), 10, 2, QStringLiteral("Casa Ferro"));
        m_db->addProduct(2, QStringLiteral("0000002"), QStringLiteral("ARRUELA"), 1, 5,
                         QStringLiteral("Metalúrgica Sul"));
        // The description holds a double quote so the search rows can check that a quote is
        // matched as a literal character.
        m_db->addProduct(3, QStringLiteral("0000003"), QStringLiteral("MONITOR 12\" TV"), 0, -1,
                         QStringLiteral("Casa Ferro"));
    }

private Q_SLOTS:
    // Registers the product windows once for the whole run, before any slot opens them.
    void initTestCase() { Registers::registerProductWindows(); }
    void init() { openShop(); }
    void cleanup()
    {
        closeShop();
        // Clears the opener set by groupListComesFromTheFileEachTime, whose lambda captures a
        // local of that test by reference and must not be called after it returns.
        ProductGroups::setDocumentOpener({});
    }

    void listOpensOrderedByDescription()
    {
        seedThree();
        TProdForm *list = openList();
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QStringLiteral("Controle de Estoque / Produtos"));
        QStringList titles;
        for (int c = 0; c < list->grid()->model()->columnCount(); ++c)
            titles << list->grid()->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"Cód. Produto", "Descrição", "Qtde. Disponível", "Fornecedor", "Grupo"}));
        // Products 2, 3, 1 in that order: ARRUELA, MONITOR, PARAFUSO by description, not by key.
        QCOMPARE(shownNumbers(list->grid()), (QStringList{"0000002", "0000003", "0000001"}));
        // Each button is found by its accessible name; a missing one fails with its caption.
        for (const QString caption :
             {"Cadastrar Produto", "Editar Produto", "Excluir Produto", "Fechar Janela", "Entrada de Produto",
              "Saida de Produto", "Imprimir Estoque Atual", "Procurar", "Legenda Cores"})
            QVERIFY2(findNamed<QAbstractButton>(list, caption), qPrintable(caption));
        QTest::keyClick(list->grid(), Qt::Key_Escape);
        // QTRY_VERIFY polls while the event loop runs, since the list may close only after Escape
        // has been processed.
        QTRY_VERIFY(!m_main->window<TProdForm>());
    }

    void search_data()
    {
        // searchBy 0 picks the description radio and 1 the supplier radio; enter chooses Return in
        // the box over clicking Procurar; statement is the SQL the dataset must end with; found is
        // the expected NPROD list in display order.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("searchBy");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("found");
        // "  ruel " is trimmed to "ruel" and compared in upper case, so it finds ARRUELA only; the
        // text travels as the bound parameter, not inside the statement.
        QTest::newRow("description, any case, blanks around")
            << QStringLiteral("  ruel ") << 0 << false
            << QStringLiteral(
                   "select * from prodforne where upper(descricao) like upper(?) escape \"\\\" order by descricao")
            << QStringList{"0000002"};
        // "casa" matches the supplier name stored in the product row for keys 1 and 3; they come
        // back by description, MONITOR before PARAFUSO, giving 0000003 then 0000001.
        QTest::newRow("supplier name copied into the product")
            << QStringLiteral("casa") << 1 << true
            << QStringLiteral(
                   "select * from prodforne where upper(nomeforne) like upper(?) escape \"\\\" order by descricao")
            << QStringList{"0000003", "0000001"};
        QTest::newRow("blank lists everything by description")
            << QStringLiteral("   ") << 0 << true << kOrdered << QStringList{"0000002", "0000003", "0000001"};
        // The quote in 12" t is matched as a character, finding only MONITOR 12" TV; the statement
        // text stays the same as any other description search.
        QTest::newRow("a double quote finds literally")
            << QStringLiteral("12\" t") << 0 << false
            << QStringLiteral(
                   "select * from prodforne where upper(descricao) like upper(?) escape \"\\\" order by descricao")
            << QStringList{"0000003"};
        // No supplier name contains a quote, so nothing is found, and no message may be shown.
        QTest::newRow("a lone quote finds nothing and breaks nothing")
            << QStringLiteral("\"") << 1 << true
            << QStringLiteral(
                   "select * from prodforne where upper(nomeforne) like upper(?) escape \"\\\" order by descricao")
            << QStringList{};
    }
    void search()
    {
        QFETCH(QString, typed);
        QFETCH(int, searchBy);
        QFETCH(bool, enter);
        QFETCH(QString, statement);
        QFETCH(QStringList, found);
        seedThree();
        TProdForm *list = openList();
        Messages::Script script;
        auto *box = findNamed<QLineEdit>(list, QStringLiteral("Procurar Produto"));
        QVERIFY(box);
        // The text is typed before the radio is clicked, so the search must read the chosen field
        // when it runs, not when the text changed.
        QTest::keyClicks(box, typed);
        auto *radio = findNamed<QAbstractButton>(list, searchBy == 0 ? QStringLiteral("Descrição")
                                                                     : QStringLiteral("Fornecedor"));
        // Falls back to matching the button text when no control carries the radio's name.
        if (!radio) {
            const auto buttons = list->findChildren<QAbstractButton *>();
            for (QAbstractButton *b : buttons)
                if (b->text() == (searchBy == 0 ? QStringLiteral("Descrição") : QStringLiteral("Fornecedor")))
                    radio = b;
        }
        QVERIFY(radio);
        QTest::mouseClick(radio, Qt::LeftButton);
        if (enter)
            QTest::keyClick(box, Qt::Key_Return);
        else
            clickNamed(list, QStringLiteral("Procurar"));
        // Any message shown during the search fails the row, with the texts joined in the failure
        // output.
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.texts().join('|')));
        QCOMPARE(products()->sql(), statement);
        QCOMPARE(shownNumbers(list->grid()), found);
    }

    void listStaysQuickOnALargeTable()
    {
        // One server-side block inserts 3000 rows with keys 1 to 3000, numbers padded to seven
        // digits and descriptions PRODUTO 00001 to PRODUTO 03000.
        m_db->run(QStringLiteral("execute block as declare i integer = 1; begin while (i <= 3000) do begin "
                                 "insert into prodforne (idprod, nprod, descricao) values (:i, lpad(:i, 7, '0'), "
                                 "'PRODUTO ' || lpad(:i, 5, '0')); i = i + 1; end end"));
        TProdForm *list = openList();
        // The list must open without fetching every row, so fewer than 3000 rows are loaded after
        // opening.
        QVERIFY(!products()->allFetched());
        QVERIFY(products()->rowCount() < 3000);
        // "produto 0" matches all 3000 descriptions, so the filtered result is as large as the
        // table and must still be fetched only in part.
        QTest::keyClicks(findNamed<QLineEdit>(list, QStringLiteral("Procurar Produto")), QStringLiteral("produto 0"));
        clickNamed(list, QStringLiteral("Procurar"));
        QVERIFY(!products()->allFetched());
        QVERIFY(products()->rowCount() < 3000);
    }

    void belowMinimumIsRed_data()
    {
        // A row's text is red only when stock is strictly below the minimum: 5 against 5 stays
        // black, 4 against 5 turns red, 0 against -1 stays black since 0 is not below -1, and 9
        // against 5 stays black.
        QTest::addColumn<double>("inStock");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("equal to the minimum") << 5.0 << 5.0 << QColor(0, 0, 0);
        QTest::newRow("one below") << 4.0 << 5.0 << QColor(255, 0, 0);
        QTest::newRow("no minimum, nothing in stock") << 0.0 << -1.0 << QColor(0, 0, 0);
        QTest::newRow("above") << 9.0 << 5.0 << QColor(0, 0, 0);
    }
    void belowMinimumIsRed()
    {
        QFETCH(double, inStock);
        QFETCH(double, minimum);
        QFETCH(QColor, colour);
        m_db->addProduct(1, QStringLiteral("0000001"), QStringLiteral("CABO"), inStock, minimum);
        // A second product well above its minimum, sorting after CABO so that CABO is row 0;
        // selecting it leaves row 0 unselected for the first check.
        m_db->addProduct(2, QStringLiteral("0000002"), QStringLiteral("ZZ OUTRO"), 100, 1);
        TProdForm *list = openList();
        selectRow(list->grid(), QStringLiteral("0000002"));
        // textColourFor's second argument asks for the colour of row 0 as unselected, while the
        // current record is the other product.
        QCOMPARE(list->grid()->textColourFor(0, false), std::optional<QColor>(colour));
        // The selected row keeps the rule's colour on the sky-blue background.
        selectRow(list->grid(), QStringLiteral("0000001"));
        QCOMPARE(list->grid()->textColourFor(0, true), std::optional<QColor>(colour));
    }

    void colourLegend()
    {
        // The legend needs no products; it only shows a warning message whose title and two lines
        // are compared in full.
        TProdForm *list = openList();
        Messages::Script script;
        clickNamed(list, QStringLiteral("Legenda Cores"));
        QCOMPARE(script.last().kind, Messages::Kind::Warning);
        QCOMPARE(script.last().title, QStringLiteral("Legenda Estoque"));
        QCOMPARE(script.last().text, QStringLiteral("Preto - Quantidade em estoque maior que quantidade mínima.\n"
                                                    "Vermelho - Quantidade em estoque menor que quantidade mínima."));
    }

    void firstProductIsProposedWithKeyOneAndSaved()
    {
        {
            // The inner block closes the groups file before the dialog reads it; lines end in
            // CRLF, and the expected items carry no line-end characters.
            QFile groups(ProductGroups::file());
            QVERIFY(groups.open(QIODevice::WriteOnly));
            groups.write("Ferragens\r\nEletrônicos\r\n");
        }
        TProdForm *list = openList();
        Messages::Script script;
        bool shown = false;
        // The callback runs once the record window is modal, so every check inside sees the dialog
        // while it is open and the dataset is in insert mode.
        script.onModal([&](QDialog *dialog) {
            shown = true;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Cadastro de Produto"));
            auto *code = findNamed<QLineEdit>(dialog, QStringLiteral("Cod. Produto"));
            QVERIFY(code && code->isEnabled());
            // On an empty table the proposed number is 0000001, seven digits, and the new row's
            // IDPROD is 1.
            QCOMPARE(code->text(), QStringLiteral("0000001"));
            QCOMPARE(products()->field(QStringLiteral("IDPROD")).asInteger(), 1);
            QCOMPARE(findNamed<QDateEdit>(dialog, QStringLiteral("Data de Cadastro"))->date(), QDate::currentDate());
            typeInto(dialog, QStringLiteral("Descrição (Nome do Produto)"), QStringLiteral("Fusivel 10A"));
            typeInto(dialog, QStringLiteral("Qtde Disponível"), QStringLiteral("1x2,5"));
            typeInto(dialog, QStringLiteral("Qtde Mínima"), QStringLiteral("-3"));
            auto *group = findNamed<QComboBox>(dialog, QStringLiteral("Grupo"));
            QVERIFY(group);
            // The window is activated and waited on so that setFocus produces a real focus change
            // on the combo, which is when the group file is read.
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            group->setFocus(Qt::TabFocusReason);
            QCOMPARE(group->count(), 2);
            QCOMPARE(group->itemText(1), QStringLiteral("Eletrônicos"));
            group->setCurrentIndex(1);
            // Gravar saves and must close the window with no message, which the checks after the
            // key click confirm.
            clickNamed(dialog, QStringLiteral("Gravar"));
            QVERIFY(!dialog->isVisible());
        });
        // F1 on the list's grid opens the new-product window.
        QTest::keyClick(list->grid(), Qt::Key_F1);
        QVERIFY(shown);
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.texts().join('|')));
        QCOMPARE(m_db->scalar(QStringLiteral("select nprod from prodforne where idprod = 1")).toString(),
                 QStringLiteral("0000001"));
        QCOMPARE(m_db->scalar(QStringLiteral("select descricao from prodforne where idprod = 1")).toString(),
                 QStringLiteral("Fusivel 10A"));
        // The box keeps digits only, so "1x2,5" becomes 125 and is stored as 125.
        QCOMPARE(m_db->scalar(QStringLiteral("select qtdedisp from prodforne where idprod = 1")).toDouble(), 125.0);
        // "-3" loses its sign in the box, leaving 3.
        QCOMPARE(m_db->scalar(QStringLiteral("select qtdemin from prodforne where idprod = 1")).toDouble(), 3.0);
        QCOMPARE(m_db->scalar(QStringLiteral("select grupo from prodforne where idprod = 1")).toString(),
                 QStringLiteral("Eletrônicos"));
        // No supplier was chosen, so the supplier key stays null rather than zero.
        QVERIFY(m_db->scalar(QStringLiteral("select idfornece from prodforne where idprod = 1")).isNull());
        QCOMPARE(products()->sql(), kOrdered);
        // After saving, the list is back on its ordered statement and its current record is the
        // new product.
        QCOMPARE(list->selectedKey(), 1);
    }

    void duplicateNumberIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        // 42, 042 and 0000042 all equal the stored 0000042 as numbers, so each one is refused.
        QTest::newRow("without zeros") << QStringLiteral("42");
        QTest::newRow("some zeros") << QStringLiteral("042");
        QTest::newRow("seven digits") << QStringLiteral("0000042");
    }
    void duplicateNumberIsRefused()
    {
        QFETCH(QString, typed);
        m_db->addProduct(7, QStringLiteral("0000042"), QStringLiteral("PARAFUSO"));
        // Numbers that are not numbers, as an old database may hold, change nothing.
        m_db->addProduct(3, QStringLiteral("ABC"), QStringLiteral("ANTIGO"));
        m_db->addProduct(4, QString(), QStringLiteral("SEM CODIGO"));
        TProdForm *list = openList();
        Messages::Script script;
        script.onModal([&](QDialog *dialog) {
            typeInto(dialog, QStringLiteral("Cod. Produto"), typed);
            typeInto(dialog, QStringLiteral("Descrição (Nome do Produto)"), QStringLiteral("OUTRO"));
            clickNamed(dialog, QStringLiteral("Gravar"));
            QVERIFY(dialog->isVisible());
            QCOMPARE(script.last().kind, Messages::Kind::Warning);
            QCOMPARE(script.last().title, QStringLiteral("Código já em uso!"));
            // The warning names the number as typed, not padded, followed by the clashing
            // product's description.
            QCOMPARE(script.last().text,
                     QStringLiteral("Escolha outro código.\n") + typed + QStringLiteral(" - PARAFUSO"));
            // Another number goes through, kept without the blanks around it.
            typeInto(dialog, QStringLiteral("Cod. Produto"), QStringLiteral(" 43 "));
            clickNamed(dialog, QStringLiteral("Gravar"));
            QVERIFY(!dialog->isVisible());
        });
        clickNamed(list, QStringLiteral("Cadastrar Produto"));
        // Only the duplicate warning was shown; the accepted second attempt adds nothing.
        QCOMPARE(script.shown().size(), 1);
        // Three seeded rows plus the new one; the new key is 8, one past the largest existing key
        // 7.
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from prodforne")), 4);
        QCOMPARE(m_db->scalar(QStringLiteral("select nprod from prodforne where idprod = 8")).toString(),
                 QStringLiteral("43"));
    }

    void numberThatIsNotANumberNeverReachesTheStatement_data()
    {
        QTest::addColumn<QString>("typed");
        // Empty text, letters, text with spaces and operators, a trailing quote and a minus sign
        // are each rejected before any statement runs.
        QTest::newRow("empty") << QString();
        QTest::newRow("letters") << QStringLiteral("ABC");
        QTest::newRow("a condition") << QStringLiteral("1 or 1=1");
        QTest::newRow("a quote") << QStringLiteral("42\"");
        QTest::newRow("a sign") << QStringLiteral("-42");
    }
    void numberThatIsNotANumberNeverReachesTheStatement()
    {
        QFETCH(QString, typed);
        m_db->addProduct(1, QStringLiteral("0000001"), QStringLiteral("PARAFUSO"));
        TProdForm *list = openList();
        Messages::Script script;
        script.onModal([&](QDialog *dialog) {
            typeInto(dialog, QStringLiteral("Cod. Produto"), typed);
            typeInto(dialog, QStringLiteral("Descrição (Nome do Produto)"), QStringLiteral("NOVO"));
            clickNamed(dialog, QStringLiteral("Gravar"));
            QVERIFY(dialog->isVisible());
        });
        clickNamed(list, QStringLiteral("Cadastrar Produto"));
        // Exactly one message, the information that only digits are allowed, and the row count
        // stays 1.
        QCOMPARE(script.texts(), QStringList{QStringLiteral("Cod. Produto inválido! Digite somente números.")});
        QCOMPARE(script.last().kind, Messages::Kind::Information);
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from prodforne")), 1);
        // The look-up the point of sale shares treats such text as not found.
        QVERIFY(!ProductCode::find(*m_db->dm.AuxProd, typed));
        // " 01 " is trimmed and matched ignoring leading zeros, so it finds 0000001 and leaves
        // AuxProd on that row.
        QVERIFY(ProductCode::find(*m_db->dm.AuxProd, QStringLiteral(" 01 ")));
        QCOMPARE(m_db->dm.AuxProd->field(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("PARAFUSO"));
    }

    void lookUpMatchesTheNumberWithAnyLeadingZeros_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("found");
        // found is the expected IDPROD, or 0 for no match. 42, 00042 and a twenty-digit 42 all
        // reach key 7, so the match does not depend on the text's length; 0 reaches 0000000 at key
        // 9; 420 and 4 match nothing.
        QTest::newRow("plain") << QStringLiteral("42") << 7;
        QTest::newRow("zeros") << QStringLiteral("00042") << 7;
        QTest::newRow("twenty digits") << QStringLiteral("00000000000000000042") << 7;
        QTest::newRow("zero itself") << QStringLiteral("0") << 9;
        QTest::newRow("another number") << QStringLiteral("420") << 0;
        QTest::newRow("a prefix of it") << QStringLiteral("4") << 0;
    }
    void lookUpMatchesTheNumberWithAnyLeadingZeros()
    {
        QFETCH(QString, typed);
        QFETCH(int, found);
        m_db->addProduct(7, QStringLiteral("0000042"), QStringLiteral("PARAFUSO"));
        // X42 has letters, so no typed number may match it even though it ends in 42.
        m_db->addProduct(8, QStringLiteral("X42"), QStringLiteral("LETRAS"));
        m_db->addProduct(9, QStringLiteral("0000000"), QStringLiteral("ZERO"));
        Dataset *lookup = m_db->dm.AuxProd;
        // find's result must agree with whether a key was expected, and on success the dataset
        // must rest on that key.
        QCOMPARE(ProductCode::find(*lookup, typed), found != 0);
        if (found)
            QCOMPARE(lookup->field(QStringLiteral("IDPROD")).asInteger(), found);
    }

    void emptyDescriptionIsRefused()
    {
        TProdForm *list = openList();
        Messages::Script script;
        script.onModal([&](QDialog *dialog) {
            // Gravar with an empty description must leave the window open and show only the
            // blank-description message.
            clickNamed(dialog, QStringLiteral("Gravar"));
            QVERIFY(dialog->isVisible());
        });
        clickNamed(list, QStringLiteral("Cadastrar Produto"));
        QCOMPARE(script.texts(), QStringList{QStringLiteral("Descrição (Nome do Produto) não pode estar em branco!")});
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from prodforne")), 0);
        // Once the window is gone, no row is stored and the products dataset is not left in insert
        // or edit mode.
        QVERIFY(!products()->isEditing());
    }

    void editKeepsTheNumberAndShowsTheUnboundBoxes()
    {
        m_db->addProduct(1, QStringLiteral("0000001"), QStringLiteral("PARAFUSO"));
        m_db->addProduct(2, QStringLiteral("0000002"), QStringLiteral("ARRUELA"));
        // The supplier key, supplier name and group are set straight in the table so the edit
        // window has values to show in its boxes.
        m_db->run(QStringLiteral("update prodforne set idfornece = 9, nomeforne = 'Casa Ferro', grupo = 'Ferragens' "
                                 "where idprod = 1"));
        TProdForm *list = openList();
        selectRow(list->grid(), QStringLiteral("0000001"));
        Messages::Script script;
        bool shown = false;
        script.onModal([&](QDialog *dialog) {
            shown = true;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Alteração de Produto"));
            auto *code = findNamed<QLineEdit>(dialog, QStringLiteral("Cod. Produto"));
            // On edit the number box is disabled, yet its disabled background must stay white.
            QVERIFY(!code->isEnabled());
            QCOMPARE(code->palette().color(QPalette::Disabled, QPalette::Base), QColor(Qt::white));
            QCOMPARE(findNamed<QComboBox>(dialog, QStringLiteral("Grupo"))->currentText(), QStringLiteral("Ferragens"));
            QCOMPARE(findNamed<QLineEdit>(dialog, QStringLiteral("Cod. Fornecedor"))->text(), QStringLiteral("9"));
            QCOMPARE(findNamed<QLineEdit>(dialog, QStringLiteral("Nome do Fornecedor"))->text(),
                     QStringLiteral("Casa Ferro"));
            typeInto(dialog, QStringLiteral("Descrição (Nome do Produto)"), QStringLiteral("PARAFUSO SEXTAVADO"));
            // "12,5" is read with a comma decimal and stored as 12.5.
            typeInto(dialog, QStringLiteral("Custo de Venda"), QStringLiteral("12,5"));
            clickNamed(dialog, QStringLiteral("Gravar"));
            QVERIFY(!dialog->isVisible());
        });
        // F2 on the grid edits the current record, here 0000001, chosen by the click above.
        QTest::keyClick(list->grid(), Qt::Key_F2);
        QVERIFY(shown);
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.texts().join('|')));
        QCOMPARE(m_db->scalar(QStringLiteral("select descricao from prodforne where idprod = 1")).toString(),
                 QStringLiteral("PARAFUSO SEXTAVADO"));
        QCOMPARE(m_db->scalar(QStringLiteral("select custovenda from prodforne where idprod = 1")).toDouble(), 12.5);
        QCOMPARE(m_db->scalar(QStringLiteral("select nprod from prodforne where idprod = 1")).toString(),
                 QStringLiteral("0000001"));
        // Saving other fields must leave the stored supplier key 9 and the number untouched.
        QCOMPARE(m_db->scalar(QStringLiteral("select idfornece from prodforne where idprod = 1")).toInt(), 9);
        QCOMPARE(list->selectedKey(), 1);
    }

    void stockMovedElsewhereWhileEditingIsKept_data()
    {
        QTest::addColumn<QString>("typedStock");
        QTest::addColumn<double>("saved");
        // An empty typedStock means the quantity box is left alone; the row then expects the 15
        // written by the other workstation, not the 10 the window loaded.
        QTest::newRow("quantity untouched") << QString() << 15.0;
        // A typed quantity of 20 replaces whatever another workstation stored.
        QTest::newRow("quantity typed") << QStringLiteral("20") << 20.0;
    }

    void stockMovedElsewhereWhileEditingIsKept()
    {
        QFETCH(QString, typedStock);
        QFETCH(double, saved);
        m_db->addProduct(1, QStringLiteral("0000001"), QStringLiteral("PARAFUSO"), 10, 2, QStringLiteral("Casa Ferro"));
        TProdForm *list = openList();
        selectRow(list->grid(), QStringLiteral("0000001"));
        Messages::Script script;
        script.onModal([&](QDialog *dialog) {
            // Another workstation enters 5 items while this window is open.
            m_db->anotherWorkstation().run(QStringLiteral("update prodforne set qtdedisp = 15 where idprod = 1"));
            typeInto(dialog, QStringLiteral("Custo de Venda"), QStringLiteral("12,5"));
            if (!typedStock.isEmpty())
                typeInto(dialog, QStringLiteral("Qtde Disponível"), typedStock);
            clickNamed(dialog, QStringLiteral("Gravar"));
            QVERIFY(!dialog->isVisible());
        });
        QTest::keyClick(list->grid(), Qt::Key_F2);
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.texts().join('|')));
        QCOMPARE(m_db->scalar(QStringLiteral("select qtdedisp from prodforne where idprod = 1")).toDouble(), saved);
        QCOMPARE(m_db->scalar(QStringLiteral("select custovenda from prodforne where idprod = 1")).toDouble(), 12.5);
    }

    void supplierChosenWithThePicker_data()
    {
        // false leaves the window with Escape and expects nothing stored; true saves with Gravar.
        QTest::addColumn<bool>("save");
        QTest::newRow("cancelled: the product is left as it was") << false;
        QTest::newRow("saved: code and name copied into the product") << true;
    }
    void supplierChosenWithThePicker()
    {
        QFETCH(bool, save);
        Registers::registerSupplierWindows();
        m_db->addProduct(1, QStringLiteral("0000001"), QStringLiteral("PARAFUSO"));
        m_db->run(QStringLiteral("insert into fornecedores (idfornece, nomefantasia) values (5, 'Metalurgica Sul')"));
        m_db->run(QStringLiteral("insert into fornecedores (idfornece, nomefantasia) values (6, 'Casa Ferro')"));
        // Ordered by name, row 0 is Casa Ferro (6) and row 1 is Metalurgica Sul (5), so the click
        // on row 1 picks key 5.
        m_db->dm.ForneQuery->reopen(QStringLiteral("select * from fornecedores order by nomefantasia"));
        TProdForm *list = openList();
        Messages::Script script;
        QStringList windows;
        // The callback runs for both the record window and, nested inside it, the supplier picker;
        // the title tells them apart.
        script.onModal([&](QDialog *dialog) {
            windows << dialog->windowTitle();
            if (dialog->windowTitle() == QStringLiteral("Fornecedores")) {
                auto *picker = qobject_cast<RegisterPicker *>(dialog);
                QVERIFY(picker);
                const QRect second = picker->grid()->visualRect(picker->grid()->model()->index(1, 1));
                QTest::mouseClick(picker->grid()->viewport(), Qt::LeftButton, {}, second.center());
                clickNamed(dialog, QStringLiteral("OK"));
                return;
            }
            // "..." opens the supplier picker as a second modal dialog; when it returns, its
            // choice is in the boxes.
            clickNamed(dialog, QStringLiteral("..."));
            QCOMPARE(findNamed<QLineEdit>(dialog, QStringLiteral("Cod. Fornecedor"))->text(), QStringLiteral("5"));
            QCOMPARE(findNamed<QLineEdit>(dialog, QStringLiteral("Nome do Fornecedor"))->text(),
                     QStringLiteral("Metalurgica Sul"));
            // Nothing reaches the product before "Gravar".
            QVERIFY(products()->field(QStringLiteral("IDFORNECE")).isNull());
            typeInto(dialog, QStringLiteral("Marca / Fabricante"), QStringLiteral("ACME"));
            if (save)
                clickNamed(dialog, QStringLiteral("Gravar"));
            else
                QTest::keyClick(findNamed<QLineEdit>(dialog, QStringLiteral("Marca / Fabricante")), Qt::Key_Escape);
            QVERIFY(!dialog->isVisible());
        });
        clickNamed(list, QStringLiteral("Editar Produto"));
        // The record window opened first and the picker second, inside it.
        QCOMPARE(windows, (QStringList{"Alteração de Produto", "Fornecedores"}));
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.texts().join('|')));
        QVERIFY(!products()->isEditing());
        const QVariant supplier = m_db->scalar(QStringLiteral("select idfornece from prodforne where idprod = 1"));
        const QVariant name = m_db->scalar(QStringLiteral("select nomeforne from prodforne where idprod = 1"));
        const QVariant brand = m_db->scalar(QStringLiteral("select marca from prodforne where idprod = 1"));
        if (save) {
            QCOMPARE(supplier.toInt(), 5);
            QCOMPARE(name.toString(), QStringLiteral("Metalurgica Sul"));
            QCOMPARE(brand.toString(), QStringLiteral("ACME"));
        } else {
            QVERIFY(supplier.isNull());
            QVERIFY(name.isNull());
            QVERIFY(brand.isNull());
            // After the cancel the dataset's MARCA is empty again, not left holding the typed
            // ACME.
            QCOMPARE(products()->field(QStringLiteral("MARCA")).asString(), QString());
        }
    }

    void supplierPickerNeedsASupplier()
    {
        Registers::registerSupplierWindows();
        m_db->addProduct(1, QStringLiteral("0000001"), QStringLiteral("PARAFUSO"));
        // The supplier table is empty here, so the picker has nothing to show.
        m_db->dm.ForneQuery->reopen(QStringLiteral("select * from fornecedores"));
        TProdForm *list = openList();
        Messages::Script script;
        script.onModal([&](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Alteração de Produto"));
            clickNamed(dialog, QStringLiteral("..."));
        });
        clickNamed(list, QStringLiteral("Editar Produto"));
        // "..." with no suppliers shows one message and opens no picker.
        QCOMPARE(script.texts(), QStringList{QStringLiteral("Não existe fornecedor cadastrado!")});
    }

    void supplierAddedFromTheProductWindowIsNotFilledIn()
    {
        Registers::registerSupplierWindows();
        TProdForm *list = openList();
        Messages::Script script;
        QStringList windows;
        script.onModal([&](QDialog *dialog) {
            windows << dialog->windowTitle();
            // The second window is the supplier form opened from the product window; it saves a
            // new supplier and returns.
            if (windows.size() == 2) {
                typeInto(dialog, QStringLiteral("Nome Fantasia"), QStringLiteral("Nova Loja"));
                clickNamed(dialog, QStringLiteral("Gravar"));
                return;
            }
            clickNamed(dialog, QStringLiteral("Adicionar Fornecedor"));
            // After the supplier form closes, the product is still being inserted and its supplier
            // code box stays empty.
            QVERIFY(products()->isEditing());
            QCOMPARE(findNamed<QLineEdit>(dialog, QStringLiteral("Cod. Fornecedor"))->text(), QString());
            typeInto(dialog, QStringLiteral("Descrição (Nome do Produto)"), QStringLiteral("CABO"));
            clickNamed(dialog, QStringLiteral("Gravar"));
        });
        clickNamed(list, QStringLiteral("Cadastrar Produto"));
        QCOMPARE(windows, (QStringList{"Cadastro de Produto", "Cadastro de Fornecedor"}));
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from fornecedores where nomefantasia = 'Nova Loja'")), 1);
        // The product is saved with a null supplier key; the newly added supplier is not filled
        // in.
        QCOMPARE(m_db->count(
                     QStringLiteral("select count(*) from prodforne where descricao = 'CABO' and idfornece is null")),
                 1);
    }

    void recordGoneOnAnotherWorkstation_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        // Each row pairs a list button with the message it must show once its record has been
        // deleted elsewhere.
        QTest::newRow("edit") << QStringLiteral("Editar Produto")
                              << QStringLiteral(
                                     "Não é possivel editar o produto, o mesmo já não se encontra mais no sistema!");
        QTest::newRow("delete") << QStringLiteral("Excluir Produto")
                                << QStringLiteral("Produto já foi excluído por outro terminal!");
        QTest::newRow("entry") << QStringLiteral("Entrada de Produto")
                               << QStringLiteral(
                                      "Não é possivel dar entrada no produto o mesmo foi excluido por outro terminal!");
        QTest::newRow("exit") << QStringLiteral("Saida de Produto")
                              << QStringLiteral(
                                     "Não é possivel dar saída no produto o mesmo foi excluido por outro terminal!");
    }
    void recordGoneOnAnotherWorkstation()
    {
        QFETCH(QString, button);
        QFETCH(QString, message);
        m_db->addProduct(1, QStringLiteral("0000001"), QStringLiteral("PARAFUSO"));
        m_db->addProduct(2, QStringLiteral("0000002"), QStringLiteral("ARRUELA"));
        TProdForm *list = openList();
        selectRow(list->grid(), QStringLiteral("0000001"));
        // The delete is made by another connection after the row is selected, so the list still
        // shows a record that no longer exists.
        m_db->anotherWorkstation().run(QStringLiteral("delete from prodforne where idprod = 1"));
        Messages::Script script;
        bool opened = false;
        script.onModal([&](QDialog *) { opened = true; });
        clickNamed(list, button);
        // No window opens, exactly the row's message is shown, product 2 is untouched and no
        // movement row is written.
        QVERIFY(!opened);
        QCOMPARE(script.texts(), QStringList{message});
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from prodforne")), 1);
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from prodent")), 0);
    }

    void deleteAsksByNumberAndKeepsMovements()
    {
        // The single product is the list's current record without a click.
        m_db->addProduct(1, QStringLiteral("0000042"), QStringLiteral("PARAFUSO"));
        m_db->addMovement(1, QStringLiteral("entrada"), QDate::currentDate(), 3, QStringLiteral("0000042"),
                          QStringLiteral("PARAFUSO"));
        TProdForm *list = openList();
        Messages::Script script;
        // The next confirmation is answered no, so the first F3 must keep the row.
        script.answerNextConfirmation(false);
        QTest::keyClick(list->grid(), Qt::Key_F3);
        QCOMPARE(script.last().kind, Messages::Kind::Confirmation);
        QCOMPARE(script.last().title, QStringLiteral("Excluir Produto"));
        // The question names the product by its number inside brackets.
        QCOMPARE(script.last().text, QStringLiteral("Deseja excluir o Produto de código [ 0000042 ] ?"));
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from prodforne")), 1);

        script.answerNextConfirmation(true);
        QTest::keyClick(list->grid(), Qt::Key_F3);
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from prodforne")), 0);
        // Deleting the product keeps its movement row in prodent.
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from prodent")), 1);
        QCOMPARE(list->grid()->model()->rowCount(), 0);
        // An empty list does nothing more.
        script.clear();
        QTest::keyClick(list->grid(), Qt::Key_F3);
        QTest::keyClick(list->grid(), Qt::Key_F2);
        QVERIFY(script.shown().isEmpty());
    }

    void groupListComesFromTheFileEachTime()
    {
        QString opened;
        // Editar Grupos hands the file path to this opener; the lambda records it instead of
        // opening anything.
        ProductGroups::setDocumentOpener([&](const QString &path) { opened = path; });
        // With no groups file, the first focus on the combo must report the missing file.
        QFile::remove(ProductGroups::file());
        TProdForm *list = openList();
        Messages::Script script;
        script.onModal([&](QDialog *dialog) {
            auto *group = findNamed<QComboBox>(dialog, QStringLiteral("Grupo"));
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            group->setFocus(Qt::TabFocusReason);
            // No file: the error is shown, the list stays as it was and a group can still be typed.
            QCOMPARE(script.shown().size(), 1);
            QCOMPARE(script.last().kind, Messages::Kind::Error);
            // The message shows the file path with native separators.
            QCOMPARE(script.last().text,
                     QStringLiteral("Não foi possível abrir o arquivo \"%1\": arquivo não encontrado")
                         .arg(QDir::toNativeSeparators(ProductGroups::file())));
            // The combo stays empty after the error, yet stays usable for typing a group.
            QCOMPARE(group->count(), 0);
            {
                QFile f(ProductGroups::file());
                QVERIFY(f.open(QIODevice::WriteOnly));
                // Lines end in LF here, unlike the CRLF file in the first-product test; both must
                // split into clean items.
                f.write("Cabos\nFontes\n");
            }
            // Focus leaves the combo and comes back, which rereads the file and now finds two
            // groups.
            findNamed<QLineEdit>(dialog, QStringLiteral("Marca / Fabricante"))->setFocus(Qt::TabFocusReason);
            group->setFocus(Qt::TabFocusReason);
            QCOMPARE(group->count(), 2);
            QCOMPARE(group->itemText(0), QStringLiteral("Cabos"));
            clickNamed(dialog, QStringLiteral("Editar Grupos"));
            // Editar Grupos must pass exactly the groups file path to the opener.
            QCOMPARE(opened, ProductGroups::file());
        });
        clickNamed(list, QStringLiteral("Cadastrar Produto"));
    }

    // The window opens with the cursor in the product's code, and the group
    // box shows a long group whole, before and after the groups are read.
    void opensInTheCodeWithRoomForALongGroup()
    {
        const QString longGroup = QStringLiteral("Peças de Reposição");
        {
            QFile groups(ProductGroups::file());
            QVERIFY(groups.open(QIODevice::WriteOnly));
            // The file is written as UTF-8 so the accented group names are read back intact.
            groups.write(QStringLiteral("Acessórios\r\n%1\r\n").arg(longGroup).toUtf8());
        }
        TProdForm *list = openList();
        Messages::Script script;
        bool shown = false;
        script.onModal([&](QDialog *dialog) {
            shown = true;
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            // The window must open with focus on the product number box.
            QCOMPARE(dialog->focusWidget(), findNamed<QLineEdit>(dialog, QStringLiteral("Cod. Produto")));
            auto *group = findNamed<QComboBox>(dialog, QStringLiteral("Grupo"));
            // Pixel width of the long group in the combo's font; the edit part must be wider both
            // before the groups are read and after one is chosen.
            const int needed = group->lineEdit()->fontMetrics().horizontalAdvance(longGroup);
            QVERIFY2(group->lineEdit()->width() > needed,
                     qPrintable(QStringLiteral("%1 px for %2 px").arg(group->lineEdit()->width()).arg(needed)));
            group->setFocus(Qt::TabFocusReason);
            QCOMPARE(group->count(), 2);
            group->setCurrentIndex(1);
            QCOMPARE(group->currentText(), longGroup);
            QVERIFY2(group->lineEdit()->width() > needed,
                     qPrintable(QStringLiteral("%1 px for %2 px").arg(group->lineEdit()->width()).arg(needed)));
            // The window is rejected without saving, and no message may appear.
            dialog->reject();
        });
        clickNamed(list, QStringLiteral("Cadastrar Produto"));
        QVERIFY(shown);
        QCOMPARE(script.texts(), QStringList());
    }

    void quantityBoxesTakeOnlyDigits()
    {
        // The record form is built directly over a row appended to the dataset, without going
        // through the list.
        TCadProdForm form;
        products()->reopen(kOrdered);
        products()->append();
        form.show();
        for (const QString name : {"Qtde Disponível", "Qtde Mínima"}) {
            auto *box = findNamed<QLineEdit>(&form, name);
            // Letters, dot, comma, signs and the space are dropped, leaving "1234"; one Backspace
            // then leaves "123".
            QTest::keyClicks(box, QStringLiteral("a1.2,b3-+ 4"));
            QCOMPARE(box->text(), QStringLiteral("1234"));
            QTest::keyClick(box, Qt::Key_Backspace);
            QCOMPARE(box->text(), QStringLiteral("123"));
        }
        // The loop ends on Qtde Mínima, so QTDEMIN holds 123, showing the box writes to the
        // dataset as it is typed.
        QCOMPARE(products()->field(QStringLiteral("QTDEMIN")).asFloat(), 123.0);
        // Cancels the appended row so nothing from this form is stored.
        products()->cancel();
    }

    void pickerFillsTheSaleItem()
    {
        // Product 2 has a 200-character description and a price of 19.9, which the sale item must
        // take.
        m_db->addProduct(1, QStringLiteral("0000001"), QStringLiteral("PARAFUSO"), 5, -1, {}, 1, 2.5);
        m_db->addProduct(2, QStringLiteral("0000002"), QString(200, u'X'), 5, -1, {}, 10, 19.9);
        products()->reopen(kOrdered);
        Dataset *items = m_db->dm.IVendasQuery;
        items->reopen(QStringLiteral("select * from ivendas where idvendas=1"));
        items->append();
        Messages::Script script;
        script.onModal([&](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Produtos"));
            // Every control in the picker must carry an accessible name; any without one is listed
            // in the failure.
            const QStringList unnamed = unnamedControls(dialog);
            QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
            // The picker opens the products dataset on the plain unfiltered statement.
            QCOMPARE(products()->sql(), QStringLiteral("select * from prodforne"));
            auto *picker = qobject_cast<TProdForm2 *>(dialog);
            QTest::keyClicks(findNamed<QLineEdit>(dialog, QStringLiteral("Busca por produto:")), QStringLiteral("xx"));
            QTest::keyClick(findNamed<QLineEdit>(dialog, QStringLiteral("Busca por produto:")), Qt::Key_Return);
            // Return in the search box must not search: both rows remain.
            QCOMPARE(picker->grid()->model()->rowCount(), 2); // Enter does not search
            QTest::keyClick(findNamed<QLineEdit>(dialog, QStringLiteral("Busca por produto:")), Qt::Key_Escape);
            QVERIFY(dialog->isVisible()); // nor does Esc close
            // Procurar filters by description; "xx" matches only the long product, leaving one
            // row.
            clickNamed(dialog, QStringLiteral("Procurar"));
            QCOMPARE(
                products()->sql(),
                QStringLiteral(
                    "select * from prodforne where upper(descricao) like upper(?) escape \"\\\" order by descricao"));
            QCOMPARE(picker->grid()->model()->rowCount(), 1);
            // The selected row in the picker is drawn in navy, (0, 0, 128).
            QCOMPARE(picker->grid()->textColourFor(0, true), std::optional<QColor>(QColor(0, 0, 128)));
            const QRect cell = picker->grid()->visualRect(picker->grid()->model()->index(0, 1));
            QTest::mouseClick(picker->grid()->viewport(), Qt::LeftButton, {}, cell.center());
            // A double-click on the row chooses it and closes the picker.
            QTest::mouseDClick(picker->grid()->viewport(), Qt::LeftButton, {}, cell.center());
            QVERIFY(!dialog->isVisible());
        });
        const std::optional<QVariantMap> chosen = ProductPicker::chooseProduct(nullptr);
        QVERIFY(chosen);
        // The chosen product fills the appended item and fillSaleItem reports success.
        QVERIFY(ProductPicker::fillSaleItem(*chosen, *items));
        QCOMPARE(items->field(QStringLiteral("NPROD")).asString(), QStringLiteral("0000002"));
        // The item description keeps only the first 70 of the 200 characters.
        QCOMPARE(items->field(QStringLiteral("DESCRICAO")).asString(), QString(70, u'X'));
        QCOMPARE(items->field(QStringLiteral("VALORPROD")).asFloat(), 19.9);
        // Quantity starts at 1, so the total equals the unit price, 1 × 19.9 = 19.9.
        QCOMPARE(items->field(QStringLiteral("QTDE")).asFloat(), 1.0);
        QCOMPARE(items->field(QStringLiteral("TOTALPROD")).asFloat(), 19.9);
        QCOMPARE(items->field(QStringLiteral("IDPRODUTO")).asInteger(), 2);
        // The products dataset is left positioned on the chosen key 2.
        QCOMPARE(products()->field(QStringLiteral("IDPROD")).asInteger(), 2);

        items->cancel();

        // The close box chooses nothing.
        script.onModal([&](QDialog *dialog) { dialog->close(); });
        // Closing the picker with its close box returns no product.
        QVERIFY(!ProductPicker::chooseProduct(nullptr));
    }

    void pickerSearch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // "rafu" matches PARAFUSO regardless of case.
        QTest::newRow("part of the description, any case") << QStringLiteral("rafu") << QStringList{"0000001"};
        QTest::newRow("blank: every product") << QStringLiteral("  ") << QStringList{"0000001", "0000002", "0000003"};
        QTest::newRow("a double quote finds literally") << QStringLiteral("12\"") << QStringList{"0000003"};
        // Two quotes match no description, so the list is empty, with no message.
        QTest::newRow("a lone quote") << QStringLiteral("\"\"") << QStringList{};
    }
    void pickerSearch()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        seedThree();
        products()->reopen(kOrdered);
        Messages::Script script;
        QStringList shown;
        script.onModal([&](QDialog *dialog) {
            auto *picker = qobject_cast<TProdForm2 *>(dialog);
            QTest::keyClicks(findNamed<QLineEdit>(dialog, QStringLiteral("Busca por produto:")), typed);
            clickNamed(dialog, QStringLiteral("Procurar"));
            shown = shownNumbers(picker->grid());
            // The picker's order is not under test, so the numbers are sorted before comparison.
            shown.sort();
        });
        // No row is chosen, so the picker returns nothing; only the rows it showed are checked.
        QVERIFY(!ProductPicker::chooseProduct(nullptr));
        QCOMPARE(shown, found);
        QCOMPARE(script.shown().size(), 0);
    }

    void pickerNeedsAProduct()
    {
        products()->reopen(kOrdered);
        Messages::Script script;
        bool opened = false;
        script.onModal([&](QDialog *) { opened = true; });
        // With no products, the picker shows its message and never opens a window.
        QVERIFY(!ProductPicker::chooseProduct(nullptr));
        QVERIFY(!opened);
        QCOMPARE(script.texts(), QStringList{QStringLiteral("Não existe produto cadastrado!")});
    }
};

// QTEST_MAIN supplies main for this test class; the moc include is needed because a class declared
// in this .cpp uses Q_OBJECT.
QTEST_MAIN(TestProdutos)
#include "tst_produtos.moc"
