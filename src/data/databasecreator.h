#pragma once

#include <QString>

// Creates a new DADOS.GDB with every table and the rows the program needs
// before it can be used (settings row, e-mail row, the ADMIN user).
namespace DatabaseCreator {

// A database file on this machine is built under the temporary name
// temporaryFileFor(path) and renamed to `path` only once it is complete, so
// an interrupted creation never leaves a half-made database under the real
// name; a temporary file left by such an interruption is replaced by the
// next creation. A database on a server ("host:path") is built in place.
// Throws fb::Error when it fails, and when `path` already exists.
void create(const QString &path);

QString temporaryFileFor(const QString &path);

} // namespace DatabaseCreator
