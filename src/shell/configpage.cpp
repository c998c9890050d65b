/*
 * Builds one settings page: captions, texts and edits, each bound to a column of a shared config
 * dataset, with edit, save and cancel buttons at the bottom. addText and addEdit stack widgets in
 * call order above the stretch. Edits start uneditable. startEditing unlocks them and puts the
 * dataset in edit mode, save checks the input and saves atomically, and cancelEditing locks them
 * and cancels the dataset.
 */
#include "configpage.h"

#include "dataset.h"
#include "dbcontrols.h"
#include "editcolours.h"
#include "firebird.h"
#include "inputcheck.h"
#include "messages.h"
#include "recordconventions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ConfigPage::ConfigPage(Dataset *config, const QString &editCaption, QWidget *parent)
    : QWidget(parent),
      m_config(config),
      m_content(new QVBoxLayout),
      m_editButton(new QPushButton(editCaption)),
      m_saveButton(new QPushButton(QStringLiteral("Gravar Alterações"))),
      m_cancelButton(new QPushButton(QStringLiteral("Cancelar Alterações")))
{
    auto *buttons = new QHBoxLayout;
    // None of the three becomes the dialog's default button, so Enter in an edit presses nothing.
    for (QPushButton *button : {m_editButton, m_saveButton, m_cancelButton}) {
        button->setAccessibleName(button->text());
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    // The stretch between content and buttons keeps the buttons at the bottom of a tab taller than
    // its content.
    layout->addLayout(m_content);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(m_editButton, &QPushButton::clicked, this, &ConfigPage::startEditing);
    connect(m_saveButton, &QPushButton::clicked, this, &ConfigPage::save);
    connect(m_cancelButton, &QPushButton::clicked, this, &ConfigPage::cancelEditing);
}

void ConfigPage::addText(const QStringList &lines, Qt::Alignment alignment)
{
    auto *text = new QLabel(lines.join(u'\n'));
    text->setAlignment(alignment | Qt::AlignVCenter);
    m_content->addWidget(text);
}

DBEdit *ConfigPage::addEdit(const QString &caption, const QString &column)
{
    auto *label = new QLabel(caption);
    auto *edit = new DBEdit;
    // The buddy lets the caption's mnemonic move focus to its edit.
    label->setBuddy(edit);
    edit->setAccessibleName(caption);
    edit->bind(m_config, column);
    // Every edit starts in the uneditable look until startEditing.
    EditColours::setEditable(edit, false);
    m_content->addWidget(label);
    m_content->addWidget(edit);
    m_edits << edit;
    return edit;
}

void ConfigPage::startEditing()
{
    // The edits are unlocked and focused even if the attempt below fails.
    setEditable(true);
    if (!m_edits.isEmpty())
        m_edits.first()->setFocus();
    Messages::attempt(this, [this] {
        // A change already typed on another tab is kept: re-reading the row
        // now would throw it away.
        if (!m_config->isEditing()) {
            m_config->refresh();
            m_config->edit();
        }
    });
}

void ConfigPage::save()
{
    // Input that cannot be stored stops the save and leaves the page editable.
    if (!InputCheck::allStorable(this))
        return;
    // On a failure the change is still there to be saved again or cancelled.
    if (Messages::attempt(this, [this] { Records::saveAtomically(*m_config); }))
        setEditable(false);
}

void ConfigPage::cancelEditing()
{
    setEditable(false);
    // Cancelling the dataset also drops changes typed on other pages bound to it.
    m_config->cancel();
}

void ConfigPage::setEditable(bool editable)
{
    for (DBEdit *edit : std::as_const(m_edits))
        EditColours::setEditable(edit, editable);
}
