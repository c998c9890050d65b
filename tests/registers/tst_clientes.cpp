// The client list and the client record window, driven as the shop's staff
// drive them: searching, adding, changing and deleting clients, the person
// type switch, the annotation colours and legend, a client deleted meanwhile
// at another workstation, and a large shop's client table.

#include "clientesfornecedorestest.h"
#include "clienteslista.h"
#include "clientesrecord.h"
#include "dbcontrols.h"
#include "widgetfinder.h"

#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>

namespace {

const QString kOrderedByName = QStringLiteral("select * from clientes order by nome");
const QString kWholeTable = QStringLiteral("select * from clientes");

} // namespace

// Each private slot is one test; Qt Test calls init before each test function and before each row
// of a data-driven one, and cleanup after it, so every case starts from a new Shop and nothing
// carries over between cases.
class TestClientes : public QObject
{
    Q_OBJECT

    std::unique_ptr<Shop> m_shop;

    // The clients dataset is shared by the list and the record window, so the tests read its SQL,
    // state, row count and current field here to see what the forms did to it.
    Dataset *clients() { return m_shop->dm.ClientesQuery; }

    TListaClientesForm *openList()
    {
        // Every test opens the list on the same statement, ordered by name, so the expected column
        // contents below can be written in alphabetical order.
        return m_shop->openList<TListaClientesForm>(QStringLiteral("TListaClientesForm"), clients(), kOrderedByName);
    }

    // The four clients are chosen so that each search row separates them: two live in SANTOS, a
    // third has SANTOS only in its first address line, one name holds double quotes, and "JO"
    // appears in two names.
    void addFourClients()
    {
        m_shop->addClient(1, QStringLiteral("PEDRO ALVES"), QStringLiteral("SANTOS"),
                          QStringLiteral("RUA DAS FLORES 10"));
        m_shop->addClient(2, QStringLiteral("MARIA JOSEFA"), QStringLiteral("GUARUJA"),
                          QStringLiteral("AV. SANTOS DUMONT 5"));
        // The embedded double quotes let a search show that a typed quote is matched literally and
        // does not end the SQL string.
        m_shop->addClient(3, QStringLiteral("ANA \"NINA\" COSTA"), QStringLiteral("SANTOS"),
                          QStringLiteral("PRAÇA XV"));
        m_shop->addClient(4, QStringLiteral("JOAO SOUZA"), QStringLiteral("CUBATAO"), QStringLiteral("RUA SETE"));
        // Client 4's second address line mentions FLORES, so the address search for "flores" can
        // show that only end1 is searched: it finds PEDRO ALVES (RUA DAS FLORES 10) and not JOAO
        // SOUZA.
        m_shop->run(QStringLiteral("update clientes set end2 = \"FUNDOS FLORES\" where idcliente = 4"));
    }

private Q_SLOTS:
    // Before each test, make_unique replaces whatever Shop was left, and cleanup destroys it
    // explicitly so that its database and windows go before the next case starts.
    void init() { m_shop = std::make_unique<Shop>(); }
    void cleanup() { m_shop.reset(); }

