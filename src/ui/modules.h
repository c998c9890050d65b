#pragma once

#include <QString>
#include <functional>

class QWidget;

// The windows the main window opens, by class name ("TListaClientesForm"),
// registered by the subsystem that builds them. The shell knows the menu and
// its preparation; the subsystem knows how to make its window.
namespace Modules {

using Opener = std::function<void(QWidget *mainWindow)>;

void registerOpener(const QString &windowClass, Opener opener);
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
bool openFromMainWindow(const QString &windowClass, QWidget *mainWindow);

} // namespace Modules
