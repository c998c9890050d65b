#pragma once

#include "carnesfiltro.h"
#include "listwindow.h"
#include "recordeditor.h"

class DBGrid;
class Dataset;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class RadioGroup;

// "Lista de Carnês - Débitos de Clientes": carnês found by number or by
// client, optionally of one sale date; one is opened in the carnê window or
// deleted with its instalments. The list keeps a result of its own, so
// nothing another window does changes what it shows, and it shows nothing
// until "Listar" is pressed.
class TListaCarneForm : public ListWindow
{
    Q_OBJECT
public:
    explicit TListaCarneForm(QWidget *mainWindow);

    DBGrid *grid() const { return m_grid; }
    Dataset *carnes() const { return m_carnes; }
    // The search the controls describe now.
    Carnes::CarneSearch search() const;

public Q_SLOTS:
    // "Listar": false when the search was refused or the database failed (said).
    bool listar();
    void visualizarCarne();
    void excluirCarne();

private:
    int currentKey() const;
    // Lists the last search again, standing on `key` when it is listed.
    void listAgainAt(int key);

    Dataset *m_carnes;
    RecordEditor m_editor;
    QCheckBox *m_bySaleDate;
    QDateEdit *m_saleDate;
    QLineEdit *m_searchBox;
    RadioGroup *m_searchBy;
    DBGrid *m_grid;
    bool m_listed = false;
    Statement m_lastStatement;
};
