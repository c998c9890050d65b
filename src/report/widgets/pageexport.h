#pragma once

#include "pageimages.h"

class QWidget;

namespace report::PageImages {

// Writes the pages (pageimages.h) while a small "Exportando..." window counts
// them; when one cannot be written the message "Error exportando informe" is
// shown. Returns the written files in page order (empty after a failure).
QStringList exportPages(const Document &document, const QString &folder, QWidget *parent = nullptr);

} // namespace report::PageImages
