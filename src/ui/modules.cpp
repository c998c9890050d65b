/*
 * Keeps one process-wide registry from a window class name to a preparation and an opener, plus
 * one permission check. open asks the permission, showing any error through Messages::attempt, and
 * then delegates to openFromMainWindow. That function copies the entry and runs prepare and then
 * open inside one attempt. Registering a name again replaces its entry.
 */
#include "modules.h"

#include "messages.h"

#include <QHash>

namespace Modules {

namespace {

struct Registered {
    Preparation prepare;
    Opener open;
};

QHash<QString, Registered> &windows()
{
    // A function-local static, built on first use, so registration made during other files' static
    // initialisation does not depend on their initialisation order.
    static QHash<QString, Registered> all;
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
    registerOpener(windowClass, {}, std::move(opener));
}

void registerOpener(const QString &windowClass, Preparation prepare, Opener opener)
{
    windows().insert(windowClass, {std::move(prepare), std::move(opener)});
}

bool isRegistered(const QString &windowClass)
{
    return windows().contains(windowClass);
}

void setPermission(Permission check)
{
    permission() = std::move(check);
}

bool open(const QString &windowClass, QWidget *from)
{
    if (!isRegistered(windowClass))
        return false;
    bool allowed = true;
    // A check that throws has its error shown and returns true: the window is registered, just not
    // opened.
    if (permission() && !Messages::attempt(from, [&] { allowed = permission()(windowClass); }))
        return true;
    if (!allowed) {
        Messages::inform(from, QStringLiteral("Permissão Negada!"));
        return true;
    }
    return openFromMainWindow(windowClass, from);
}

bool openFromMainWindow(const QString &windowClass, QWidget *mainWindow)
{
    const auto it = windows().constFind(windowClass);
    if (it == windows().constEnd())
        return false;
    // A copy: the registry may change while a modal window runs.
    const Registered window = *it;
    // Returns true even when preparing or opening failed, since the error has already been shown
    // here.
    Messages::attempt(mainWindow, [&] {
        if (window.prepare)
            window.prepare();
        window.open(mainWindow);
    });
    return true;
}

} // namespace Modules
