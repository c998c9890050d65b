#pragma once

#include "carnesfiltro.h"
#include "listwindow.h"

class DBGrid;
class Dataset;
class QDateEdit;
class TotalDisplay;

// "Relatório de Débito de Clientes": every instalment paid from one day to
// another, with the sum of their amounts. The list keeps a result of its
// own, so a carnê opened elsewhere never changes what it shows.
class TListaCarneQuiForm : public ListWindow
{
    Q_OBJECT
public:
    explicit TListaCarneQuiForm(QWidget *mainWindow);

    DBGrid *grid() const { return m_grid; }
    Dataset *instalments() const { return m_instalments; }
    Carnes::PaidFilter filter() const;
    QString totalShown() const;

public Q_SLOTS:
    // "Filtrar": the instalments paid in the period and their sum.
    bool filtrar();

private:
    Dataset *m_instalments;
    QDateEdit *m_from;
    QDateEdit *m_to;
    TotalDisplay *m_total;
    DBGrid *m_grid;
};
