// The settings window: its four tabs and their texts, and tabs 2 to 4
// editing, saving and cancelling the one settings row, seen from a second
// workstation on the same database.

#include "configform.h"
#include "configpage.h"
#include "dbcontrols.h"
#include "dm.h"
#include "messages.h"
#include "modules.h"
#include "settingsmodule.h"
#include "skin.h"
#include "testdatabase.h"
#include "widgetfinder.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

namespace {

// The values are the tab indexes 0 to 3, because page() and showTab() hand them straight to the
// tab widget and tab bar. They must follow the form's tab order, or every lookup lands on the
// wrong page.
enum Tab { BackupTab, HeaderTab, WarrantyTab, AnnotationTab };

// These are matched against each button's accessible name, which is also what the button check in
// tabsShowTheRowDisabledWithAlwaysEnabledButtons compares. A change in the form's captions breaks
// every click on these buttons.
const QString kSaveCaption = QStringLiteral("Gravar Alterações");
const QString kCancelCaption = QStringLiteral("Cancelar Alterações");

// Each caption is both a label's text and the name used to find its DBEdit. The data rows pair the
// captions index by index with the columns CAB1 to CAB4, so the order here must match the column
// order.
const QStringList kHeaderCaptions = {
    QStringLiteral("Primeira linha do cabeçalho. (ex.: Nome da Empresa)"),
    QStringLiteral("Segunda linha do cabeçalho. (ex.: Rua)"),
    QStringLiteral("Terceira linha do cabeçalho. (ex.: Bairro - CEP - Cidade - Estado)"),
    QStringLiteral("Quarta linha do cabeçalho. (ex.: Telefone - Fax - CNPJ)"),
};
// Paired index by index with the columns GARANTIA1 and GARANTIA2 in the data rows.
const QStringList kWarrantyCaptions = {
    QStringLiteral("Primeira linha dos termos de garantia."),
    QStringLiteral("Segunda linha dos termos de garantia."),
};
// Paired index by index with the columns VERDE, AZUL and VERMELHO, so the first caption edits
// VERDE and the third edits VERMELHO.
const QStringList kAnnotationCaptions = {
    QStringLiteral("Cor Verde"),
    QStringLiteral("Cor Azul"),
    QStringLiteral("Cor Vermelho"),
};

// findChildren searches recursively by default, so this collects labels at any depth under root.
// The tests then use contains() for an exact whole-text match, whatever the layout.
QStringList labelTexts(QWidget *root)
{
    // Stays empty when root has no labels, and then every contains() check fails.
    QStringList texts;
    for (QLabel *label : root->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

// Being disabled is not enough. The disabled Base colour must also equal the application palette's
// Midlight, which ties the check to the skin applied in initTestCase. An edit left with the
// default disabled colour fails.
bool looksDisabled(QWidget *edit)
{
    return !edit->isEnabled()
           && edit->palette().color(QPalette::Disabled, QPalette::Base)
                  == QApplication::palette().color(QPalette::Midlight);
}

// Checks the Active group's Base colour, which is white for an edit that the skin styles as
// editable.
bool looksEditable(QWidget *edit)
{
    return edit->isEnabled() && edit->palette().color(QPalette::Active, QPalette::Base) == QColor(Qt::white);
}

} // namespace

class TestConfig : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_files;
    // Opened on the same database file as m_other, so the two act as two workstations on one
    // database.
    std::unique_ptr<TDM> m_dm;
    // The second connection, used both to read what is stored and to write behind the form's back.
    std::unique_ptr<AnotherWorkstation> m_other;
    // Built on m_dm's ConfigQuery, so it must be destroyed before m_dm.
    std::unique_ptr<TConfigForm> m_form;

    // Returns null for an index outside the tab widget's range.
    QWidget *page(Tab tab) const { return m_form->tabs()->widget(tab); }

    // Clicks the middle of the tab's rectangle as a user would, instead of calling
    // setCurrentIndex, so the tab bar's own click handling is exercised.
    void showTab(Tab tab)
    {
        QTabBar *bar = m_form->tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        // A failure here returns only from this helper. The caller carries on, but the test is
        // already marked failed.
        QCOMPARE(m_form->tabs()->currentIndex(), int(tab));
    }

    // Shows the tab first, so the button is visible and can take the mouse click.
    void click(Tab tab, const QString &caption)
    {
        showTab(tab);
        clickNamed<QPushButton>(page(tab), caption);
    }

    // Returns null when no DBEdit on that page has the caption. Callers either check the result or
    // use it directly.
    DBEdit *edit(Tab tab, const QString &caption) const { return findNamed<DBEdit>(page(tab), caption); }

    // Clicking the box first gives it focus, and Ctrl+A then selects the old text so the typed
    // characters replace it.
    void type(Tab tab, const QString &caption, const QString &text)
    {
        showTab(tab);
        DBEdit *box = edit(tab, caption);
        QVERIFY2(box && box->isEnabled(), qPrintable(caption));
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        // Accented letters arrive as the keyboard sends them: a key with its text.
        for (QChar ch : text) {
            // A character below 0x80 is sent with keyClick, which maps it to a key. Anything else
            // goes out as Key_unknown carrying the character as its text. For "Linha 1 ç", the
            // seven ASCII characters are key clicks and the ç is one text event.
            if (ch.unicode() < 0x80)
                QTest::keyClick(box, ch.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }

    // What every workstation reads from the settings row.
    QString stored(const QString &column) const
    {
        // Reads through the other workstation's connection, so it shows what a separate connection
        // sees in the database, not what the form's dataset buffers. Only the row with idconfig 1
        // is read.
        return m_other->scalar(QStringLiteral("select %1 from config where idconfig = 1").arg(column)).toString();
    }

    void otherWorkstationSaves(const QString &column, const QString &value)
    {
        // The value is a bound parameter and only the column name is inserted into the text.
        // Unquoted SQL identifiers ignore case, so "cab1" here and "CAB1" in stored() name the
        // same column.
        m_other->run(QStringLiteral("update config set %1 = ? where idconfig = 1").arg(column), {value});
    }

private Q_SLOTS:
    // Runs once for the whole test case. Without the skin, the palette colours compared by
    // looksDisabled and looksEditable would not match.
    void initTestCase() { Skin::apply(*qobject_cast<QApplication *>(qApp)); }

    // Each test gets a fresh database file and a fresh pair of connections, so the tests share no
    // rows.
    void init()
    {
        m_files = std::make_unique<TestDatabase>();
        m_dm = std::make_unique<TDM>();
        m_dm->connect(m_files->path());
        // ConfigQuery is opened before the other workstation writes, so it holds the row as it
        // was.
        m_dm->ConfigQuery->open();
        m_other = std::make_unique<AnotherWorkstation>(m_files->path());
        // This first header line is what tabsShowTheRowDisabledWithAlwaysEnabledButtons and
        // cancelDropsTheChange expect the form to show.
        otherWorkstationSaves(QStringLiteral("cab1"), QStringLiteral("OFICINA DO ZE"));
        // Without the refresh, the dataset keeps the row it read when it was opened, and the form
        // would open without the value just written.
        m_dm->ConfigQuery->refresh();
        // The form is built after the refresh, so its edits show the refreshed row.
        m_form = std::make_unique<TConfigForm>(m_dm->ConfigQuery);
        m_form->show();
        // Mouse clicks need a visible, exposed window to land on.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    // Teardown runs in reverse dependency order: the form uses ConfigQuery, which belongs to m_dm,
    // and both connections use the database file owned by m_files.
    void cleanup()
    {
        m_form.reset();
        m_other.reset();
        m_dm.reset();
        m_files.reset();
    }

    // Checks the window title, the minimize hint, that the window starts on the backup tab, and
    // the tab titles in order.
    void windowOpensOnTheBackupTabWithEveryText()
    {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Configurações"));
        QVERIFY(m_form->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(m_form->tabs()->currentIndex(), int(BackupTab));
        QStringList titles;
        for (int i = 0; i < m_form->tabs()->count(); ++i)
            titles << m_form->tabs()->tabText(i);
        QCOMPARE(titles, (QStringList{QStringLiteral("Backup"), QStringLiteral("Cabeçalho OS"),
                                      QStringLiteral("Garantia OS"), QStringLiteral("Anotações do Cliente")}));

        // findChild returns the first QTextEdit found, so the backup page is expected to have
        // exactly the one explanation box.
        auto *explanation = page(BackupTab)->findChild<QTextEdit *>();
        QVERIFY(explanation && explanation->isReadOnly());
        QCOMPARE(explanation->toPlainText(),
                 QStringLiteral("O Sistema de backup funciona da seguinte maneira:\n"
                                "Ao pressionar o botão [Fazer Backup agora] o sistema cria um pasta no \n"
                                "diretório [C:\\Backup_OS], dentro deste diretório há outra pasta com a data \n"
                                "e a hora atual. Dentro desta segunda pasta há um arquivo chamado \n"
                                "DADOS.GDB este arquivo é o banco de dados do sistema.\n"
                                "\n"
                                "Para maior segurança salve esta pasta em um pendrive semanalmente.\n"
                                "Caso você queira substituir o banco de dados entre no diretório [C:\\Tavrel - \n"
                                "Meridel] e substitua o arquivo DADOS.GDB pelo criado pelo sistema."));
        // findNamed returns null when no button has this caption, which fails the check.
        QVERIFY(findNamed<QPushButton>(page(BackupTab), QStringLiteral("Fazer Backup agora")));

        // The warranty and annotation texts are checked without showing those tabs. Only the label
        // objects are read.
        QVERIFY(labelTexts(page(WarrantyTab))
                    .contains(QStringLiteral(
                        "Aqui você configurará os termos de garantia que aparecerão na impressão da OS.\n"
                        "Antes da assinatura do cliente, há duas linhas para esses termos de garantia.")));
        QVERIFY(labelTexts(page(WarrantyTab))
                    .contains(QStringLiteral(
                        "Ex.: Estou ciente que meu aparelho foi arrumado e está funcionando normalmente.")));
        QVERIFY(labelTexts(page(AnnotationTab))
                    .contains(QStringLiteral(
                        "Esta opção é a cor do Tipo de Anotação.\n"
                        "Por exemplo se o cliente esta devendo pode-se colocar como \"Cliente devendo\"\n"
                        "na cor vermelha. Se o cliente esta com cheque sem fundo pode-se colocar\n"
                        "na cor Azul \"Cheque devolvido\". Está opção serve basicamente para colocar \n"
                        "o tipo de anotação que o cliente vai ter. Por padrão se o cliente não tiver nenhuma\n"
                        "anotação a cor vai estar como Preto.")));
    }

    // Each row gives the tab index, the caption of its edit button, the edit captions, and the
    // columns in the same order as the captions. The warranty tab's edit button has the same
    // caption as the header tab's.
    void tabsShowTheRowDisabledWithAlwaysEnabledButtons_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("editCaption");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("Cabeçalho OS") << int(HeaderTab) << QStringLiteral("Editar Cabeçalho") << kHeaderCaptions
                                      << QStringList{"CAB1", "CAB2", "CAB3", "CAB4"};
        QTest::newRow("Garantia OS") << int(WarrantyTab) << QStringLiteral("Editar Cabeçalho") << kWarrantyCaptions
                                     << QStringList{"GARANTIA1", "GARANTIA2"};
        QTest::newRow("Anotações do Cliente") << int(AnnotationTab) << QStringLiteral("Editar Anotações")
                                              << kAnnotationCaptions << QStringList{"VERDE", "AZUL", "VERMELHO"};
    }

    // Checks one tab per data row.
    void tabsShowTheRowDisabledWithAlwaysEnabledButtons()
    {
        QFETCH(int, tab);
        QFETCH(QString, editCaption);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, columns);
        showTab(Tab(tab));
        QList<DBEdit *> edits = page(Tab(tab))->findChildren<DBEdit *>();
        // Equal counts mean the page has no DBEdit beyond the listed captions.
        QCOMPARE(edits.size(), captions.size());
        for (int i = 0; i < captions.size(); ++i) {
            DBEdit *box = edit(Tab(tab), captions[i]);
            QVERIFY2(box, qPrintable(captions[i]));
            QVERIFY(looksDisabled(box));
            // Each edit shows its own column as the second connection reads it.
            QCOMPARE(box->text(), stored(columns[i]));
            // Its label names it and leads to it.
            bool labelled = false;
            // The flag is ORed over every label, so any one label with the caption and this box as
            // its buddy is enough.
            for (QLabel *label : page(Tab(tab))->findChildren<QLabel *>())
                labelled = labelled || (label->text() == captions[i] && label->buddy() == box);
            QVERIFY2(labelled, qPrintable(captions[i]));
        }
        QStringList buttons;
        // Comparing the whole list fixes the buttons' order as findChildren returns them: edit,
        // save, cancel.
        for (QPushButton *button : page(Tab(tab))->findChildren<QPushButton *>()) {
            QVERIFY(button->isEnabled());
            buttons << button->accessibleName();
        }
        QCOMPARE(buttons, (QStringList{editCaption, kSaveCaption, kCancelCaption}));
        // Holds on every row, because init wrote this value and refreshed the dataset before the
        // form was built.
        QCOMPARE(edit(HeaderTab, kHeaderCaptions[0])->text(), QStringLiteral("OFICINA DO ZE"));
    }

    // Runs the editing test over the same three rows.
    void eachTabEditsAndSavesItsColumns_data() { tabsShowTheRowDisabledWithAlwaysEnabledButtons_data(); }

    void eachTabEditsAndSavesItsColumns()
    {
        QFETCH(int, tab);
        QFETCH(QString, editCaption);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, columns);
        // Records the messages shown while it lives, so the check after saving can require that
        // none appeared.
        Messages::Script script;
        // Pressing the edit button must enable every edit on the tab and give focus to the first
        // one.
        click(Tab(tab), editCaption);
        for (const QString &caption : captions)
            QVERIFY2(looksEditable(edit(Tab(tab), caption)), qPrintable(caption));
        QCOMPARE(QApplication::focusWidget(), edit(Tab(tab), captions.first()));
        // The other tabs stay as they were.
        for (const QString &caption : kHeaderCaptions + kWarrantyCaptions + kAnnotationCaptions) {
            // The captions of the other tabs are searched across the whole form rather than one
            // page.
            if (!captions.contains(caption)) {
                DBEdit *other = findNamed<DBEdit>(m_form.get(), caption);
                QVERIFY2(looksDisabled(other), qPrintable(caption));
            }
        }

        // Only the first column is sampled to prove that typing alone writes nothing.
        const QString before = stored(columns.first());
        // Row i gets "Linha i+1 ç", so the first edit receives "Linha 1 ç". The ç also exercises
        // the non-ASCII path in type().
        for (int i = 0; i < captions.size(); ++i)
            type(Tab(tab), captions[i], QStringLiteral("Linha %1 ç").arg(i + 1));
        // Nothing reaches the database before "Gravar Alterações".
        QCOMPARE(stored(columns.first()), before);

        // After saving there must be no message, each column must hold its typed text, and the
        // edits must be disabled again.
        click(Tab(tab), kSaveCaption);
        QVERIFY(script.shown().isEmpty());
        for (int i = 0; i < captions.size(); ++i) {
            QCOMPARE(stored(columns[i]), QStringLiteral("Linha %1 ç").arg(i + 1));
            QVERIFY(looksDisabled(edit(Tab(tab), captions[i])));
        }
        // The dataset is back in Browse state, so no edit is left open after the save.
        QCOMPARE(m_dm->ConfigQuery->state(), Dataset::State::Browse);
        // Still one row: the save updated the row and did not insert a new one.
        QCOMPARE(m_other->scalar(QStringLiteral("select count(*) from config")).toInt(), 1);
    }

    // Cancel must restore the stored text, disable the edit, and leave nothing behind for a later
    // save.
    void cancelDropsTheChange()
    {
        click(HeaderTab, QStringLiteral("Editar Cabeçalho"));
        type(HeaderTab, kHeaderCaptions[0], QStringLiteral("OUTRO NOME"));
        click(HeaderTab, kCancelCaption);
        // The form shows the text written in init again, not the typed text.
        QCOMPARE(edit(HeaderTab, kHeaderCaptions[0])->text(), QStringLiteral("OFICINA DO ZE"));
        QVERIFY(looksDisabled(edit(HeaderTab, kHeaderCaptions[0])));
        QCOMPARE(m_dm->ConfigQuery->state(), Dataset::State::Browse);
        // Saving afterwards has nothing left to save.
        click(HeaderTab, kSaveCaption);
        // Even after pressing save, the stored value is still the one written in init.
        QCOMPARE(stored(QStringLiteral("CAB1")), QStringLiteral("OFICINA DO ZE"));
    }

    // Pressing save on tabs that were never put into editing must not write the form's old copy
    // over the database.
    void savingWithoutEditingChangesNothing()
    {
        Messages::Script script;
        // Written after the form opened, so the form's copy of CAB2 is out of date. A blind write
        // would put the old value back.
        otherWorkstationSaves(QStringLiteral("cab2"), QStringLiteral("RUA NOVA"));
        for (Tab tab : {HeaderTab, WarrantyTab, AnnotationTab})
            click(tab, kSaveCaption);
        QVERIFY(script.shown().isEmpty());
        QCOMPARE(stored(QStringLiteral("CAB1")), QStringLiteral("OFICINA DO ZE"));
        QCOMPARE(stored(QStringLiteral("CAB2")), QStringLiteral("RUA NOVA"));
    }

    // Two cases: saving straight from another tab, or first putting a third tab into editing as
    // well.
    void headerEditedOnOneTabIsSavedFromAnother_data()
    {
        QTest::addColumn<bool>("editOnTheSecondTabToo");
        QTest::newRow("saved straight from the other tab") << false;
        QTest::newRow("other tab's edit pressed first") << true;
    }

    // All tabs edit one dataset row, so save on any tab writes whatever has been typed on the
    // other tabs.
    void headerEditedOnOneTabIsSavedFromAnother()
    {
        QFETCH(bool, editOnTheSecondTabToo);
        // Starts editing on the header tab and types a new first header line.
        click(HeaderTab, QStringLiteral("Editar Cabeçalho"));
        type(HeaderTab, kHeaderCaptions[0], QStringLiteral("ASSISTENCIA DA ANA"));
        if (editOnTheSecondTabToo) {
            // Starting to edit another tab keeps what was typed on this one.
            click(AnnotationTab, QStringLiteral("Editar Anotações"));
            type(AnnotationTab, kAnnotationCaptions[2], QStringLiteral("Deve"));
            QCOMPARE(edit(HeaderTab, kHeaderCaptions[0])->text(), QStringLiteral("ASSISTENCIA DA ANA"));
        }
        // Save is pressed on the warranty tab, which was never put into editing.
        click(WarrantyTab, kSaveCaption);
        // The header text typed on the other tab reaches the database.
        QCOMPARE(stored(QStringLiteral("CAB1")), QStringLiteral("ASSISTENCIA DA ANA"));
        if (editOnTheSecondTabToo)
            QCOMPARE(stored(QStringLiteral("VERMELHO")), QStringLiteral("Deve"));
        // Only the pressed tab's edits were switched off.
        QVERIFY(looksEditable(edit(HeaderTab, kHeaderCaptions[0])));
        // Only the warranty tab, whose save was pressed, is switched off. The header edits stay
        // editable.
        QVERIFY(looksDisabled(edit(WarrantyTab, kWarrantyCaptions[0])));
        // The annotation tab stays editable only in the case where its edit button was pressed.
        QCOMPARE(looksEditable(edit(AnnotationTab, kAnnotationCaptions[0])), editOnTheSecondTabToo);
    }

    // Starting an edit must re-read the row, so a change saved by the other workstation is not
    // overwritten.
    void editReadsWhatAnotherWorkstationSaved()
    {
        otherWorkstationSaves(QStringLiteral("cab1"), QStringLiteral("NOME NOVO"));
        // Until edit is pressed, the form still shows what it read in init.
        QCOMPARE(edit(HeaderTab, kHeaderCaptions[0])->text(), QStringLiteral("OFICINA DO ZE"));
        // Pressing edit re-reads the row, so the other workstation's value now appears.
        click(HeaderTab, QStringLiteral("Editar Cabeçalho"));
        QCOMPARE(edit(HeaderTab, kHeaderCaptions[0])->text(), QStringLiteral("NOME NOVO"));
        type(HeaderTab, kHeaderCaptions[1], QStringLiteral("RUA DAS FLORES, 10"));
        click(HeaderTab, kSaveCaption);
        // The re-read value is kept in CAB1 and the typed line is saved in CAB2.
        QCOMPARE(stored(QStringLiteral("CAB1")), QStringLiteral("NOME NOVO"));
        QCOMPARE(stored(QStringLiteral("CAB2")), QStringLiteral("RUA DAS FLORES, 10"));
    }

    // A save that conflicts with the other workstation must report an error, keep the typed text,
    // and succeed when retried.
    void conflictingSaveIsReportedAndCanBeRetried()
    {
        Messages::Script script;
        click(AnnotationTab, QStringLiteral("Editar Anotações"));
        type(AnnotationTab, kAnnotationCaptions[0], QStringLiteral("Em dia"));
        // The other workstation is changing the row and has not committed.
        m_other->hold(QStringLiteral("update config set azul = \"X\" where idconfig = 1"));

        // The first save runs while the other connection still holds its uncommitted update.
        click(AnnotationTab, kSaveCaption);
        // Exactly one message is shown, and it is an error whose text contains "conflict".
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.last().kind, Messages::Kind::Error);
        QVERIFY2(script.last().text.contains(QStringLiteral("conflict")), qPrintable(script.last().text));
        // What was typed is still there, the tab still editable.
        QCOMPARE(m_dm->ConfigQuery->state(), Dataset::State::Edit);
        // What was typed is kept, so the retry saves the same text.
        QCOMPARE(edit(AnnotationTab, kAnnotationCaptions[0])->text(), QStringLiteral("Em dia"));
        QVERIFY(looksEditable(edit(AnnotationTab, kAnnotationCaptions[0])));

        // Releases the other connection's update, so the retry can write.
        m_other->giveWay();
        click(AnnotationTab, kSaveCaption);
        // The count is still 1, so the successful retry shows no further message.
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(stored(QStringLiteral("VERDE")), QStringLiteral("Em dia"));
        QVERIFY(looksDisabled(edit(AnnotationTab, kAnnotationCaptions[0])));
    }

    // Closing the window while a tab is being edited must drop the typed text without saving it.
    void closingTheWindowDropsThePendingChange()
    {
        click(WarrantyTab, QStringLiteral("Editar Cabeçalho"));
        type(WarrantyTab, kWarrantyCaptions[0], QStringLiteral("Sem garantia"));
        m_form->close();
        // Closing cancels the edit, so the dataset is back in Browse state.
        QCOMPARE(m_dm->ConfigQuery->state(), Dataset::State::Browse);
        // The dataset's field equals the stored value, so it holds no leftover typed text.
        QCOMPARE(m_dm->ConfigQuery->field(QStringLiteral("GARANTIA1")).asString(), stored(QStringLiteral("GARANTIA1")));
        QVERIFY(stored(QStringLiteral("GARANTIA1")) != QStringLiteral("Sem garantia"));
        // The query belongs to m_dm and stays open after the form closes.
        QVERIFY(m_dm->ConfigQuery->isOpen());
        QCOMPARE(m_other->scalar(QStringLiteral("select count(*) from config")).toInt(), 1);
    }

    // The settings window must open by its class name as a modal child of the given window.
    void openedByNameAsAModalWindow()
    {
        // Registers the windows that Modules::open can then create by name.
        SettingsModule::registerWindows();
        QWidget mainWindow;
        Messages::Script script;
        QString caption;
        int tab = -1;
        bool modal = false;
        // The callback runs while the modal window is up, so the window is checked there. Once
        // Modules::open returns, the window is no longer among the main window's children.
        script.onModal([&](QDialog *dialog) {
            auto *window = qobject_cast<TConfigForm *>(dialog);
            QVERIFY(window);
            caption = window->windowTitle();
            tab = window->tabs()->currentIndex();
            modal = window->isModal();
            QCOMPARE(window->parentWidget(), &mainWindow);
        });
        // Opens the window by its class name as a child of the main window.
        QVERIFY(Modules::open(QStringLiteral("TConfigForm"), &mainWindow));
        QCOMPARE(caption, QStringLiteral("Configurações"));
        QCOMPARE(tab, int(BackupTab));
        QVERIFY(modal);
        // No TConfigForm is left under the main window once Modules::open has returned.
        QVERIFY(mainWindow.findChildren<TConfigForm *>().isEmpty());
    }
};

// QTEST_MAIN creates the QApplication that the skin and the widgets need, then runs every private
// slot as a test.
QTEST_MAIN(TestConfig)
#include "tst_config.moc"
