#pragma once

// What the carnê tests share: the shop's database with the carnê windows
// registered, carnês and instalments put in as earlier saves left them, and
// the user's hands from the cheque tests (dates, lists, ticks, colours).

#include "carnehandoff.h"
#include "carnesrecord.h"
#include "chequestest.h"
#include "financewindows.h"

struct CarneShop : ChequeShop {
    CarneShop() { Finance::registerCarneWindows(); }

    void addCarne(int id, const QString &client, double sale, const QString &saleDate, int saleKey = 1,
                  double entry = 0, const QString &state = QStringLiteral("Carne em Aberto"))
    {
        run(QStringLiteral("insert into carnes (idcarne, idvenda, nomecliente, valorvenda, valorentrada, datavenda, "
                           "situacao) values (?, ?, ?, ?, ?, ?, ?)"),
            {id, saleKey, client, sale, entry, saleDate, state});
    }
    void addInstalment(int id, int carne, const QString &label, const QDate &due, double amount,
                       const QString &state = QStringLiteral("ABERTO"), const QDate &paid = {})
    {
        run(QStringLiteral("insert into parcelas (idparcela, idcarne, nparcela, vencto, valorparcela, situacao, "
                           "datapagto) values (?, ?, ?, ?, ?, ?, ?)"),
            {id, carne, label, due.startOfDay(), amount, state,
             paid.isValid() ? QVariant(paid.startOfDay()) : QVariant()});
    }
};

// A grid's column as the user reads it.
inline QStringList shownColumn(DBGrid *grid, const QString &title)
{
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == title)
            return columnTexts(grid, c);
    return {};
}
