#include "savepoint.h"

#include "firebird.h"

namespace {
int g_depth = 0; // a name per nesting level keeps inner guards apart from outer ones
}

Savepoint::Savepoint(fb::Connection &db)
    : m_db(&db), m_name(QStringLiteral("TAVREL_SAVE_%1").arg(g_depth)), m_beganClean(!db.hasUncommittedWork())
{
    db.execute(QStringLiteral("SAVEPOINT ") + m_name);
    ++g_depth;
}

Savepoint::Savepoint(Savepoint &&other) noexcept
    : m_db(other.m_db), m_name(std::move(other.m_name)), m_beganClean(other.m_beganClean)
{
    other.m_db = nullptr;
}

Savepoint::~Savepoint()
{
    if (!m_db)
        return;
    try {
        rollback();
    } catch (const fb::Error &) {
        // The connection itself failed; whatever error brought us here says why.
    }
}

void Savepoint::release()
{
    if (!m_db)
        return;
    fb::Connection *db = std::exchange(m_db, nullptr);
    --g_depth;
    db->execute(QStringLiteral("RELEASE SAVEPOINT ") + m_name + QStringLiteral(" ONLY"));
}

void Savepoint::rollback()
{
    if (!m_db)
        return;
    fb::Connection *db = std::exchange(m_db, nullptr);
    --g_depth;
    if (m_beganClean) {
        // Nothing else was pending: end the transaction's work, so that it
        // holds no leftover savepoint and can end at the next quiet moment.
        db->rollbackRetaining();
        return;
    }
    db->execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
    db->execute(QStringLiteral("RELEASE SAVEPOINT ") + m_name + QStringLiteral(" ONLY"));
}
