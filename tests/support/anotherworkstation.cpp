/*
 * Wraps one fb::Connection opened on the given database. run() and commit() end with
 * commitRetaining(), so their work becomes visible to other connections; hold() leaves its
 * statement uncommitted and giveWay() rolls it back. scalar() and count() read through this same
 * connection.
 */
#include "anotherworkstation.h"

AnotherWorkstation::AnotherWorkstation(const QString &database)
{
    m_connection.open(database);
}

void AnotherWorkstation::run(const QString &sql, const QVariantList &params)
{
    m_connection.execute(sql, params);
    m_connection.commitRetaining();
}

QVariant AnotherWorkstation::scalar(const QString &sql, const QVariantList &params)
{
    return m_connection.scalar(sql, params);
}

int AnotherWorkstation::count(const QString &sql, const QVariantList &params)
{
    return scalar(sql, params).toInt();
}

void AnotherWorkstation::hold(const QString &sql, const QVariantList &params)
{
    m_connection.execute(sql, params);
}

void AnotherWorkstation::giveWay()
{
    m_connection.rollbackRetaining();
}

void AnotherWorkstation::commit()
{
    m_connection.commitRetaining();
}
