/*
 * Reads and opens the text file of product groups. load returns one group per line, and
 * openForEditing passes the file to an opener set through setDocumentOpener, or otherwise to the
 * desktop's default application for it.
 */
#include "produtosgrupos.h"

#include "fileproblem.h"
#include "firebird.h"
#include "installpaths.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QUrl>

namespace ProductGroups {

namespace {

DocumentOpener &documentOpener()
{
    // One opener for the whole program, created on first use and replaced by setDocumentOpener.
    static DocumentOpener opener;
    return opener;
}

// The shop writes the file with whatever editor it has: an old one writes
// the Windows code page, a newer one UTF-8.
QString decode(const QByteArray &bytes)
{
    // A single failed byte sends the whole file to the Windows-1252 decoding.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return fb::fromWin1252(bytes);
}

} // namespace

QString file()
{
    return InstallPaths::productGroupsFile();
}

QStringList load()
{
    QFile f(file());
    if (!f.open(QIODevice::ReadOnly))
        throw fb::Error(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                            .arg(QDir::toNativeSeparators(file()), FileProblem::why(f)));
    QString text = decode(f.readAll());
    // A leading byte order mark would otherwise stick to the first group.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // A file "A\r\nB\r\n" gives "A", "B": the trailing newline adds no empty group, though blank
    // lines inside the file stay.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void openForEditing()
{
    if (documentOpener()) {
        documentOpener()(file());
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(file()));
}

void setDocumentOpener(DocumentOpener opener)
{
    documentOpener() = std::move(opener);
}

} // namespace ProductGroups
