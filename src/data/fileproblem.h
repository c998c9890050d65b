#pragma once

#include <QString>

class QFile;

namespace FileProblem {

// Why a file could not be opened, read or written, in the user's words
// ("arquivo não encontrado"), whatever language the system speaks.
QString why(const QFile &file);

} // namespace FileProblem
