#pragma once

class QApplication;
class QString;

namespace Program {

// What both programs do first: the program's name, the skin and Qt's texts in
// Portuguese. No display name is set, so the window system receives each
// window's title exactly as its caption ("Lista de Clientes"), with nothing
// appended.
void prepare(QApplication &app, const QString &name);

} // namespace Program
