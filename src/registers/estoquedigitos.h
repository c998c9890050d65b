#pragma once

#include <QObject>

class QLineEdit;

// Makes a quantity box take only the digits 0 to 9 and backspace (and, for
// an amount, the decimal comma): every other typed character is swallowed.
// Keys that type nothing (Tab, arrows, Esc, Enter) keep their usual meaning.
// The filter belongs to the box.
class DigitsOnly : public QObject
{
    Q_OBJECT
public:
    enum class Comma { Refused, Accepted };
    static void install(QLineEdit *box, Comma comma = Comma::Refused);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DigitsOnly(QObject *parent, Comma comma) : QObject(parent), m_comma(comma) {}
    Comma m_comma;
};
