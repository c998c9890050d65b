/*
 * Implements the data-bound controls. Each control owns a FieldLink built with a callback that
 * redraws it from the current record (showField), and each pushes the user's changes back through
 * the link's write. Showing a field makes most widgets fire their own change signal, which would
 * write the same value back and put the dataset in edit. The Showing guard and the m_showing flags
 * break that loop. DBEdit avoids the problem instead by listening only to textEdited, and it
 * converts text by column kind, skipping writes of half-typed input. RadioGroup is the unbound
 * base; DBRadioGroup maps its index to base plus index.
 */
#include "dbcontrols.h"

#include "brformat.h"
#include "dataset.h"
#include "money.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>

namespace {

// Guards a control while it shows the field, so its own change signals do
// not write the same value back.
struct Showing {
    // Sets the flag for the guard's scope; the destructor clears it on any way out, including an
    // exception.
    explicit Showing(bool &flag) : m_flag(flag) { m_flag = true; }
    ~Showing() { m_flag = false; }
    bool &m_flag;
};

// Number and Money share plain-number display and parsing; Integer is parsed separately in
// valueOf.
bool isNumeric(ColumnKind kind)
{
    return kind == ColumnKind::Number || kind == ColumnKind::Money;
}

} // namespace

// ---- DBEdit ----------------------------------------------------------------

DBEdit::DBEdit(QWidget *parent) : QLineEdit(parent), m_link(this, [this] { showField(); })
{
    // textEdited fires only for the user's typing, not for setText in showField, so DBEdit needs
    // no guard flag.
    connect(this, &QLineEdit::textEdited, this, &DBEdit::onEdited);
}

// Example: if 'x' is 7 px wide and Qt's hint is 135 px, the frame is 135 - 119 = 16 px, and 10
// characters ask for 16 + 70 = 86 px.
int lineEditWidthFor(const QLineEdit *box, int characters)
{
    // QLineEdit asks for 17 'x' and its frame; the frame stays, the letters change.
    const int x = box->fontMetrics().horizontalAdvance(QLatin1Char('x'));
    // The call is qualified so it reaches QLineEdit's own hint; the virtual call would land in
    // DBEdit::sizeHint, which calls back into this function.
    const int frame = box->QLineEdit::sizeHint().width() - 17 * x;
    return frame + characters * x;
}

QSize DBEdit::sizeHint() const
{
    QSize hint = QLineEdit::sizeHint();
    // A size of 0 or less keeps Qt's default width. Otherwise the size is clamped: a 2-character
    // "UF" column gets 4 characters, a 60-character one gets 30.
    const int size = m_link.textSize();
    if (size > 0)
        hint.setWidth(lineEditWidthFor(this, std::clamp(size, kNarrowestBoxCharacters, kWidestBoxCharacters)));
    return hint;
}

void DBEdit::setPassword(bool password)
{
    setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}

void DBEdit::showField()
{
    // With no record the box shows empty text.
    QString text;
    if (m_link.hasRecord()) {
        const Field field = m_link.field();
        // The length limit applies only to text columns that declare a positive size.
        if (field.kind() == ColumnKind::Text && field.size() > 0)
            setMaxLength(field.size());
        // Money reads as currency until the user comes to change it.
        if (field.kind() == ColumnKind::Money && !hasFocus())
            text = field.isNull() ? QString() : field.displayText();
        else if (isNumeric(field.kind()))
            text = field.plainText();
        else
            text = field.displayText();
    }
    // Comparing first avoids resetting the cursor when the field merely echoes what was just
    // typed; setCursorPosition(0) shows the start of long text.
    if (text != this->text()) {
        setText(text);
        setCursorPosition(0);
    }
}

