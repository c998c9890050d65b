#pragma once

class QCoreApplication;

// Qt's own texts in Brazilian Portuguese: file dialogs, standard buttons,
// the edit boxes' context menus.
namespace Portuguese {

// Loads Qt's pt_BR translations (Debian's qt6-translations-l10n) into the
// application; false when they are not installed.
bool install(QCoreApplication &app);

} // namespace Portuguese
