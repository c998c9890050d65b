#pragma once

#include "firebird.h"

#include <QString>
#include <QVariant>

// Another workstation on the same database: a connection of its own, as the
// program on a second computer of the shop has it. What it runs is seen here
// only once it commits; what it holds uncommitted stays locked for everyone
// else until it commits or gives way.
class AnotherWorkstation
{
public:
    explicit AnotherWorkstation(const QString &database);

    // Runs a statement and commits it: a save finished at the other workstation.
    void run(const QString &sql, const QVariantList &params = {});
    // What the other workstation reads: committed rows only, and its own.
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    int count(const QString &sql, const QVariantList &params = {});
    // Runs a statement without committing: the rows it wrote stay locked, as
    // while the other workstation is still in the middle of its save.
    void hold(const QString &sql, const QVariantList &params = {});
    // Ends what hold() kept: giveWay() drops it, commit() makes it stand.
    void giveWay();
    void commit();

    fb::Connection &connection() { return m_connection; }

private:
    fb::Connection m_connection;
};
