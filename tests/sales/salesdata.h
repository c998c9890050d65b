/*
 * Writes a shop's sales data straight into the database through the ConnectedDatabase it is built
 * with, in the form the point of sale stores them. A product's code is its key padded to seven
 * digits, and addItem repeats that code in both the ivendas row and its 'saida' prodent row.
 * Movement keys are taken as the table's highest key plus one, so calls must not run at the same
 * time. inStock reads qtdedisp back for checks.
 */
#pragma once

#include "testdatabase.h"

#include <QDate>
#include <QString>
#include <QVariant>

// A shop's sales as the point of sale stores them: products with their stock,
// sales with their items and the stock movements each item wrote.
struct SalesData {
    // Set when the aggregate is built; each method runs its statements on it.
    ConnectedDatabase &db;

    void addProduct(int key, const QString &description, double inStock)
    {
        // Key 42 becomes the product number "0000042"; price is always 10 and the supplier is
        // always "Casa Ferro".
        db.run(QStringLiteral("insert into prodforne (idprod, nprod, descricao, qtdedisp, nomeforne, custovenda) "
                              "values (?, ?, ?, ?, 'Casa Ferro', 10)"),
               {key, QStringLiteral("%1").arg(key, 7, 10, QLatin1Char('0')), description, inStock});
    }

    void addSale(int key, const QString &client, const QString &salesperson, const QDate &day, double total,
                 double discount = 0, const QString &payment = QStringLiteral("Dinheiro à vista"))
    {
        // The sale day is stored as a dd/MM/yyyy string, for example 05/03/2026.
        db.run(QStringLiteral("insert into vendas (idvenda, datavenda, nomecli, vendedor, totalvenda, desconto, "
                              "formapagto) values (?, ?, ?, ?, ?, ?, ?)"),
               {key, day.toString(QStringLiteral("dd/MM/yyyy")), client, salesperson, total, discount, payment});
    }

    // An item and the exit movement the sale wrote for it.
    void addItem(int sale, int product, const QString &description, double price, double quantity)
    {
        const QString code = QStringLiteral("%1").arg(product, 7, 10, QLatin1Char('0'));
        // totalprod is price × quantity: 12.5 × 4 gives 50.
        db.run(QStringLiteral("insert into ivendas (idvendas, idproduto, nprod, descricao, valorprod, qtde, totalprod) "
                              "values (?, ?, ?, ?, ?, ?, ?)"),
               {sale, product, code, description, price, quantity, price * quantity});
        // Next free movement key: 1 on an empty prodent table, otherwise the highest key plus one.
        const int movement = db.count(QStringLiteral("select coalesce(max(idprodent), 0) + 1 from prodent"));
        db.run(QStringLiteral("insert into prodent (idprodent, idprod, idvenda, tipo, qtdeent, descricao, nprod) "
                              "values (?, ?, ?, 'saida', ?, ?, ?)"),
               {movement, product, sale, quantity, description, code});
    }

    double inStock(int product)
    {
        return db.scalar(QStringLiteral("select qtdedisp from prodforne where idprod = ?"), {product}).toDouble();
    }
};
