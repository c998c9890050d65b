/*
 * Rebuilds the flow of text from the absolute positions of laid-out pages and writes it as RTF.
 * Each page's texts are grouped into rows by their tops, and horizontal lines and box edges become
 * empty bordered paragraphs. Rows and rules are written top to bottom, each spaced from the
 * previous bottom. Alignments become tab stops, and filled boxes without an outline shade the rows
 * they cross. Colours are gathered across all pages into one table, so the opening is written
 * last: toRtf builds the pages in memory, and write for a PagedDocument spools them to a temporary
 * file first.
 */
#include "rtfwriter.h"

#include "pageddocument.h"

#include <QFile>
#include <QTemporaryFile>
#include <algorithm>

namespace report {

namespace {

int twips(double mm)
{
    // 1440 twips per inch: 10 mm gives 10 × 1440 / 25.4 = 566.9, so 567.
    return qRound(mm * 1440.0 / 25.4);
}

QByteArray escaped(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            out += char(u);
        } else {
            // Unicode for word processors that read it, the Windows-1252 byte
            // (or "?") for those that do not.
            out += "\\u" + QByteArray::number(qint16(u));
            out += u >= 0xA0 && u <= 0xFF ? "\\'" + QByteArray::number(u, 16) : QByteArray("?");
        }
    }
    return out;
}

// One printed line: the text elements that share a top, left to right.
struct Row {
    double top = 0;
    double height = 0;
    std::vector<const TextElement *> texts;
};

// Keeps every colour the document uses, in the order met; index 0 is "auto".
class ColourTable
{
public:
    int indexOf(const QColor &colour)
    {
        // Returned indices start at 1 because entry 0 is the table's empty "auto" colour.
        const auto it = std::find(m_colours.begin(), m_colours.end(), colour.rgb());
        if (it != m_colours.end())
            return int(it - m_colours.begin()) + 1;
        m_colours.push_back(colour.rgb());
        return int(m_colours.size());
    }
    QByteArray rtf() const
    {
        // The semicolon right after \colortbl is that empty entry 0.
        QByteArray out = "{\\colortbl;";
        for (QRgb c : m_colours)
            out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue"
                   + QByteArray::number(qBlue(c)) + ';';
        return out + "}\n";
    }

private:
    std::vector<QRgb> m_colours;
};

class PageWriter
{
public:
    PageWriter(const PageFormat &format, ColourTable &colours) : m_format(format), m_colours(colours) {}

    QByteArray write(const Page &page)
    {
        collect(page);
        // Stable sort on top only: rows were queued before rules, so a row and a rule with the
        // same top keep the row first.
        std::stable_sort(m_blocks.begin(), m_blocks.end(),
                         [](const Block &a, const Block &b) { return a.top < b.top; });
        for (const Block &block : m_blocks)
            m_out += block.isRow ? rowParagraph(m_rows[block.index]) : ruleParagraph(m_rules[block.index]);
        return m_out;
    }

private:
    struct Rule {
        double left, right, top;
        double penMm;
    };
    struct Block {
        double top;
        bool isRow;
        size_t index;
    };

    void collect(const Page &page)
    {
        for (const Element &element : page.elements) {
            if (const auto *text = std::get_if<TextElement>(&element)) {
                addText(*text);
            } else if (const auto *line = std::get_if<LineElement>(&element)) {
                // Only horizontal lines become rules; any other line is left out of the RTF.
                if (qFuzzyCompare(line->line.y1(), line->line.y2()))
                    m_rules.push_back({qMin(line->line.x1(), line->line.x2()), qMax(line->line.x1(), line->line.x2()),
                                       line->line.y1(), line->widthMm});
            } else if (const auto *box = std::get_if<BoxElement>(&element)) {
                // A box's top and bottom edges become rules; what it holds
                // flows between them.
                if (box->penMm > 0) {
                    m_rules.push_back({box->rect.left(), box->rect.right(), box->rect.top(), box->penMm});
                    m_rules.push_back({box->rect.left(), box->rect.right(), box->rect.bottom(), box->penMm});
                }
                // Only a filled box without an outline, and not white, shades rows; white counts
                // as no shading.
                if (box->penMm <= 0 && box->fill.isValid() && box->fill != QColor(Qt::white))
                    m_shades.push_back(*box);
            }
        }
        for (size_t i = 0; i < m_rows.size(); ++i)
            m_blocks.push_back({m_rows[i].top, true, i});
        for (size_t i = 0; i < m_rules.size(); ++i)
            m_blocks.push_back({m_rules[i].top, false, i});
    }

