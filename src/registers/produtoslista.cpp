/*
 * Builds the product list window on the products dataset. The search bar reopens that dataset
 * filtered by description or supplier name. The grid shows rows below their minimum stock in red,
 * and the buttons and keys add, edit and delete through m_actions and the record window, start a
 * stock entry or exit for the selected key, and print the current stock.
 */
#include "produtoslista.h"

#include "dataset.h"
#include "dbcontrols.h"
#include "dbgrid.h"
#include "dm.h"
#include "estoqueent.h"
#include "firebird.h"
#include "formlayout.h"
#include "keymap.h"
#include "messages.h"
#include "produtoscad.h"
#include "produtostextos.h"
#include "produtosui.h"
#include "recordconventions.h"
#include "relestoqueimp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Null or non-numeric values count as 0; stock 3 with minimum 5 is below, stock 5 with minimum 5
// is not, and a missing minimum is never above a stock of 0 or more.
bool isBelowMinimum(const QVariant &inStock, const QVariant &minimum)
{
    return minimum.toDouble() > inStock.toDouble();
}

TProdForm::TProdForm(QWidget *mainWindow)
    : ListWindow(mainWindow, QStringLiteral("Controle de Estoque / Produtos")),
      m_actions(
          this, DM->ProdForneQuery, ProductTexts::recordTexts(), [this] { return selectedKey(); },
          [](QWidget *opener) { return new TCadProdForm(opener); })
{
    setObjectName(QStringLiteral("TProdForm"));
    Dataset *products = DM->ProdForneQuery;

    auto *searchLabel = new QLabel(QStringLiteral("Procurar Produto"));
    m_searchBox = new QLineEdit;
    m_searchBox->setAccessibleName(QStringLiteral("Procurar Produto"));
    searchLabel->setBuddy(m_searchBox);
    m_searchBy = new RadioGroup(QStringLiteral("Procurar por:"));
    m_searchBy->setItems({QStringLiteral("Descrição"), QStringLiteral("Fornecedor")}, 2);
    // Description is the default search column.
    m_searchBy->setItemIndex(0);
    auto *searchButton = FormLayout::button(QStringLiteral("Procurar"), this);
    auto *legend = FormLayout::button(QStringLiteral("Legenda Cores"), this);
    auto *searchBar = new QHBoxLayout;
    auto *searchColumn = new QVBoxLayout;
    searchColumn->addWidget(searchLabel);
    searchColumn->addWidget(m_searchBox);
    searchBar->addLayout(searchColumn, 1);
    searchBar->addWidget(m_searchBy);
    searchBar->addWidget(searchButton, 0, Qt::AlignBottom);
    searchBar->addWidget(legend, 0, Qt::AlignBottom);

    m_grid = new DBGrid;
    m_grid->setAccessibleName(QStringLiteral("Produtos"));
    m_grid->bind(products, {{QStringLiteral("Cód. Produto"), QStringLiteral("NPROD")},
                            {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO")},
                            {QStringLiteral("Qtde. Disponível"), QStringLiteral("QTDEDISP")},
                            {QStringLiteral("Fornecedor"), QStringLiteral("NOMEFORNE")},
                            {QStringLiteral("Grupo"), QStringLiteral("GRUPO")}});
    m_grid->setColumnWidth(1, 280);
    // QTDEMIN is read from the same model row although no grid column shows it; every row that is
    // not below its minimum gets black.
    m_grid->setRowColour([this](int row) -> std::optional<QColor> {
        const DatasetModel *model = m_grid->datasetModel();
        return isBelowMinimum(model->value(row, QStringLiteral("QTDEDISP")),
                              model->value(row, QStringLiteral("QTDEMIN")))
                   ? QColor(255, 0, 0)
                   : QColor(0, 0, 0);
    });
    // The label follows the selected row's IDPROD.
    m_grid->setSelectedKeyLabel(selectedKeyLabel(), QStringLiteral("IDPROD"));

    auto *add = FormLayout::button(QStringLiteral("Cadastrar Produto"), this);
    auto *edit = FormLayout::button(QStringLiteral("Editar Produto"), this);
    auto *remove = FormLayout::button(QStringLiteral("Excluir Produto"), this);
    auto *close = FormLayout::button(QStringLiteral("Fechar Janela"), this);
    auto *entry = ProductUi::pictureButton(ProductUi::entryPicture(), QStringLiteral("Entrada de Produto"));
    auto *exit = ProductUi::pictureButton(ProductUi::exitPicture(), QStringLiteral("Saida de Produto"));
    auto *print = FormLayout::button(QStringLiteral("Imprimir Estoque Atual"), this);
    QHBoxLayout *bottom = FormLayout::buttonRow({add, edit, remove, close, entry, exit}, {print});

    auto *status = new QLabel(QStringLiteral("F1 - Cadastrar Produto | F2 - Editar Produto | F3 - Excluir Produto | "
                                             "ESC - Fechar Janela | [+  Entrada] [- Saida]"));
    status->setFrameShape(QFrame::StyledPanel);

    FormLayout::layOutList(this, searchBar, m_grid, bottom, status);
    resize(760, 480);

    connect(searchButton, &QPushButton::clicked, this, &TProdForm::search);
    connect(legend, &QPushButton::clicked, this, &TProdForm::showColourLegend);
    connect(add, &QPushButton::clicked, this, [this] { Products::addProduct(this); });
    connect(edit, &QPushButton::clicked, this, [this] { m_actions.editRecord(); });
    connect(remove, &QPushButton::clicked, this, [this] { m_actions.deleteRecord(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // selectedKey is read at the click, not when the window was built.
    connect(entry, &QToolButton::clicked, this,
            [this] { StockMovementWindow::open(this, StockMovement::Kind::Entry, selectedKey()); });
    connect(exit, &QToolButton::clicked, this,
            [this] { StockMovementWindow::open(this, StockMovement::Kind::Exit, selectedKey()); });
    connect(print, &QPushButton::clicked, this, [this] { TImpEstoqueForm::of(*DM).imprimir(this); });

    auto *keys = new KeyMap(this);
    // F1 to F3 and Esc trigger these four buttons, as the status bar says.
    keys->pressListButtons(add, edit, remove, close);
    keys->press(KeyMap::KeypadPlus, entry);
    keys->press(KeyMap::KeypadMinus, exit);
    keys->searchOnEnter(m_searchBox, searchButton);
}

Statement TProdForm::searchStatement(const QString &typed, int searchBy)
{
    // Item 1 ("Fornecedor") searches the supplier name; any other index, including the default 0,
    // searches the description.
    const QString column = searchBy == 1 ? QStringLiteral("nomeforne") : QStringLiteral("descricao");
    // Results are always in description order, whichever column is searched.
    return Sql::searchStatement(
        DM->Database(), {ProductTexts::kAll, QStringLiteral("prodforne"), column, QStringLiteral("order by descricao")},
        typed);
}

void TProdForm::search()
{
    Messages::attempt(this, [this] {
        const Statement s = searchStatement(m_searchBox->text(), m_searchBy->itemIndex());
        // The statement's parameters go with its SQL, so the typed text reaches the query through
        // them.
        DM->ProdForneQuery->reopen(s.sql, s.params);
    });
}

void TProdForm::showColourLegend()
{
    // A stock equal to its minimum also shows black, since only a minimum strictly greater than
    // the stock turns a row red.
    Messages::warn(this,
                   QStringLiteral("Preto - Quantidade em estoque maior que quantidade mínima.\n"
                                  "Vermelho - Quantidade em estoque menor que quantidade mínima."),
                   QStringLiteral("Legenda Estoque"));
}
