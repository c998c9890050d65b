/*
 * Holds the fifteen table definitions and turns them into Firebird DDL and first rows. Small
 * helpers build each ColumnDef, buildTables lists every table once, and tables() keeps that list
 * in a static built on first use, so the pointers handed out by table() and TableDef::column()
 * point into it for the rest of the run. createStatements emits one CREATE TABLE per table in list
 * order, then the named secondary indexes, then one descending index per key column from
 * keyIndexes, so every index comes after the table it names. initialRows gives the inserts a new
 * database starts with.
 */
#include "schema.h"

namespace {

// The initialiser follows ColumnDef's field order (name, kind, size, notNull, dateOnlyDisplay);
// only shownDate sets the last field to true.
ColumnDef integer(const char *name, bool notNull = false)
{
    return {QLatin1String(name), ColumnKind::Integer, 0, notNull, false};
}
// Only text columns carry a size, which becomes the VARCHAR length: text("UF", 2) gives "UF
// VARCHAR(2)".
ColumnDef text(const char *name, int size, bool notNull = false)
{
    return {QLatin1String(name), ColumnKind::Text, size, notNull, false};
}
// Number and money columns are never declared NOT NULL and keep size 0.
ColumnDef number(const char *name)
{
    return {QLatin1String(name), ColumnKind::Number, 0, false, false};
}
ColumnDef money(const char *name)
{
    return {QLatin1String(name), ColumnKind::Money, 0, false, false};
}
ColumnDef dateTime(const char *name, bool notNull = false)
{
    return {QLatin1String(name), ColumnKind::DateTime, 0, notNull, false};
}
// A date-time that data controls and reports show as "dd/mm/yyyy".
ColumnDef shownDate(const char *name, bool notNull = false)
{
    return {QLatin1String(name), ColumnKind::DateTime, 0, notNull, true};
}

// Each entry follows TableDef's order: name, columns in the order CREATE TABLE lists them,
// declared primary key, the key column updates and deletes use, and the new-record date column, or
// {} for none. The order of entries is also the order of the CREATE TABLE statements and of the
// descending key indexes.
std::vector<TableDef> buildTables()
{
    std::vector<TableDef> t;

    t.push_back({QStringLiteral("CLIENTES"),
                 {integer("IDCLIENTE", true),
                  text("NOME", 70),
                  text("FONERES", 13),
                  text("FONECOM", 13),
                  text("FONECEL", 13),
                  text("END1", 100),
                  text("END2", 100),
                  text("CIDADE", 50),
                  text("UF", 2),
                  text("CEP", 9),
                  text("CPF", 20),
                  text("RG", 20),
                  text("EMAIL", 150),
                  text("CNPJ", 50),
                  text("IE", 50),
                  text("PESSOACONT", 70),
                  dateTime("DATACADASTRO"),
                  integer("TIPOANOT"),
                  text("ANOTA", 300),
                  integer("TIPOPESSOA")},
                 {QStringLiteral("IDCLIENTE")},
                 QStringLiteral("IDCLIENTE"),
                 QStringLiteral("DATACADASTRO")});

    t.push_back({QStringLiteral("ORDEMSERV"),
                 {integer("IDORDEM", true), text("DESCRICAO", 100), text("SOLICITANTE", 70), text("ANOTA", 300),
                  text("REPARO", 300),      text("TECNICO", 70),    text("SITUACAO", 20),    money("VALORTOT"),
                  money("DESCONTO"),        integer("IDCLIENTE"),   text("NORDEM", 10),      money("VALORPECAS"),
                  money("VALORSERV"),       money("VALORDESLOC"),   text("DATACAD", 20),     text("DATAENTREGA", 20),
                  text("DATAEMI", 10),      text("NFISCAL", 20),    integer("VOLTS110"),     integer("VOLTS220"),
                  integer("GARANTIAITEM"),  text("GARANTIA", 200),  text("FORMAPAGTO", 50)},
                 {QStringLiteral("IDORDEM")},
                 QStringLiteral("IDORDEM"),
                 {}});

    t.push_back(
        {QStringLiteral("CONFIG"),
         {integer("IDCONFIG", true), text("CAB1", 100), text("CAB2", 100), text("CAB3", 100), text("CAB4", 100),
          text("VERDE", 150), text("AZUL", 150), text("VERMELHO", 150), text("GARANTIA1", 200), text("GARANTIA2", 200)},
         {QStringLiteral("IDCONFIG")},
         QStringLiteral("IDCONFIG"),
         {}});

    // FORNECEDORES declares no primary key, so its CREATE TABLE has no PRIMARY KEY clause; the
    // unique index on IDFORNECE in createStatements keeps its keys distinct.
    t.push_back({QStringLiteral("FORNECEDORES"),
                 {integer("IDFORNECE", true), text("RAZAOSOCIAL", 100), text("NOMEFANTASIA", 150), text("CNPJ", 70),
                  text("IE", 70), text("END1", 150), text("END2", 150), text("CIDADE", 50), text("UF", 2),
                  text("CEP", 9), text("FONE", 13), text("FAX", 13), text("ANOTA", 300), text("PESSOACONT", 70),
                  text("SITE", 100), dateTime("DATA"), text("EMAIL", 150)},
                 {},
                 QStringLiteral("IDFORNECE"),
                 QStringLiteral("DATA")});

    t.push_back({QStringLiteral("PRODFORNE"),
                 {integer("IDPROD", true), text("DESCRICAO", 200), integer("IDFORNECE"), text("GRUPO", 50),
                  text("MARCA", 100), money("CUSTOCOMPRA"), money("CUSTOVENDA"), text("ANOTA", 200), number("QTDEDISP"),
                  number("QTDEMIN"), dateTime("DATACAD"), text("NOMEFORNE", 150), text("NPROD", 20)},
                 {QStringLiteral("IDPROD")},
                 QStringLiteral("IDPROD"),
                 QStringLiteral("DATACAD")});

    t.push_back(
        {QStringLiteral("PRODENT"),
         {integer("IDPRODENT", true), integer("IDPROD"), dateTime("DATACAD"), number("QTDEENT"), text("OBS", 200),
          text("TIPO", 7), text("NOMEFORNE", 100), text("DESCRICAO", 200), text("NPROD", 20), integer("IDVENDA")},
         {QStringLiteral("IDPRODENT")},
         QStringLiteral("IDPRODENT"),
         QStringLiteral("DATACAD")});

    t.push_back({QStringLiteral("CONTASPAGAR"),
                 {integer("IDCONTA", true), text("NOMECONTA", 70), text("NDOC", 20), shownDate("DATADOC"),
                  shownDate("DATAVENCTO"), shownDate("DATAPAGTO"), shownDate("DATACAD"), money("VALOR"),
                  text("SITUACAO", 9), text("DESCRICAO", 200)},
                 {QStringLiteral("IDCONTA")},
                 QStringLiteral("IDCONTA"),
                 QStringLiteral("DATACAD")});

    // The primary key pairs IDCHEQUE with DATA, and both are declared NOT NULL; keyColumn is
    // IDCHEQUE alone, which the unique index in createStatements backs.
    t.push_back(
        {QStringLiteral("CHEQUES"),
         {integer("IDCHEQUE", true), text("TIPO", 3), text("NCHEQUE", 20), money("VALOR"), shownDate("DATA", true),
          text("ANOTA", 200), text("QUITADO", 3), text("BANCO", 30), text("NOMECLIENTE", 70)},
         {QStringLiteral("IDCHEQUE"), QStringLiteral("DATA")},
         QStringLiteral("IDCHEQUE"),
         {}});

    t.push_back({QStringLiteral("AGENDAOS"),
                 {integer("IDAGENDAOS", true), text("TECNICO", 70), text("NORDEM", 10, true), text("DESCRICAO", 100),
                  text("CLIENTE", 100), text("DATACAD", 20), text("DATAENTREGA", 20), text("SITUACAO", 20),
                  text("OUTROSDADOS", 400), integer("IDCLIENTE")},
                 {QStringLiteral("IDAGENDAOS")},
                 QStringLiteral("IDAGENDAOS"),
                 {}});

    t.push_back({QStringLiteral("VENDAS"),
                 {integer("IDVENDA", true), integer("IDCLIENTE"), text("DATAVENDA", 10), text("VENDEDOR", 70),
                  text("FORMAPAGTO", 30), money("DESCONTO"), money("TOTALVENDA"), text("NOMECLI", 70)},
                 {QStringLiteral("IDVENDA")},
                 QStringLiteral("IDVENDA"),
                 {}});

    // IVENDAS declares no primary key; the IDVENDAS index created later is a plain, non-unique
    // one.
    t.push_back({QStringLiteral("IVENDAS"),
                 {integer("IDVENDAS", true), integer("IDCLIENTE"), integer("IDPRODUTO"), money("VALORPROD"),
                  number("QTDE"), money("TOTALPROD"), text("DESCRICAO", 70), text("NPROD", 20)},
                 {},
                 QStringLiteral("IDVENDAS"),
                 {}});

    t.push_back({QStringLiteral("CARNES"),
                 {integer("IDCARNE", true), integer("IDVENDA"), text("SITUACAO", 20), text("NOMECLIENTE", 70),
                  money("VALORENTRADA"), money("VALORVENDA"), text("DATAVENDA", 10), text("ANOTA", 300)},
                 {QStringLiteral("IDCARNE")},
                 QStringLiteral("IDCARNE"),
                 {}});

    // IDPARCELA is listed last, so it is the table's last column; it is the key, while IDCARNE
    // links each instalment to its carnê.
    t.push_back({QStringLiteral("PARCELAS"),
                 {integer("IDCARNE"), text("NPARCELA", 20), shownDate("VENCTO"), money("VALORPARCELA"),
                  shownDate("DATAPAGTO"), text("SITUACAO", 6), integer("IDPARCELA", true)},
                 {QStringLiteral("IDPARCELA")},
                 QStringLiteral("IDPARCELA"),
                 {}});

    t.push_back({QStringLiteral("CONFIGEMAIL"),
                 {integer("IDEMAIL", true), text("EMAIL", 200), text("LOGIN", 100), text("SENHA", 100),
                  text("SERPOP", 100), text("SERSMTP", 100)},
                 {QStringLiteral("IDEMAIL")},
                 QStringLiteral("IDEMAIL"),
                 {}});

    // After IDUSUARIO, LOGIN, SENHA and LEMBRETE come sixteen integer columns, TCLIENTE to
    // TOSBRANCO; initialRows supplies exactly sixteen values for them.
    t.push_back({QStringLiteral("USUARIOS"),
                 {integer("IDUSUARIO", true), text("LOGIN", 20),        text("SENHA", 20),     text("LEMBRETE", 100),
                  integer("TCLIENTE"),        integer("TFORNECEDORES"), integer("TPRODUTOS"),  integer("TUSUARIOS"),
                  integer("TVENDAS"),         integer("TCONTAS"),       integer("TCHEQUES"),   integer("TCARNES"),
                  integer("TCONFIGURA"),      integer("TRELESTOQUE"),   integer("TRELVENDAS"), integer("TRELCARNES"),
                  integer("TCONTROLEOS"),     integer("TLISTAOS"),      integer("TAGENDAOS"),  integer("TOSBRANCO")},
                 {QStringLiteral("IDUSUARIO")},
                 QStringLiteral("IDUSUARIO"),
                 {}});
    return t;
}

// Builds one column clause: name, type, then NOT NULL when set; integer("IDCLIENTE", true) gives
// "IDCLIENTE INTEGER NOT NULL" and text("NOME", 70) gives "NOME VARCHAR(70)".
QString columnDdl(const ColumnDef &c)
{
    QString type;
    switch (c.kind) {
    case ColumnKind::Integer: type = QStringLiteral("INTEGER"); break;
    case ColumnKind::Text: type = QStringLiteral("VARCHAR(%1)").arg(c.size); break;
    // Number and Money both become DOUBLE PRECISION, so the database itself does not tell them
    // apart.
    case ColumnKind::Number:
    case ColumnKind::Money: type = QStringLiteral("DOUBLE PRECISION"); break;
    case ColumnKind::DateTime: type = QStringLiteral("DATE"); break; // dialect 1: date and time of day
    }
    return c.name + u' ' + type + (c.notNull ? QStringLiteral(" NOT NULL") : QString());
}

} // namespace

