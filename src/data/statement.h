#pragma once

#include <QString>
#include <QVariantList>

// A statement with its values bound apart from its text ('?' marks them).
struct Statement {
    QString sql;
    QVariantList params;
};
