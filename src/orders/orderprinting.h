#pragma once

#include <QString>

class QWidget;

// Every use the order windows make of the printed service order, in one place.
namespace OrderPrinting {

// "Imprimir OS": the order filled by its client and key, in the modal preview.
void preview(QWidget *parent, int clientKey, int orderKey);

// "Enviar por E-mail": the order's pages written as pictures into the install
// folder's "AnexoEmail" (created when missing), the earlier pictures
// overwritten. Returns the first page's file as it was written, or "" when no
// page could be written (the error has been shown).
QString writePageImages(QWidget *parent, int clientKey, int orderKey);

} // namespace OrderPrinting
