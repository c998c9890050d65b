#pragma once

#include "listwindow.h"
#include "orderfilters.h"

class DBGrid;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class RadioGroup;
class TotalDisplay;

// "Lista de Ordens de Serviço": every client's orders in OrdensQuery,
// filtered by status, intake day and number, with the sum of their totals;
// "Visualizar OS" opens the selected order in the order editor.
class TListaOSForm : public ListWindow
{
    Q_OBJECT
public:
    explicit TListaOSForm(QWidget *mainWindow);

    // The filter the controls describe.
    OrderListFilter filter() const;
    DBGrid *grid() const { return m_grid; }

public Q_SLOTS:
    void filtrar();
    void visualizarOS();

protected:
    void showEvent(QShowEvent *event) override;

private:
    RadioGroup *m_status;
    QCheckBox *m_byDate;
    QDateEdit *m_date;
    QLineEdit *m_number;
    TotalDisplay *m_sum;
    DBGrid *m_grid;
    bool m_filteredOnShow = false;
};
