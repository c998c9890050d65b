#pragma once

#include <QString>

namespace fb {
class Connection;
}

// A piece of work inside the one transaction that lands whole or not at all.
// While the guard lives, everything written through its connection belongs
// to a savepoint; release() keeps it, and a guard destroyed without release()
// (an early return, a refused rule, an exception) rolls all of it back. Row
// locks taken inside go with the rollback. Guards nest.
//
//     Savepoint save(db);
//     ... write several rows, throw or return on any problem ...
//     save.release();
//     db.commitRetaining();
class Savepoint
{
public:
    explicit Savepoint(fb::Connection &db);
    ~Savepoint();
    Savepoint(Savepoint &&other) noexcept;
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;
    Savepoint &operator=(Savepoint &&) = delete;

    // Keeps what was written since the guard began.
    void release();
    // Undoes it now (the destructor would do the same, but without reporting
    // a failure).
    void rollback();
    bool isActive() const { return m_db != nullptr; }

private:
    fb::Connection *m_db;
    QString m_name;
    bool m_beganClean; // nothing was pending in the transaction before it
};

// Runs work inside a savepoint: what it wrote stays only if it returns.
template <typename Work>
void atomically(fb::Connection &db, Work &&work)
{
    Savepoint savepoint(db);
    work();
    savepoint.release();
}
