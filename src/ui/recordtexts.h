#pragma once

#include "recordeditor.h"

#include <QString>
#include <functional>

class Dataset;

// What the record sequences need to know of one table: its rules (statements,
// key, dependent deletes) and the captions and messages the user sees. One
// per table's screens, for clients for example:
//   wholeTable "select * from clientes", keyColumn "IDCLIENTE", scratch AuxQuery,
//   newCaption "Cadastro de Cliente", changeCaption "Alteração de Cliente", ...
struct RecordTexts : RecordRules {
    QString newCaption;
    QString changeCaption;
    QString goneOnEdit;   // the record is no longer there when editing
    QString goneOnDelete; // the record is no longer there when deleting
    QString deleteTitle;
    // The confirmation's text, naming the current record.
    std::function<QString(Dataset &)> deleteQuestion;
};
