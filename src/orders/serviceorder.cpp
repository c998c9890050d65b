/*
 * Implements the order rules the header declares: a status's colour, the padded order number, the
 * order total and the reading of a stored 1/2 flag.
 */
#include "serviceorder.h"

namespace ServiceOrder {

std::optional<QColor> statusColour(const QString &status)
{
    if (status == kNotAttended)
        return QColor(255, 0, 0);
    if (status == kInProgress)
        return QColor(0, 128, 0);
    if (status == kDone)
        return QColor(128, 128, 128);
    return std::nullopt;
}

QString number(int key)
{
    return QStringLiteral("%1").arg(key, 6, 10, QLatin1Char('0'));
}

Money total(const Amounts &a)
{
    return a.parts + a.labour + a.travel - a.discount;
}

std::optional<bool> flagValue(const QVariant &stored)
{
    if (stored.isNull())
        return std::nullopt;
    bool ok = false;
    // Text that is not a number leaves ok false, so it gives nothing, just like a number other
    // than 1 or 2.
    const int v = stored.toInt(&ok);
    if (ok && v == kYes)
        return true;
    if (ok && v == kNo)
        return false;
    return std::nullopt;
}

} // namespace ServiceOrder
