// The client list and record window on a real X display with its window
// manager, as the shop sees them: accented capitals whole in the grid, the
// titles exactly the captions. With TAVREL_SCREENSHOTS_DIR set, the two
// windows are also saved there as pictures, frames and titles included.

#include "clientesfornecedorestest.h"
#include "clienteslista.h"
#include "program.h"
#include "x11session.h"

#include <QDir>
#include <QScreen>

namespace {

// Saves what the screen shows of a window, its frame and title bar included.
void saveScreenshot(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("TAVREL_SCREENSHOTS_DIR");
    if (folder.isEmpty())
        return;
    // The 400 ms wait lets the window manager paint the frame before it is grabbed; frameGeometry
    // is read after the wait, so the rectangle covers the frame and title bar as they stand then.
    QTest::qWait(400); // the window manager paints its frame
    const QRect frame = window->frameGeometry();
    // Window id 0 grabs from the whole screen, so the rectangle is in screen coordinates and
    // anything lying over the window on screen ends up in the picture as well.
    const QPixmap shot = window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    // A failing QVERIFY here returns only from this helper; the failure is still recorded for the
    // calling test function.
    QVERIFY(shot.save(QDir(folder).filePath(name)));
}

// The rows of a cell holding ink, from the cell's top: first and last.
QPair<int, int> inkRows(DBGrid *grid, int row, int column)
{
    // The viewport is grabbed because visualRect gives coordinates in the viewport, so cell
    // rectangles need no translation.
    const QImage image = grid->viewport()->grab().toImage();
    // On a high-density screen the image has more pixels than logical coordinates. Every logical x
    // and y below is scaled by this ratio: with ratio 2, logical point (10, 5) is read at image
    // pixel (20, 10).
    const qreal ratio = image.devicePixelRatio();
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    // The background is sampled just inside the cell's bottom-right corner, a spot the name text
    // does not reach. A selected row has another background, which is why the caller selects an
    // unmeasured row first.
    const QColor background = image.pixelColor(int((cell.right() - 1) * ratio), int((cell.bottom() - 1) * ratio));
    int top = -1, bottom = -1;
    // For each pixel row, the first pixel that differs from the background marks the row as ink,
    // and the scan breaks to the next row. The top offset is set once; the bottom offset keeps
    // moving down to the last inked row.
    for (int y = cell.top(); y < cell.bottom(); ++y) {
        for (int x = cell.left(); x < cell.right() - 1; ++x) {
            const QColor c = image.pixelColor(int(x * ratio), int(y * ratio));
            // A summed channel difference above 120 counts as ink. Black text on white differs by
            // 765 and counts, while faint anti-aliasing and slight shading stay below the
            // threshold.
            if (qAbs(c.red() - background.red()) + qAbs(c.green() - background.green())
                    + qAbs(c.blue() - background.blue())
                > 120) {
                if (top < 0)
                    top = y - cell.top();
                bottom = y - cell.top();
                break;
            }
        }
    }
    // Both values are offsets from the cell's top. A cell with no ink returns {-1, -1}, and that
    // fails the caller's checks.
    return {top, bottom};
}

} // namespace

// The test takes the X11 session in its constructor, so it starts through TAVREL_X11_TEST_MAIN
// rather than QTEST_MAIN. m_session reads the window properties that the window manager publishes.
class TestClientesNaTela : public QObject
{
    Q_OBJECT

    X11Session &m_session;
    std::unique_ptr<Shop> m_shop;

public:
    explicit TestClientesNaTela(X11Session &session) : m_session(session) {}

private Q_SLOTS:
    // Runs once before every test function, before any Shop exists.
    void initTestCase() { Program::prepare(*qobject_cast<QApplication *>(qApp), QStringLiteral("OS - Meridel")); }
    // Each test function gets a fresh Shop, and cleanup destroys it, so no windows or rows carry
    // over between functions.
    void init() { m_shop = std::make_unique<Shop>(); }
    void cleanup() { m_shop.reset(); }