    void addText(const TextElement &text)
    {
        for (Row &row : m_rows)
            if (qAbs(row.top - text.rect.top()) < 0.8) {
                row.texts.push_back(&text);
                row.height = qMax(row.height, text.rect.height());
                return;
            }
        m_rows.push_back({text.rect.top(), text.rect.height(), {&text}});
    }

    // Space before the paragraph so it starts where the item stands.
    QByteArray spaceBefore(double top)
    {
        // The gap from the previous paragraph's bottom, never negative: with m_y at 20 mm and a
        // row at 30 mm, 567 twips.
        const int before = qMax(0, twips(top - m_y));
        return "\\sb" + QByteArray::number(before);
    }

    QByteArray indents(double left, double right) const
    {
        // Indents are measured from the margins: the left from the left margin, the right from the
        // right margin inwards.
        return "\\li" + QByteArray::number(qMax(0, twips(left - m_format.marginLeft))) + "\\ri"
               + QByteArray::number(qMax(0, twips(m_format.sizeMm.width() - m_format.marginRight - right)));
    }

    QByteArray rowParagraph(Row &row)
    {
        // Left to right, so tab stops can be added in increasing order.
        std::sort(row.texts.begin(), row.texts.end(),
                  [](const TextElement *a, const TextElement *b) { return a->rect.left() < b->rect.left(); });
        QByteArray tabs, body;
        int lastStop = -1;
        for (const TextElement *text : row.texts) {
            const auto [kind, at] = tabStop(*text);
            const int stop = twips(at - m_format.marginLeft);
            // A stop at or before the previous one, or at the margin, gets no tab; the text
            // follows after a space, or opens the line when it is the first.
            if (stop > lastStop && stop > 0) {
                tabs += kind + "\\tx" + QByteArray::number(stop);
                body += "\\tab ";
                lastStop = stop;
            } else if (!body.isEmpty()) {
                body += ' ';
            }
            body += run(*text);
        }
        // \sl with a negative value sets the exact line height, here the row's height, so rows
        // keep the page's spacing.
        QByteArray out = "\\pard\\plain" + spaceBefore(row.top) + "\\sl-" + QByteArray::number(twips(row.height))
                         + "\\slmult0" + tabs + shading(row) + "\\f0 " + body + "\\par\n";
        // The next paragraph's space-before is measured from this row's bottom.
        m_y = row.top + row.height;
        return out;
    }

    // An empty line of minimal height whose bottom border is the rule.
    QByteArray ruleParagraph(const Rule &rule)
    {
        // Border widths are kept between 2 and 75 twips; a 0.2 mm pen gives 11.
        const int width = qBound(2, twips(rule.penMm), 75);
        const double height = 0.5;
        // A paragraph 0.5 mm tall that ends at the rule's top, so its bottom border falls where
        // the line was drawn.
        const QByteArray out = "\\pard\\plain" + indents(rule.left, rule.right) + spaceBefore(rule.top - height)
                               + "\\sl-" + QByteArray::number(twips(height)) + "\\slmult0\\brdrb\\brdrs\\brdrw"
                               + QByteArray::number(width) + "\\fs2 \\par\n";
        m_y = rule.top;
        return out;
    }

    // Left-aligned text stands at a left tab, centred text at a centre tab
    // over its box, right-aligned text at a right tab at its right edge.
    std::pair<QByteArray, double> tabStop(const TextElement &text) const
    {
        // Right alignment is checked first, so a text with both flags gets a right tab.
        if (text.alignment & Qt::AlignRight)
            return {"\\tqr", text.rect.right()};
        if (text.alignment & Qt::AlignHCenter)
            return {"\\tqc", text.rect.center().x()};
        return {QByteArray(), text.rect.left()};
    }

    QByteArray run(const TextElement &text)
    {
        // \fs is in half-points: 10 pt gives \fs20.
        QByteArray out = "{\\fs" + QByteArray::number(qRound(text.font.pointSizeF() * 2));
        if (text.font.bold())
            out += "\\b";
        if (text.font.italic())
            out += "\\i";
        // Black takes the default colour and gets no \cf.
        if (text.color != QColor(Qt::black))
            out += "\\cf" + QByteArray::number(m_colours.indexOf(text.color));
        return out + ' ' + escaped(text.text) + '}';
    }

