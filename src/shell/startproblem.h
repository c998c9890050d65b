#pragma once

#include <QString>

// What the start sequence tells the shop when it cannot open the database:
// what is wrong and what to do about it, in Portuguese, with the error's own
// text (Firebird's, or the file's) beneath.
namespace StartProblem {

// localbase.txt could not be read.
QString unreadableLocalBase(const QString &file, const QString &cause);
// localbase.txt holds no connection string.
QString emptyLocalBase(const QString &file);
// The connection to the database failed.
QString cannotConnect(const QString &connectionString, const QString &cause);
// Connected, but the tables could not be read.
QString cannotReadTables(const QString &connectionString, const QString &cause);

} // namespace StartProblem
