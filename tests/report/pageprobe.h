#pragma once

#include "renderer.h"
#include "report.h"

#include <QImage>
#include <QPainter>
#include <QStringList>

// A laid-out page as the tests compare it: its texts in order, and its
// picture as the preview, the PDF and the printer draw it.
namespace PageProbe {

inline QImage imageOf(const report::Page &page, const report::PageFormat &format, double dpi = 40)
{
    QImage image(qRound(format.sizeMm.width() / 25.4 * dpi), qRound(format.sizeMm.height() / 25.4 * dpi),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    report::Renderer::paintPage(painter, page);
    return image;
}

inline QStringList textsOf(const report::Page &page)
{
    QStringList texts;
    for (const report::Element &e : page.elements)
        if (const auto *text = std::get_if<report::TextElement>(&e))
            texts << text->text;
    return texts;
}

} // namespace PageProbe
