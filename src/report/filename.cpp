/*
 * Turns a report title into the file name a save dialog proposes, and adds a missing extension to
 * a path the user typed. Both functions accept the extension with or without its leading dot.
 */
#include "filename.h"

namespace report {

namespace {

bool forbidden(QChar c)
{
    return c.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(c);
}

QString dotted(const QString &extension)
{
    return extension.startsWith(u'.') ? extension : u'.' + extension;
}

// Blanks and dots off both ends.
QString trimmed(QString name)
{
    const auto loose = [](QChar c) { return c.isSpace() || c == u'.'; };
    while (!name.isEmpty() && loose(name.front()))
        name.remove(0, 1);
    while (!name.isEmpty() && loose(name.back()))
        name.chop(1);
    return name;
}

} // namespace

QString suggestedFileName(const QString &title, const QString &extension)
{
    // Blanks are folded before the forbidden characters are replaced, so a tab next to a space
    // becomes one blank.
    QString name = title.simplified(); // tabs and line breaks are blanks too
    for (QChar &c : name)
        if (forbidden(c))
            c = u'-';
    // Trimming runs after the replacement, so a name made only of dots and blanks falls back to
    // the default.
    name = trimmed(name);
    if (name.isEmpty())
        name = QStringLiteral("Relatório");
    return name + dotted(extension);
}

QString withExtension(const QString &path, const QString &extension)
{
    const QString ext = dotted(extension);
    // An empty path is returned unchanged. The comparison ignores case, so "X.PDF" already counts
    // as having "pdf".
    if (path.isEmpty() || path.endsWith(ext, Qt::CaseInsensitive))
        return path;
    QString base = path;
    // Trailing dots are dropped so that "report." becomes "report.pdf", not "report..pdf".
    while (base.endsWith(u'.'))
        base.chop(1);
    return base + ext;
}

} // namespace report
