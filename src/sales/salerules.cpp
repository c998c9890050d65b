/*
 * Computes the counter's sale arithmetic and checks without any window or database. It works only
 * on Money values and texts: item totals, the written form of amounts, the change, the stored form
 * of payment with its length check, and the note of a stock exit.
 */
#include "salerules.h"

namespace SaleRules {

Money itemTotal(double quantity, double unitPrice)
{
    // Both factors become Money before they are multiplied, so the product is rounded once, by
    // Money, and not as a double.
    return Money::fromDouble(quantity).times(Money::fromDouble(unitPrice), Money::Rounding::HalfEven);
}

QString amountText(const Money &amount)
{
    return amount.toString(2, true);
}

Change changeFor(const QString &paidText, const QString &totalText)
{
    Change result;
    // A blank or all-space paid box returns a Change with neither a change nor a message, so the
    // caller leaves every box as it is.
    if (paidText.trimmed().isEmpty())
        return result;
    const std::optional<Money> paid = Money::parse(paidText);
    if (!paid) {
        result.message = kNotANumber.arg(QStringLiteral("VALOR PAGO"));
        return result;
    }
    const std::optional<Money> total = Money::parse(totalText);
    if (!total) {
        result.message = kNotANumber.arg(QStringLiteral("TOTAL C/ DESC."));
        return result;
    }
    // Only strictly less is refused: paid 50,00 against a total of 50,00 gives a change of 0,00.
    if (*paid < *total) {
        result.message = kPaidTooLittle;
        return result;
    }
    result.change = *paid - *total;
    // The paid box gets back the parsed amount in the counter's own form, whatever form was typed.
    result.paid = amountText(*paid);
    return result;
}

QString storedPayment(const QString &paymentBoxText, const QString &freeText)
{
    // The check compares texts, so the word "Outra" typed into the editable box also selects the
    // free text.
    return paymentBoxText == kPaymentForms.at(Other) ? freeText : paymentBoxText;
}

QString paymentProblem(const QString &stored)
{
    // A length of 30 passes and 31 is refused. The length counts QString characters, which are
    // UTF-16 units.
    if (stored.size() <= kPaymentSize)
        return {};
    return QStringLiteral("A Forma de Pagamento pode ter no máximo %1 caracteres; a digitada tem %2. "
                          "Abrevie-a para gravar a venda.")
        .arg(kPaymentSize)
        .arg(stored.size());
}

QString movementNote(const QString &client, int saleKey, const QString &seller)
{
    constexpr int kNoteSize = 200; // PRODENT.OBS
    const QString note = QStringLiteral("Vendido para o cliente: ") + client + QStringLiteral(". Nº da Venda: ")
                         + QString::number(saleKey) + QStringLiteral(". Vendedor: ") + seller;
    // Only the end is cut, so a long client name pushes the sale number and then the seller past
    // the 200th character.
    return note.left(kNoteSize);
}

} // namespace SaleRules
