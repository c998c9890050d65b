#pragma once

// A shop's database with the data module open as the program has it after
// logging in, a stand-in main window with the order windows registered, and
// the rows the order tests start from.

#include "dataset.h"
#include "dm.h"
#include "orderswindows.h"
#include "registerswindows.h"
#include "testdatabase.h"
#include "widgetfinder.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QtTest>

struct OrdersShop : ShopDatabase {
    QWidget mainWindow;

    OrdersShop()
    {
        Orders::registerWindows();
        Registers::registerWindows();
    }
    ~OrdersShop()
    {
        for (QWidget *w : mainWindow.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w->isWindow())
                delete w;
        dm.closeAll();
    }

    // A statement run and committed by a second workstation on the same database.
    void elsewhere(const QString &sql, const QVariantList &params = {}) { anotherWorkstation().run(sql, params); }

    void addClient(int id, const QString &name)
    {
        run(QStringLiteral("insert into clientes (idcliente, nome, tipoanot, tipopessoa) values (?, ?, 1, 1)"),
            {id, name});
    }

    // An order as another screen stored it; what a test does not set keeps these values.
    struct Order {
        int id;
        int client;
        QString description = QStringLiteral("Televisor");
        QString status;
        QString intake = QStringLiteral("05/03/2026 - 14:30");
        double total = 0;
        QString requester = QStringLiteral("Ana");
        QVariant volts110 = 2, volts220 = 2, warrantyItem = 2;

        Order(int id, int client) : id(id), client(client) {}
        Order &describedAs(const QString &d)
        {
            description = d;
            return *this;
        }
        Order &inStatus(const QString &s)
        {
            status = s;
            return *this;
        }
        Order &takenIn(const QString &stamp)
        {
            intake = stamp;
            return *this;
        }
        Order &totalling(double t)
        {
            total = t;
            return *this;
        }
        Order &broughtBy(const QString &r)
        {
            requester = r;
            return *this;
        }
        Order &volts(const QVariant &v110, const QVariant &v220)
        {
            volts110 = v110;
            volts220 = v220;
            return *this;
        }
        Order &warranty(const QVariant &item)
        {
            warrantyItem = item;
            return *this;
        }
    };
    void addOrder(const Order &o)
    {
        run(QStringLiteral("insert into ordemserv (idordem, nordem, idcliente, descricao, situacao, datacad, valortot, "
                           "solicitante, volts110, volts220, garantiaitem, tecnico, dataentrega, garantia) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {o.id, QStringLiteral("%1").arg(o.id, 6, 10, QLatin1Char('0')), o.client, o.description,
             o.status.isEmpty() ? QVariant() : QVariant(o.status), o.intake, o.total, o.requester, o.volts110,
             o.volts220, o.warrantyItem, QStringLiteral("Carlos Silva"), QStringLiteral("10/03/2026 - 18:00"),
             QStringLiteral("Noventa dias")});
    }

    // Makes a client current as the client list or the picker leaves it, and
    // loads its orders as the editor's opener does.
    void makeCurrent(int client)
    {
        dm.ClientesQuery->reopen(QStringLiteral("select * from clientes"));
        QVERIFY(dm.ClientesQuery->locate(QStringLiteral("IDCLIENTE"), client));
        dm.OrdensQuery->reopen(QStringLiteral("select * from ordemserv where idcliente=") + QString::number(client));
    }

    // The newest window of a class the main window (or a window) owns.
    template <typename Window>
    static Window *newest(QWidget *owner)
    {
        const QList<Window *> all = owner->findChildren<Window *>();
        return all.isEmpty() ? nullptr : all.last();
    }
};

// The user's hands.
inline void click(QWidget *window, const QString &caption)
{
    auto *b = findNamed<QAbstractButton>(window, caption);
    QVERIFY2(b, qPrintable(caption));
    QVERIFY2(b->isEnabled(), qPrintable(caption + QStringLiteral(" is disabled")));
    // Where a hand would press: a check box on its mark, not on the empty
    // room its layout may give it past the caption.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(qMin(b->width() / 2, b->height() / 2 + 2), b->height() / 2));
}

inline void typeInto(QWidget *window, const QString &caption, const QString &text)
{
    auto *box = findNamed<QLineEdit>(window, caption);
    QVERIFY2(box, qPrintable(caption));
    QVERIFY2(box->isEnabled() && !box->isReadOnly(), qPrintable(caption + QStringLiteral(" is not editable")));
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    typeText(box, text);
}
