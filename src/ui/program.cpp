/*
 * Names the application, installs Qt's Portuguese texts while ignoring whether they loaded, and
 * applies the skin.
 */
#include "program.h"

#include "portuguese.h"
#include "skin.h"

#include <QApplication>

namespace Program {

void prepare(QApplication &app, const QString &name)
{
    QApplication::setApplicationName(name);
    Portuguese::install(app);
    Skin::apply(app);
}

} // namespace Program
