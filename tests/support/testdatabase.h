#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh install root for one test or fixture: TAVREL_ROOT points at a
// temporary folder holding "Tavrel - Meridel/DADOS.GDB", created new.
class TestDatabase
{
public:
    TestDatabase(); // creates the folder, the database and localbase.txt
    ~TestDatabase();

    QString root() const { return m_dir.path(); }
    QString path() const; // the database file
    bool isValid() const { return m_valid; }

private:
    QTemporaryDir m_dir;
    QByteArray m_previousRoot;
    bool m_valid = false;
};

#include "anotherworkstation.h"
#include "dm.h"

#include <QVariant>

// A fresh database with a data module connected to it, as one workstation
// has it; the datasets are left closed. What run() writes is committed, as
// another screen of this workstation would have saved it.
struct ConnectedDatabase {
    TestDatabase files;
    TDM dm;

    ConnectedDatabase() { dm.connect(files.path()); }

    void run(const QString &sql, const QVariantList &params = {})
    {
        dm.Database().execute(sql, params);
        dm.commitRetaining();
    }
    QVariant scalar(const QString &sql, const QVariantList &params = {}) { return dm.Database().scalar(sql, params); }
    int count(const QString &sql, const QVariantList &params = {}) { return scalar(sql, params).toInt(); }

    // A second workstation on this database, with a connection of its own.
    AnotherWorkstation anotherWorkstation() const { return AnotherWorkstation(files.path()); }
};

// The same with the datasets the program opens after the login open too.
struct ShopDatabase : ConnectedDatabase {
    ShopDatabase() { dm.openStartDatasets(); }
};
