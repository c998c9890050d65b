/*
 * Writes each page of a prepared document as a numbered JPEG file in a folder, reporting progress
 * before each page.
 */
#include "pageimages.h"

#include "renderer.h"

#include <QDir>

namespace report::PageImages {

QString fileName(int pageIndex)
{
    // Names are five-digit and zero-padded, counted from one: index 41 gives "00042.JPG".
    return QStringLiteral("%1.JPG").arg(pageIndex + 1, 5, 10, QLatin1Char('0'));
}

QStringList writePages(const Document &document, const QString &folder, const Progress &progress)
{
    const int count = int(document.pages.size());
    QStringList written;
    for (int i = 0; i < count; ++i) {
        if (progress)
            progress(i, count);
        const QString path = QDir(folder).filePath(fileName(i));
        // Each page is drawn at 96 dpi, then reduced to 8-bit indexed colour before the JPEG save.
        const QImage page = Renderer::pageImage(document, i, kDpi).convertToFormat(QImage::Format_Indexed8);
        if (!page.save(path, "JPG"))
            return {};
        written << path;
    }
    return written;
}

} // namespace report::PageImages
