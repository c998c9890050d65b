// The base of the shop's printed documents: a document refills its own
// queries with bound values (typed text is found as typed, never part of the
// statement), a database error stops the print with its message and no
// preview, and the program keeps one of each document for the run, apart from
// the data module, letting it go when the data module ends.

#include "dataset.h"
#include "messages.h"
#include "preview.h"
#include "reportshelf.h"
#include "testdatabase.h"

#include <QtTest>

using namespace report;

namespace {

// A document as the shop's are written: the header lines, one line per
// payable whose name is the one searched, the rows in a query of its own.
class PayablesByName : public ReportForm
{
public:
    explicit PayablesByName(TDM &dm)
        : ReportForm(dm, QStringLiteral("Contas a Pagar")), m_rows(query(QStringLiteral("ContasRelQuery")))
    {
        Band &header = report().addBand(BandKind::Header, 10);
        header.addFieldLine(0, 0, 190, &settings(), QStringLiteral("CAB1"));
        Band &row = report().addBand(BandKind::Detail, 5);
        row.setSource(&m_rows);
        row.addFieldBox(0, 0, 120, 5, &m_rows, QStringLiteral("NOMECONTA"));
        row.addField(130, 0, &m_rows, QStringLiteral("VALOR"), QStringLiteral("R$ 0.00"));
    }

    void fill(const QString &name)
    {
        m_rows.reload(QStringLiteral("select * from contaspagar where nomeconta = ? order by idconta"), {name});
        loadSettings();
    }
    bool imprimir(QWidget *parent, const QString &name)
    {
        return previewFilled(parent, [&] { fill(name); });
    }
    Document prepare(const QString &name)
    {
        return prepareFilled([&] { fill(name); });
    }

    // A fill that reaches a table the database does not have.
    bool imprimirDeNada(QWidget *parent)
    {
        return previewFilled(parent, [&] { m_rows.reload(QStringLiteral("select * from tabela_que_nao_existe")); });
    }

private:
    QueryRowSource &m_rows;
};

QStringList textsOf(const Document &document)
{
    QStringList texts;
    for (const Page &page : document.pages)
        for (const Element &e : page.elements)
            if (const auto *t = std::get_if<TextElement>(&e))
                texts << t->text;
    return texts;
}

} // namespace

class TestReportForms : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectedDatabase> m_db;

    void run(const QString &sql, const QVariantList &params = {})
    {
        m_db->dm.Database().execute(sql, params);
        m_db->dm.commitRetaining();
    }

    // The names a user may type, each stored as one payable.
    static QStringList awkwardNames()
    {
        return {QStringLiteral("Aluguel \"da loja\""),
                QStringLiteral("D'Ávila Peças"),
                QStringLiteral("100% pago"),
                QStringLiteral("conta_luz"),
                QStringLiteral("x\" or \"1\"=\"1"),
                QStringLiteral("a'; delete from config; --"),
                QStringLiteral("Energia")};
    }