QVariant DBEdit::valueOf(const QString &text, bool *ok) const
{
    *ok = true;
    // Text columns keep their spaces; the other kinds are read from the trimmed text.
    const QString trimmed = text.trimmed();
    const ColumnKind kind = m_link.field().kind();
    if (kind == ColumnKind::Text)
        return text;
    // A blank number or date becomes a null value, which clears the field.
    if (trimmed.isEmpty())
        return QVariant();
    // toInt sets ok to false for anything but a whole number.
    if (kind == ColumnKind::Integer)
        return trimmed.toInt(ok);
    if (isNumeric(kind)) {
        QString number = trimmed;
        // Removes the currency sign and spaces typed or left from the currency display before
        // BrFormat parses the number.
        number.remove(QStringLiteral("R$")).remove(QLatin1Char(' '));
        const std::optional<double> v = BrFormat::parseNumber(number);
        *ok = v.has_value();
        // On failure the value is 0 with ok false; callers check ok before writing.
        return v.value_or(0);
    }
    // Dates pass through as text; the callers check them with BrFormat::parseDate.
    return trimmed; // a date typed as dd/mm/yyyy
}

bool DBEdit::holdsTypedText() const
{
    // Without a record there is no field the text could disagree with.
    if (!m_link.hasRecord())
        return true;
    bool ok = false;
    const QVariant value = valueOf(text(), &ok);
    if (!ok)
        return false;
    // A blank date is a null value and is accepted; a filled one must parse.
    if (m_link.field().kind() == ColumnKind::DateTime && value.isValid())
        return BrFormat::parseDate(value.toString()).isValid();
    // An amount is kept with four decimals at most; more would be rounded away.
    const Field field = m_link.field();
    // When the text still equals the currency display the box was not retyped, so the check is
    // skipped.
    if (field.kind() == ColumnKind::Money && value.isValid() && text() != field.displayText()) {
        QString amount = text().trimmed();
        return Money::parse(amount.remove(QLatin1Char(' '))).has_value();
    }
    return true;
}

void DBEdit::onEdited(const QString &typed)
{
    QString text = typed;
    // setText moves the cursor to the end, so its position is saved and restored around
    // upper-casing. Upper-casing comes before the write so the field receives the upper-case text.
    if (m_upperCase && text != text.toUpper()) {
        const int cursor = cursorPosition();
        text = text.toUpper();
        setText(text);
        setCursorPosition(cursor);
    }
    // Without a record, typing only changes the box.
    if (!m_link.hasRecord())
        return;
    bool ok = false;
    const QVariant value = valueOf(text, &ok);
    // Half-typed numbers and dates ("1,", "12/0") wait for the next key.
    if (!ok)
        return;
    // A date that looks complete but does not parse (for example "31/02/2024") is not written
    // either.
    if (m_link.field().kind() == ColumnKind::DateTime && value.isValid()
        && !BrFormat::parseDate(value.toString()).isValid())
        return;
    m_link.write(value);
}

void DBEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Once the box has focus, showField takes the plain-number branch, so the currency text turns
    // into an editable number.
    if (m_link.hasRecord() && m_link.field().kind() == ColumnKind::Money)
        showField();
}

void DBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Redraws from the field, so unwritten half-typed text such as "1," is replaced and money goes
    // back to currency.
    if (m_link.hasRecord())
        showField();
}

// ---- DBMemo ----------------------------------------------------------------

DBMemo::DBMemo(QWidget *parent) : QPlainTextEdit(parent), m_link(this, [this] { showField(); })
{
    // Tab moves focus instead of inserting a tab character.
    setTabChangesFocus(true);
    // textChanged also fires for setPlainText in showField, hence the m_showing check.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing)
            m_link.write(toPlainText());
    });
}

bool DBMemo::fitsField() const
{
    if (!m_link.hasRecord())
        return true;
    const Field field = m_link.field();
    // Only text columns with a positive size are limited; the length is counted in QString
    // characters.
    return field.kind() != ColumnKind::Text || field.size() <= 0 || toPlainText().size() <= field.size();
}

