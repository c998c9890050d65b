/*
 * Gathers the table statement, key column, captions, gone-away messages and the AuxQuery6 scratch
 * query into the record texts the add, edit and delete sequences use.
 */
#include "contastextos.h"

#include "dataset.h"
#include "dm.h"

namespace PayableTexts {

RecordTexts recordTexts()
{
    RecordTexts t;
    t.wholeTable = kWholeTable;
    t.keyColumn = kKeyColumn;
    t.scratch = DM->AuxQuery6;
    t.newCaption = kNewCaption;
    t.changeCaption = kChangeCaption;
    t.goneOnEdit = kGoneOnEdit;
    t.goneOnDelete = kGoneOnDelete;
    t.deleteTitle = QStringLiteral("Excluir Conta");
    // Built as a function, so it names the account on the row the dataset stands on when the
    // question is asked.
    t.deleteQuestion = [](Dataset &accounts) {
        return QStringLiteral("Deseja excluir a conta [ ") + accounts.field(QStringLiteral("NOMECONTA")).asString()
               + QStringLiteral(" ] ?");
    };
    return t;
}

} // namespace PayableTexts
