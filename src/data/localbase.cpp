#include "localbase.h"

#include "fileproblem.h"
#include "firebird.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace LocalBase {

namespace {

// The set-up wizard writes the shop's code page; a file saved again by a
// text editor may be UTF-8, with or without the byte-order mark in front.
QString decoded(QByteArray bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    if (bytes.startsWith(bom))
        return QString::fromUtf8(bytes.mid(bom.size()));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString asUtf8 = utf8.decode(bytes);
    if (!utf8.hasError())
        return asUtf8;
    return fb::fromWin1252(bytes);
}

} // namespace

QString readConnectionString(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        throw fb::Error(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                            .arg(QDir::toNativeSeparators(file), FileProblem::why(f)));
    }
    // The last line that says something wins; blanks around it and blank
    // lines after it (an editor's extra line break) do not count.
    QString last;
    const QStringList lines = decoded(f.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (const QString &line : lines)
        if (!line.trimmed().isEmpty())
            last = line.trimmed();
    return last;
}

bool namesServer(const QString &connectionString)
{
    // "C:\..." is a Windows drive, not a host called C.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    const qsizetype colon = connectionString.indexOf(u':');
    return colon > 0 && !drive.match(connectionString).hasMatch();
}

QString serverOf(const QString &connectionString)
{
    return namesServer(connectionString) ? connectionString.section(u':', 0, 0) : QString();
}

QString pathOf(const QString &connectionString)
{
    return namesServer(connectionString) ? connectionString.section(u':', 1) : connectionString;
}

} // namespace LocalBase
