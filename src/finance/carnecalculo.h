#pragma once

#include "money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The rules of a client's carnê, apart from any window: the instalments
// calculated from the sale, the down payment, a whole interest rate and a
// number of instalments; the texts the carnê window shows for them.
namespace Carnes {

// States of a carnê (chosen by the user) and of an instalment.
inline const QString kCarneOpen = QStringLiteral("Carne em Aberto");
inline const QString kCarneClosed = QStringLiteral("Carne Fechado");
inline const QString kInstalmentOpen = QStringLiteral("ABERTO");
inline const QString kInstalmentPaid = QStringLiteral("PAGO");

// Due dates are calendar days apart, not months.
constexpr int kDaysBetweenDueDates = 30;
// The most instalments one calculation makes.
constexpr int kMostInstalments = 120;

// "1ª Parcela", "2ª Parcela", ...
QString instalmentLabel(int number);
// The labels the "Nº da Parcela" box offers: "1ª Parcela" to "12ª Parcela".
QStringList offeredLabels();

// "Nº de Parcelas" as typed: a whole number from 1 to kMostInstalments, or nothing.
std::optional<int> instalmentCount(const QString &typed);
// "Juros %" as typed (digits only): a whole percentage, or nothing when blank.
std::optional<int> interestRate(const QString &typed);

struct Instalment {
    QString label;
    QDate due;
    Money amount;
};

// The simple interest applies once to the whole financed amount:
// financed = sale - entry; total = financed + financed × rate%, to the cent;
// the total is split into `count` instalments of the same amount to the cent,
// the last one taking the cents the split leaves over, so they add up to the
// total. The first falls due on `firstDue`, each next one 30 days later.
struct Calculation {
    Money financed;
    Money total;
    Money each; // the amount of every instalment but perhaps the last
    int count = 0;
    int ratePercent = 0;
    QList<Instalment> instalments;
};
Calculation calculate(Money sale, Money entry, int ratePercent, int count, const QDate &firstDue);

// The question box before the instalments are made: four lines.
QString calculationQuestion(const Calculation &calculation);
// The notes a calculation writes over the carnê's: the sale, the entry, the
// count, the rate as typed and the total with interest.
QString calculationNote(Money sale, Money entry, const Calculation &calculation, const QString &typedRate);

// "Data do Pagamento = dd/mm/yyyy" and the question, on two lines.
QString settleQuestion(const QDate &today);

} // namespace Carnes
