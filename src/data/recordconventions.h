#pragma once

#include "statement.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

class Dataset;
class TDM;
namespace fb {
class Connection;
}

// The record conventions every screen follows: statements for what the user
// typed, key allocation, and the atomic save of a record.
namespace Sql {

// A user's text as a whole number, or nothing when it is not one.
std::optional<qint64> integer(const QString &text);
// A date typed "dd/mm/yyyy" as the "yyyy/mm/dd" a date-time column is compared with.
std::optional<QString> dateForComparison(const QString &ddmmyyyy);

// What the user typed cannot be searched for or stored as it is; what()
// says so in Portuguese, naming the box when there is one.
class InputError : public std::runtime_error
{
public:
    explicit InputError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// The search box's text without leading and trailing blanks and control
// characters. Throws InputError when what remains holds a character the
// database cannot hold (a NUL, an emoji...): such a search could only fail.
QString searchText(const QString &typed);

// One column searched for what the user typed, the way every list searches:
// a case-insensitive substring match in which every character typed, % and _
// and double quotes included, stands for itself.
struct Search {
    QString select;         // "select * from clientes"
    QString table;          // "CLIENTES", whose column's character set decides the upper-casing
    QString column;         // "nome"
    QString orderBy;        // "order by nome"
    QString whenBlank = {}; // the statement for a blank text, when not select + orderBy
    // A condition every row listed must meet as well ("datavenda = ?"), with
    // its values; it applies to a blank text too (whenBlank aside).
    QString condition = {};
    QVariantList conditionParams = {};
};

// The statement for a typed text: the whole table (or the rows meeting the
// condition) in order when it is blank; otherwise select + where upper(column)
// like the bound pattern (and the condition) + orderBy.
// On columns declared WIN1252 the database upper-cases the pattern itself,
// so it agrees with its own UPPER() (accents, µ, ß); on columns without a
// character set, where UPPER() folds only a to z, the text is matched as
// typed and with its letters in capitals.
Statement searchStatement(fb::Connection &db, const Search &search, const QString &typed);

} // namespace Sql

namespace Records {

// The new key: the table's largest key plus one ("select max(idcliente)as cod
// from clientes"), read through the table's scratch query.
int allocateKey(Dataset &scratch, const QString &table, const QString &keyColumn);

// The save sequence's database part: posts the current record, applies every
// cached change and commits with the context kept, all or nothing. If any
// statement fails, what was written is rolled back, the record is back in
// insert or edit mode and the error propagates (fb::Error).
void saveAtomically(Dataset &dataset);

// Reopens the dataset with wholeTable and moves to key; false if no row has it.
bool reopenAt(Dataset &dataset, const QString &wholeTable, const QString &keyColumn, int key);

// The row of `key` as the database holds it now, current, read by its key
// alone: the list keeps what it shows and no other row is read. Among the
// rows the dataset has fetched it is read again in place; a dataset that no
// longer shows it (closed, or opened on other rows) is opened on that one
// row. False when another workstation deleted it: the row leaves the list.
bool findAgain(Dataset &dataset, const QString &keyColumn, int key);

// Reads the row of `key` again and holds it for this transaction, so no
// other workstation changes it until the save commits or its savepoint is
// rolled back. False when the row is no longer there; a row another
// workstation holds fails at once (fb::Error, an update conflict).
bool lockRow(fb::Connection &db, const QString &table, const QString &keyColumn, int key);

} // namespace Records
