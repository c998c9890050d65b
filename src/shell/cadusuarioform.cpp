/*
 * A modal window for the shop's users: a grid lists their logins, and the fields and permission
 * check boxes edit the selected user through m_editor over DM->UsuariosQuery. The grid writes the
 * selected row's IDUSUARIO into a hidden label, which selectedKey reads back for edit and delete.
 * setEditing switches the window between browsing, where add, edit, delete and the grid work, and
 * editing, where only save and cancel do. Saving checks for a blank login, for storable input and
 * for a login held by another user, both before the save and again after a failed one.
 */
#include "cadusuarioform.h"

#include "dbcontrols.h"
#include "dbgrid.h"
#include "dm.h"
#include "editcolours.h"
#include "inputcheck.h"
#include "messages.h"
#include "permissions.h"
#include "recordconventions.h"
#include "recordsequences.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kWholeTable = QStringLiteral("select * from usuarios");
const QString kKey = QStringLiteral("IDUSUARIO");
// The login that cannot be deleted; when it is edited, its login and permissions stay locked.
const QString kAdmin = QStringLiteral("ADMIN");
// The same message for editing and deleting a user gone meanwhile.
const QString kGone = QStringLiteral("Não é possivel editar o usuário, o mesmo já não se encontra mais no sistema.");

} // namespace

TCadUsuarioForm::TCadUsuarioForm(QWidget *parent)
    : ModalWindow(parent),
      m_editor(*DM->UsuariosQuery, RecordRules{kWholeTable, kKey, DM->AuxQuery12, {}, {}}),
      m_grid(new DBGrid(this)),
      m_selectedKey(new QLabel(this)),
      m_login(new DBEdit(this)),
      m_password(new DBEdit(this)),
      m_reminder(new DBEdit(this))
{
    setWindowTitle(kCaption);
    Dataset *users = DM->UsuariosQuery;

    // It stays hidden but is still placed in the layout; its text is the only link between the
    // grid's selection and the buttons.
    m_selectedKey->hide();
    m_grid->bind(users, {{QString(), QStringLiteral("LOGIN")}});
    m_grid->horizontalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setTextColour(DBGrid::TextColour::BlackAll);
    m_grid->setSelectedKeyLabel(m_selectedKey, kKey);
    m_grid->setAccessibleName(QStringLiteral("Usuários"));
    m_grid->setFixedWidth(160);

    const auto button = [this](const QString &caption, void (TCadUsuarioForm::*handler)()) {
        auto *b = new QPushButton(caption, this);
        b->setAccessibleName(caption);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    m_add = button(QStringLiteral("Adicionar Usuário"), &TCadUsuarioForm::addUser);
    m_edit = button(QStringLiteral("Editar Usuário"), &TCadUsuarioForm::editUser);
    m_delete = button(QStringLiteral("Excluir Usuário"), &TCadUsuarioForm::deleteUser);
    m_save = button(QStringLiteral("Gravar"), &TCadUsuarioForm::save);
    m_cancel = button(QStringLiteral("Cancelar"), &TCadUsuarioForm::cancel);

    m_login->bind(users, QStringLiteral("LOGIN"));
    m_login->setUpperCase(true);
    m_password->bind(users, QStringLiteral("SENHA"));
    m_reminder->bind(users, QStringLiteral("LEMBRETE"));
    auto *edits = new QFormLayout;
    const auto labelled = [&](const QString &caption, DBEdit *edit) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(edit);
        edit->setAccessibleName(caption);
        edits->addRow(label, edit);
    };
    labelled(QStringLiteral("LOGIN"), m_login);
    labelled(QStringLiteral("SENHA"), m_password);
    labelled(QStringLiteral("Lembrete de Senha"), m_reminder);

    auto *groups = new QGridLayout;
    int groupIndex = 0;
    // Each group becomes one box holding a check for each permission of that group. The boxes are
    // laid three to a row: the fifth group (index 4) goes to row 1, column 1.
    for (const QString &caption : Permissions::groups()) {
        auto *box = new QGroupBox(caption, this);
        box->setAccessibleName(caption);
        auto *column = new QVBoxLayout(box);
        for (const Permission &p : Permissions::all()) {
            if (p.group != caption)
                continue;
            auto *check = new DBCheckBox(p.checkCaption, box);
            check->setAccessibleName(p.checkCaption);
            check->bind(users, p.column);
            // The values the check stores in the permission's column for checked and unchecked.
            check->setValues(Permissions::kGranted, Permissions::kDenied);
            column->addWidget(check);
            m_boxes.insert(p.column, check);
        }
        column->addStretch(1);
        groups->addWidget(box, groupIndex / 3, groupIndex % 3);
        m_groups.insert(caption, box);
        ++groupIndex;
    }

    auto *upper = new QHBoxLayout;
    upper->addWidget(m_add);
    upper->addWidget(m_edit);
    upper->addWidget(m_delete);
    upper->addStretch(1);
    auto *lower = new QHBoxLayout;
    lower->addStretch(1);
    lower->addWidget(m_save);
    lower->addWidget(m_cancel);
    auto *right = new QVBoxLayout;
    right->addLayout(upper);
    right->addLayout(edits);
    right->addLayout(groups);
    right->addLayout(lower);
    auto *all = new QHBoxLayout(this);
    all->addWidget(m_grid);
    all->addLayout(right, 1);
    all->addWidget(m_selectedKey);

    browse();
}

bool TCadUsuarioForm::findSelected()
{
    return RecordSequences::findSelected(this, m_editor, selectedKey(), kGone);
}