    void opensWithEveryClientByNameAndItsColumns()
    {
        addFourClients();
        TListaClientesForm *list = openList();
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QStringLiteral("Lista de Clientes"));
        // There are two "Endereço" headers because the grid has one column for each address line.
        QCOMPARE(headerTitles(list->grid()),
                 (QStringList{"Cod. Cliente", "Nome", "Telefone Residencial", "Telefone Comercial", "Celular",
                              "Endereço", "Endereço", "Cidade", "UF", "CEP", "CPF", "RG", "E-mail", "CNPJ", "IE",
                              "Pessoa Contato", "Anotações"}));
        // Column 1 holds the name; with order by name the four sort as ANA, JOAO, MARIA, PEDRO.
        QCOMPARE(columnTexts(list->grid(), 1),
                 (QStringList{"ANA \"NINA\" COSTA", "JOAO SOUZA", "MARIA JOSEFA", "PEDRO ALVES"}));
        QVERIFY(control<QLabel>(list, QStringLiteral("F1 - Cadastrar Cliente | F2 ou Clique duplo - Editar Cliente | "
                                                     "F3 - Excluir Cliente | ESC - Fechar Janela")));
        // The name option is expected to be chosen when the list opens, before the user picks
        // anything.
        QVERIFY(control<QRadioButton>(list, QStringLiteral("Nome"))->isChecked());
    }

    // Each row chooses a search field, types text, starts the search with Enter or with the
    // Procurar button, and gives both the SQL the clients dataset must end with and the names the
    // grid must show.
    void searches_data()
    {
        QTest::addColumn<QString>("by");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("withEnter");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("names");

        // The surrounding blanks are trimmed and the case is ignored, and the match is on any part
        // of the name: "jo" finds JOAO SOUZA and also MARIA JOSEFA through JOSEFA.
        QTest::newRow("name, blanks around, any case")
            << "Nome"
            << "  jo " << false << "select * from clientes where upper(nome) like upper(?) escape \"\\\" order by nome"
            << QStringList{"JOAO SOUZA", "MARIA JOSEFA"};
        QTest::newRow("name with Enter")
            << "Nome"
            << "alves" << true << "select * from clientes where upper(nome) like upper(?) escape \"\\\" order by nome"
            << QStringList{"PEDRO ALVES"};
        // City search: only ANA and PEDRO have the city SANTOS; MARIA's "AV. SANTOS DUMONT" is in
        // her address, so she is left out.
        QTest::newRow("city") << "Cidade"
                              << "santos" << false
                              << "select * from clientes where upper(cidade) like upper(?) escape \"\\\" order by nome"
                              << QStringList{"ANA \"NINA\" COSTA", "PEDRO ALVES"};
        QTest::newRow("first address line only")
            << "Endereço"
            << "flores" << true << "select * from clientes where upper(end1) like upper(?) escape \"\\\" order by nome"
            << QStringList{"PEDRO ALVES"};
        // Searching the address for "santos" finds only MARIA, whose end1 holds SANTOS, and none
        // of the clients whose city is SANTOS.
        QTest::newRow("address is not the city")
            << "Endereço"
            << "santos" << false << "select * from clientes where upper(end1) like upper(?) escape \"\\\" order by nome"
            << QStringList{"MARIA JOSEFA"};
        // Blank text drops the filter and restores the list's opening statement, whatever field is
        // chosen.
        QTest::newRow("blank lists everyone by name")
            << "Cidade"
            << "   " << true << kOrderedByName
            << QStringList{"ANA \"NINA\" COSTA", "JOAO SOUZA", "MARIA JOSEFA", "PEDRO ALVES"};
        // The typed text is bound to the ? parameter and never pasted into the SQL, so the quotes
        // are matched as ordinary characters and ANA "NINA" COSTA is found.
        QTest::newRow("a double quote finds literally")
            << "Nome"
            << "\"nina\"" << false
            << "select * from clientes where upper(nome) like upper(?) escape \"\\\" order by nome"
            << QStringList{"ANA \"NINA\" COSTA"};
        // Text that would close the string and add an OR clause stays a single parameter value, so
        // the statement is unchanged and no client matches.
        QTest::newRow("a quote cannot end the statement")
            << "Nome"
            << "x\" or nome like \"%" << true
            << "select * from clientes where upper(nome) like upper(?) escape \"\\\" order by nome" << QStringList{};
    }

    void searches()
    {
        QFETCH(QString, by);
        QFETCH(QString, typed);
        QFETCH(bool, withEnter);
        QFETCH(QString, statement);
        QFETCH(QStringList, names);

        addFourClients();
        TListaClientesForm *list = openList();
        // The script is created before the first action so that it sees every message the search
        // could raise; the test expects none.
        Messages::Script script;
        QVERIFY(choose(list, by));
        QVERIFY(typeInto(list, QStringLiteral("Procurar Cliente"), typed));
        if (withEnter)
            pressKey(list, Qt::Key_Return);
        else
            QVERIFY(clickNamed(list, QStringLiteral("Procurar")));

        QCOMPARE(script.texts(), QStringList());
        QCOMPARE(clients()->sql(), statement);
        QCOMPARE(columnTexts(list->grid(), 1), names);
        // The box keeps what was typed.
        QCOMPARE(control<QLineEdit>(list, QStringLiteral("Procurar Cliente"))->text(), typed);
    }

    // The colour a row's text takes for each annotation code; an invalid QColor stands for the
    // grid's own palette colour.
    void rowsTakeTheirAnnotationColour_data()
    {
        QTest::addColumn<int>("annotation");
        QTest::addColumn<QColor>("colour"); // invalid: the grid's own colour

        QTest::newRow("black") << 1 << QColor(0, 0, 0);
        QTest::newRow("green") << 2 << QColor(0, 128, 0);
        QTest::newRow("blue") << 3 << QColor(0, 0, 255);
        QTest::newRow("red") << 4 << QColor(255, 0, 0);
        // Code 7 is not one of the four annotation types, so the test expects the grid's normal
        // text colours.
        QTest::newRow("unknown") << 7 << QColor();
    }

    // Two clients with the same annotation are shown and only row 1 is selected, so one cell is
    // painted plain and the other selected, and each is checked against its own expected colour.
    void rowsTakeTheirAnnotationColour()
    {
        QFETCH(int, annotation);
        QFETCH(QColor, colour);

        m_shop->addClient(1, QStringLiteral("AAAA"), {}, {}, annotation);
        m_shop->addClient(2, QStringLiteral("BBBB"), {}, {}, annotation);
        TListaClientesForm *list = openList();
        DBGrid *grid = list->grid();
        clickRow(grid, 1);
        QCOMPARE(grid->selectedRow(), 1);

        // Each channel may differ by less than 40, so approximate painted colours pass: (20, 140,
        // 10) counts as the green (0, 128, 0), while (60, 128, 0) does not.
        auto close = [](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
        };
        const PaintedCell plain = paintedCell(grid, 0, 1);
        const PaintedCell selected = paintedCell(grid, 1, 1);
        // The selected row must use the grid's own selection background and the plain row must
        // not, otherwise the text colours below would be compared on the wrong cells.
        QVERIFY(close(selected.background, DBGrid::kSelectedBackground));
        QVERIFY(!close(plain.background, DBGrid::kSelectedBackground));
        // For an unknown code the plain row should keep the palette's Text colour and the selected
        // row its HighlightedText; a known code colours the text the same on both rows.
        const QColor plainExpected = colour.isValid() ? colour : grid->palette().color(QPalette::Text);
        const QColor selectedExpected = colour.isValid() ? colour : grid->palette().color(QPalette::HighlightedText);
        QVERIFY2(close(plain.text, plainExpected), qPrintable(plain.text.name()));
        QVERIFY2(close(selected.text, selectedExpected), qPrintable(selected.text.name()));
    }

    void legendShowsTheShopsCaptions_data()
    {
        QTest::addColumn<bool>("fromRecordWindow");
        QTest::newRow("list, Legenda Cores") << false;
        QTest::newRow("record window, Legenda Anotações") << true;
    }

    // The legend can be opened from the list's "Legenda Cores" button or from the record window's
    // "Legenda Anotações" button, and both must show the same single warning.
    void legendShowsTheShopsCaptions()
    {
        QFETCH(bool, fromRecordWindow);
        // Three of the legend's captions come from the config table: the row is changed here and
        // ConfigQuery is reopened so that the forms read the new captions; black keeps its fixed
        // caption "Sem Anotação".
        m_shop->run(QStringLiteral("update config set verde = \"Em dia\", azul = \"VIP\", vermelho = \"Devedor\""));
        m_shop->dm.ConfigQuery->reopen(QStringLiteral("select * from config"));
        TListaClientesForm *list = openList();

        Messages::Script script;
        // In the record-window row, F1 opens the record window modally and this handler clicks its
        // legend button there; in the list row the button is pressed on the list.
        script.onModal([&](QDialog *window) { QVERIFY(clickNamed(window, QStringLiteral("Legenda Anotações"))); });
        if (fromRecordWindow)
            pressKey(list, Qt::Key_F1);
        else
            QVERIFY(clickNamed(list, QStringLiteral("Legenda Cores")));

        // Exactly one message is expected, the legend itself.
        QCOMPARE(script.shown().size(), 1);
        const Messages::Shown legend = script.last();
        QCOMPARE(legend.kind, Messages::Kind::Warning);
        QCOMPARE(legend.title, QStringLiteral("Legenda Tipos de Anotações"));
        QCOMPARE(legend.text, QStringLiteral("Preto - Sem Anotação\nVerde - Em dia\nAzul - VIP\nVermelho - Devedor"));
    }

    void addsClientWithTheNextKeyAndShowsItSelected()
    {
        addFourClients();
        TListaClientesForm *list = openList();
        Messages::Script script;
        QString title, shownDate, code;
        script.onModal([&](QDialog *window) {
            title = window->windowTitle();
            // The date is read when the window opens, before saving, to check that a new client
            // defaults to today's date.
            shownDate = control<QDateEdit>(window, QStringLiteral("Data de Cadastro"))->text();
            // The code box is disabled: the program assigns the key.
            QVERIFY(!control<QLineEdit>(window, QStringLiteral("Código"))->isEnabled());
            QVERIFY(typeInto(window, QStringLiteral("Nome do Cliente"), QStringLiteral("CARLOS LIMA")));
            // The state is typed in lower case; the check below expects it saved as "SP".
            QVERIFY(typeInto(window, QStringLiteral("Estado"), QStringLiteral("sp")));
            // The last argument picks which of the two boxes called "Endereço" to type into: 0 for
            // the first line, 1 for the second.
            QVERIFY(typeInto(window, QStringLiteral("Endereço"), QStringLiteral("RUA UM"), 0));
            QVERIFY(typeInto(window, QStringLiteral("Endereço"), QStringLiteral("CASA 2"), 1));
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
            code = control<QLineEdit>(window, QStringLiteral("Código"))->text();
        });
        pressKey(list, Qt::Key_F1);

        QCOMPARE(script.texts(), QStringList());
        QCOMPARE(title, QStringLiteral("Cadastro de Cliente"));
        QCOMPARE(shownDate, today());
        // The new key is one above the highest existing one (4 + 1 = 5), and a client saved
        // without choosing gets person type 1 and annotation 1.
        QCOMPARE(m_shop->count("select count(*) from clientes where idcliente = 5 and nome = \"CARLOS LIMA\" "
                               "and uf = \"SP\" and end1 = \"RUA UM\" and end2 = \"CASA 2\" "
                               "and tipopessoa = 1 and tipoanot = 1"),
                 1);
        // The registration date is stored with no time part: midnight of today.
        QCOMPARE(m_shop->scalar("select datacadastro from clientes where idcliente = 5").toDateTime(),
                 QDateTime(QDate::currentDate(), QTime(0, 0)));
        // Another workstation sees it: it was committed.
        {
            // A second connection sees the row only if the insert was committed; the block ends
            // the connection before the list is checked.
            AnotherWorkstation other = m_shop->anotherWorkstation();
            QCOMPARE(other.scalar("select nome from clientes where idcliente = 5").toString(),
                     QStringLiteral("CARLOS LIMA"));
        }
        // The list shows the saved row, current, without reading its table again.
        QCOMPARE(list->grid()->model()->rowCount(), 5);
        QCOMPARE(list->selectedKey(), 5);
        QCOMPARE(list->grid()->selectedRow(), rowOfKey(list->grid(), 5));
        // After the save the dataset has left insert mode.
        QVERIFY(!clients()->isEditing());
    }

    // A stack of clients typed without the mouse: the cursor starts in the
    // name, Tab follows the boxes as they read, then reaches "Gravar", and
    // keypad Enter on it saves. The boxes are as wide as what they hold.
    void clientTypedWithTheKeyboardOnly()
    {
        TListaClientesForm *list = openList();
        Messages::Script script;
        QStringList stops;
        int cityWidth = 0, stateWidth = 0;
        script.onModal([&](QDialog *window) {
            // The window's focus: where the cursor is while the window is active.
            QWidget *focus = window->focusWidget();
            QVERIFY(focus);
            stops << focus->accessibleName();
            typeText(focus, QStringLiteral("JOSÉ ÂNGELO"));
            // At most 40 Tabs are pressed, so a tab order that never reaches Gravar fails the
            // comparison below instead of looping forever.
            for (int i = 0; i < 40 && !stops.endsWith(QStringLiteral("Gravar")); ++i) {
                QTest::keyClick(focus, Qt::Key_Tab);
                focus = window->focusWidget();
                // The annotation type's items are stops of their own, kept apart.
                if (qobject_cast<QRadioButton *>(focus)) {
                    // A run of consecutive radio buttons is recorded once, so the expected list
                    // does not depend on how many annotation items Tab visits.
                    if (!stops.endsWith(QStringLiteral("(Tipo de Anotação)")))
                        stops << QStringLiteral("(Tipo de Anotação)");
                    continue;
                }
                stops << focus->accessibleName();
                // The city is filled in on the way so the saved row can be found by its name and
                // city.
                if (stops.last() == QStringLiteral("Cidade"))
                    typeText(focus, QStringLiteral("SÃO PAULO"));
            }
            // The widths are read before saving, while the window is still open.
            cityWidth = control<QLineEdit>(window, QStringLiteral("Cidade"))->width();
            stateWidth = control<QLineEdit>(window, QStringLiteral("Estado"))->width();
            // Key_Enter with KeypadModifier is the keypad's Enter key, not Return; the saved row
            // shows that it worked on the Gravar button.
            QTest::keyClick(window->focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        });
        pressKey(list, Qt::Key_F1);

        // Both sides are joined with "|" so a failing comparison shows the whole tab order as one
        // readable string.
        QCOMPARE(
            stops.join(u'|'),
            (QStringList{QStringLiteral("Nome do Cliente"), QStringLiteral("Telefone Residencial"),
                         QStringLiteral("Telefone Comercial"), QStringLiteral("Celular"), QStringLiteral("Endereço"),
                         QStringLiteral("Endereço"), QStringLiteral("Cidade"), QStringLiteral("Estado"),
                         QStringLiteral("CEP"), QStringLiteral("CPF"), QStringLiteral("RG"), QStringLiteral("E-mail"),
                         QStringLiteral("Data de Cadastro"), QStringLiteral("(Tipo de Anotação)"),
                         QStringLiteral("Anotações Gerais"), QStringLiteral("Gravar")})
                .join(u'|'));
        QVERIFY2(cityWidth > stateWidth,
                 qPrintable(QStringLiteral("Cidade %1 px, Estado %2 px").arg(cityWidth).arg(stateWidth)));
        QCOMPARE(script.texts(), QStringList());
        // The accented name and city must come back unchanged from the database.
        QCOMPARE(m_shop->count("select count(*) from clientes where nome = 'JOSÉ ÂNGELO' and cidade = 'SÃO PAULO'"), 1);
    }

    // Made as small as it goes, the list keeps its search bar, the captions
    // of "Procurar por:" and its buttons readable.
    void listShrinksOnlyToAReadableSize()
    {
        TListaClientesForm *list = openList();
        // 60 by 60 is far below any readable size; QTRY_VERIFY waits until the window has been
        // widened past it, that is, until its minimum size has been applied.
        list->resize(60, 60);
        QTRY_VERIFY(list->width() > 60);
        QCoreApplication::processEvents();
        auto *search = control<QLineEdit>(list, QStringLiteral("Procurar Cliente"));
        QVERIFY(search);
        // The search box must hold at least kReadableBoxCharacters average-width characters, for
        // example 7 px times 20 = 140 px.
        const int readable = list->fontMetrics().averageCharWidth() * ListWindow::kReadableBoxCharacters;
        QVERIFY2(search->width() >= readable, qPrintable(QString::number(search->width())));
        const QList<QAbstractButton *> buttons = list->findChildren<QAbstractButton *>();
        // The list is expected to have at least eight buttons; each visible one must be no
        // narrower than its size hint, so its caption is not cut.
        QVERIFY(buttons.size() >= 8);
        for (QAbstractButton *b : buttons)
            if (b->isVisible())
                QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
    }

    // With no clients in the table, the first one gets key 1.
    void firstClientOfAnEmptyShopGetsKeyOne()
    {
        TListaClientesForm *list = openList();
        Messages::Script script;
        script.onModal([&](QDialog *window) {
            typeInto(window, QStringLiteral("Nome do Cliente"), QStringLiteral("PRIMEIRO"));
            clickNamed(window, QStringLiteral("Gravar"));
        });
        QVERIFY(clickNamed(list, QStringLiteral("Cadastrar Cliente")));
        QCOMPARE(m_shop->scalar("select idcliente from clientes").toInt(), 1);
    }

    // A name is required: the save is refused with a message and the window stays open in insert
    // mode.
    void savingWithoutNameIsRefused()
    {
        TListaClientesForm *list = openList();
        Messages::Script script;
        bool stayedOpen = false;
        script.onModal([&](QDialog *window) {
            QVERIFY(typeInto(window, QStringLiteral("Cidade"), QStringLiteral("SANTOS")));
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
            // This is read right after Gravar, while the window is still shown, to prove it did
            // not close and the dataset is still inserting.
            stayedOpen = window->isVisible() && clients()->state() == Dataset::State::Insert;
        });
        pressKey(list, Qt::Key_F1);
        // Exactly this message and no other is expected.
        QCOMPARE(script.texts(), QStringList{QStringLiteral("Nome do Cliente não pode estar em branco!")});
        QVERIFY(stayedOpen);
        // Nothing reached the table, and once the window is gone the insert has been cancelled.
        QCOMPARE(m_shop->count("select count(*) from clientes"), 0);
        QVERIFY(!clients()->isEditing());
    }

    // The three ways of closing the record window without saving.
    void closingWithoutSavingDiscards_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("Cancelar [ESC]") << "Cancelar [ESC]";
        QTest::newRow("close box") << "close";
    }

    void closingWithoutSavingDiscards()
    {
        QFETCH(QString, how);
        addFourClients();
        TListaClientesForm *list = openList();
        // The first row is selected so that F2 has a client to edit.
        clickRow(list->grid(), 0);
        Messages::Script script;
        bool closed = false;
        script.onModal([&](QDialog *window) {
            QVERIFY(typeInto(window, QStringLiteral("Nome do Cliente"), QStringLiteral("MUDADO")));
            if (how == QLatin1String("Esc"))
                pressKey(window, Qt::Key_Escape);
            else if (how == QLatin1String("close"))
                window->close();
            else
                QVERIFY(clickNamed(window, how));
            // Read inside the handler, right after the close attempt, while the window object
            // still exists.
            closed = !window->isVisible();
        });
        pressKey(list, Qt::Key_F2);
        QVERIFY(closed);
        QVERIFY(!clients()->isEditing());
        // The changed name must appear neither in the table nor in the grid.
        QCOMPARE(m_shop->count("select count(*) from clientes where nome = \"MUDADO\""), 0);
        QCOMPARE(columnTexts(list->grid(), 1).count(QStringLiteral("MUDADO")), 0);
    }

    // Switching between natural and legal person enables one set of boxes and disables the other,
    // and what was typed in the now-disabled boxes is still saved.
    void personTypeSwitchOpensItsOwnBoxesAndClearsNothing()
    {
        TListaClientesForm *list = openList();
        Messages::Script script;
        const QStringList natural{"Telefone Residencial", "CPF", "RG"};
        const QStringList legal{"CNPJ", "Inscriçao Estadual", "Pessoa para Contato"};
        // A box counts as editable only when it is enabled and its background is white; if the two
        // disagree an extra false is added, so the list cannot equal yes or no: an enabled grey
        // box gives {false, false}.
        auto editable = [](QDialog *window, const QStringList &captions) {
            QList<bool> states;
            for (const QString &caption : captions) {
                QLineEdit *box = control<QLineEdit>(window, caption);
                const bool white = box->palette().color(QPalette::Base) == QColor(Qt::white);
                states << (box->isEnabled() && white);
                if (box->isEnabled() != white)
                    states << false; // enabled but grey, or disabled but white
            }
            return states;
        };
        // Three entries each, one for each caption checked.
        const QList<bool> yes{true, true, true}, no{false, false, false};
        script.onModal([&](QDialog *window) {
            QVERIFY(control<QRadioButton>(window, QStringLiteral("Pessoa Física"))->isChecked());
            QCOMPARE(editable(window, natural), yes);
            QCOMPARE(editable(window, legal), no);
            QVERIFY(typeInto(window, QStringLiteral("Nome do Cliente"), QStringLiteral("OFICINA BOA")));
            QVERIFY(typeInto(window, QStringLiteral("CPF"), QStringLiteral("111.222.333-44")));
            QVERIFY(typeInto(window, QStringLiteral("Telefone Residencial"), QStringLiteral("(13)3333-0000")));

            // After the switch the natural person boxes keep their text, for example the CPF, even
            // though they are now disabled.
            QVERIFY(choose(window, QStringLiteral("Pessoa Jurídica")));
            QCOMPARE(editable(window, natural), no);
            QCOMPARE(editable(window, legal), yes);
            QCOMPARE(control<QLineEdit>(window, QStringLiteral("CPF"))->text(), QStringLiteral("111.222.333-44"));
            QVERIFY(typeInto(window, QStringLiteral("CNPJ"), QStringLiteral("12.345.678/0001-90")));
            QVERIFY(typeInto(window, QStringLiteral("Pessoa para Contato"), QStringLiteral("SR. JOSE")));
            QVERIFY(choose(window, QStringLiteral("Verde")));
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
        });
        pressKey(list, Qt::Key_F1);
        QCOMPARE(script.texts(), QStringList());
        // Person type 2 and annotation 2 (green) are stored together with the natural and the
        // legal person fields.
        QCOMPARE(m_shop->count("select count(*) from clientes where nome = \"OFICINA BOA\" and tipopessoa = 2 "
                               "and tipoanot = 2 and cpf = \"111.222.333-44\" and foneres = \"(13)3333-0000\" "
                               "and cnpj = \"12.345.678/0001-90\" and pessoacont = \"SR. JOSE\""),
                 1);
    }

    // The three ways of opening the selected client for editing.
    void editOpensTheClientAsStored_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("F2") << "F2";
        QTest::newRow("Editar Cliente") << "Editar Cliente";
        QTest::newRow("double click") << "double click";
    }

    void editOpensTheClientAsStored()
    {
        QFETCH(QString, how);
        addFourClients();
        // Client 2 is stored as a legal person with a blue annotation and documents of both kinds,
        // so the window must show what is stored and not its defaults.
        m_shop->run(QStringLiteral("update clientes set tipopessoa = 2, tipoanot = 3, cpf = \"999\", rg = \"88\", "
                                   "cnpj = \"77\" where idcliente = 2"));
        TListaClientesForm *list = openList();
        DBGrid *grid = list->grid();
        // The grid is sorted by name, so the row is looked up by its key.
        const int row = rowOfKey(grid, 2);
        clickRow(grid, row);
        QCOMPARE(list->selectedKey(), 2);

        Messages::Script script;
        QString title, code;
        bool legalChosen = false, blueChosen = false;
        QList<bool> enabled;
        script.onModal([&](QDialog *window) {
            title = window->windowTitle();
            code = control<QLineEdit>(window, QStringLiteral("Código"))->text();
            legalChosen = control<QRadioButton>(window, QStringLiteral("Pessoa Jurídica"))->isChecked();
            blueChosen = control<QRadioButton>(window, QStringLiteral("Azul"))->isChecked();
            // The boxes' enabled states are read as the window opens: the natural person boxes
            // should be off and the legal ones on.
            for (const char *caption :
                 {"Telefone Residencial", "CPF", "RG", "CNPJ", "Inscriçao Estadual", "Pessoa para Contato"})
                enabled << control<QLineEdit>(window, QString::fromUtf8(caption))->isEnabled();
            // Back to a natural person, red annotation, another name.
            QVERIFY(choose(window, QStringLiteral("Pessoa Física")));
            QVERIFY(choose(window, QStringLiteral("Vermelho")));
            QVERIFY(typeInto(window, QStringLiteral("Nome do Cliente"), QStringLiteral("MARIA JOSEFA LIMA")));
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
        });
        if (how == QLatin1String("F2"))
            pressKey(list, Qt::Key_F2);
        else if (how == QLatin1String("double click"))
            doubleClickRow(grid, row);
        else
            QVERIFY(clickNamed(list, how));

        QCOMPARE(script.texts(), QStringList());
        QCOMPARE(title, QStringLiteral("Alteração de Cliente"));
        QCOMPARE(code, QStringLiteral("2"));
        QVERIFY(legalChosen);
        QVERIFY(blueChosen);
        QCOMPARE(enabled, (QList<bool>{false, false, false, true, true, true}));
        // The edit stores natural person (1) and red (4) and keeps the documents that were already
        // there.
        QCOMPARE(
            m_shop->count("select count(*) from clientes where idcliente = 2 and nome = \"MARIA JOSEFA LIMA\" "
                          "and tipopessoa = 1 and tipoanot = 4 and cpf = \"999\" and rg = \"88\" and cnpj = \"77\""),
            1);
        // Still four clients: editing never inserts.
        QCOMPARE(m_shop->count("select count(*) from clientes"), 4);
        // The client was read again by its key: the list keeps its order.
        QCOMPARE(clients()->sql(), QStringLiteral("select * from clientes order by nome"));
        // After the save the same client stays selected, on whatever row it now has.
        QCOMPARE(list->selectedKey(), 2);
        QCOMPARE(grid->selectedRow(), rowOfKey(grid, 2));
    }

    void annotationOutsideTheFourLeavesTheFirstItem()
    {
        // Both values are stored as 0, outside what the window offers; opening shows the first
        // item of each choice and saving writes 1 for both.
        m_shop->addClient(1, QStringLiteral("ANTIGO"), {}, {}, 0, 0);
        TListaClientesForm *list = openList();
        Messages::Script script;
        bool blackChosen = false, naturalChosen = false;
        script.onModal([&](QDialog *window) {
            blackChosen = control<QRadioButton>(window, QStringLiteral("Preto - Sem Anotação"))->isChecked();
            naturalChosen = control<QRadioButton>(window, QStringLiteral("Pessoa Física"))->isChecked();
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
        });
        pressKey(list, Qt::Key_F2);
        QVERIFY(blackChosen);
        QVERIFY(naturalChosen);
        QCOMPARE(m_shop->count("select count(*) from clientes where tipoanot = 1 and tipopessoa = 1"), 1);
    }

    // Each key, on a client deleted at another workstation, gives its own message.
    void clientGoneAtAnotherWorkstation_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("message");
        QTest::newRow("edit") << Qt::Key_F2
                              << "Não é possivel editar o cliente, o mesmo já não se encontra mais no sistema.";
        QTest::newRow("delete") << Qt::Key_F3 << "Cliente já foi excluído por outro terminal!";
    }

    void clientGoneAtAnotherWorkstation()
    {
        QFETCH(Qt::Key, key);
        QFETCH(QString, message);
        addFourClients();
        TListaClientesForm *list = openList();
        // Client 3 is selected while the list still shows it; the other connection then deletes
        // it.
        clickRow(list->grid(), rowOfKey(list->grid(), 3));
        m_shop->anotherWorkstation().run(QStringLiteral("delete from clientes where idcliente = 3"));

        Messages::Script script;
        bool windowOpened = false;
        script.onModal([&](QDialog *) { windowOpened = true; });
        pressKey(list, key);
        QCOMPARE(script.texts(), QStringList{message});
        // The message carries the application's title.
        QCOMPARE(script.last().title, Messages::kAppTitle);
        // Neither key may open the record window for a missing client.
        QVERIFY(!windowOpened);
        // The list re-read the table: the client is not shown any more.
        QCOMPARE(rowOfKey(list->grid(), 3), -1);
        // Only the deleted client is gone from the table.
        QCOMPARE(m_shop->count("select count(*) from clientes"), 3);
    }

    void deleteTakesTheClientsServiceOrdersOnly_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }

    // Deleting a client also deletes its service orders, and nothing else: its sales and schedule
    // entries stay; answering No keeps everything.
    void deleteTakesTheClientsServiceOrdersOnly()
    {
        QFETCH(bool, yes);
        addFourClients();
        // Orders 1 and 2 belong to client 2 and order 3 to client 1, which must survive the
        // delete.
        for (const auto &[order, client] : {std::pair{1, 2}, {2, 2}, {3, 1}})
            m_shop->run(QStringLiteral("insert into ordemserv (idordem, idcliente, descricao) values (%1, %2, \"TV\")")
                            .arg(order)
                            .arg(client));
        m_shop->run(QStringLiteral("insert into vendas (idvenda, idcliente, nomecli) values (1, 2, \"MARIA JOSEFA\")"));
        m_shop->run(QStringLiteral("insert into agendaos (idagendaos, nordem, idcliente) values (1, \"000001\", 2)"));
        // The orders dataset is opened on client 2's orders so that its state after the delete can
        // be checked.
        Dataset *orders = m_shop->dm.OrdensQuery;
        const QString ordersStatement = QStringLiteral("select * from ordemserv where idcliente=2");
        orders->reopen(ordersStatement);

        TListaClientesForm *list = openList();
        clickRow(list->grid(), rowOfKey(list->grid(), 2));
        Messages::Script script;
        // The confirmation's answer is set in advance, so the question is answered without a modal
        // loop.
        script.answerNextConfirmation(yes);
        pressKey(list, Qt::Key_F3);

        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.last().kind, Messages::Kind::Confirmation);
        QCOMPARE(script.last().title, QStringLiteral("Excluir Cliente"));
        // The question names the client, taken from the selected row.
        QCOMPARE(script.last().text, QStringLiteral("Deseja excluir o Cliente [ MARIA JOSEFA ] ?"));
        QCOMPARE(m_shop->count("select count(*) from clientes where idcliente = 2"), yes ? 0 : 1);
        // On Yes both of client 2's orders go; on No both stay.
        QCOMPARE(m_shop->count("select count(*) from ordemserv where idcliente = 2"), yes ? 0 : 2);
        QCOMPARE(m_shop->count("select count(*) from ordemserv where idcliente = 1"), 1);
        QCOMPARE(m_shop->count("select count(*) from clientes"), yes ? 3 : 4);
        // The sale and the schedule entry for client 2 are kept either way.
        QCOMPARE(m_shop->count("select count(*) from vendas where idcliente = 2"), 1);
        QCOMPARE(m_shop->count("select count(*) from agendaos where idcliente = 2"), 1);
        // The orders dataset was closed for the delete and keeps its statement.
        QCOMPARE(orders->isOpen(), !yes);
        QCOMPARE(orders->sql(), ordersStatement);
        // The row leaves the grid only when the client was deleted.
        QCOMPARE(rowOfKey(list->grid(), 2) == -1, yes);
        if (yes) {
            // A second connection sees the deletion, so it was committed.
            QCOMPARE(m_shop->anotherWorkstation().count("select count(*) from clientes where idcliente = 2"), 0);
        }
    }

    // With no rows, F2, F3 and the edit button neither show a message nor open a window.
    void emptyListEditsAndDeletesNothing()
    {
        TListaClientesForm *list = openList();
        Messages::Script script;
        bool windowOpened = false;
        script.onModal([&](QDialog *) { windowOpened = true; });
        pressKey(list, Qt::Key_F2);
        pressKey(list, Qt::Key_F3);
        QVERIFY(clickNamed(list, QStringLiteral("Editar Cliente")));
        QCOMPARE(script.texts(), QStringList());
        QVERIFY(!windowOpened);
    }

    void settingsButtonOpensTheSettingsOnTheHeaderPage()
    {
        QWidget *openedFrom = nullptr;
        QString opened;
        const QString header = QStringLiteral("TConfigForm:Cabeçalho OS");
        // Each opener captures its own copy of name, so the one that runs records which page was
        // asked for.
        for (const QString &name : {QStringLiteral("TConfigForm"), header})
            Modules::registerOpener(name, [&, name](QWidget *from) {
                openedFrom = from;
                opened = name;
            });
        TListaClientesForm *list = openList();
        Messages::Script script;
        QWidget *recordWindow = nullptr;
        script.onModal([&](QDialog *window) {
            recordWindow = window;
            QVERIFY(clickNamed(window, QStringLiteral("Configurações")));
        });
        pressKey(list, Qt::Key_F1);
        // The recording openers hold references to this function's locals; replacing them with
        // no-ops before returning keeps a later open from writing through dangling references.
        for (const QString &name : {QStringLiteral("TConfigForm"), header})
            Modules::registerOpener(name, [](QWidget *) {});
        QVERIFY(recordWindow);
        QCOMPARE(openedFrom, recordWindow);
        // The settings open on the order header page and are called from the record window itself.
        QCOMPARE(opened, header);
    }

    void addedFromAnotherScreenBecomesTheCurrentClient()
    {
        addFourClients();
        // The clients dataset is opened as another screen would leave it, without the list.
        clients()->reopen(kOrderedByName);
        // The sale window only acts as the screen that asks for the record window.
        QWidget saleWindow;
        Messages::Script script;
        QString title;
        script.onModal([&](QDialog *window) {
            title = window->windowTitle();
            QVERIFY(typeInto(window, QStringLiteral("Nome do Cliente"), QStringLiteral("NOVO NO BALCAO")));
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
        });
        // Opening by module name shows the record window directly, without the list.
        QVERIFY(Modules::open(QStringLiteral("TClientesForm"), &saleWindow));
        QCOMPARE(script.texts(), QStringList());
        QCOMPARE(title, QStringLiteral("Cadastro de Cliente"));
        QCOMPARE(m_shop->count("select count(*) from clientes where idcliente = 5 and nome = \"NOVO NO BALCAO\""), 1);
        // The screen that asked goes on with the new client current.
        QCOMPARE(clients()->field(QStringLiteral("IDCLIENTE")).asInteger(), 5);
    }

    void savingOverAnotherWorkstationsPendingChangeFailsAndKeepsTheWindow()
    {
        addFourClients();
        TListaClientesForm *list = openList();
        clickRow(list->grid(), rowOfKey(list->grid(), 1));

        // The other workstation has changed client 1 and not committed yet.
        AnotherWorkstation other = m_shop->anotherWorkstation();
        // The other workstation's update is left uncommitted, holding a lock on client 1's row.
        other.hold(QStringLiteral("update clientes set nome = \"PEDRO (OUTRO)\" where idcliente = 1"));

        Messages::Script script;
        bool stayedOpen = false;
        QStringList afterCommit;
        script.onModal([&](QDialog *window) {
            QVERIFY(typeInto(window, QStringLiteral("Nome do Cliente"), QStringLiteral("PEDRO (AQUI)")));
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
            // The first save fails on that lock; the window must stay open with the dataset still
            // in edit mode, so nothing typed is lost.
            stayedOpen = window->isVisible() && clients()->state() == Dataset::State::Edit;
            // Once the other workstation is done, saving again works.
            other.giveWay();
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
        });
        pressKey(list, Qt::Key_F2);
        QVERIFY(stayedOpen);
        // Only the error from the first save is shown; the second save succeeds silently.
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.last().kind, Messages::Kind::Error);
        // The final name is this workstation's, written after the other one gave way.
        QCOMPARE(m_shop->count("select count(*) from clientes where idcliente = 1 and nome = \"PEDRO (AQUI)\""), 1);
    }

    void escClosesTheList()
    {
        TListaClientesForm *list = openList();
        // QPointer becomes null once the list is destroyed; QTRY_VERIFY keeps processing events
        // until that happens.
        QPointer<TListaClientesForm> alive(list);
        pressKey(list, Qt::Key_Escape);
        QTRY_VERIFY(!alive);
    }

    void aLargeShopsListOpensAndSearchesWithoutReadingEveryClient()
    {
        // A Firebird execute block inserts 100000 clients; every tenth lives in SANTOS, and the
        // names are zero-padded to six digits so that name order equals key order.
        m_shop->run(QStringLiteral(
            "execute block as declare i integer = 1; begin "
            "while (i <= 100000) do begin "
            "insert into clientes (idcliente, nome, cidade, end1, tipoanot, tipopessoa) values "
            "(:i, 'CLIENTE ' || lpad(:i, 6, '0'), iif(mod(:i, 10) = 0, 'SANTOS', 'SAO PAULO'), 'RUA ' || :i, 1, 1); "
            "i = i + 1; end end"));

        QElapsedTimer clock;
        clock.start();
        TListaClientesForm *list = openList();
        QVERIFY(list);
        QCoreApplication::processEvents();
        const qint64 opening = clock.elapsed();
        // Fewer than 1000 rows in the dataset means the list fetches only what it shows, not every
        // client.
        QVERIFY2(clients()->rowCount() < 1000, qPrintable(QString::number(clients()->rowCount())));
        // With padded names the first client by name is key 1.
        QCOMPARE(columnTexts(list->grid(), 1).first(), QStringLiteral("CLIENTE 000001"));

        clock.restart();
        QVERIFY(choose(list, QStringLiteral("Cidade")));
        QVERIFY(typeInto(list, QStringLiteral("Procurar Cliente"), QStringLiteral("santos")));
        pressKey(list, Qt::Key_Return);
        QCoreApplication::processEvents();
        const qint64 searching = clock.elapsed();
        QVERIFY2(clients()->rowCount() < 1000, qPrintable(QString::number(clients()->rowCount())));
        // The first SANTOS client is i = 10, since mod(10, 10) = 0, so the search's first row is
        // CLIENTE 000010.
        QCOMPARE(columnTexts(list->grid(), 1).first(), QStringLiteral("CLIENTE 000010"));
        // Both opening and searching must each finish within 3000 ms.
        QVERIFY2(opening < 3000 && searching < 3000,
                 qPrintable(QStringLiteral("opening %1 ms, searching %2 ms").arg(opening).arg(searching)));
    }
};

// QTEST_MAIN supplies main(): it creates the application object and runs every private slot of
// TestClientes in turn.
QTEST_MAIN(TestClientes)
#include "tst_clientes.moc"
