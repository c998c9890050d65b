// Guards the speed figures of tavrel-bench on a small shop (2,000 clients,
// 20,000 stock movements): each of the program's paths against the same
// statements on the Firebird client, measured in the same run, the best of
// several turns each. The bounds leave room for a loaded machine; the paths
// as they were before being made to scale were well past them.

#include "shopfigures.h"
#include "testdatabase.h"

#include <QtTest>

class TestSpeed : public QObject
{
    Q_OBJECT

    TestDatabase m_files;
    static constexpr int kShop = 2000;
    static constexpr int kTurns = 7;

private Q_SLOTS:
    void initTestCase() { ShopFigures::generateShop(m_files.path(), kShop); }

    void pathsKeepPaceWithTheClient_data()
    {
        QTest::addColumn<int>("figure");
        QTest::addColumn<double>("bound");
        // The whole movements table through the dataset (was 2.9 times the client's loop).
        QTest::newRow("whole-table fetch") << 0 << 2.0;
        // Every product to PDF against fetching them and painting the pages (was 3.1 times).
        QTest::newRow("stock report to PDF") << 1 << 2.5;
        // The data module's start against opening the same tables.
        QTest::newRow("start-up") << 2 << 2.5;
    }
    void pathsKeepPaceWithTheClient()
    {
        QFETCH(int, figure);
        QFETCH(double, bound);
        const QString pdf = m_files.root() + QStringLiteral("/estoque.pdf");
        const ShopFigures::Figure f = figure == 0   ? ShopFigures::fetchMovements(m_files.path(), kTurns)
                                      : figure == 1 ? ShopFigures::stockReportPdf(m_files.path(), pdf, kTurns)
                                                    : ShopFigures::startUp(m_files.path(), kTurns);
        qInfo("%s: %.1f ms, client %.1f ms, %.2f x", qPrintable(f.name), f.tavrelMs, f.rawMs, f.ratio());
        QVERIFY(f.rawMs > 0);
        QVERIFY2(f.ratio() <= bound, qPrintable(QStringLiteral("%1 took %2 times the client's time (at most %3)")
                                                    .arg(f.name)
                                                    .arg(f.ratio(), 0, 'f', 2)
                                                    .arg(bound)));
    }

    // The cached movements hold each row in about twice the bytes of its
    // values (they took six times as many).
    void cachedRowsStayCompact()
    {
        const ShopFigures::Memory m = ShopFigures::movementMemory(m_files.path());
        qInfo("%lld rows: %.0f bytes a row cached, %.0f bytes of values", m.rows, m.cachedBytesPerRow,
              m.rawBytesPerRow);
        QCOMPARE(m.rows, qint64(10 * kShop));
        QVERIFY(m.rawBytesPerRow > 50);
        QVERIFY2(m.cachedBytesPerRow <= 2.2 * m.rawBytesPerRow, "a cached row takes more than 2.2 times its values");
    }
};

QTEST_MAIN(TestSpeed)
#include "tst_speed.moc"
