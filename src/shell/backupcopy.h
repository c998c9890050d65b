#pragma once

#include <QString>

// Copies the shop's database file while the program, and other workstations
// through it, keep the database open and writing.
//
// A plain file copy of a database in use can catch pages half written and
// give a copy that does not open; even a page-exact copy can carry a record
// another workstation was in the middle of changing. Instead Firebird's own
// backup runs through the in-process service manager, reading the database
// as one transaction sees it, and its restore builds an ordinary database
// from that, which opens as it is and holds only whole saves.
namespace BackupCopy {

// The service manager of this process's own engine, for a database file that
// no server holds.
inline const QString kEmbeddedServices = QStringLiteral("service_mgr");
// The service manager of the Firebird server at `server` ("SERVIDOR",
// "127.0.0.1/3051"), for a database that server holds.
QString servicesOf(const QString &server);

// Copies the database `source` to the file `destination`, replacing a file
// of that name, through the service manager `services`; `source` and
// `destination` are paths as that service manager's machine sees them.
// Throws fb::Error with Firebird's text when it fails; then no file is left
// at `destination` unless one was already there.
void copyDatabase(const QString &services, const QString &source, const QString &destination);

} // namespace BackupCopy
