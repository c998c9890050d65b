/*
 * Builds the Portuguese messages shown when the start sequence cannot reach the database. Each
 * message says what went wrong and ends with the advice to run the setup assistant. When the
 * underlying error text is given, it is appended after a blank line under "Detalhes".
 * cannotConnect picks a server wording or a local-file wording by asking LocalBase whether the
 * connection string names a server.
 */
#include "startproblem.h"

#include "localbase.h"

#include <QDir>

namespace StartProblem {

namespace {

// The shared advice that fills the last placeholder of every message below.
const QString kRunSetup = QStringLiteral("execute o tavrel-setup (Assistente de Configuração) neste computador");

// An empty cause leaves the text unchanged, so no empty "Detalhes" section appears.
QString withCause(const QString &text, const QString &cause)
{
    return cause.isEmpty() ? text : text + QStringLiteral("\n\nDetalhes: ") + cause;
}

} // namespace

// Paths go through toNativeSeparators so the shop sees them the way the platform writes them, for
// example with backslashes on Windows.
QString unreadableLocalBase(const QString &file, const QString &cause)
{
    return withCause(
        QStringLiteral("O Tavrel não sabe onde está o banco de dados: não foi possível ler o arquivo \"%1\".\n"
                       "Para indicar o banco de dados, %2.")
            .arg(QDir::toNativeSeparators(file), kRunSetup),
        cause);
}

// An empty file has no underlying error, so this message takes no cause.
QString emptyLocalBase(const QString &file)
{
    return QStringLiteral("O arquivo \"%1\" está vazio: ele deveria dizer onde está o banco de dados.\n"
                          "Para indicar o banco de dados, %2.")
        .arg(QDir::toNativeSeparators(file), kRunSetup);
}

QString cannotConnect(const QString &connectionString, const QString &cause)
{
    // Server branch: names the server taken from the connection string, then the full string, and
    // points at the network and the database service.
    if (LocalBase::namesServer(connectionString))
        return withCause(QStringLiteral("Não foi possível conectar ao banco de dados no servidor \"%1\" (%2).\n"
                                        "Verifique se o computador servidor está ligado e na rede e se o Firebird "
                                        "está em execução nele. Se o endereço estiver errado, %3.")
                             .arg(LocalBase::serverOf(connectionString), connectionString, kRunSetup),
                         cause);
    // Local branch: the whole connection string is treated as a file path, so its separators are
    // converted.
    return withCause(QStringLiteral("Não foi possível abrir o banco de dados \"%1\".\n"
                                    "Verifique se o arquivo existe neste computador. Se o banco de dados estiver em "
                                    "outro lugar ou em um servidor, %2.")
                         .arg(QDir::toNativeSeparators(connectionString), kRunSetup),
                     cause);
}

QString cannotReadTables(const QString &connectionString, const QString &cause)
{
    // Here the connection string is shown exactly as stored, without separator conversion.
    return withCause(QStringLiteral("O banco de dados \"%1\" foi aberto, mas suas tabelas não puderam ser lidas: "
                                    "ele pode não ser o banco de dados do Tavrel ou estar danificado.\n"
                                    "Verifique o banco de dados indicado no localbase.txt; se ele estiver errado, %2.")
                         .arg(connectionString, kRunSetup),
                     cause);
}

} // namespace StartProblem
