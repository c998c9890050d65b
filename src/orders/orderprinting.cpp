/*
 * Both functions fill the program's single printed order by client and order key: preview shows
 * it, while writePageImages lays the pages out without a preview and saves them as pictures.
 */
#include "orderprinting.h"

#include "dm.h"
#include "firebird.h"
#include "installpaths.h"
#include "messages.h"
#include "pageexport.h"
#include "relos.h"

#include <QDir>

namespace OrderPrinting {

void preview(QWidget *parent, int clientKey, int orderKey)
{
    TRelOSForm::of(*DM).imprimir(parent, clientKey, orderKey);
}

QString writePageImages(QWidget *parent, int clientKey, int orderKey)
{
    const QString folder = InstallPaths::emailAttachmentFolder();
    // Failing to create the folder stops here, before any database read.
    if (!QDir().mkpath(folder)) {
        Messages::error(parent, QStringLiteral("Error exportando informe"));
        return {};
    }
    QString firstPage;
    Messages::attempt(parent, [&] {
        // value(0) gives an empty string when no page was exported.
        firstPage =
            report::PageImages::exportPages(TRelOSForm::of(*DM).prepare(clientKey, orderKey), folder, parent).value(0);
    });
    return firstPage;
}

} // namespace OrderPrinting
