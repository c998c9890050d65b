#include "modules.h"

#include "messages.h"

#include <QHash>

namespace Modules {

namespace {

QHash<QString, Opener> &openers()
{
    static QHash<QString, Opener> all;
    return all;
}

Permission &permission()
{
    static Permission check;
    return check;
}

} // namespace

void registerOpener(const QString &windowClass, Opener opener)
{
    openers().insert(windowClass, std::move(opener));
}
bool isRegistered(const QString &windowClass)
{
    return openers().contains(windowClass);
}

void setPermission(Permission check)
{
    permission() = std::move(check);
}

bool open(const QString &windowClass, QWidget *from)
{
    if (!isRegistered(windowClass))
        return false;
    if (permission() && !permission()(windowClass)) {
        Messages::inform(from, QStringLiteral("Permissão Negada!"));
        return true;
    }
    return openFromMainWindow(windowClass, from);
}

bool openFromMainWindow(const QString &windowClass, QWidget *mainWindow)
{
    const auto it = openers().constFind(windowClass);
    if (it == openers().constEnd())
        return false;
    (*it)(mainWindow);
    return true;
}

} // namespace Modules
