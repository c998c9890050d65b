/*
 * Explains a file failure in Portuguese, checking first whether the path exists and is a
 * directory, then the QFile's recorded error, then the permission for the mode it was opened in,
 * and otherwise answering that the file is in use or inaccessible.
 */
#include "fileproblem.h"

#include <QFile>
#include <QFileInfo>

namespace FileProblem {

QString why(const QFile &file)
{
    const QFileInfo info(file.fileName());
    if (!info.exists())
        return QStringLiteral("arquivo não encontrado");
    if (info.isDir())
        return QStringLiteral("o caminho é uma pasta, não um arquivo");
    switch (file.error()) {
    case QFileDevice::ReadError: return QStringLiteral("erro de leitura");
    case QFileDevice::WriteError: return QStringLiteral("erro de gravação");
    case QFileDevice::ResourceError: return QStringLiteral("sem espaço em disco ou sem recursos do sistema");
    default: break;
    }
    // A file opened for writing, ReadWrite included since it contains WriteOnly, is judged by
    // write permission; any other by read permission.
    if ((file.openMode() & QIODevice::WriteOnly) ? !info.isWritable() : !info.isReadable())
        return QStringLiteral("acesso negado");
    return QStringLiteral("o arquivo está em uso ou inacessível");
}

} // namespace FileProblem
