#include "estoquemovimento.h"

#include "dataset.h"
#include "firebird.h"
#include "recordconventions.h"
#include "recordeditor.h"

namespace StockMovement {

namespace {

// A rule refused the movement inside the save: nothing was written.
struct Refused {
    Outcome outcome;
};

// Puts the product back the way the window had it before "Gravar".
void restore(Dataset &products, const QVariant &quantityBefore)
{
    products.resumeFailedUpdate();
    if (!products.isEditing())
        products.edit();
    try {
        // The row may hold a quantity that was written and then rolled back.
        products.refresh();
    } catch (const fb::Error &) {
        // Showing what the window showed is all that can be done now.
    }
    products.field(QStringLiteral("QTDEDISP")).setValue(quantityBefore);
}

} // namespace

RecordEditor movementEditor(Dataset &movements, Dataset &keyScratch)
{
    return RecordEditor(movements, RecordRules{QString(), QStringLiteral("IDPRODENT"), &keyScratch, {}, {}});
}

void abandon(Dataset &products, RecordEditor &movement)
{
    products.cancel();
    movement.cancel();
}

Outcome save(Kind kind, Dataset &products, RecordEditor &movement)
{
    Dataset &movements = movement.dataset();
    const Field moved = movements.field(QStringLiteral("QTDEENT"));
    // A quantity is a whole number of items; anything else moves nothing.
    if (moved.isNull() || moved.asFloat() < 0) {
        abandon(products, movement);
        return Outcome::Abandoned;
    }
    Field inStock = products.field(QStringLiteral("QTDEDISP"));
    const QVariant quantityBefore = inStock.value();
    const int productKey = products.field(QStringLiteral("IDPROD")).asInteger();

    try {
        movement.save([&] {
            if (!Records::lockRow(products.connection(), QStringLiteral("prodforne"), QStringLiteral("idprod"),
                                  productKey))
                throw Refused{Outcome::ProductGone};
            products.refresh();
            const double quantity = moved.asFloat();
            const double available = inStock.asFloat();
            // The window goes on showing the stock as it is now.
            if (kind == Kind::Exit && available < quantity)
                throw Refused{Outcome::NotEnoughStock};
            inStock.setFloat(kind == Kind::Entry ? available + quantity : available - quantity);
            for (const char *column : {"IDPROD", "NOMEFORNE", "DESCRICAO", "NPROD"})
                movements.field(QLatin1String(column)).setValue(products.field(QLatin1String(column)).value());
            movements.field(QStringLiteral("TIPO"))
                .setString(kind == Kind::Entry ? QStringLiteral("entrada") : QStringLiteral("saida"));
            products.post();
            products.applyUpdates();
        });
    } catch (const Refused &refused) {
        return refused.outcome;
    } catch (...) {
        restore(products, quantityBefore);
        throw;
    }
    return Outcome::Saved;
}

} // namespace StockMovement
