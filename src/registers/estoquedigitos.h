#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

// Makes a quantity box take only the digits 0 to 9 and backspace (and the
// characters given, such as the decimal comma of an amount): every other
// typed character is swallowed. Keys that type nothing (Tab, arrows,
// Esc, Enter) keep their usual meaning. The filter belongs to the box.
class DigitsOnly : public QObject
{
    Q_OBJECT
public:
    static void install(QLineEdit *box, const QString &alsoAllowed = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DigitsOnly(QObject *parent, const QString &alsoAllowed) : QObject(parent), m_alsoAllowed(alsoAllowed) {}
    QString m_alsoAllowed;
};
