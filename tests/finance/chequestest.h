#pragma once

// What the cheque tests share: the shop's database with the cheque windows
// registered, cheques put in as other screens would have saved them, and the
// user's hands on date pickers and drop-down lists.

#include "../registers/clientesfornecedorestest.h"
#include "chequeslista.h"
#include "chequesrecord.h"
#include "financewindows.h"

#include "widgetfinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>

struct ChequeShop : Shop {
    ChequeShop() { Finance::registerChequeWindows(); }

    // A cheque saved earlier; quitado null leaves it never chosen.
    void addCheque(int id, const QString &kind, const QString &number, double amount, const QDate &due,
                   const QVariant &cleared, const QString &client = {}, const QString &bank = {})
    {
        dm.Database().execute(QStringLiteral("insert into cheques (idcheque, tipo, ncheque, valor, data, quitado, "
                                             "nomecliente, banco) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                              {id, kind, number, amount, QDateTime(due, QTime(0, 0)), cleared, client, bank});
        dm.commitRetaining();
    }

    // "Financeiro" › "Controle de Cheques".
    TChequesForm *openCheques()
    {
        if (!Modules::open(QStringLiteral("TChequesForm"), &mainWindow))
            return nullptr;
        const QList<TChequesForm *> all = mainWindow.findChildren<TChequesForm *>();
        TChequesForm *window = all.isEmpty() ? nullptr : all.last();
        if (window)
            (void)QTest::qWaitForWindowExposed(window);
        return window;
    }
};

// Types a date into a picker as a user does: day, month and year, each over
// what its part showed.
inline bool typeDate(QWidget *window, const QString &caption, const QString &ddmmyyyy)
{
    QDateEdit *picker = control<QDateEdit>(window, caption);
    if (!picker || !picker->isEnabled())
        return false;
    picker->setFocus();
    const QStringList parts = ddmmyyyy.split(u'/');
    const QDateTimeEdit::Section sections[] = {QDateTimeEdit::DaySection, QDateTimeEdit::MonthSection,
                                               QDateTimeEdit::YearSection};
    for (int i = 0; i < 3; ++i) {
        picker->setSelectedSection(sections[i]);
        QTest::keyClicks(picker, parts.value(i));
    }
    return picker->date() == QDate::fromString(ddmmyyyy, QStringLiteral("dd/MM/yyyy"));
}

// Two colours the eye cannot tell apart (text edges are smoothed).
inline bool sameColour(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8;
}

// Chooses an item of a drop-down list with the keyboard, by its first letters.
inline bool chooseItem(QWidget *window, const QString &caption, const QString &item)
{
    QComboBox *list = control<QComboBox>(window, caption);
    if (!list || !list->isEnabled())
        return false;
    list->setFocus();
    QTest::keyClicks(list, item.left(1));
    return list->currentText() == item;
}

inline bool tick(QWidget *window, const QString &caption)
{
    QCheckBox *box = control<QCheckBox>(window, caption);
    if (!box || !box->isEnabled())
        return false;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    return true;
}