private slots:
    void init()
    {
        m_db = std::make_unique<ConnectedDatabase>();
        QVERIFY(m_db->files.isValid());
        run(QStringLiteral("update config set cab1 = ? where idconfig = 1"), {QStringLiteral("Meridel Assistência")});
        const QStringList names = awkwardNames();
        for (int i = 0; i < names.size(); ++i)
            run(QStringLiteral("insert into contaspagar (idconta, nomeconta, valor) values (?, ?, ?)"),
                {i + 1, names[i], 10.0 + i});
    }
    void cleanup() { m_db.reset(); }

    // Whatever is typed reaches the statement as a value: the one payable of
    // that name prints, no other, and the shop's header is still there.
    void typedTextIsFoundAsTyped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("amount");
        const QStringList names = awkwardNames();
        for (int i = 0; i < names.size(); ++i)
            QTest::newRow(qPrintable(names[i])) << names[i] << QStringLiteral("R$ %1,00").arg(10 + i);
    }
    void typedTextIsFoundAsTyped()
    {
        QFETCH(QString, name);
        QFETCH(QString, amount);
        PayablesByName &form = ReportShelf::get<PayablesByName>(m_db->dm);
        const QStringList texts = textsOf(form.prepare(name));
        QCOMPARE(texts, (QStringList{"Meridel Assistência", name, amount}));
        // Pieces of a name find nothing: "%" and "_" are no wildcards.
        QCOMPARE(textsOf(form.prepare(QStringLiteral("%"))), QStringList{"Meridel Assistência"});
        QCOMPARE(textsOf(form.prepare(QStringLiteral("conta_uz"))), QStringList{"Meridel Assistência"});
    }

    // The preview shows the filled document under its title.
    void previewsTheFilledDocument()
    {
        PayablesByName &form = ReportShelf::get<PayablesByName>(m_db->dm);
        Messages::Script script;
        QStringList shown;
        QString title;
        script.onModal([&](QDialog *dialog) {
            auto *preview = qobject_cast<PreviewDialog *>(dialog);
            QVERIFY(preview);
            title = preview->windowTitle();
            shown = textsOf(preview->document());
        });
        QVERIFY(form.imprimir(nullptr, QStringLiteral("Energia")));
        QCOMPARE(title, QStringLiteral("Contas a Pagar"));
        QCOMPARE(shown, (QStringList{"Meridel Assistência", "Energia", "R$ 16,00"}));
        QVERIFY(script.shown().isEmpty());
    }

    // A database error stops the print: its text in an error box, no
    // preview; the next print works.
    void databaseErrorStopsThePrint()
    {
        PayablesByName &form = ReportShelf::get<PayablesByName>(m_db->dm);
        Messages::Script script;
        int previews = 0;
        script.onModal([&](QDialog *) { ++previews; });
        QWidget window;
        QVERIFY(!form.imprimirDeNada(&window));
        QCOMPARE(previews, 0);
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.last().kind, Messages::Kind::Error);
        QCOMPARE(script.last().title, Messages::kAppTitle);
        QVERIFY2(script.last().text.contains(QLatin1String("TABELA_QUE_NAO_EXISTE"), Qt::CaseInsensitive),
                 qPrintable(script.last().text));
        script.clear();
        QVERIFY(form.imprimir(&window, QStringLiteral("Energia")));
        QCOMPARE(previews, 1);
        QVERIFY(script.shown().isEmpty());
    }

    // One document of each kind for the run, held by the program, not by the
    // data module; a data module that ends takes its documents' queries with
    // it, and the next one gets documents of its own.
    void theProgramKeepsOneOfEach()
    {
        PayablesByName &form = ReportShelf::get<PayablesByName>(m_db->dm);
        QCOMPARE(&ReportShelf::get<PayablesByName>(m_db->dm), &form);
        QCOMPARE(ReportShelf::count(m_db->dm), 1);
        QVERIFY(form.parent() == nullptr);
        QVERIFY(m_db->dm.findChildren<ReportForm *>().isEmpty());
        // Its queries are among the data module's datasets, closed before its connection.
        form.prepare(QStringLiteral("Energia"));
        auto *rows = form.findChild<Dataset *>(QStringLiteral("ContasRelQuery"));
        QVERIFY(rows && rows->isOpen());
        QVERIFY(m_db->dm.allDatasets().contains(rows));

        // Another data module on another database (maybe at the same
        // address): a document of its own.
        m_db.reset();
        init();
        QCOMPARE(ReportShelf::count(m_db->dm), 0);
        run(QStringLiteral("update contaspagar set valor = 99 where nomeconta = ?"), {QStringLiteral("Energia")});
        PayablesByName &next = ReportShelf::get<PayablesByName>(m_db->dm);
        QCOMPARE(ReportShelf::count(m_db->dm), 1);
        QCOMPARE(textsOf(next.prepare(QStringLiteral("Energia"))),
                 (QStringList{"Meridel Assistência", "Energia", "R$ 99,00"}));
    }
};

QTEST_MAIN(TestReportForms)
#include "tst_reportforms.moc"
