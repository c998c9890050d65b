/*
 * Keeps the fixed table that ties each permission column of USUARIOS to its check box, its group,
 * and the main-menu and finance pop-up items it controls. It also maps each window class to the
 * column that window asks for. groups derives the check-box groups from the table. grants reads
 * one column of the users dataset's current row. columnForWindow drops a ":page" suffix before its
 * lookup. The menu paths and pop-up captions in the table must equal, character for character, the
 * keys the main window stores when it builds its menu and pop-up.
 */
#include "permissions.h"

#include "dataset.h"

#include <QHash>

namespace Permissions {

const std::vector<Permission> &all()
{
    // Built once on the first call and shared by every caller after that; it holds sixteen
    // entries. Each entry lists its column, check-box caption, group, main-menu paths and pop-up
    // captions, in that order. A group's entries sit together, so the table is in the user
    // window's order. TRELVENDAS lists two menu paths because its report sits under both
    // Relatórios and Vendas. Only the three finance entries list pop-up captions. Their spelling
    // differs from the menu ("Contas à Pagar" against "Financeiro/Contas a Pagar"), just as the
    // two captions differ where the main window builds them.
    static const std::vector<Permission> table = {
        {QStringLiteral("TCLIENTE"),
         QStringLiteral("Clientes"),
         QStringLiteral("Cadastros"),
         {QStringLiteral("Cadastros/Clientes")},
         {}},
        {QStringLiteral("TFORNECEDORES"),
         QStringLiteral("Fornecedores"),
         QStringLiteral("Cadastros"),
         {QStringLiteral("Cadastros/Fornecedores")},
         {}},
        {QStringLiteral("TPRODUTOS"),
         QStringLiteral("Estoque [Produtos]"),
         QStringLiteral("Cadastros"),
         {QStringLiteral("Cadastros/Estoque")},
         {}},
        {QStringLiteral("TUSUARIOS"),
         QStringLiteral("Permissões de Usuários"),
         QStringLiteral("Cadastros"),
         {QStringLiteral("Cadastros/Usuários")},
         {}},
        {QStringLiteral("TCONTAS"),
         QStringLiteral("Contas à Pagar"),
         QStringLiteral("Financeiro"),
         {QStringLiteral("Financeiro/Contas a Pagar")},
         {QStringLiteral("Contas à Pagar")}},
        {QStringLiteral("TCHEQUES"),
         QStringLiteral("Controle de Cheques"),
         QStringLiteral("Financeiro"),
         {QStringLiteral("Financeiro/Controle de Cheques")},
         {QStringLiteral("Controle de Cheques")}},
        {QStringLiteral("TCARNES"),
         QStringLiteral("Carnês [Débitos de Clientes]"),
         QStringLiteral("Financeiro"),
         {QStringLiteral("Financeiro/Carnês - Débitos de Clientes")},
         {QStringLiteral("Carnês - Débitos de Clientes")}},
        {QStringLiteral("TCONTROLEOS"),
         QStringLiteral("Controle de OS"),
         QStringLiteral("Ordem de Serviço"),
         {QStringLiteral("OS/Controle de Ordem de Serviço")},
         {}},
        {QStringLiteral("TLISTAOS"),
         QStringLiteral("Lista de Todas as OSs"),
         QStringLiteral("Ordem de Serviço"),
         {QStringLiteral("OS/Ordens de Serviço [Lista]")},
         {}},
        {QStringLiteral("TAGENDAOS"),
         QStringLiteral("Agenda de OS"),
         QStringLiteral("Ordem de Serviço"),
         {QStringLiteral("OS/Agenda de Ordens de Serviço")},
         {}},
        {QStringLiteral("TOSBRANCO"),
         QStringLiteral("OS em Branco"),
         QStringLiteral("Ordem de Serviço"),
         {QStringLiteral("OS/OS em Branco")},
         {}},
        {QStringLiteral("TRELESTOQUE"),
         QStringLiteral("Relatório de Estoque"),
         QStringLiteral("Relatórios"),
         {QStringLiteral("Relatórios/Relatório de Estoque")},
         {}},
        {QStringLiteral("TRELVENDAS"),
         QStringLiteral("Relatório de Vendas"),
         QStringLiteral("Relatórios"),
         {QStringLiteral("Relatórios/Relatório de Vendas"), QStringLiteral("Vendas/Relatório de Vendas")},
         {}},
        {QStringLiteral("TRELCARNES"),
         QStringLiteral("Relatório de Carnês Quitados"),
         QStringLiteral("Relatórios"),
         {QStringLiteral("Relatórios/Carnês Quitados (Parcelas)")},
         {}},
        {QStringLiteral("TVENDAS"),
         QStringLiteral("VENDAS"),
         QStringLiteral("Outros"),
         {QStringLiteral("Vendas/VENDAS")},
         {}},
        {QStringLiteral("TCONFIGURA"),
         QStringLiteral("Configurações"),
         QStringLiteral("Outros"),
         {QStringLiteral("Arquivo/Configurações")},
         {}},
    };
    // The reference stays valid for the whole run, since the vector is a function-local static.
    return table;
}

QStringList groups()
{
    // Each group is added once, at its first entry. The table's grouping gives Cadastros,
    // Financeiro, Ordem de Serviço, Relatórios, Outros.
    QStringList list;
    for (const Permission &p : all())
        if (!list.contains(p.group))
            list << p.group;
    return list;
}

bool grants(Dataset &users, const QString &column)
{
    // With no current row, nothing is granted, whatever the column. A row grants only when the
    // value is exactly kGranted; kDenied (2), like any other value, refuses.
    return users.currentRow() >= 0 && users.field(column).asInteger() == kGranted;
}

QString columnForWindow(const QString &windowClass)
{
    // A list window and the edit window it opens share one column: TForneForm and TCadForneForm
    // both ask for TFORNECEDORES. A class that is absent here gets an empty string from value(),
    // which callers read as "no permission needed".
    static const QHash<QString, QString> columns = {
        {QStringLiteral("TListaClientesForm"), QStringLiteral("TCLIENTE")},
        {QStringLiteral("TClientesForm"), QStringLiteral("TCLIENTE")},
        {QStringLiteral("TForneForm"), QStringLiteral("TFORNECEDORES")},
        {QStringLiteral("TCadForneForm"), QStringLiteral("TFORNECEDORES")},
        {QStringLiteral("TProdForm"), QStringLiteral("TPRODUTOS")},
        {QStringLiteral("TCadProdForm"), QStringLiteral("TPRODUTOS")},
        {QStringLiteral("TProdEntForm"), QStringLiteral("TPRODUTOS")},
        {QStringLiteral("TCadUsuarioForm"), QStringLiteral("TUSUARIOS")},
        {QStringLiteral("TFinForm"), QStringLiteral("TCONTAS")},
        {QStringLiteral("TCadFinForm"), QStringLiteral("TCONTAS")},
        {QStringLiteral("TChequesForm"), QStringLiteral("TCHEQUES")},
        {QStringLiteral("TCadChequeForm"), QStringLiteral("TCHEQUES")},
        {QStringLiteral("TListaCarneForm"), QStringLiteral("TCARNES")},
        {QStringLiteral("TCadCarneForm"), QStringLiteral("TCARNES")},
        {QStringLiteral("TOrdemservForm"), QStringLiteral("TCONTROLEOS")},
        {QStringLiteral("TListaOSForm"), QStringLiteral("TLISTAOS")},
        {QStringLiteral("TAgendaOSForm"), QStringLiteral("TAGENDAOS")},
        {QStringLiteral("TCadAgendaOSForm"), QStringLiteral("TAGENDAOS")},
        {QStringLiteral("OSEmBranco"), QStringLiteral("TOSBRANCO")},
        {QStringLiteral("TRelForm"), QStringLiteral("TRELESTOQUE")},
        {QStringLiteral("TListaVendasForm"), QStringLiteral("TRELVENDAS")},
        {QStringLiteral("TListaCarneQuiForm"), QStringLiteral("TRELCARNES")},
        {QStringLiteral("TVendasForm"), QStringLiteral("TVENDAS")},
        {QStringLiteral("TConfigForm"), QStringLiteral("TCONFIGURA")},
    };
    // section keeps the text before the first colon: "TConfigForm:Cabeçalho OS" becomes
    // "TConfigForm", which maps to TCONFIGURA. A name without a colon is looked up whole.
    return columns.value(windowClass.section(u':', 0, 0));
}

} // namespace Permissions
