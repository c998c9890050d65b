#pragma once

#include "listwindow.h"
#include "money.h"
#include "recordeditor.h"

class DBComboBox;
class DBEdit;
class DBGrid;
class DBMemo;
class Dataset;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QToolButton;

// "Ordem de Serviço": one client's service orders. The upper part shows the
// client of ClientesQuery and that client's orders in OrdensQuery; the lower
// part the selected order, browsed, or in entry after "Cadastrar OS" or
// "Editar OS" until "Gravar [F5]" or "Cancelar [F6]". The entry mode is this
// window's own. While an order is in entry the client cannot be changed, so a
// pending order is never dropped under the user.
class TOrdemservForm : public ListWindow
{
    Q_OBJECT
public:
    enum class Mode { Browse, Insert, Edit };

    explicit TOrdemservForm(QWidget *parent);
    ~TOrdemservForm() override;

    // Loads a client and its orders into the shared datasets, on the order
    // `locate` finds (the first order when it finds none), and shows the
    // editor: modally from the order list, without blocking from the agenda.
    // An order whose client is gone is shown without a client, after saying so.
    // False when a database error stopped it (the error has been shown).
    static bool showOrder(QWidget *opener, int clientKey, const QString &column, const QVariant &value, bool modal);

    Mode mode() const { return m_mode; }
    // The total of the amounts typed in the record on screen.
    Money typedTotal() const;

public Q_SLOTS:
    void cadastrarOS();
    void editarOS();
    void excluirOS();
    void imprimirOS();
    void agendarOS();
    void enviarPorEmail();
    bool gravar();
    void cancelar();
    void chooseClient();
    void addClient();
    void cadastrarCheque();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildClientArea(class QVBoxLayout *layout);
    QGroupBox *buildIntake();
    QGroupBox *buildClosing();
    void setEntry(Mode mode);
    void showWarrantyChoice();
    void mirrorSelectedOrder(int row);
    void reloadCurrentClientOrders();
    bool reloadClientOrdersAt(int orderKey);

    // The checks most actions open with; each says why it stops.
    bool clientChosen();
    bool noOtherEntry();
    bool orderChosen();
    int clientKey() const;
    int currentOrderKey() const;

    Dataset *m_clients;
    Dataset *m_orders;
    RecordEditor m_editor; // the order being added or changed
    Mode m_mode = Mode::Browse;

    QPushButton *m_chooseClient, *m_addClient;
    DBGrid *m_grid;
    QPushButton *m_add, *m_edit, *m_delete, *m_print, *m_schedule, *m_email;
    QGroupBox *m_intake, *m_closing;
    QList<QWidget *> m_dataBoxes;
    DBEdit *m_description, *m_total;
    QCheckBox *m_volts110, *m_volts220;
    QRadioButton *m_warranty, *m_noWarranty;
    DBMemo *m_warrantyTerms;
    QToolButton *m_cheque;
    QPushButton *m_save, *m_cancel;
};
