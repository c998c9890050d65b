#pragma once

#include "statement.h"

#include <QDate>
#include <QString>

namespace fb {
class Connection;
}

// The order list's filter: by status, by the day an order was taken in, by
// its number. What the user typed is bound, never spliced, and compared as
// typed: "42" does not find 000042, a blank around the number finds nothing.
struct OrderListFilter {
    QString status;  // "" lists every status ("Todos")
    QDate intakeDay; // invalid: any day
    QString number;  // exactly as typed; "" for any number

    // The orders, by the name of who brought them in.
    Statement rows() const;
    // The sum of their totals, computed by the database over the same rows.
    Statement sum() const;

private:
    QString where(QVariantList &params) const;
};

// The agenda list's filter: technicians whose name holds the typed text, in
// any case (a quote, % or _ is looked for as it is), optionally one status.
// Entries without a technician are never listed.
struct AgendaFilter {
    QString technician; // as typed
    QString status;     // "" for "Todos"

    // Throws Sql::InputError for a text the database cannot hold.
    Statement rows(fb::Connection &db) const;
};

// A typed text as a like pattern that finds it anywhere, with '\' as escape.
QString containsPattern(const QString &text);