    void clientListAndRecordAsTheShopSeesThem()
    {
        m_shop->mainWindow.setWindowTitle(QStringLiteral("Tavrel 2.3 - Meridel"));
        m_shop->mainWindow.show();
        // ANTÔNIO and ÂNGELA carry accents above the capitals and are the rows measured. PEDRO
        // ALVES, with plain capitals, is the reference. The other clients fill the grid.
        m_shop->addClient(1, QStringLiteral("ANTÔNIO CONCEIÇÃO"), QStringLiteral("SÃO PAULO"),
                          QStringLiteral("AV. SÃO JOÃO 1500"));
        m_shop->addClient(2, QStringLiteral("ÂNGELA MARIA"), QStringLiteral("SÃO VICENTE"),
                          QStringLiteral("RUA ÉDEN 12"));
        m_shop->addClient(3, QStringLiteral("JOÃO GONÇALVES"), QStringLiteral("SANTOS"), QStringLiteral("PRAÇA XV 8"));
        m_shop->addClient(4, QStringLiteral("ÉRICA ÁVILA"), QStringLiteral("GUARUJÁ"), QStringLiteral("RUA ÍTALO 3"));
        m_shop->addClient(5, QStringLiteral("ÚRSULA ÓRFÃ"), QStringLiteral("CUBATÃO"),
                          QStringLiteral("AV. ANA COSTA 9"));
        m_shop->addClient(6, QStringLiteral("PEDRO ALVES"), QStringLiteral("SANTOS"),
                          QStringLiteral("RUA DAS FLORES 10"));
        // The extra columns of client 1 and the tipoanot values appear only in the saved pictures;
        // nothing below checks them.
        m_shop->run(QStringLiteral(
            "update clientes set uf = 'SP', fonecel = '(13)9912-3456', email = 'antonio@exemplo.com.br', "
            "anota = 'Cliente desde 2019. Prefere contato pelo celular.', tipoanot = 3 where idcliente = 1"));
        m_shop->run(QStringLiteral("update clientes set tipoanot = 2 where idcliente = 3"));
        auto *list =
            m_shop->openList<TListaClientesForm>(QStringLiteral("TListaClientesForm"), m_shop->dm.ClientesQuery,
                                                 QStringLiteral("select * from clientes order by nome"));
        QVERIFY(list);
        list->resize(900, 420);
        list->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(list));
        // QTRY_COMPARE polls because the window manager sets _NET_WM_VISIBLE_NAME asynchronously.
        // This checks the title the manager actually displays, not just the Qt caption.
        QTRY_COMPARE(m_session.property(list->winId(), QStringLiteral("_NET_WM_VISIBLE_NAME")),
                     QStringLiteral("Lista de Clientes"));

        // The accents of "ANTÔNIO" and "ÂNGELA" rise above the plain capitals
        // of "PEDRO", and are whole.
        DBGrid *grid = list->grid();
        // The name column is found by field name, so the check does not depend on column order.
        const int nameColumn = grid->datasetModel()->modelColumn(QStringLiteral("NOME"));
        // Linear search of the model; it returns -1 when no row holds the name, which the QVERIFY
        // below catches.
        const auto rowOf = [&](const QString &name) {
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                if (grid->model()->index(row, nameColumn).data().toString() == name)
                    return row;
            return -1;
        };
        const int antonio = rowOf(QStringLiteral("ANTÔNIO CONCEIÇÃO"));
        const int angela = rowOf(QStringLiteral("ÂNGELA MARIA"));
        const int pedro = rowOf(QStringLiteral("PEDRO ALVES"));
        QVERIFY(antonio >= 0 && angela >= 0 && pedro >= 0);
        // Selecting JOÃO, a row not measured, leaves all three measured cells on the ordinary
        // background that inkRows samples.
        grid->selectRow(rowOf(QStringLiteral("JOÃO GONÇALVES")));
        const auto plain = inkRows(grid, pedro, nameColumn);
        for (int row : {antonio, angela}) {
            const auto accented = inkRows(grid, row, nameColumn);
            const int height = grid->visualRect(grid->model()->index(row, nameColumn)).height();
            const QString seen = QStringLiteral("row %1 of %2 px: ink %3..%4, plain capitals from %5")
                                     .arg(row)
                                     .arg(height)
                                     .arg(accented.first)
                                     .arg(accented.second)
                                     .arg(plain.first);
            // The accented ink must start at least 1 px below the cell top, so the accent is not
            // clipped. It must also start more than 1 px above the plain capitals. With plain
            // capitals starting at 8, the accented top must fall within 1..6.
            QVERIFY2(accented.first >= 1 && accented.first < plain.first - 1, qPrintable(seen));
            QVERIFY2(accented.second <= height - 2, qPrintable(seen));
        }
        // After the measurement, ANTÔNIO is made the current row for the list screenshot and for
        // F2 below.
        grid->selectRow(antonio);
        saveScreenshot(list, QStringLiteral("screenshot-clientes-lista.png"));

        Messages::Script script;
        bool opened = false;
        // The handler runs while the modal record window is open. It must end with reject, or the
        // modal loop started by F2 would not return.
        script.onModal([&](QDialog *window) {
            opened = true;
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            // The record window opens with focus in the name box, found by its accessible name.
            QCOMPARE(window->focusWidget()->accessibleName(), QStringLiteral("Nome do Cliente"));
            QTRY_COMPARE(m_session.property(window->winId(), QStringLiteral("_NET_WM_VISIBLE_NAME")),
                         QStringLiteral("Alteração de Cliente"));
            saveScreenshot(window, QStringLiteral("screenshot-clientes-cadastro.png"));
            window->reject();
        });
        pressKey(list, Qt::Key_F2);
        // opened proves that F2 reached a modal window; without it, the handler's checks could be
        // skipped unseen.
        QVERIFY(opened);
        // No message box appeared during the whole run.
        QCOMPARE(script.texts(), QStringList());
    }
};

TAVREL_X11_TEST_MAIN(TestClientesNaTela)
#include "tst_clientesnatela.moc"
