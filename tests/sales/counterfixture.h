#pragma once

// The counter as a user has it: a shop's database after the login, a main
// window that owns the module windows, and the point of sale opened from it,
// driven with clicks and typing.

#include "dataset.h"
#include "messages.h"
#include "modules.h"
#include "saleswindows.h"
#include "testdatabase.h"
#include "vendasform.h"
#include "widgetfinder.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <memory>

class CounterTest : public QObject
{
protected:
    std::unique_ptr<ShopDatabase> m_db;
    std::unique_ptr<QWidget> m_main;

    void openShop()
    {
        m_db = std::make_unique<ShopDatabase>();
        m_main = std::make_unique<QWidget>();
    }
    void closeShop()
    {
        m_main.reset();
        m_db.reset();
    }

    // A product as the product window would have saved it.
    void addProduct(int id, const QString &number, const QString &description, double inStock, double price,
                    const QString &supplier = QStringLiteral("Casa Ferro"))
    {
        m_db->run(QStringLiteral("insert into prodforne (idprod, nprod, descricao, qtdedisp, custovenda, nomeforne) "
                                 "values (?, ?, ?, ?, ?, ?)"),
                  {id, number, description, inStock, price, supplier});
    }
    void addClient(int id, const QString &name)
    {
        m_db->run(QStringLiteral("insert into clientes (idcliente, nome, tipoanot, tipopessoa) values (?, ?, 1, 1)"),
                  {id, name});
    }

    // "Vendas" › "VENDAS": each opening makes another counter window.
    TVendasForm *openCounter()
    {
        Modules::open(QStringLiteral("TVendasForm"), m_main.get());
        const auto all = m_main->findChildren<TVendasForm *>(Qt::FindDirectChildrenOnly);
        if (all.isEmpty())
            return nullptr;
        TVendasForm *counter = all.last();
        activate(counter);
        return counter->isActiveWindow() ? counter : nullptr;
    }

    // Brings a window to the front, as the user's click on it does.
    static void activate(QWidget *window)
    {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(window->isActiveWindow());
    }

    static QLineEdit *box(QWidget *window, const QString &caption) { return findNamed<QLineEdit>(window, caption); }
    static QString text(QWidget *window, const QString &caption)
    {
        QLineEdit *b = box(window, caption);
        return b ? b->text() : QStringLiteral("<no box %1>").arg(caption);
    }
    static bool enabled(QWidget *window, const QString &caption)
    {
        QWidget *w = findNamed<QWidget>(window, caption);
        return w && w->isEnabled();
    }

    // Clicks into a box, types over what it holds and leaves it with Tab.
    static void type(QWidget *window, const QString &caption, const QString &typed)
    {
        QLineEdit *b = box(window, caption);
        QVERIFY2(b, qPrintable(caption));
        QVERIFY2(b->isEnabled(), qPrintable(caption));
        // Leaving a box is noticed only in the active window, as on a desktop.
        if (!b->window()->isActiveWindow())
            activate(b->window());
        b->setFocus(Qt::MouseFocusReason);
        b->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(b, Qt::Key_Backspace);
        typeText(b, typed);
        QTest::keyClick(b, Qt::Key_Tab);
    }

    // "Nova Venda" with the salesperson and the client typed.
    static void startSale(TVendasForm *counter, const QString &seller = QStringLiteral("ana"),
                          const QString &client = QStringLiteral("JOANA"))
    {
        QVERIFY(clickNamed(counter, QStringLiteral("Nova Venda")));
        if (!seller.isEmpty())
            type(counter, QStringLiteral("VENDEDOR"), seller);
        if (!client.isEmpty())
            type(counter, QStringLiteral("Nome do Cliente"), client);
    }

    // One item by its code, optionally with another quantity or price, then
    // "Incluir item na venda". The question "Deseja incluir mais?" is answered
    // by the script (Yes unless told otherwise), so the next item can follow.
    static void addItem(TVendasForm *counter, const QString &code, const QString &quantity = {},
                        const QString &price = {})
    {
        if (counter->state() != TVendasForm::State::ItemEntry)
            QVERIFY(clickNamed(counter, QStringLiteral("Incluir Produto")));
        type(counter, QStringLiteral("Cod. Produto"), code);
        if (!price.isEmpty())
            type(counter, QStringLiteral("Valor [R$]"), price);
        if (!quantity.isEmpty())
            type(counter, QStringLiteral("Quantidade"), quantity);
        QVERIFY(clickNamed(counter, QStringLiteral("Incluir item na venda")));
    }
    // Ends the item entry the last "Yes" began.
    static void stopAdding(TVendasForm *counter)
    {
        if (counter->state() == TVendasForm::State::ItemEntry)
            QVERIFY(clickNamed(counter, QStringLiteral("Cancelar inclusão do produto")));
    }

    int count(const QString &sql, const QVariantList &params = {}) { return m_db->count(sql, params); }
    QVariant stored(const QString &sql, const QVariantList &params = {}) { return m_db->scalar(sql, params); }
};
