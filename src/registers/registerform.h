#pragma once

#include <QString>

#include <memory>

class Dataset;
class QGridLayout;
class QWidget;
class RecordWindow;

// What the client and supplier windows share beyond the common layout pieces.
namespace RegisterForm {

// The address rows of a client or a supplier, from `firstRow` down three rows
// of a three-column grid: "Endereço" (END1) across, its second line (END2)
// under it, then "Cidade", "Estado" (UF, in capitals) and "CEP".
void addAddress(QGridLayout *grid, int firstRow, Dataset *dataset);

// "Adicionar ..." of another screen: the window's dataset opened if it is
// closed and a row appended without refreshing the current one, then the
// "new" caption and the window shown modally. A database error is shown over
// the opener and the window is not shown.
void addFromOtherScreen(std::unique_ptr<RecordWindow> window, QWidget *opener);

} // namespace RegisterForm
