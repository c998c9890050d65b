#pragma once

#include <QString>

// localbase.txt names the database this workstation uses: a plain path for a
// database on this machine, or "host:path" for one on the shop's server.
namespace LocalBase {

// The file's last line that is not blank, without the blanks around it ("" for
// a file with none). Read as UTF-8 when it is (a byte-order mark in front is
// dropped), otherwise in the shop's Windows code page. Throws fb::Error with
// the file error's text when it cannot be read.
QString readConnectionString(const QString &file);

// Whether a connection string names a server rather than a local file.
bool namesServer(const QString &connectionString);
// The server part of "host:path" ("SERVIDOR", "10.0.0.5/3051"); "" for a local file.
QString serverOf(const QString &connectionString);
// The database's path on its machine: the part after "host:", or the whole string.
QString pathOf(const QString &connectionString);

} // namespace LocalBase
