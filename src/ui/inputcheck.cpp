/*
 * Finds the first data box of a window whose text cannot be stored as typed. problemIn() walks the
 * focus chain from the window and asks problemOf() about each DBEdit and DBMemo inside it. It
 * focuses the first box that returns a message. Boxes that are hidden, disabled or read-only, or
 * that have no current record, are passed over. textProblem() checks text for characters the
 * database cannot keep and for length.
 */
#include "inputcheck.h"

#include "dataset.h"
#include "dbcontrols.h"
#include "firebird.h"
#include "messages.h"

#include <QWidget>

namespace InputCheck {

namespace {

QString captionOf(const QWidget *box)
{
    // Messages name the box by its accessible name, or by its object name when no accessible name
    // is set.
    return box->accessibleName().isEmpty() ? box->objectName() : box->accessibleName();
}

// A box the user can type into and whose text goes to a record.
bool takesTyping(const QWidget *box, FieldLink &link)
{
    return box->isVisibleTo(box->window()) && box->isEnabled() && link.hasRecord();
}

QString problemOf(DBEdit *box)
{
    if (!takesTyping(box, box->link()) || box->isReadOnly())
        return {};
    const Field field = box->link().field();
    if (field.kind() == ColumnKind::Text)
        return textProblem(captionOf(box), box->text(), field.size());
    // For a non-text column a message is given only when holdsTypedText() is false; it calls the
    // text a date for a DateTime column and a number for any other kind.
    if (box->holdsTypedText())
        return {};
    if (field.kind() == ColumnKind::DateTime)
        return QStringLiteral("\"%1\" não é uma data válida em \"%2\". Digite a data como dd/mm/aaaa.")
            .arg(box->text().trimmed(), captionOf(box));
    return QStringLiteral("\"%1\" não é um número válido em \"%2\".").arg(box->text().trimmed(), captionOf(box));
}

QString problemOf(DBMemo *box)
{
    if (!takesTyping(box, box->link()) || box->isReadOnly())
        return {};
    const Field field = box->link().field();
    if (field.kind() != ColumnKind::Text)
        return {};
    return textProblem(captionOf(box), box->toPlainText(), field.size());
}

} // namespace

QString textProblem(const QString &caption, const QString &text, int size)
{
    const qsizetype unstorable = fb::firstUnstorable(text);
    if (unstorable >= 0) {
        const QChar first = text.at(unstorable);
        // A character outside the BMP is a surrogate pair in QString, so the two halves are joined
        // into one code point. The code is printed in uppercase hex of at least four digits, e.g.
        // 0xE9 as U+00E9.
        const char32_t code = first.isHighSurrogate() && unstorable + 1 < text.size()
                                  ? QChar::surrogateToUcs4(first, text.at(unstorable + 1))
                                  : first.unicode();
        return QStringLiteral("\"%1\" tem um caractere que o banco de dados não consegue guardar (U+%2). "
                              "Apague-o antes de gravar.")
            .arg(caption, QString::number(code, 16).toUpper().rightJustified(4, u'0'));
    }
    // A size of 0 means no limit; e.g. 12 characters against a size of 10 gives the shortening
    // message.
    if (size > 0 && text.size() > size)
        return QStringLiteral("\"%1\" tem %2 caracteres e cabem só %3. Encurte o texto antes de gravar.")
            .arg(caption)
            .arg(text.size())
            .arg(size);
    return {};
}

QString problemIn(QWidget *window)
{
    // Tab order is the order the user reads the window in.
    QWidget *box = window;
    // The chain is a ring; the bound only guards against a broken one.
    for (int seen = 0; seen < 10000; ++seen) {
        QString problem;
        // On the first pass box is the window itself, which isAncestorOf() does not count, so the
        // window is never checked; controls of other windows reached through the chain are skipped
        // as well.
        if (!window->isAncestorOf(box))
            problem.clear();
        else if (auto *edit = qobject_cast<DBEdit *>(box))
            problem = problemOf(edit);
        else if (auto *memo = qobject_cast<DBMemo *>(box))
            problem = problemOf(memo);
        if (!problem.isEmpty()) {
            box->setFocus();
            return problem;
        }
        box = box->nextInFocusChain();
        if (!box || box == window)
            break;
    }
    return {};
}

bool allStorable(QWidget *window)
{
    const QString problem = problemIn(window);
    if (problem.isEmpty())
        return true;
    Messages::inform(window, problem);
    return false;
}

} // namespace InputCheck
