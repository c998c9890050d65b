/*
 * Creates a new Firebird database: it makes the file, runs every schema statement, then inserts
 * the starting rows. A path on this machine is built under a temporary name and moved to the real
 * name only after the build succeeds. A server path is built in place. Every failure is reported
 * as fb::Error, and a temporary file already written is removed before the error goes on.
 */
#include "databasecreator.h"

#include "firebird.h"
#include "localbase.h"
#include "schema.h"

#include <QDir>
#include <QFile>

namespace DatabaseCreator {

namespace {

void build(const QString &databaseName)
{
    fb::Connection::createDatabase(databaseName);
    fb::Connection db;
    db.open(databaseName);
    for (const QString &ddl : Schema::createStatements()) {
        db.execute(ddl);
        // Each table is committed before later statements and the initial rows use it.
        db.commitRetaining(); // tables must be committed before rows go in
    }
    for (const QString &row : Schema::initialRows())
        db.execute(row);
    // The connection is closed before create() renames the file.
    db.close();
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QString temporaryFileFor(const QString &path)
{
    return path + QStringLiteral(".criando");
}

void create(const QString &path)
{
    if (LocalBase::namesServer(path)) {
        build(path);
        return;
    }
    if (QFile::exists(path))
        throw fb::Error(QStringLiteral("O arquivo \"%1\" já existe.").arg(shown(path)));
    const QString temporary = temporaryFileFor(path);
    // A leftover file from an interrupted run is removed first; if it cannot be removed, nothing
    // is built.
    if (QFile::exists(temporary) && !QFile::remove(temporary))
        throw fb::Error(QStringLiteral("Não foi possível apagar o arquivo incompleto \"%1\".").arg(shown(temporary)));
    try {
        build(temporary);
    } catch (const fb::Error &) {
        // The half-built file is deleted, then the same error is passed on to the caller.
        QFile::remove(temporary);
        throw;
    }
    // rename() never replaces a file: a database made meanwhile by someone
    // else stays as it is.
    if (!QFile::rename(temporary, path)) {
        // The complete but unplaced file is removed as well, so a failed rename leaves nothing
        // behind.
        QFile::remove(temporary);
        throw fb::Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(shown(path)));
    }
}

} // namespace DatabaseCreator
