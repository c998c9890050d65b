#include "portuguese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Portuguese {

bool install(QCoreApplication &app)
{
    auto *translator = new QTranslator(&app);
    // "qt_pt_BR" names the Qt modules' catalogues; qtbase holds the widgets' texts.
    if (!translator->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace Portuguese
