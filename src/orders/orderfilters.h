#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

// A statement with its values bound apart from the text.
struct BoundStatement {
    QString sql;
    QVariantList params;
};

// The order list's filter: by status, by the day an order was taken in, by
// its number. What the user typed is bound, never spliced, and compared as
// typed: "42" does not find 000042, a blank around the number finds nothing.
struct OrderListFilter {
    QString status;          // "" lists every status ("Todos")
    QDate intakeDay;         // invalid: any day
    QString number;          // exactly as typed; "" for any number

    // The orders, by the name of who brought them in.
    BoundStatement rows() const;
    // The sum of their totals, computed by the database over the same rows.
    BoundStatement sum() const;

private:
    QString where(QVariantList &params) const;
};

// The agenda list's filter: technicians whose name holds the typed text (as
// text: a quote, % or _ is looked for as it is), optionally one status.
// Entries without a technician are never listed.
struct AgendaFilter {
    QString technician;      // as typed; trimmed and upper-cased here
    QString status;          // "" for "Todos"

    BoundStatement rows() const;
};

// A typed text as a like pattern that finds it anywhere, with '\' as escape.
QString containsPattern(const QString &text);