void DBMemo::showField()
{
    const QString text = m_link.hasRecord() ? m_link.field().asString() : QString();
    // Returning early keeps the cursor and undo history when the field only echoes the user's
    // typing.
    if (text == toPlainText())
        return;
    Showing guard(m_showing);
    setPlainText(text);
}

// ---- DBDateEdit ------------------------------------------------------------

namespace {
// The date a blank picker holds; it shows as nothing.
const QDate kBlank(1899, 12, 30);
} // namespace

DBDateEdit::DBDateEdit(QWidget *parent) : QDateEdit(parent), m_link(this, [this] { showField(); })
{
    setLocale(BrFormat::locale());
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    // The minimum date doubles as the blank value: QDateEdit shows the special value text (a
    // space) at its minimum, and no earlier date can be picked.
    setMinimumDate(kBlank);
    setSpecialValueText(QStringLiteral(" "));
    setDate(kBlank);
    connect(this, &QDateEdit::dateChanged, this, &DBDateEdit::onDateChanged);
}

QDate DBDateEdit::shownDate() const
{
    // Callers get an invalid date instead of the blank marker.
    return date() == kBlank ? QDate() : date();
}

void DBDateEdit::showField()
{
    // A null or invalid field shows blank.
    QDate shown = kBlank;
    if (m_link.hasRecord()) {
        const QDateTime value = m_link.field().asDateTime();
        if (value.isValid())
            shown = value.date();
    }
    if (shown == date())
        return;
    Showing guard(m_showing);
    setDate(shown);
}

void DBDateEdit::onDateChanged(const QDate &date)
{
    if (m_showing)
        return;
    // The blank date writes null; any other date is written as midnight, because the column is
    // date-time.
    m_link.write(date == kBlank ? QVariant() : QVariant(QDateTime(date, QTime(0, 0))));
}

// ---- DBCheckBox ------------------------------------------------------------

DBCheckBox::DBCheckBox(const QString &caption, QWidget *parent)
    : QCheckBox(caption, parent), m_link(this, [this] { showField(); })
{
    // toggled also fires for setChecked in showField, hence the guard.
    connect(this, &QCheckBox::toggled, this, [this](bool checked) {
        if (!m_showing)
            m_link.write(checked ? m_checked : m_unchecked);
    });
}

void DBCheckBox::setValues(const QVariant &checkedValue, const QVariant &uncheckedValue)
{
    m_checked = checkedValue;
    m_unchecked = uncheckedValue;
    // The field's meaning changed, so the tick is redrawn.
    showField();
}

void DBCheckBox::showField()
{
    const QVariant value = m_link.value();
    // Values are compared as strings, so an integer 1 and a text "1" both tick. A null never
    // ticks, and any value other than the checked one shows unticked.
    const bool checked = !value.isNull() && value.toString() == m_checked.toString();
    if (checked == isChecked())
        return;
    Showing guard(m_showing);
    setChecked(checked);
}

// ---- DBComboBox ------------------------------------------------------------

DBComboBox::DBComboBox(QWidget *parent) : QComboBox(parent), m_link(this, [this] { showField(); })
{
    setInsertPolicy(QComboBox::NoInsert);
    // Wide enough for its longest item, also when the items come after it is shown.
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // activated fires only for the user's choice, not for setCurrentIndex.
    connect(this, &QComboBox::activated, this, &DBComboBox::onChosen);
}

void DBComboBox::setItems(const QStringList &items)
{
    // clear and addItems change the current index, so they run under the guard. The list starts
    // with no choice, and then showField picks the field's item.
    Showing guard(m_showing);
    clear();
    addItems(items);
    setCurrentIndex(-1);
    showField();
}

void DBComboBox::setFreeText(bool free)
{
    setEditable(free);
    if (free) {
        // UniqueConnection keeps repeated calls from connecting twice; the line edit exists only
        // once the box is editable.
        connect(lineEdit(), &QLineEdit::textEdited, this, &DBComboBox::onTextEdited, Qt::UniqueConnection);
        // The list never grows from what is typed.
        setInsertPolicy(QComboBox::NoInsert);
    }
    showField();
}

