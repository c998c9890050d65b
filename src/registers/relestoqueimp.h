#pragma once

#include "reportform.h"

#include <QDate>

class TDM;

// The two stock reports, built once and refilled for every print. Each has
// its own queries (the rows and the shop's header lines), so printing never
// moves the data module's datasets, and its own white/silver switch, which
// goes on from where the last print left it. The program keeps one of each.

// What both reports are made of: the rows read by a query of their own under
// the shop's header lines, and the white/silver switch.
class StockReport : public report::ReportForm
{
    Q_OBJECT
public:
    report::ShadingSwitch &shading() { return m_shading; }

protected:
    StockReport(TDM &dm, const QString &title);

    // Reloads the rows and the header lines.
    void load(const QString &rowStatement, const QVariantList &params = {});

    report::QueryRowSource &m_rows;
    report::ShadingSwitch m_shading;
};

// The stock movements of a period: "Relatório de Estoque. Entrada / Saida de Produtos."
class TImpEntForm : public StockReport
{
    Q_OBJECT
public:
    explicit TImpEntForm(TDM &dm);
    static TImpEntForm &of(TDM &dm);

    // Loads the rows of the movement statement (with its bound values) and
    // the header lines, sets the period line and shows the preview.
    void imprimir(QWidget *parent, const QString &movementStatement, const QDate &first, const QDate &last,
                  const QVariantList &params = {});
    // The same filling without the preview.
    void fill(const QString &movementStatement, const QDate &first, const QDate &last, const QVariantList &params = {});

private:
    report::TextItem *m_period = nullptr;
};

// Every product with its prices and stock: "Relatório de Estoque Atual".
class TImpEstoqueForm : public StockReport
{
    Q_OBJECT
public:
    explicit TImpEstoqueForm(TDM &dm);
    static TImpEstoqueForm &of(TDM &dm);

    void imprimir(QWidget *parent);
    void fill();
};
