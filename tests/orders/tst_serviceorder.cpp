// The rules of service orders without windows: the total in fixed point, the
// order number, the stored flags, and the statements of the order list and
// the agenda run against a real database, typed text taken literally.

#include "dataset.h"
#include "dm.h"
#include "firebird.h"
#include "orderfilters.h"
#include "serviceorder.h"
#include "testdatabase.h"

#include <QtTest>
#include <memory>

// Each test reads the rows seeded once in initTestCase, and no test writes afterwards. Every
// expected list and sum below therefore follows from those rows and from the order that the
// statements list them in.
class TestServiceOrder : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectedDatabase> m_db;

    // Commits each statement at once while keeping the transaction open, so every seeded row is
    // committed before any test reads it.
    void run(const QString &sql, const QVariantList &params = {})
    {
        m_db->dm.Database().execute(sql, params);
        m_db->dm.commitRetaining();
    }
    // The stored order number comes from ServiceOrder::number, so order 42 is stored as "000042".
    // Every order belongs to client 1, and the intake is stored as the given text.
    void addOrder(int id, const QVariant &status, const QString &intake, double total,
                  const QString &requester = QStringLiteral("Ana"))
    {
        run(QStringLiteral(
                "insert into ordemserv (idordem, nordem, idcliente, situacao, datacad, valortot, solicitante) "
                "values (?, ?, 1, ?, ?, ?, ?)"),
            {id, ServiceOrder::number(id), status, intake, total, requester});
    }
    // The entry's order number is derived from the entry's own key, and every entry belongs to
    // client 1.
    void addEntry(int id, const QVariant &technician, const QString &status)
    {
        run(QStringLiteral(
                "insert into agendaos (idagendaos, nordem, tecnico, situacao, idcliente) values (?, ?, ?, ?, 1)"),
            {id, ServiceOrder::number(id), technician, status});
    }
    // The keys a statement lists, in its order.
    QList<int> keys(const Statement &s, const QString &keyColumn)
    {
        // The scratch query is deleted here once the walk ends. The keys come back in the
        // statement's own order, so the list comparisons also check the ordering.
        Dataset *ds = m_db->dm.createScratchQuery(this);
        ds->reopen(s.sql, s.params);
        QList<int> found;
        for (bool more = ds->first(); more; more = ds->next())
            found << ds->field(keyColumn).asInteger();
        delete ds;
        return found;
    }
    // The sum as the database gives it, next to the sum of walking every listed row.
    std::pair<double, double> sums(const OrderListFilter &f)
    {
        // Comparing the database's sum with the sum of the listed rows shows that the sum
        // statement and the row statement filter the same rows.
        const double bySql = m_db->dm.Database().scalar(f.sum().sql, f.sum().params).toDouble();
        Dataset *ds = m_db->dm.createScratchQuery(this);
        ds->reopen(f.rows().sql, f.rows().params);
        double walked = 0;
        for (bool more = ds->first(); more; more = ds->next())
            walked += ds->field(QStringLiteral("VALORTOT")).asFloat();
        delete ds;
        return {bySql, walked};
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The seeded totals add up to 100.5 + 20.25 + 300 + 7.75 + 1 = 429.5, which is what
        // orderListSum expects for the unfiltered list.
        m_db = std::make_unique<ConnectedDatabase>();
        // Orders of two days and every status, one without a status.
        addOrder(1, QStringLiteral("Não Atendido"), QStringLiteral("05/03/2026 - 09:10"), 100.5,
                 QStringLiteral("Bruno"));
        addOrder(2, QStringLiteral("Em Andamento"), QStringLiteral("05/03/2026 - 14:30"), 20.25, QStringLiteral("Ana"));
        addOrder(3, QStringLiteral("Concluído"), QStringLiteral("06/03/2026 - 08:00"), 300, QStringLiteral("Carla"));
        // Order 4 has no status, so it shows in the unfiltered list but matches no status filter.
        addOrder(4, QVariant(), QStringLiteral("06/03/2026 - 10:00"), 7.75, QStringLiteral("Davi"));
        // The intake of order 42 is not in the day-and-time form, yet it still contains
        // "05/03/2026". It is listed for that day, so the day is looked for anywhere in the text.
        addOrder(42, QStringLiteral("Concluído"), QStringLiteral("obs 05/03/2026"), 1, QStringLiteral("Edu"));
        // Sorted by technician, the entries come out as Carlos Silva (1), Joao "Jota" (5), Marta
        // 100% (3), Marta 1000 (6) and SILVA JR (2). Entry 3 sorts before entry 6 because '%'
        // sorts before '0'.
        addEntry(1, QStringLiteral("Carlos Silva"), QStringLiteral("Em Andamento"));
        addEntry(2, QStringLiteral("SILVA JR"), QStringLiteral("Concluído"));
        addEntry(3, QStringLiteral("Marta 100%"), QStringLiteral("Em Andamento"));
        // Entry 4 has no technician, and no agenda row below lists it.
        addEntry(4, QVariant(), QStringLiteral("Em Andamento"));
        addEntry(5, QStringLiteral("Joao \"Jota\""), QStringLiteral("Não Atendido"));
        addEntry(6, QStringLiteral("Marta 1000"), QStringLiteral("Em Andamento"));
    }
    void cleanupTestCase() { m_db.reset(); }

    // Amounts are typed with a decimal comma, and the total is parts + labour + travel − discount.
    // For example, 100 + 50,5 + 10 − 20,25 = 140,25.
    void total_data()
    {
        QTest::addColumn<QString>("parts");
        QTest::addColumn<QString>("labour");
        QTest::addColumn<QString>("travel");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("total");
        QTest::newRow("worked example") << "100"
                                        << "50,5"
                                        << "10"
                                        << "20,25"
                                        << "140,25";
        QTest::newRow("all empty") << "0"
                                   << "0"
                                   << "0"
                                   << "0"
                                   << "0,00";
        // The total may go negative: 10 + 5 + 0 − 20,5 = −5,50.
        QTest::newRow("discount larger than the sum") << "10"
                                                      << "5"
                                                      << "0"
                                                      << "20,5"
                                                      << "-5,50";
        // Four decimal places survive the sum, with 0,0001 + 0,0002 = 0,0003.
        QTest::newRow("four decimals kept") << "0,0001"
                                            << "0,0002"
                                            << "0"
                                            << "0"
                                            << "0,0003";
    }
    void total()
    {
        QFETCH(QString, parts);
        QFETCH(QString, labour);
        QFETCH(QString, travel);
        QFETCH(QString, discount);
        QFETCH(QString, total);
        const ServiceOrder::Amounts a{*Money::parse(parts), *Money::parse(labour), *Money::parse(travel),
                                      *Money::parse(discount)};
        // The "all empty" row also asserts that "0,00" parses to the same value as a sum of zeros.
        QCOMPARE(ServiceOrder::total(a), *Money::parse(total));
    }

    void numberAndFlags()
    {
        // Numbers are padded with zeros to six digits. Longer numbers are kept whole, not cut.
        QCOMPARE(ServiceOrder::number(1), QStringLiteral("000001"));
        QCOMPARE(ServiceOrder::number(999999), QStringLiteral("999999"));
        QCOMPARE(ServiceOrder::number(1234567), QStringLiteral("1234567")); // nothing is cut
        // A stored flag of 1 reads as true and 2 as false. A 0 or a null reads as unknown, and
        // writing a flag only ever gives 1 or 2.
        QCOMPARE(ServiceOrder::flagValue(1), std::optional<bool>(true));
        QCOMPARE(ServiceOrder::flagValue(2), std::optional<bool>(false));
        QCOMPARE(ServiceOrder::flagValue(0), std::optional<bool>());
        QCOMPARE(ServiceOrder::flagValue(QVariant()), std::optional<bool>());
        QCOMPARE(ServiceOrder::flag(true), 1);
        QCOMPARE(ServiceOrder::flag(false), 2);
        QCOMPARE(ServiceOrder::statusColour(QStringLiteral("Não Atendido")), std::optional(QColor(255, 0, 0)));
        QCOMPARE(ServiceOrder::statusColour(QStringLiteral("Em Andamento")), std::optional(QColor(0, 128, 0)));
        QCOMPARE(ServiceOrder::statusColour(QStringLiteral("Concluído")), std::optional(QColor(128, 128, 128)));
        // Status names are matched case-sensitively, so the lower-case status gets no colour.
        QCOMPARE(ServiceOrder::statusColour(QStringLiteral("concluído")), std::optional<QColor>());
    }

    void orderList_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QList<int>>("listed"); // by requester
        // Rows are ordered by requester: Ana (2), Bruno (1), Carla (3), Davi (4), Edu (42).
        QTest::newRow("everything") << "" << QDate() << "" << QList<int>{2, 1, 3, 4, 42};
        QTest::newRow("one status, never the empty one") << "Concluído" << QDate() << "" << QList<int>{3, 42};
        // Ordered by requester, the orders of 5 March are Ana (2), Bruno (1) and Edu (42).
        QTest::newRow("the day's orders") << "" << QDate(2026, 3, 5) << "" << QList<int>{2, 1, 42};
        QTest::newRow("day and status") << "Em Andamento" << QDate(2026, 3, 5) << "" << QList<int>{2};
        QTest::newRow("number as stored") << "" << QDate() << "000042" << QList<int>{42};
        // The number is compared with the stored text exactly. "42" is not padded, and a trailing
        // blank is not trimmed, so neither finds order 42.
        QTest::newRow("number without zeros") << "" << QDate() << "42" << QList<int>{};
        QTest::newRow("number with a blank") << "" << QDate() << "000042 " << QList<int>{};
        QTest::newRow("number and status") << "Concluído" << QDate() << "000003" << QList<int>{3};
        QTest::newRow("number of another status") << "Não Atendido" << QDate() << "000003" << QList<int>{};
        // Quotes and SQL typed as the number are compared as plain text. Each such statement runs
        // and lists nothing.
        QTest::newRow("a double quote") << "" << QDate() << "\"" << QList<int>{};
        QTest::newRow("sql typed") << "" << QDate() << "1\" or \"1\"=\"1" << QList<int>{};
        QTest::newRow("not a number") << "" << QDate() << "abc" << QList<int>{};
        QTest::newRow("longer than any number") << "" << QDate() << "0000000000042" << QList<int>{};
        QTest::newRow("nothing that day") << "" << QDate(2026, 3, 7) << "" << QList<int>{};
    }
    void orderList()
    {
        QFETCH(QString, status);
        QFETCH(QDate, day);
        QFETCH(QString, number);
        QFETCH(QList<int>, listed);
        const OrderListFilter f{status, day, number};
        QCOMPARE(keys(f.rows(), QStringLiteral("IDORDEM")), listed);
        const auto [bySql, walked] = sums(f);
        // Checking every filter case this way includes the empty lists, where both sides must
        // agree on 0.
        QCOMPARE(bySql, walked);
    }

    void orderListSum()
    {
        QCOMPARE(sums(OrderListFilter{}).first, 429.5);
        // Only orders 3 and 42 are "Concluído", giving 300 + 1 = 301.
        QCOMPARE(sums(OrderListFilter{QStringLiteral("Concluído"), {}, {}}).first, 301.0);
        QCOMPARE(sums(OrderListFilter{{}, {}, QStringLiteral("42")}).first, 0.0); // an empty list sums 0
    }

    void agenda_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QList<int>>("listed"); // by technician
        QTest::newRow("everything with a technician") << ""
                                                      << "" << QList<int>{1, 5, 3, 6, 2};
        // Technicians match regardless of case and anywhere in the name, so "silva" finds "Carlos
        // Silva" and "SILVA JR".
        QTest::newRow("any case, anywhere") << "silva"
                                            << "" << QList<int>{1, 2};
        // Blanks around the typed text are dropped before matching.
        QTest::newRow("blanks around") << "  silva "
                                       << "" << QList<int>{1, 2};
        QTest::newRow("status") << "silva"
                                << "Concluído" << QList<int>{2};
        // If '%' were a wildcard, "100%" would also match "Marta 1000" (6). Only entry 3 is
        // listed, so the '%' is taken as text.
        QTest::newRow("percent is text") << "100%"
                                         << "" << QList<int>{3};
        // An underscore wildcard would match "Marta 1000". The empty list shows the underscore is
        // taken as text.
        QTest::newRow("underscore is text") << "100_"
                                            << "" << QList<int>{};
        // The quotes are part of the text and match case-insensitively inside Joao "Jota".
        QTest::newRow("double quote is text") << "\"jota\""
                                              << "" << QList<int>{5};
        QTest::newRow("sql typed") << "\" or \"\"=\""
                                   << "" << QList<int>{};
        // No technician contains a backslash, so a literal backslash lists nothing and the
        // statement still runs.
        QTest::newRow("backslash is text") << "\\"
                                           << "" << QList<int>{};
    }
    void agenda()
    {
        QFETCH(QString, typed);
        QFETCH(QString, status);
        QFETCH(QList<int>, listed);
        // Unlike the order list, the agenda statement is built with the database passed in.
        QCOMPARE(keys(AgendaFilter{typed, status}.rows(m_db->dm.Database()), QStringLiteral("IDAGENDAOS")), listed);
    }
};

QTEST_GUILESS_MAIN(TestServiceOrder)
#include "tst_serviceorder.moc"
