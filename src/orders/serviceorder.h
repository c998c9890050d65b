#pragma once

#include "money.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The rules of one service order, apart from any window: its number, its
// total, its status vocabulary and the 1/2 flags of voltages and warranty.
namespace ServiceOrder {

inline const QString kNotAttended = QStringLiteral("Não Atendido");
inline const QString kInProgress = QStringLiteral("Em Andamento");
inline const QString kDone = QStringLiteral("Concluído");
inline const QStringList kStatuses = {kNotAttended, kInProgress, kDone};

// The text colour of a status in grids and lists; nothing for any other text.
std::optional<QColor> statusColour(const QString &status);
// The colour legend the order list and the agenda show.
inline const QString kLegend =
    QStringLiteral("Vermelho - OS não atendida.\nVerde - OS em andamento.\nCinza - OS concluída.");

// The number printed and shown to people: the key with at least six digits
// (1 gives 000001; a seven-digit key keeps its seven).
QString number(int key);

// The four typed amounts of an order; an empty one is zero.
struct Amounts {
    Money parts;    // VALORPECAS
    Money labour;   // VALORSERV
    Money travel;   // VALORDESLOC
    Money discount; // DESCONTO
};
// VALORPECAS + VALORSERV + VALORDESLOC - DESCONTO, in fixed point, never
// clamped: a discount larger than the sum gives a negative total.
Money total(const Amounts &amounts);

// The flags as the order stores them: VOLTS110 and VOLTS220 are 1 when
// ticked and 2 when not; GARANTIAITEM is 1 under warranty, 2 out of it.
constexpr int kYes = 1;
constexpr int kNo = 2;
inline int flag(bool yes)
{
    return yes ? kYes : kNo;
}
// What a stored flag says: ticked for 1, unticked for 2, nothing for any other value.
std::optional<bool> flagValue(const QVariant &stored);

} // namespace ServiceOrder
