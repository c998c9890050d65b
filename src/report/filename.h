#pragma once

#include <QString>

namespace report {

// The file name the save dialogs propose for a report: its title with every
// character a file name cannot hold (/ \ : * ? " < > | and control
// characters) replaced by "-", blanks folded to one, no blank or dot at
// either end, then one dot and the extension ("pdf" or ".pdf").
// "Relatório de Estoque. Entrada / Saida de Produtos." -> "Relatório de
// Estoque. Entrada - Saida de Produtos.pdf". An empty title gives "Relatório".
QString suggestedFileName(const QString &title, const QString &extension);

// A name the user typed, with the extension added when it lacks it (and
// without the trailing dots that would stand before it).
QString withExtension(const QString &path, const QString &extension);

} // namespace report
