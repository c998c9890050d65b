// The read-only grid over a shared dataset: rows fetched as the grid scrolls,
// the grid following whatever any window does to the dataset, the selected
// row and the current row kept together, Ctrl+Delete swallowed and the cells
// painted with the list's colours.

#include "dbgrid.h"
#include "messages.h"
#include "uidatabase.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QtTest>

namespace {

// Each entry pairs a header caption with the dataset field it shows, so column 1 is always the
// name; the tests below read names with index(row, 1).
const QList<GridColumn> kClientColumns = {
    {QStringLiteral("Cod. Cliente"), QStringLiteral("IDCLIENTE")},
    {QStringLiteral("Nome"), QStringLiteral("NOME")},
    {QStringLiteral("Cidade"), QStringLiteral("CIDADE")},
};

// How far apart two colours are, channel by channel.
int distance(const QColor &a, const QColor &b)
{
    // Takes the largest single-channel gap and ignores alpha: sky blue (166, 202, 240) against
    // white is max(89, 53, 15) = 89, which is over the 60 used below as the ink threshold.
    return qMax(qAbs(a.red() - b.red()), qMax(qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue())));
}

// What a painted cell shows: its background, the colour of its text and where the text starts.
struct PaintedCell {
    QColor background;
    QColor text;
    QPoint textOffset{-1, -1}; // leftmost and topmost text pixel, from the cell's corner
};

// The viewport grab is in device pixels, so each logical coordinate is scaled by the image's ratio
// before it is sampled. The text colour is the pixel farthest from the background, which is the
// fullest ink pixel and not an antialiased edge.
PaintedCell inspect(DBGrid &grid, int row, int column)
{
    const QImage image = grid.viewport()->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QRect cell = grid.visualRect(grid.model()->index(row, column));
    PaintedCell seen;
    // The cell's last column of pixels before the grid line holds no text.
    seen.background = image.pixelColor(int((cell.right() - 1) * ratio), int((cell.bottom() - 1) * ratio));
    // Starts below any possible distance, so the first pixel scanned always sets a text colour,
    // even in a cell with no ink.
    int farthest = -1;
    // These start at the cell's size, so a cell with no ink reports an offset as large as the cell
    // rather than the -1 default.
    int left = cell.width(), top = cell.height();
    for (int y = cell.top(); y < cell.bottom(); ++y) {
        for (int x = cell.left(); x < cell.right(); ++x) {
            const QColor c = image.pixelColor(int(x * ratio), int(y * ratio));
            const int d = distance(c, seen.background);
            if (d > farthest) {
                farthest = d;
                seen.text = c;
            }
            // Only clear ink counts for the offset. Faint antialiasing at the glyph edges would
            // otherwise pull the left edge out by a pixel.
            if (d > 60) {
                left = qMin(left, x - cell.left());
                top = qMin(top, y - cell.top());
            }
        }
    }
    // Overwrites the -1 default in every case, with the values found by the scan or with the
    // cell's size.
    seen.textOffset = QPoint(left, top);
    return seen;
}

// The rows of a cell that hold text ink, from the cell's top.
struct Ink {
    int top = -1;
    int bottom = -1;
};

// Each pixel row is scanned only up to its first ink pixel and then the scan breaks, because one
// hit is enough to mark that row. Both ends are measured from the cell's top. A cell with no ink
// keeps -1 for both.
Ink inkOf(DBGrid &grid, int row, int column)
{
    const QImage image = grid.viewport()->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QRect cell = grid.visualRect(grid.model()->index(row, column));
    const QColor background = image.pixelColor(int((cell.right() - 1) * ratio), int((cell.bottom() - 1) * ratio));
    Ink ink;
    // The row's bottom line is the grid's, not text.
    for (int y = cell.top(); y < cell.bottom(); ++y) {
        // The scan stops one column short of the right edge, which leaves out the grid's vertical
        // line.
        for (int x = cell.left(); x < cell.right() - 1; ++x) {
            if (distance(image.pixelColor(int(x * ratio), int(y * ratio)), background) > 60) {
                if (ink.top < 0)
                    ink.top = y - cell.top();
                ink.bottom = y - cell.top();
                break;
            }
        }
    }
    return ink;
}

} // namespace