void DBComboBox::showField()
{
    const QString text = m_link.hasRecord() ? m_link.field().asString() : QString();
    Showing guard(m_showing);
    // findText gives -1 for a value not in the list: a fixed list then shows nothing, while a
    // free-text box still shows the value through setEditText.
    const int index = findText(text);
    if (isEditable()) {
        setCurrentIndex(index);
        if (currentText() != text)
            setEditText(text);
    } else {
        setCurrentIndex(index);
    }
}

void DBComboBox::onChosen(int index)
{
    // Index -1 (no item) writes nothing.
    if (!m_showing && index >= 0)
        m_link.write(itemText(index));
}

void DBComboBox::onTextEdited(const QString &text)
{
    if (!m_showing)
        m_link.write(text);
}

// ---- RadioGroup ------------------------------------------------------------

RadioGroup::RadioGroup(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this)), m_layout(new QGridLayout(this))
{
    setAccessibleName(caption);
    m_group->setExclusive(true);
    // idToggled fires for both the button turned off and the one turned on; only the latter emits,
    // so each change signals once.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Q_EMIT itemIndexChanged(id);
    });
}

void RadioGroup::setItems(const QStringList &items, int columns)
{
    // Old buttons are deleted and ids restart at 0, so an id is always an index into m_buttons.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    columns = qMax(1, columns);
    // Rows are rounded up, for example 5 items in 2 columns gives 3 rows. Items 0 to 2 fill column
    // 0, and item 3 lands at row 0, column 1. With no items the loop never divides.
    const int rows = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        button->setAccessibleName(items[i]);
        m_group->addButton(button, i);
        // Items run down each column first, as the shop's radio groups do.
        m_layout->addWidget(button, i % rows, i / rows);
        m_buttons << button;
    }
}

QStringList RadioGroup::items() const
{
    QStringList list;
    for (const QRadioButton *b : m_buttons)
        list << b->text();
    return list;
}

int RadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (index < 0 || index >= m_buttons.size()) {
        if (QAbstractButton *checked = m_group->checkedButton()) {
            // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted
            // just for that call.
            m_group->setExclusive(false);
            checked->setChecked(false);
            m_group->setExclusive(true);
            // Unchecking fires idToggled only with checked false, which emits nothing, so the
            // cleared choice is signalled here. If nothing was checked, no signal is sent.
            Q_EMIT itemIndexChanged(-1);
        }
        return;
    }
    // The resulting idToggled emits itemIndexChanged(index) when the choice changes.
    m_buttons[index]->setChecked(true);
}

QRadioButton *RadioGroup::button(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

// ---- DBRadioGroup ----------------------------------------------------------

DBRadioGroup::DBRadioGroup(const QString &caption, QWidget *parent)
    : RadioGroup(caption, parent), m_link(this, [this] { showField(); })
{
    connect(this, &RadioGroup::itemIndexChanged, this, &DBRadioGroup::onChosen);
}

void DBRadioGroup::showField()
{
    const QVariant value = m_link.value();
    // Example: with base 1, a value of 3 selects index 2, the third button. A value of 0 or null
    // gives -1 and clears the choice.
    const int index = value.isNull() ? -1 : value.toInt() - m_base;
    if (index == itemIndex())
        return;
    Showing guard(m_showing);
    setItemIndex(index);
}

void DBRadioGroup::onChosen(int index)
{
    // A cleared choice (-1) is never written, so it leaves the field as it was.
    if (!m_showing && index >= 0)
        m_link.write(index + m_base);
}

// ---- DBText ----------------------------------------------------------------

DBText::DBText(QWidget *parent) : QLabel(parent), m_link(this, [this] { showField(); })
{
}

void DBText::showField()
{
    // A label emits no change signal, so it needs no guard.
    setText(m_link.hasRecord() ? m_link.field().displayText() : QString());
}
