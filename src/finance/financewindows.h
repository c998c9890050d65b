#pragma once

// The receivables and payables windows the main window opens: cheques,
// accounts payable and carnês.
namespace Finance {

// Registers every opener of this folder with Modules; main() calls it once.
void registerWindows();

// One per kind of window, each in the file of its windows.
void registerChequeWindows();
void registerPayableWindows();
void registerCarneWindows();

} // namespace Finance
