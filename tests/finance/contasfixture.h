#pragma once

// What the accounts payable tests share: a fresh shop database with the data
// module connected and its start datasets open, a main window that owns the
// module windows, another workstation on the same file, accounts as another
// screen would have saved them, and the list opened the way the menu opens it.

#include "contaslista.h"
#include "dataset.h"
#include "dbgrid.h"
#include "dm.h"
#include "financewindows.h"
#include "firebird.h"
#include "messages.h"
#include "modules.h"
#include "testdatabase.h"
#include "widgetfinder.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <QtTest>
#include <memory>

struct PayablesDatabase {
    TestDatabase files;
    TDM dm;

    PayablesDatabase()
    {
        dm.connect(files.path());
        dm.openStartDatasets();
    }

    // An account; an empty status or a null date is left empty.
    void addAccount(int id, const QString &name, double amount, const QString &status, const QDateTime &due,
                    const QDateTime &paid = {}, const QString &document = {})
    {
        dm.Database().execute(
            QStringLiteral("insert into contaspagar (idconta, nomeconta, ndoc, valor, situacao, "
                           "datadoc, datavencto, datapagto, datacad) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, name, document.isEmpty() ? QVariant() : QVariant(document), amount,
             status.isEmpty() ? QVariant() : QVariant(status), due.isValid() ? QVariant(due) : QVariant(),
             due.isValid() ? QVariant(due) : QVariant(), paid.isValid() ? QVariant(paid) : QVariant(),
             QDate(2026, 1, 2).startOfDay()});
        dm.commitRetaining();
    }
    void run(const QString &sql)
    {
        dm.Database().execute(sql);
        dm.commitRetaining();
    }
    QVariant scalar(const QString &sql, const QVariantList &params = {}) { return dm.Database().scalar(sql, params); }
};

// Another workstation on the same database file.
struct OtherWorkstation {
    TDM dm;
    explicit OtherWorkstation(const QString &path) { dm.connect(path); }
    void run(const QString &sql, const QVariantList &params = {})
    {
        dm.Database().execute(sql, params);
        dm.commitRetaining();
    }
};

inline QDateTime day(int y, int m, int d, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(y, m, d), QTime(hour, minute));
}

// Clicks the button named `name`; fails the test when there is none.
inline void click(QWidget *root, const QString &name)
{
    auto *button = findNamed<QAbstractButton>(root, name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

// What every payables test class holds: for each test function a fresh
// database and a shown main window that owns the module windows.
// (No Q_OBJECT: it adds no slots, and its header is not one moc reads.)
class PayablesTest : public QObject
{
protected:
    std::unique_ptr<PayablesDatabase> m_db;
    std::unique_ptr<QMainWindow> m_main;

    Dataset *accounts() { return m_db->dm.ContasPagQuery; }

    void openShop()
    {
        static const bool registered = [] {
            Finance::registerPayableWindows();
            return true;
        }();
        Q_UNUSED(registered);
        m_db = std::make_unique<PayablesDatabase>();
        m_main = std::make_unique<QMainWindow>();
        m_main->show();
    }
    void closeShop()
    {
        m_main.reset();
        m_db.reset();
    }

    // "Financeiro" › "Contas a Pagar".
    TFinForm *openList()
    {
        Modules::open(QStringLiteral("TFinForm"), m_main.get());
        const auto all = m_main->findChildren<TFinForm *>(Qt::FindDirectChildrenOnly);
        return all.isEmpty() ? nullptr : all.last();
    }

    // The keys of the listed accounts, in the list's order.
    static QList<int> listedKeys(TFinForm *list)
    {
        QList<int> keys;
        auto *model = list->grid()->datasetModel();
        while (model->canFetchMore({}))
            model->fetchMore({});
        for (int row = 0; row < model->rowCount(); ++row)
            keys << model->value(row, QStringLiteral("IDCONTA")).toInt();
        return keys;
    }
    static QList<int> sorted(QList<int> keys)
    {
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};
