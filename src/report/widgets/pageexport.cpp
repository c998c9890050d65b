/*
 * Wraps writePages in a modal progress window that has no cancel button. A failure is reported
 * when fewer files come back than the document has pages.
 */
#include "pageexport.h"

#include "messages.h"

#include <QApplication>
#include <QProgressDialog>

namespace report::PageImages {

QStringList exportPages(const Document &document, const QString &folder, QWidget *parent)
{
    const int count = int(document.pages.size());
    QProgressDialog progress(parent);
    progress.setWindowTitle(QStringLiteral("Exportando..."));
    progress.setAccessibleName(QStringLiteral("Exportando..."));
    progress.setCancelButton(nullptr);
    progress.setRange(0, count);
    progress.setMinimumDuration(0);
    progress.show();

    // The callback runs once per page, before that page is written, and processEvents lets the
    // window repaint between pages.
    const QStringList written = writePages(document, folder, [&](int page, int pages) {
        progress.setLabelText(QStringLiteral("Página %1 de %2").arg(page + 1).arg(pages));
        progress.setValue(page);
        QApplication::processEvents();
    });
    progress.setValue(count);
    progress.close();
    // Any shortfall means a page failed, so the partial list is discarded.
    if (written.size() != count) {
        Messages::error(parent, QStringLiteral("Error exportando informe"));
        return {};
    }
    return written;
}

} // namespace report::PageImages
