/*
 * Builds the data module: one fb::Connection held through a unique pointer, fifteen table datasets
 * and thirteen scratch queries, all on that connection and all recorded in m_datasets so that
 * closeAll() can close them before the connection itself. Datasets made later for a window are
 * owned by that window and leave m_datasets when destroyed. connect() attaches the connection the
 * datasets read through and then adds missing key indexes. A repeating timer calls quietMoment()
 * so that an idle writing transaction does not stay open while the program waits for the user.
 */
#include "dm.h"

#include <QTimer>

// Set by the first TDM constructed and cleared only by that instance's destructor; a second
// instance leaves it pointing at the first.
TDM *DM = nullptr;

TDM::TDM(QObject *parent) : QObject(parent), m_connection(std::make_unique<fb::Connection>())
{
    // Each table dataset takes its TableDef from Schema::table() and is parented to the module, so
    // Qt deletes it with the module; makeTable also records it for closeAll().
    ClientesQuery = makeTable(QStringLiteral("CLIENTES"));
    ForneQuery = makeTable(QStringLiteral("FORNECEDORES"));
    ConfigQuery = makeTable(QStringLiteral("CONFIG"));
    OrdensQuery = makeTable(QStringLiteral("ORDEMSERV"));
    ProdForneQuery = makeTable(QStringLiteral("PRODFORNE"));
    ProdEntQuery = makeTable(QStringLiteral("PRODENT"));
    ContasPagQuery = makeTable(QStringLiteral("CONTASPAGAR"));
    ChequesQuery = makeTable(QStringLiteral("CHEQUES"));
    AgendaOSQuery = makeTable(QStringLiteral("AGENDAOS"));
    VendasQuery = makeTable(QStringLiteral("VENDAS"));
    IVendasQuery = makeTable(QStringLiteral("IVENDAS"));
    CarneQuery = makeTable(QStringLiteral("CARNES"));
    ParcelasQuery = makeTable(QStringLiteral("PARCELAS"));
    ConfigEmailQuery = makeTable(QStringLiteral("CONFIGEMAIL"));
    UsuariosQuery = makeTable(QStringLiteral("USUARIOS"));

    AuxQuery = makeScratch();
    AuxQuery2 = makeScratch();
    AuxQuery3 = makeScratch();
    AuxQuery4 = makeScratch();
    AuxQuery5 = makeScratch();
    AuxQuery6 = makeScratch();
    AuxQuery7 = makeScratch();
    AuxQuery8 = makeScratch();
    AuxQuery9 = makeScratch();
    AuxQuery10 = makeScratch();
    AuxQuery11 = makeScratch();
    AuxQuery12 = makeScratch();
    AuxProd = makeScratch();
    // Parented to the module, so the timer stops and is deleted with it.
    auto *quiet = new QTimer(this);
    quiet->setInterval(kQuietMomentInterval);
    QObject::connect(quiet, &QTimer::timeout, this, &TDM::quietMoment);
    quiet->start();
    if (!DM)
        DM = this;
}

TDM::~TDM()
{
    // A destructor must not throw, so a failing close is swallowed here.
    try {
        closeAll();
    } catch (const fb::Error &) {
        // Ending anyway: the connection object releases its handles.
    }
    if (DM == this)
        DM = nullptr;
}

Dataset *TDM::makeTable(const QString &table)
{
    auto *ds = new Dataset(*m_connection, Schema::table(table), this);
    m_datasets.append(ds);
    return ds;
}

Dataset *TDM::makeScratch()
{
    auto *ds = new Dataset(*m_connection, nullptr, this);
    m_datasets.append(ds);
    return ds;
}

Dataset *TDM::createTableDataset(const QString &table, QObject *owner)
{
    auto *ds = new Dataset(*m_connection, Schema::table(table), owner);
    m_datasets.append(ds);
    // Removing the dataset when its owner deletes it keeps closeAll() from reaching a deleted
    // object.
    QObject::connect(ds, &QObject::destroyed, this, [this, ds] { m_datasets.removeOne(ds); });
    return ds;
}

Dataset *TDM::createScratchQuery(QObject *owner)
{
    auto *ds = new Dataset(*m_connection, nullptr, owner);
    m_datasets.append(ds);
    QObject::connect(ds, &QObject::destroyed, this, [this, ds] { m_datasets.removeOne(ds); });
    return ds;
}

void TDM::connect(const QString &databaseName)
{
    m_connection->open(databaseName);
    // Runs on every connect, so an older database gains its indexes on the first opening that can
    // make them.
    addMissingKeyIndexes(*m_connection);
}

void TDM::addMissingKeyIndexes(fb::Connection &db)
{
    // Databases made before the key indexes existed get them at their first
    // opening. Another workstation using the table at that moment can keep
    // the index from being made; it is then made at a later opening, and
    // saves are only slower meanwhile.
    for (const Schema::KeyIndex &index : Schema::keyIndexes()) {
        try {
            // An index already in the system table by that name is skipped, so repeated openings
            // create nothing twice.
            if (db.scalar(QStringLiteral("select count(*) from rdb$indices where rdb$index_name = ?"), {index.name})
                    .toInt()
                > 0)
                continue;
            db.execute(index.ddl);
            // Committed after each index, so a later failure does not undo the ones already made.
            db.commitRetaining();
        } catch (const fb::Error &) {
            // Drops only this index's failed work; the loop goes on with the next one.
            db.rollbackRetaining();
        }
    }
}

void TDM::openStartDatasets()
{
    // IVendasQuery, ParcelasQuery and the scratch queries are not opened here.
    for (Dataset *ds :
         {ClientesQuery, ForneQuery, ConfigQuery, OrdensQuery, ProdForneQuery, ProdEntQuery, ContasPagQuery,
          ChequesQuery, AgendaOSQuery, VendasQuery, CarneQuery, ConfigEmailQuery, UsuariosQuery})
        ds->open();
}

void TDM::closeAll()
{
    // Datasets are closed first because closing the connection commits and detaches, and their
    // cursors belong to it.
    for (Dataset *ds : std::as_const(m_datasets))
        ds->close();
    m_connection->close();
}

void TDM::commitRetaining()
{
    m_connection->commitRetaining();
}

void TDM::quietMoment()
{
    try {
        // Returns false and does nothing when changes, a locking read or an open cursor hold the
        // transaction.
        m_connection->endIdleTransaction();
    } catch (const fb::Error &) {
        // The link is down; the next statement says so to the user.
    }
}
