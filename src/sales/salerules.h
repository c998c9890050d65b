#pragma once

#include "money.h"

#include <QString>
#include <QStringList>
#include <optional>

// The arithmetic and the checks of a sale at the counter, apart from any
// window: item totals, the running total, the change, the form of payment
// and the note each stock exit carries.
namespace SaleRules {

// An item's total: the quantity and the unit price each taken to the fourth
// decimal, their product rounded there with ties to the even digit
// (1,5 × 0,3333 = 0,5).
Money itemTotal(double quantity, double unitPrice);

// How the counter writes an amount in its labels and boxes: "1.234,50".
QString amountText(const Money &amount);

// The change the client gets ("Calcular Troco"). Either the change, or the
// message to show and nothing changes.
struct Change {
    std::optional<Money> change;
    QString paid;    // what the paid box is rewritten as
    QString message; // why there is no change ("" when nothing is to be said)
};
inline const QString kPaidTooLittle =
    QStringLiteral("VALOR PAGO pelo cliente tem que ser maior que o VALOR TOTAL C/ DESCONTO!");
inline const QString kNotANumber = QStringLiteral("O valor digitado em \"%1\" não é um número.");
// The change for the amount typed as paid and the total with discount shown;
// an empty paid box asks nothing. Either text may carry thousands points.
Change changeFor(const QString &paidText, const QString &totalText);

// The forms of payment the payment box offers, in order.
inline const QStringList kPaymentForms = {QStringLiteral("Dinheiro à vista"), QStringLiteral("Cheque"),
                                          QStringLiteral("Carnê"), QStringLiteral("Outra")};
enum PaymentEntry { Cash = 0, Cheque = 1, Carne = 2, Other = 3 };
constexpr int kPaymentSize = 30; // VENDAS.FORMAPAGTO

// What the sale stores as its form of payment: the free text under "Outra",
// otherwise what the payment box shows (an entry or text typed into it).
QString storedPayment(const QString &paymentBoxText, const QString &freeText);
// The message refusing a form of payment the sale cannot store, or "".
QString paymentProblem(const QString &stored);

// The note of a sold item's stock exit, cut to the 200 characters its column
// holds: "Vendido para o cliente: JOANA. Nº da Venda: 7. Vendedor: ANA".
QString movementNote(const QString &client, int saleKey, const QString &seller);

} // namespace SaleRules
