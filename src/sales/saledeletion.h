#pragma once

namespace fb {
class Connection;
}

namespace Sales {

enum class Deletion {
    Deleted, // the sale, its items and movements are gone, its goods back in stock
    Gone,    // another workstation deleted the sale first: nothing was done
};

// Deletes a finished sale as one step: its items (IVENDAS), the stock exits
// it wrote (PRODENT), the goods put back into the products' stock and the
// sale row, then commits. The sale's row is held from the start, so two
// workstations never delete it (and return its goods) twice. On any failure
// nothing is written and the error (fb::Error) propagates. The cheques and
// carnês that paid the sale stay.
Deletion deleteSale(fb::Connection &db, int saleKey);

} // namespace Sales