// Every test builds its own database and reads the clients dataset of its data module. No rows or
// open queries carry over from one test to the next.
class TestDBGrid : public QObject
{
    Q_OBJECT

    std::unique_ptr<UiDatabase> m_db;

    Dataset *clients() { return m_db->dm.ClientesQuery; }

private Q_SLOTS:
    // QtTest calls init before each test function and cleanup after it, so each test starts from
    // an empty database.
    void init() { m_db = std::make_unique<UiDatabase>(); }
    void cleanup() { m_db.reset(); }

    // The 400 rows are inserted by a single server-side block. With ids 1 to 400 in order, row n
    // holds "CLIENTE n+1". That gives the last fetched row a name that can be predicted from the
    // row count alone.
    void rowsArriveAsTheGridScrolls()
    {
        m_db->run(QStringLiteral("execute block as declare i integer = 1; begin "
                                 "while (i <= 400) do begin "
                                 "insert into clientes (idcliente, nome) values (:i, 'CLIENTE ' || :i); "
                                 "i = i + 1; end end"));
        clients()->reopen(QStringLiteral("select * from clientes order by idcliente"));

        DBGrid grid;
        grid.bind(clients(), kClientColumns);
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));

        const int atOpen = grid.model()->rowCount();
        // Once shown, the grid holds exactly one fetch batch, and the dataset still has rows it
        // has not read.
        QCOMPARE(atOpen, Dataset::kFetchBatch);
        QVERIFY(!clients()->allFetched());

        // Scrolling to the bottom brings the next rows, not the whole table.
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        // Lets the events queued by the scroll be handled before the rows are counted.
        QCoreApplication::processEvents();
        const int afterScroll = grid.model()->rowCount();
        QVERIFY2(afterScroll > atOpen && afterScroll < 400, qPrintable(QString::number(afterScroll)));
        // The model shows exactly the rows the dataset has fetched, neither more nor fewer.
        QCOMPARE(afterScroll, clients()->rowCount());
        QCOMPARE(grid.model()->data(grid.model()->index(afterScroll - 1, 1)).toString(),
                 QStringLiteral("CLIENTE %1").arg(afterScroll));
    }

    // Neither grid is shown, so every check here is made on the models alone. The models must
    // follow reopen, close, open, append, field changes, cancel, post and delete, whichever code
    // issues them.
    void followsWhatAnyWindowDoesToTheDataset()
    {
        for (int i = 1; i <= 5; ++i)
            m_db->addClient(i, QStringLiteral("CLIENTE %1").arg(i));
        clients()->reopen(QStringLiteral("select * from clientes order by idcliente"));

        // Two lists on the one dataset, as two open windows would have.
        DBGrid first, second;
        first.bind(clients(), kClientColumns);
        second.bind(clients(), kClientColumns);
        QCOMPARE(first.model()->rowCount(), 5);

        // Only ids 4 and 5 pass this filter, so both grids drop to 2 rows, and row 0 becomes
        // "CLIENTE 4".
        clients()->reopen(QStringLiteral("select * from clientes where idcliente > 3"));
        QCOMPARE(first.model()->rowCount(), 2);
        QCOMPARE(second.model()->rowCount(), 2);
        QCOMPARE(second.model()->data(second.model()->index(0, 1)).toString(), QStringLiteral("CLIENTE 4"));

        clients()->close();
        QCOMPARE(first.model()->rowCount(), 0);
        clients()->open();
        // Open runs the last statement again, the filtered one, so 2 rows come back and not 5.
        QCOMPARE(first.model()->rowCount(), 2);

        // The appended row is added at the end, as row 2, and the grid selects it.
        clients()->append();
        QCOMPARE(first.model()->rowCount(), 3);
        QCOMPARE(first.selectedRow(), 2);
        clients()->field(QStringLiteral("NOME")).setString(QStringLiteral("NOVO"));
        // The other grid shows the new value before any post, straight from the edit buffer.
        QCOMPARE(second.model()->data(second.model()->index(2, 1)).toString(), QStringLiteral("NOVO"));
        // Cancel takes the unposted row out of both grids.
        clients()->cancel();
        QCOMPARE(first.model()->rowCount(), 2);
        QCOMPARE(second.model()->rowCount(), 2);

        clients()->first();
        clients()->edit();
        clients()->field(QStringLiteral("NOME")).setString(QStringLiteral("MUDADO"));
        clients()->post();
        QCOMPARE(first.model()->data(first.model()->index(0, 1)).toString(), QStringLiteral("MUDADO"));

        // Row 0 is still current after the post, so the record deleted is the one renamed "MUDADO"
        // (id 4). That leaves id 5 as the only row.
        clients()->deleteRecord();
        QCOMPARE(first.model()->rowCount(), 1);
        QCOMPARE(second.model()->data(second.model()->index(0, 1)).toString(), QStringLiteral("CLIENTE 5"));
    }

    // A second bind replaces the first one. The model takes the new column list, with a single
    // column, and only the orders dataset moves the selection after that.
    void aGridBoundAgainFollowsOnlyItsNewDataset()
    {
        for (int i = 1; i <= 3; ++i) {
            m_db->addClient(i, QStringLiteral("CLIENTE %1").arg(i));
            m_db->addOrder(i, 1);
        }
        clients()->reopen(QStringLiteral("select * from clientes order by idcliente"));
        Dataset *orders = m_db->dm.OrdensQuery;
        orders->reopen(QStringLiteral("select * from ordemserv order by idordem"));

        DBGrid grid;
        grid.bind(clients(), kClientColumns);
        grid.bind(orders, {{QStringLiteral("Descrição"), QStringLiteral("DESCRICAO")}});
        QCOMPARE(grid.model()->columnCount(), 1);
        QCOMPARE(grid.model()->data(grid.model()->index(1, 0)).toString(), QStringLiteral("TV 2"));

        orders->moveTo(2);
        QCOMPARE(grid.selectedRow(), 2);
        // Moving the old dataset leaves the selection where it is, which shows the grid no longer
        // listens to it.
        clients()->moveTo(1);
        QCOMPARE(grid.selectedRow(), 2);
        QCOMPARE(orders->currentRow(), 2);
    }

    // The keys are 10 to 60, so they never equal the row indexes: row 2 shows key "30". A label
    // that showed the row number instead of the key would therefore fail.
    void selectedRowAndCurrentRowFollowEachOther()
    {
        for (int i = 1; i <= 6; ++i)
            m_db->addClient(i * 10, QStringLiteral("CLIENTE %1").arg(i));
        clients()->reopen(QStringLiteral("select * from clientes order by idcliente"));

        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *first = new DBGrid;
        auto *second = new DBGrid;
        layout->addWidget(first);
        layout->addWidget(second);
        QLabel firstKey, secondKey;
        first->bind(clients(), kClientColumns);
        second->bind(clients(), kClientColumns);
        first->setSelectedKeyLabel(&firstKey, QStringLiteral("IDCLIENTE"));
        second->setSelectedKeyLabel(&secondKey, QStringLiteral("IDCLIENTE"));
        window.resize(800, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Opening leaves the first row current and selected.
        QCOMPARE(first->selectedRow(), 0);
        QCOMPARE(firstKey.text(), QStringLiteral("10"));

        // Records each time the second grid reports a selected row. The signal's first argument is
        // the row index.
        QSignalSpy shown(second, &DBGrid::selectedRowShown);
        // The user clicks the third row of the first list.
        const QRect third = first->visualRect(first->model()->index(2, 1));
        // A click in the first grid moves the dataset's current row, and the second grid follows
        // the dataset.
        QTest::mouseClick(first->viewport(), Qt::LeftButton, {}, third.center());
        QCOMPARE(clients()->currentRow(), 2);
        QCOMPARE(second->selectedRow(), 2);
        QCOMPARE(firstKey.text(), QStringLiteral("30"));
        QCOMPARE(secondKey.text(), QStringLiteral("30"));
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.last().at(0).toInt(), 2);

        // New values of the selected row are shown again, with its key.
        shown.clear();
        // Changing the key of the selected row and posting it must signal the row again. The
        // labels then show 35 instead of 30.
        clients()->edit();
        clients()->field(QStringLiteral("IDCLIENTE")).setInteger(35);
        clients()->post();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(secondKey.text(), QStringLiteral("35"));

        // Ctrl+click on the selected row, or a click below the last row, keeps it selected.
        QTest::mouseClick(first->viewport(), Qt::LeftButton, Qt::ControlModifier, third.center());
        QCOMPARE(first->selectedRow(), 2);
        // The point sits near the bottom of the viewport, below the six short rows, so it hits no
        // row at all.
        QTest::mouseClick(first->viewport(), Qt::LeftButton, {}, QPoint(5, first->viewport()->height() - 3));
        QCOMPARE(first->selectedRow(), 2);
        QCOMPARE(clients()->currentRow(), 2);

        // The arrow key moves it on.
        QTest::keyClick(first, Qt::Key_Down);
        QCOMPARE(clients()->currentRow(), 3);
        QCOMPARE(secondKey.text(), QStringLiteral("40"));

        // Another window moves the dataset: both lists follow.
        QVERIFY(clients()->locate(QStringLiteral("IDCLIENTE"), 60));
        QCOMPARE(first->selectedRow(), 5);
        QCOMPARE(second->selectedRow(), 5);
        QCOMPARE(firstKey.text(), QStringLiteral("60"));

        // A reopen selects the new current row.
        clients()->reopen(QStringLiteral("select * from clientes where idcliente >= 50"));
        QCOMPARE(first->selectedRow(), 0);
        QCOMPARE(secondKey.text(), QStringLiteral("50"));
    }

    // Each row adds a different set of extra modifiers on top of Ctrl.
    void ctrlDeleteIsSwallowed_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("ctrl+shift") << (Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("ctrl+alt") << (Qt::ControlModifier | Qt::AltModifier);
        QTest::newRow("ctrl+shift+alt") << (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    }

    // Row 1 is selected first, so that a delete, if one happened, would have a record to remove.
    // After the key everything must be unchanged: the row count, the current row, the Browse
    // state, the pending updates, the messages the script recorded, and the table on the server.
    void ctrlDeleteIsSwallowed()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        m_db->addClient(1, QStringLiteral("ANA"));
        m_db->addClient(2, QStringLiteral("BIA"));
        clients()->reopen(QStringLiteral("select * from clientes order by idcliente"));
        Messages::Script script;

        DBGrid grid;
        grid.bind(clients(), kClientColumns);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(1, 1)).center());

        // The event is sent directly instead of through QTest::keyClick, so the same event object
        // can be checked afterwards for whether the grid accepted it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, modifiers);
        QApplication::sendEvent(&grid, &press);
        QVERIFY2(press.isAccepted(), "the key must not reach the window behind the grid");

        QCOMPARE(clients()->rowCount(), 2);
        QCOMPARE(clients()->currentRow(), 1);
        QCOMPARE(clients()->state(), Dataset::State::Browse);
        QVERIFY(!clients()->hasPendingUpdates());
        QVERIFY(script.shown().isEmpty());
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from clientes")), 2);
    }

    // Rule holds a TextColour cast to int. ByAnnotation installs a per-row colour function. The
    // expected colours match the palette that paintsCells sets, so each colour can be traced back
    // to where it came from.
    void paintsCells_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<bool>("byAnnotation");
        QTest::addColumn<int>("row");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");

        const QColor sky(166, 202, 240), white(Qt::white);
        const QColor gridText(120, 40, 0), highlightText(255, 255, 0);
        const auto def = int(DBGrid::TextColour::GridDefault);
        // Row 0 is selected; rows hold annotation types 3 (blue), 2 (green) and 9 (none).
        QTest::newRow("selected row, grid's colours") << def << false << 0 << sky << highlightText;
        QTest::newRow("other row, grid's colours") << def << false << 1 << white << gridText;
        // The row colour is used even on the selected row, where it wins over the highlight text
        // colour.
        QTest::newRow("selected row, colour by status") << def << true << 0 << sky << QColor(0, 0, 255);
        QTest::newRow("other row, colour by status") << def << true << 1 << white << QColor(0, 128, 0);
        // Type 9 has no colour in the function, so the grid's own rule applies, and for
        // GridDefault that is the palette text.
        QTest::newRow("row without a status colour") << def << true << 2 << white << gridText;
        QTest::newRow("black on selected: selected")
            << int(DBGrid::TextColour::BlackOnSelected) << false << 0 << sky << QColor(Qt::black);
        QTest::newRow("black on selected: other")
            << int(DBGrid::TextColour::BlackOnSelected) << false << 1 << white << gridText;
        QTest::newRow("black on every row")
            << int(DBGrid::TextColour::BlackAll) << false << 2 << white << QColor(Qt::black);
        QTest::newRow("navy on every row, selected")
            << int(DBGrid::TextColour::NavyAll) << false << 0 << sky << QColor(0, 0, 128);
        QTest::newRow("navy on every row")
            << int(DBGrid::TextColour::NavyAll) << false << 1 << white << QColor(0, 0, 128);
    }

    // Every colour source gets a distinct colour here: white base, brown text, yellow highlighted
    // text. Each name is six wide capitals, which gives plenty of ink to sample. The text must be
    // within 40 of the expected colour, start 2 to 4 px from the left, and sit within 3 px of the
    // vertical middle.
    void paintsCells()
    {
        QFETCH(int, rule);
        QFETCH(bool, byAnnotation);
        QFETCH(int, row);
        QFETCH(QColor, background);
        QFETCH(QColor, text);

        m_db->addClient(1, QStringLiteral("WWWWWW"), 3);
        m_db->addClient(2, QStringLiteral("MMMMMM"), 2);
        m_db->addClient(3, QStringLiteral("HHHHHH"), 9);
        clients()->reopen(QStringLiteral("select * from clientes order by idcliente"));

        DBGrid grid;
        QPalette palette = grid.palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, QColor(120, 40, 0));
        palette.setColor(QPalette::HighlightedText, QColor(255, 255, 0));
        grid.setPalette(palette);
        grid.bind(clients(), kClientColumns);
        grid.setTextColour(DBGrid::TextColour(rule));
        if (byAnnotation) {
            grid.setRowColour([&grid](int r) -> std::optional<QColor> {
                // The function reads the raw field value of model row r. Annotation types 1 to 4
                // map to colours, and every other type returns nullopt, so the text rule chosen
                // for the grid is used.
                switch (grid.datasetModel()->value(r, QStringLiteral("TIPOANOT")).toInt()) {
                case 1: return QColor(Qt::black);
                case 2: return QColor(0, 128, 0);
                case 3: return QColor(0, 0, 255);
                case 4: return QColor(255, 0, 0);
                default: return std::nullopt;
                }
            });
        }
        // Tall rows show whether the text sits at the top or in the middle.
        grid.verticalHeader()->setDefaultSectionSize(40);
        grid.horizontalHeader()->resizeSection(1, 150);
        grid.resize(500, 250);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // The focus elsewhere must not hide the selection.
        grid.clearFocus();

        const PaintedCell cell = inspect(grid, row, 1);
        QCOMPARE(cell.background, background);
        // A margin of 40 allows for antialiasing and subpixel blending, which can keep even the
        // darkest ink pixel from matching the pen exactly.
        QVERIFY2(distance(cell.text, text) < 40,
                 qPrintable(QStringLiteral("text %1, expected %2").arg(cell.text.name(), text.name())));
        QVERIFY2(cell.textOffset.x() >= 2 && cell.textOffset.x() <= 4,
                 qPrintable(QStringLiteral("text starts %1 px from the left").arg(cell.textOffset.x())));
        // Capitals without accents stand in the middle of the tall row.
        const Ink ink = inkOf(grid, row, 1);
        // This is measured from the cell's top, the same reference the ink rows use. For a 40 px
        // row the middle is 20, so ink from 14 to 27 averages 20 by integer division and passes.
        const int middle = grid.visualRect(grid.model()->index(row, 1)).height() / 2;
        QVERIFY2(
            qAbs((ink.top + ink.bottom) / 2 - middle) <= 3,
            qPrintable(
                QStringLiteral("ink from %1 to %2 px, row middle at %3").arg(ink.top).arg(ink.bottom).arg(middle)));
    }

    // Brazilian names carry accents on capitals: the rows are tall enough for
    // them in whatever font the grid has, and the accents are painted whole.
    void accentedCapitalsAreWhole_data()
    {
        QTest::addColumn<QFont>("font");
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPointSize(8);
        QFont sans(QStringLiteral("DejaVu Sans"));
        sans.setPointSize(9);
        QFont large(QStringLiteral("Liberation Serif"));
        large.setPointSize(14);
        QTest::newRow("Tahoma 8, the windows' font") << tahoma;
        QTest::newRow("DejaVu Sans 9") << sans;
        QTest::newRow("Liberation Serif 14") << large;
    }

    // Row 0 has no accents and is the baseline. Rows 1 and 2 hold accented capitals, and each must
    // show its accents fully inside the cell.
    void accentedCapitalsAreWhole()
    {
        QFETCH(QFont, font);
        // If a font file cannot be loaded, addApplicationFont returns -1, and QFont then falls
        // back to another family.
        for (const char *file : {"/usr/share/wine/fonts/tahoma.ttf"})
            QFontDatabase::addApplicationFont(QLatin1String(file));
        m_db->addClient(1, QStringLiteral("ANTONIO SAO PAULO"));
        m_db->addClient(2, QStringLiteral("ANTÔNIO SÃO PAULO ÂNGELA"));
        m_db->addClient(3, QStringLiteral("ÉRICA ÚRSULA ÍTALO Ç"));
        clients()->reopen(QStringLiteral("select * from clientes order by idcliente"));

        DBGrid grid;
        grid.setFont(font);
        grid.bind(clients(), kClientColumns);
        grid.horizontalHeader()->resizeSection(1, 400);
        grid.resize(600, 250);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.clearFocus();
        clients()->moveTo(2); // the selected row is painted sky blue; the accented rows on white

        const QFontMetrics metrics(font);
        // The row is at least one line of the font tall, and its height comes from the grid's own
        // formula for that font.
        QVERIFY(grid.rowHeight(1) >= metrics.height());
        QCOMPARE(grid.rowHeight(1), DBGrid::rowHeightFor(font));
        // The ink top of the plain row marks where the capitals without accents start, and the
        // accents are measured against it.
        const Ink plain = inkOf(grid, 0, 1);
        for (int row : {1, 2}) {
            const Ink accented = inkOf(grid, row, 1);
            const int cellHeight = grid.visualRect(grid.model()->index(row, 1)).height();
            const QString seen = QStringLiteral("row %1 of %2 px: ink from %3 to %4 px, plain capitals from %5")
                                     .arg(row)
                                     .arg(cellHeight)
                                     .arg(accented.top)
                                     .arg(accented.bottom)
                                     .arg(plain.top);
            // The accents rise above the plain capitals and stop short of the
            // cell's edges: nothing of them is cut.
            QVERIFY2(accented.top < plain.top - 1, qPrintable(seen));
            QVERIFY2(accented.top >= 1, qPrintable(seen));
            // Leaves the last pixel row, which is the grid line, plus one more, clear of ink.
            QVERIFY2(accented.bottom <= cellHeight - 2, qPrintable(seen));
        }
    }

    // With 400 rows and only part of them fetched, Ctrl+End must read every row, select and show
    // the last one and move the dataset to it. Ctrl+Home must then go back to the first row.
    void ctrlEndReadsToTheLastRowAndCtrlHomeGoesBack()
    {
        m_db->run(QStringLiteral("execute block as declare i integer = 1; begin "
                                 "while (i <= 400) do begin "
                                 "insert into clientes (idcliente, nome) values (:i, 'CLIENTE ' || :i); "
                                 "i = i + 1; end end"));
        clients()->reopen(QStringLiteral("select * from clientes order by idcliente"));
        QLabel key;
        DBGrid grid;
        grid.bind(clients(), kClientColumns);
        grid.setSelectedKeyLabel(&key, QStringLiteral("IDCLIENTE"));
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Not everything is fetched yet, so any full read after this point is caused by Ctrl+End.
        QVERIFY(!clients()->allFetched());

        QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
        QVERIFY(clients()->allFetched());
        QCOMPARE(grid.model()->rowCount(), 400);
        QCOMPARE(grid.selectedRow(), 399);
        QCOMPARE(clients()->currentRow(), 399);
        QCOMPARE(key.text(), QStringLiteral("400"));
        // The row's rectangle overlapping the viewport proves the grid scrolled it into view.
        QVERIFY(grid.visualRect(grid.model()->index(399, 1)).intersects(grid.viewport()->rect()));

        QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(grid.selectedRow(), 0);
        QCOMPARE(clients()->currentRow(), 0);
        QCOMPARE(key.text(), QStringLiteral("1"));
        QVERIFY(grid.visualRect(grid.model()->index(0, 1)).intersects(grid.viewport()->rect()));
    }

    // The grid is bound while the query is closed, so it shows no rows until the statement runs.
    // The alias in the select supplies the COD field; the unquoted "cod" is folded to upper case
    // by the server.
    void aScratchQueryShowsTheColumnsOfItsStatement()
    {
        m_db->addClient(1, QStringLiteral("ANA"));
        m_db->addClient(7, QStringLiteral("BIA"));
        Dataset *scratch = m_db->dm.AuxQuery;
        DBGrid grid;
        // Bound while closed: its columns are known only once it opens.
        grid.bind(scratch, {{QStringLiteral("Maior"), QStringLiteral("COD")}});
        QCOMPARE(grid.model()->rowCount(), 0);
        // Of ids 1 and 7 the maximum is 7, which comes back as a single row.
        scratch->reopen(QStringLiteral("select max(idcliente)as cod from clientes"));
        QCOMPARE(grid.model()->rowCount(), 1);
        QCOMPARE(grid.model()->data(grid.model()->index(0, 0)).toString(), QStringLiteral("7"));
    }

    // Columns appear in the order given to bind, not in the table's order. Money shows a decimal
    // comma with no trailing zero and no grouping. A date-time shows only its date, day first. The
    // flags keep every cell read-only.
    void cellsShowPlainValues()
    {
        m_db->run(QStringLiteral("insert into contaspagar (idconta, nomeconta, valor, datavencto) "
                                 "values (1, 'LUZ', 1234.5, '2009-03-05 14:30:00')"));
        Dataset *bills = m_db->dm.ContasPagQuery;
        bills->reopen(QStringLiteral("select * from contaspagar"));
        DBGrid grid;
        grid.bind(bills, {{QStringLiteral("Valor"), QStringLiteral("VALOR")},
                          {QStringLiteral("Vencimento"), QStringLiteral("DATAVENCTO")},
                          {QStringLiteral("Conta"), QStringLiteral("NOMECONTA")}});
        QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Vencimento"));
        // No currency sign and no thousands point for money, the date alone for a date-time.
        QCOMPARE(grid.model()->data(grid.model()->index(0, 0)).toString(), QStringLiteral("1234,5"));
        QCOMPARE(grid.model()->data(grid.model()->index(0, 1)).toString(), QStringLiteral("05/03/2009"));
        QCOMPARE(grid.model()->data(grid.model()->index(0, 2)).toString(), QStringLiteral("LUZ"));
        // The user cannot edit a cell.
        QVERIFY(!(grid.model()->flags(grid.model()->index(0, 2)) & Qt::ItemIsEditable));
    }
};

// QTEST_MAIN creates the application and runs every private slot as a test. The moc include
// follows it because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDBGrid)
#include "tst_dbgrid.moc"