// Goes through indexOf and returns a pointer into columns, or nullptr for -1; for tables from
// Schema::tables() the pointer stays valid for the whole run, since that vector never changes.
const ColumnDef *TableDef::column(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : &columns[size_t(i)];
}

// Linear, case-insensitive scan: "idcliente" finds IDCLIENTE. The first match wins; -1 when there
// is none.
int TableDef::indexOf(const QString &name) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

namespace Schema {

// The function-local static is initialised once, on the first call, even if several threads make
// that call at once; being const, it never changes afterwards.
const std::vector<TableDef> &tables()
{
    static const std::vector<TableDef> all = buildTables();
    return all;
}

// Scans in list order, comparing names without regard to case, so "clientes" finds CLIENTES;
// nullptr for an unknown name.
const TableDef *table(const QString &name)
{
    for (const TableDef &t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QStringList createStatements()
{
    QStringList ddl;
    for (const TableDef &t : tables()) {
        QStringList parts;
        for (const ColumnDef &c : t.columns)
            parts << columnDdl(c);
        // A table with an empty primaryKey (FORNECEDORES, IVENDAS) gets no clause; CHEQUES gets
        // "PRIMARY KEY (IDCHEQUE, DATA)".
        if (!t.primaryKey.isEmpty())
            parts << QStringLiteral("PRIMARY KEY (%1)").arg(t.primaryKey.join(QStringLiteral(", ")));
        // For example "CREATE TABLE CONFIG (IDCONFIG INTEGER NOT NULL, CAB1 VARCHAR(100), ...,
        // PRIMARY KEY (IDCONFIG))".
        ddl << QStringLiteral("CREATE TABLE %1 (%2)").arg(t.name, parts.join(QStringLiteral(", ")));
    }
    // Every list opens ordered or searched by one of these columns; without
    // an index a shop's large table would be read whole to show its first rows.
    ddl << QStringLiteral("CREATE INDEX CLIENTES_NOME ON CLIENTES (NOME)")
        << QStringLiteral("CREATE INDEX FORNECEDORES_NOMEFANTASIA ON FORNECEDORES (NOMEFANTASIA)")
        << QStringLiteral("CREATE UNIQUE INDEX FORNECEDORES_IDFORNECE ON FORNECEDORES (IDFORNECE)")
        << QStringLiteral("CREATE INDEX PRODFORNE_DESCRICAO ON PRODFORNE (DESCRICAO)")
        << QStringLiteral("CREATE INDEX PRODFORNE_NPROD ON PRODFORNE (NPROD)")
        << QStringLiteral("CREATE INDEX PRODFORNE_IDFORNECE ON PRODFORNE (IDFORNECE)")
        << QStringLiteral("CREATE INDEX PRODENT_IDPROD ON PRODENT (IDPROD)")
        << QStringLiteral("CREATE INDEX PRODENT_IDVENDA ON PRODENT (IDVENDA)")
        << QStringLiteral("CREATE INDEX PRODENT_DATACAD ON PRODENT (DATACAD)")
        << QStringLiteral("CREATE INDEX ORDEMSERV_IDCLIENTE ON ORDEMSERV (IDCLIENTE)")
        << QStringLiteral("CREATE INDEX ORDEMSERV_NORDEM ON ORDEMSERV (NORDEM)")
        << QStringLiteral("CREATE INDEX ORDEMSERV_SOLICITANTE ON ORDEMSERV (SOLICITANTE)")
        << QStringLiteral("CREATE INDEX AGENDAOS_TECNICO ON AGENDAOS (TECNICO)")
        << QStringLiteral("CREATE INDEX IVENDAS_IDVENDAS ON IVENDAS (IDVENDAS)")
        << QStringLiteral("CREATE INDEX PARCELAS_IDCARNE ON PARCELAS (IDCARNE)")
        // A cheque is found, changed and deleted by IDCHEQUE alone, though the
        // table's key also holds its due date: two workstations saving a new
        // cheque at once must not both get the same number.
        << QStringLiteral("CREATE UNIQUE INDEX CHEQUES_IDCHEQUE ON CHEQUES (IDCHEQUE)")
        // The cheque list filters by cleared mark, kind and due date.
        << QStringLiteral("CREATE INDEX CHEQUES_QUITADO_DATA ON CHEQUES (QUITADO, DATA)")
        << QStringLiteral("CREATE INDEX CHEQUES_TIPO_DATA ON CHEQUES (TIPO, DATA)")
        << QStringLiteral("CREATE INDEX CHEQUES_DATA ON CHEQUES (DATA)")
        << QStringLiteral("CREATE INDEX CONTASPAGAR_SITUACAO ON CONTASPAGAR (SITUACAO)")
        << QStringLiteral("CREATE INDEX CONTASPAGAR_DATAVENCTO ON CONTASPAGAR (DATAVENCTO)")
        << QStringLiteral("CREATE UNIQUE INDEX USUARIOS_LOGIN ON USUARIOS (LOGIN)"); // one user per login
    // The descending key indexes go last, taken from keyIndexes, so their names and statements
    // match what that function reports elsewhere.
    for (const KeyIndex &index : keyIndexes())
        ddl << index.ddl;
    return ddl;
}

// One descending index per table whose keyColumn is set, and every table listed here sets one, so
// there are fifteen. CLIENTES with IDCLIENTE gives the name CLIENTES_IDCLIENTE_DESC and "CREATE
// DESCENDING INDEX CLIENTES_IDCLIENTE_DESC ON CLIENTES (IDCLIENTE)".
std::vector<KeyIndex> keyIndexes()
{
    std::vector<KeyIndex> indexes;
    for (const TableDef &t : tables()) {
        if (t.keyColumn.isEmpty())
            continue;
        const QString name = QStringLiteral("%1_%2_DESC").arg(t.name, t.keyColumn);
        indexes.push_back(
            {name, QStringLiteral("CREATE DESCENDING INDEX %1 ON %2 (%3)").arg(name, t.name, t.keyColumn)});
    }
    return indexes;
}

// Three inserts: CONFIG and CONFIGEMAIL each get a row with key 1, and USUARIOS gets the ADMIN
// user with key 1. Their values sit in double quotes, which dialect 1 reads as string literals,
// the same dialect the DATE mapping in columnDdl relies on.
QStringList initialRows()
{
    // Sixteen "1"s, one per T column from TCLIENTE to TOSBRANCO, so the first user has every one
    // of them set; the join gives "1, 1, ..., 1" for %2.
    QStringList flags;
    for (int i = 0; i < 16; ++i)
        flags << QStringLiteral("1");
    // The password and the flags go in one arg() call, which fills %1 and %2 in a single pass, so
    // nothing inside a substituted value is read again as a marker.
    return {
        QStringLiteral(
            "INSERT INTO CONFIG (IDCONFIG, CAB1, CAB2, CAB3, CAB4, VERDE, AZUL, VERMELHO, GARANTIA1, GARANTIA2) "
            "VALUES (1, \"NOME DA SUA EMPRESA\", \"Endereço da empresa\", \"Cidade - UF\", \"Telefone\", "
            "\"Cliente em dia\", \"Cliente especial\", \"Cliente com pendências\", "
            "\"Garantia de 90 dias para as peças e serviços descritos nesta ordem.\", "
            "\"A garantia não cobre mau uso, quedas ou violação do lacre.\")"),
        QStringLiteral("INSERT INTO CONFIGEMAIL (IDEMAIL, EMAIL, LOGIN, SENHA, SERPOP, SERSMTP) "
                       "VALUES (1, \"\", \"\", \"\", \"\", \"\")"),
        QStringLiteral(
            "INSERT INTO USUARIOS (IDUSUARIO, LOGIN, SENHA, LEMBRETE, TCLIENTE, TFORNECEDORES, "
            "TPRODUTOS, TUSUARIOS, TVENDAS, TCONTAS, TCHEQUES, TCARNES, TCONFIGURA, TRELESTOQUE, "
            "TRELVENDAS, TRELCARNES, TCONTROLEOS, TLISTAOS, TAGENDAOS, TOSBRANCO) "
            "VALUES (1, \"ADMIN\", \"%1\", \"A senha inicial é admin; troque-a em Cadastros > Usuários.\", %2)")
            .arg(QLatin1String(kFirstAdminPassword), flags.join(QStringLiteral(", "))),
    };
}

} // namespace Schema
