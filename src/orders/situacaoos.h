#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;

// The status of a service order and of its agenda entry: "Não Atendido",
// "Em Andamento", "Concluído", each with the colour the shop reads it by.
namespace OrderStatus {

QStringList items();
// Red, green or grey; nothing for an empty or unknown status.
std::optional<QColor> colour(const QString &status);

// Draws each item of a status list in its colour, the selected item on white
// instead of the highlight colour so the status colour stays readable, and
// the box itself in the colour of the status it shows.
void drawInColours(QComboBox *list);

} // namespace OrderStatus
