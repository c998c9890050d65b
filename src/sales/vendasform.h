#pragma once

#include "listwindow.h"
#include "money.h"

#include <QString>
#include <memory>

class DBEdit;
class DBGrid;
class Dataset;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class RecordEditor;

// "Controle de Vendas": the counter, where a sale is entered item by item and
// finalised. The sale in progress and its items live in datasets of this
// window alone until "Salvar e Finalizar Venda" writes them, with the stock
// exits and the lower quantities in stock, in one save: another point of
// sale or the sales list can neither drop nor mix them up.
class TVendasForm : public ListWindow
{
    Q_OBJECT
public:
    enum class State { Idle, SaleOpen, ItemEntry };

    explicit TVendasForm(QWidget *mainWindow);
    ~TVendasForm() override;

    State state() const { return m_state; }
    Dataset *sale() const { return m_sale; }
    Dataset *items() const { return m_items; }
    // The sum of the included items' totals.
    Money runningTotal() const;

    static inline const QString kCaption = QStringLiteral("Controle de Vendas");

public Q_SLOTS:
    void novaVenda();
    void incluirProduto();
    void incluirItem();
    void cancelarInclusao();
    void excluirItem();
    bool salvarEFinalizar();
    void cancelarVenda();
    void buscarProduto();
    void adicionarProduto();
    void buscarCliente();
    void adicionarCliente();
    void cadastrarPagamento();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildItemLine();
    QWidget *buildBottom();
    void setState(State state);
    void applyListRule();
    void showPaymentChoice();
    void showTotals();
    void discardSale();
    void clearBottomBoxes();

    void lookUpCode();
    void computeItemTotal();
    void computeNetTotal();
    void computeChange();
    void clearItem();
    // Whether the typed amounts of these boxes are numbers; says which is not.
    bool amountsReadable(std::initializer_list<DBEdit *> boxes);
    // The quantity this sale already holds of a product, the item in entry aside.
    double quantityInSale(int productKey) const;

    Dataset *m_sale;
    Dataset *m_items;
    Dataset *m_keys;
    Dataset *m_lookup;
    std::unique_ptr<RecordEditor> m_editor;
    State m_state = State::Idle;
    QString m_codeFound; // the code the item in entry was filled from
    QList<int> m_carnes; // carnês registered for the sale in progress

    QPushButton *m_novaVenda, *m_fechar, *m_incluirProduto;
    DBEdit *m_number, *m_seller;
    QDateEdit *m_date;
    DBEdit *m_code, *m_description, *m_price, *m_quantity, *m_itemTotal;
    QToolButton *m_pickProduct, *m_addProduct;
    QPushButton *m_incluirItem, *m_cancelarItem;
    DBGrid *m_grid;
    QPushButton *m_excluirItem;
    QLabel *m_runningTotal;
    DBEdit *m_client, *m_discount;
    QToolButton *m_pickClient, *m_addClient;
    QComboBox *m_payment;
    QLineEdit *m_paymentText;
    QPushButton *m_register;
    QLineEdit *m_netTotal, *m_paid, *m_change;
    QPushButton *m_salvar, *m_cancelarVenda;
};
