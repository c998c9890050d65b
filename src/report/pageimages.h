#pragma once

#include "document.h"

#include <QStringList>
#include <functional>

namespace report {

// The pages of a prepared report as JPEG files for e-mail: 00001.JPG,
// 00002.JPG... in `folder` (which must exist), each drawn at the screen's
// resolution and reduced to 8 bits per pixel before it is compressed.
// exportPages (widgets/pageexport.h) writes them under a progress window.
namespace PageImages {

constexpr double kDpi = 96;
QString fileName(int pageIndex); // 0 -> "00001.JPG"

// Called before each page is drawn, with its index and the page count.
using Progress = std::function<void(int pageIndex, int pageCount)>;

// Writes every page; returns the written files in page order, or nothing
// when a page cannot be written (the pages before it stay on disk).
QStringList writePages(const Document &document, const QString &folder, const Progress &progress = {});

} // namespace PageImages

} // namespace report
