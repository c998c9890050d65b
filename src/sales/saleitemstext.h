#pragma once

#include <QString>

class Dataset;

namespace Sales {

// The text of the sales list's items panel for the items `items` holds:
// the column titles, a line of 58 hyphens and one line per item with the
// product's key, description, unit price, quantity and item total joined by
// " - " ("7 - PARAFUSO - 1234,50 - 2,5 - 3086,25"). Leaves the dataset on its
// first row.
QString itemsText(Dataset &items);

} // namespace Sales