    QByteArray shading(const Row &row)
    {
        // A row is shaded by the first shade whose vertical span holds the row's middle.
        const double middle = row.top + row.height / 2;
        for (const BoxElement &shade : m_shades) {
            if (shade.rect.top() <= middle && middle <= shade.rect.bottom()) {
                // Solid: the pattern's colour at full shading, over the same background.
                const QByteArray colour = QByteArray::number(m_colours.indexOf(shade.fill));
                // \shading10000 is full shading, so the pattern colour covers the row as a solid
                // fill.
                return "\\cbpat" + colour + "\\cfpat" + colour + "\\shading10000";
            }
        }
        return {};
    }

    const PageFormat &m_format;
    ColourTable &m_colours;
    std::vector<Row> m_rows;
    std::vector<Rule> m_rules;
    std::vector<BoxElement> m_shades;
    std::vector<Block> m_blocks;
    QByteArray m_out;
    // Read from m_format, which is declared earlier and so is already set when this initialiser
    // runs.
    double m_y = m_format.marginTop;
};

// The document's opening: fonts, the colours its pages used, the title and the paper.
QByteArray head(const QString &title, const PageFormat &format, const ColourTable &colours)
{
    // One font, Arial as \f0, which every run selects. The 1252 code page matches the \' fallback
    // bytes written by escaped.
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n";
    out += colours.rtf();
    out += "{\\info{\\title " + escaped(title) + "}}\n";
    out += "\\paperw" + QByteArray::number(twips(format.sizeMm.width())) + "\\paperh"
           + QByteArray::number(twips(format.sizeMm.height())) + "\\margl"
           + QByteArray::number(twips(format.marginLeft)) + "\\margr" + QByteArray::number(twips(format.marginRight))
           + "\\margt" + QByteArray::number(twips(format.marginTop)) + "\\margb"
           + QByteArray::number(twips(format.marginBottom)) + "\n";
    return out;
}

// Writes the pages one after the other, learning their colours on the way.
class BodyWriter
{
public:
    // Black is registered first, so it always holds colour index 1.
    explicit BodyWriter(const PageFormat &format) : m_format(format) { m_colours.indexOf(Qt::black); }
    QByteArray page(const Page &page)
    {
        // \page goes between pages, not before the first; each page gets a fresh PageWriter but
        // the shared colour table.
        return (m_pages++ > 0 ? QByteArray("\\page\n") : QByteArray()) + PageWriter(m_format, m_colours).write(page);
    }
    const ColourTable &colours() const { return m_colours; }

private:
    const PageFormat &m_format;
    ColourTable m_colours;
    int m_pages = 0;
};

} // namespace

QByteArray RtfWriter::toRtf(const Document &document)
{
    BodyWriter body(document.format);
    QByteArray pages;
    for (const Page &page : document.pages)
        pages += body.page(page);
    // The opening goes in front last because the colour table is complete only after every page.
    return head(document.title, document.format, body.colours()) + pages + "}\n";
}

bool RtfWriter::write(const PagedDocument &document, const QString &path)
{
    // The pages go to a temporary file first, removed when it is destroyed, since the opening
    // needs every page's colours.
    QTemporaryFile pages;
    if (!pages.open())
        return false;
    BodyWriter body(document.format());
    bool written = true;
    document.forEachPage([&](Page &page) {
        const QByteArray rtf = body.page(page);
        // After one short write `written` stays false; the remaining pages are still laid out but
        // not written.
        written = written && pages.write(rtf) == rtf.size();
    });
    QFile file(path);
    // Back to the start of the temporary file so it can be copied behind the opening.
    if (!written || !pages.seek(0) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray opening = head(document.title(), document.format(), body.colours());
    if (file.write(opening) != opening.size())
        return false;
    while (!pages.atEnd()) {
        // Copied in 64 KiB chunks; an empty read before the end counts as a failure.
        const QByteArray chunk = pages.read(1 << 16);
        if (chunk.isEmpty() || file.write(chunk) != chunk.size())
            return false;
    }
    // The closing brace ends the group opened by {\rtf1 in the opening.
    return file.write("}\n") == 2 && file.flush();
}

bool RtfWriter::write(const Document &document, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray rtf = toRtf(document);
    return file.write(rtf) == rtf.size() && file.flush();
}

} // namespace report
