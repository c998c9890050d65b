#pragma once

#include "testdatabase.h"

#include <QString>

// A fresh database with the data module connected to it, for one test, and
// the clients and orders the tests of the shared controls work on.
struct UiDatabase : ConnectedDatabase {
    void addClient(int id, const QString &name, int annotation = 1, int person = 1)
    {
        run(QStringLiteral("insert into clientes (idcliente, nome, cidade, tipoanot, tipopessoa) "
                           "values (?, ?, 'SANTOS', ?, ?)"),
            {id, name, annotation, person});
    }

    void addOrder(int id, int client)
    {
        run(QStringLiteral("insert into ordemserv (idordem, idcliente, descricao) values (?, ?, ?)"),
            {id, client, QStringLiteral("TV %1").arg(id)});
    }
};