int TCadUsuarioForm::selectedKey() const
{
    // An empty or non-numeric label gives 0, so with nothing selected the key is 0.
    return m_selectedKey->text().toInt();
}

// `loginAndPermissions` false still leaves the password and reminder editable, which is how
// ADMIN's password is changed. The grid is disabled while editing so the selection cannot move
// away from the record being typed.
void TCadUsuarioForm::setEditing(bool editing, bool loginAndPermissions)
{
    m_save->setEnabled(editing);
    m_cancel->setEnabled(editing);
    for (QPushButton *b : {m_add, m_edit, m_delete})
        b->setEnabled(!editing);
    EditColours::setEditable({m_password, m_reminder}, editing);
    EditColours::setEditable(m_login, editing && loginAndPermissions);
    for (QGroupBox *g : std::as_const(m_groups))
        g->setEnabled(editing && loginAndPermissions);
    m_grid->setEnabled(!editing);
}

void TCadUsuarioForm::browse()
{
    setWindowTitle(kCaption);
    setEditing(false, false);
}

void TCadUsuarioForm::addUser()
{
    Dataset &users = *DM->UsuariosQuery;
    // If starting the new record fails, the window stays in browse state.
    if (!Messages::attempt(this, [&] { m_editor.beginNew(false); }))
        return;
    setWindowTitle(kNewCaption);
    setEditing(true, true);
    // A new user starts with every permission granted; the user unchecks what is not wanted.
    for (const Permission &p : Permissions::all())
        users.field(p.column).setInteger(Permissions::kGranted);
    m_login->setFocus();
}

void TCadUsuarioForm::editUser()
{
    if (!RecordSequences::changeSelected(this, m_editor, selectedKey(), kGone))
        return;
    setWindowTitle(kChangeCaption);
    // The login is read from the record changeSelected has just made current.
    setEditing(true, DM->UsuariosQuery->field(QStringLiteral("LOGIN")).asString() != kAdmin);
}

void TCadUsuarioForm::deleteUser()
{
    if (!findSelected())
        return;
    // The login comes from the record findSelected has just located, so the ADMIN check applies to
    // the row actually selected.
    const QString login = DM->UsuariosQuery->field(QStringLiteral("LOGIN")).asString();
    if (login == kAdmin) {
        Messages::inform(this, QStringLiteral("Não é possivel excluir o usuário ADMIN"));
        return;
    }
    if (!Messages::confirm(this, QStringLiteral("Excluir Usuário"),
                           QStringLiteral("Deseja excluir o Usuário [ ") + login + QStringLiteral(" ] ?")))
        return;
    Messages::attempt(this, [&] { m_editor.removeCurrent(); });
}

QString TCadUsuarioForm::duplicateLoginMessage(const QString &login)
{
    return QStringLiteral("Já existe um usuário com o login [ ") + login + QStringLiteral(" ]. Escolha outro login.");
}

bool TCadUsuarioForm::loginTakenByAnotherUser()
{
    Dataset &users = *DM->UsuariosQuery;
    const QString login = users.field(QStringLiteral("LOGIN")).asString();
    const int key = users.field(kKey).asInteger(); // 0 while adding
    fb::Connection &db = DM->Database();
    // A change that keeps the login stored before is let through, so that a
    // shop whose older database already holds the same login twice can still
    // change those users' passwords and rename one of them.
    if (key != 0
        && db.scalar(QStringLiteral("select login from usuarios where idusuario = ?"), {key}).toString() == login)
        return false;
    // While adding, the key is 0, so every user with that login counts. Example: renaming user 5
    // to "MARIA" while user 7 is "MARIA" counts 1, so the login is taken. Keeping user 5's stored
    // "JOAO" returns false before any count.
    return db.scalar(QStringLiteral("select count(*) from usuarios where login = ? and idusuario <> ?"), {login, key})
               .toInt()
           > 0;
}

void TCadUsuarioForm::save()
{
    const QString login = DM->UsuariosQuery->field(QStringLiteral("LOGIN")).asString();
    // Checked before the database is asked, so a blank login never reaches
    // loginTakenByAnotherUser.
    if (login.isEmpty()) {
        Messages::inform(this, QStringLiteral("Login não pode estar em branco!"));
        return;
    }
    if (!InputCheck::allStorable(this))
        return;
    bool taken = false;
    // A database error during the check stops the save and keeps the window editing.
    if (!Messages::attempt(this, [&] { taken = loginTakenByAnotherUser(); }))
        return;
    if (taken) {
        Messages::inform(this, duplicateLoginMessage(login));
        return;
    }
    const bool saved = Messages::attempt(this, [&] {
        try {
            m_editor.save();
        } catch (const fb::Error &) {
            // Another workstation may have saved the same login a moment
            // before: the database's unique login refuses it, and the user
            // is told so.
            bool takenMeanwhile = false;
            try {
                // A failure of this second check is swallowed, so the save's own error is the one
                // rethrown.
                takenMeanwhile = loginTakenByAnotherUser();
            } catch (const fb::Error &) {
            }
            if (takenMeanwhile)
                throw fb::Error(duplicateLoginMessage(login));
            throw;
        }
    });
    // Only a saved record returns to browsing; after a failure the typed values stay for
    // correction.
    if (saved)
        browse();
}

void TCadUsuarioForm::cancel()
{
    // Drops the typed values before the buttons and fields go back to browsing.
    m_editor.cancel();
    browse();
}

void TCadUsuarioForm::done(int result)
{
    // Closing the window in any way drops what was being typed.
    m_editor.cancel();
    ModalWindow::done(result);
}
