#pragma once

#include "registerpicker.h"

#include <QVariantMap>
#include <optional>

class QLineEdit;

// "Clientes": the point of sale ("vendas"), the service order editor ("ordem")
// and the cheque window ("cheque") choose a client here. The chosen client's
// row is handed back to the caller; the clients dataset stays on it.
class TClientesForm2 : public RegisterPicker
{
    Q_OBJECT
public:
    explicit TClientesForm2(QWidget *parent = nullptr);

    void setCallerTag(const QString &tag) { m_callerTag = tag; }
    QString callerTag() const { return m_callerTag; }

    // The whole protocol a caller follows: with no client current, says
    // "Não existe cliente cadastrado!" and opens nothing; otherwise lists every
    // client, shows the picker modally and destroys it. The chosen client's
    // row (every column by name), or nothing.
    static std::optional<QVariantMap> chooseClient(QWidget *caller, const QString &callerTag);
    // The same, then what the caller tag asks: "vendas" writes the client into
    // the sale being entered, "ordem" lists the client's service orders,
    // "cheque" writes the name into the cheque. True when a client was chosen.
    static bool pick(QWidget *caller, const QString &callerTag);

public Q_SLOTS:
    // "Procurar": clients whose name holds the text, by name; all clients unordered when blank.
    void search();

private:
    QString m_callerTag;
    QLineEdit *m_searchBox;
};
