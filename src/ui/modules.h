#pragma once

#include <QString>
#include <functional>

class QWidget;

// The windows of the program, by class name ("TListaClientesForm"), each
// registered by the subsystem that builds it together with what it needs of
// the data module before it opens. Whoever opens a window by its name, the
// main window's menu or a button inside another window, gets the same
// preparation and the same window.
namespace Modules {

// Makes the window and shows it: a list left on the screen, a modal window
// run to its end.
using Opener = std::function<void(QWidget *from)>;
// The datasets the window opens on, made ready before it is made: the
// clients reopened in name order, the settings row opened...
using Preparation = std::function<void()>;

void registerOpener(const QString &windowClass, Opener opener);
void registerOpener(const QString &windowClass, Preparation prepare, Opener opener);
bool isRegistered(const QString &windowClass);

// Whether the signed-in user may use a window, asked anew at each opening.
// The shell sets it at the login; while none is set every window opens.
using Permission = std::function<bool(const QString &windowClass)>;
void setPermission(Permission permission);

// Opens a window from a button inside another window (the client window's
// settings button, "Adicionar Fornecedor" of the product window...): when
// the signed-in user may not use it, says "Permissão Negada!" and opens
// nothing. False only when no subsystem registered the window.
bool open(const QString &windowClass, QWidget *from);

// Opens a window from the main window's menu or icon bar, which answer for
// the user's permissions themselves (the menu as the login trimmed it, the
// icons reading the permission anew). False when no subsystem registered it.
//
// Either way the window's preparation runs first. A database error while
// preparing or making the window is shown the one shared way
// (Messages::attempt) over `from`, and the window is not opened.
bool openFromMainWindow(const QString &windowClass, QWidget *mainWindow);

} // namespace Modules
