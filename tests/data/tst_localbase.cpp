// localbase.txt: which database this workstation opens.

#include "firebird.h"
#include "localbase.h"

#include <QtTest>

// Exercises LocalBase: reading localbase.txt into a connection string, and telling a connection
// that names a server from a plain path.
class TestLocalBase : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs the raw bytes written to the file with what readConnectionString must return.
    // That is the last non-blank line, trimmed, with any \n, \r\n or lone \r line break and any
    // leading UTF-8 byte-order mark removed. An empty or all-blank file gives an empty QString,
    // not an error.
    void lastLineIsTheConnectionString_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one line") << QByteArray("/srv/DADOS.GDB") << QStringLiteral("/srv/DADOS.GDB");
        QTest::newRow("one line with its line break")
            << QByteArray("/srv/DADOS.GDB\n") << QStringLiteral("/srv/DADOS.GDB");
        QTest::newRow("windows line break") << QByteArray("SERVIDOR:C:\\Tavrel - Meridel\\DADOS.GDB\r\n")
                                            << QStringLiteral("SERVIDOR:C:\\Tavrel - Meridel\\DADOS.GDB");
        // With several lines the last one wins: "/old/A.GDB\n/new/B.GDB" gives "/new/B.GDB".
        QTest::newRow("two lines: the second") << QByteArray("/old/A.GDB\n/new/B.GDB") << QStringLiteral("/new/B.GDB");
        QTest::newRow("empty line after the string")
            << QByteArray("/srv/DADOS.GDB\n\n") << QStringLiteral("/srv/DADOS.GDB");
        QTest::newRow("empty file") << QByteArray() << QString();
        QTest::newRow("blank lines only") << QByteArray(" \r\n\t\n\n") << QString();
        // This lone byte does not form valid UTF-8, yet the row still expects the accented folder
        // name. The rows below give the same name as valid UTF-8, so both kinds of file must be
        // accepted.
        QTest::newRow("accented folder") << QByteArray("/srv/Relat\xF3rios/DADOS.GDB")
                                         << QStringLiteral("/srv/Relatórios/DADOS.GDB");
        // Saved again by a Windows text editor: UTF-8 with its byte-order mark.
        QTest::newRow("utf-8 with byte-order mark")
            << QByteArray("\xEF\xBB\xBFSERVIDOR:C:\\Tavrel - Meridel\\DADOS.GDB\r\n")
            << QStringLiteral("SERVIDOR:C:\\Tavrel - Meridel\\DADOS.GDB");
        QTest::newRow("byte-order mark and accents") << QByteArray("\xEF\xBB\xBF/srv/Relat\xC3\xB3rios/DADOS.GDB")
                                                     << QStringLiteral("/srv/Relatórios/DADOS.GDB");
        QTest::newRow("utf-8 accents without the mark")
            << QByteArray("/srv/Relat\xC3\xB3rios/DADOS.GDB\n") << QStringLiteral("/srv/Relatórios/DADOS.GDB");
        // All cases at once: the mark, a first line of blanks only, blanks around the string and
        // several trailing blank lines. Only the trimmed middle line remains.
        QTest::newRow("blanks around and blank lines after")
            << QByteArray("\xEF\xBB\xBF  \r\n  SERVIDOR:C:\\Tavrel - Meridel\\DADOS.GDB \t\r\n\r\n   \r\n")
            << QStringLiteral("SERVIDOR:C:\\Tavrel - Meridel\\DADOS.GDB");
        // A lone \r must split lines too, otherwise both paths would come back as one string.
        QTest::newRow("old mac line breaks") << QByteArray("/old/A.GDB\r/new/B.GDB\r") << QStringLiteral("/new/B.GDB");
    }

    // The bytes are written verbatim, with no text mode and so no line-break translation, then
    // read back by path.
    void lastLineIsTheConnectionString()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        // The temporary directory and its file are removed when the function returns, so rows
        // never see each other's files.
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("localbase.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        // Closing flushes the bytes before readConnectionString opens the same path.
        f.close();
        QCOMPARE(LocalBase::readConnectionString(f.fileName()), expected);
    }

    // A missing file must throw fb::Error, while an empty file only gives an empty string.
    void missingFileIsAnError()
    {
        QTemporaryDir dir;
        QVERIFY_THROWS_EXCEPTION(fb::Error,
                                 LocalBase::readConnectionString(dir.filePath(QStringLiteral("localbase.txt"))));
    }

    void serverOrLocal_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<bool>("server");
        QTest::newRow("plain path") << QStringLiteral("/home/loja/Tavrel - Meridel/DADOS.GDB") << false;
        QTest::newRow("windows drive") << QStringLiteral("C:\\Tavrel - Meridel\\DADOS.GDB") << false;
        QTest::newRow("host and windows path") << QStringLiteral("SERVIDOR:C:\\Tavrel - Meridel\\DADOS.GDB") << true;
        QTest::newRow("host and port") << QStringLiteral("127.0.0.1/3050:/srv/DADOS.GDB") << true;
    }

    void serverOrLocal()
    {
        QFETCH(QString, connection);
        QFETCH(bool, server);
        QCOMPARE(LocalBase::namesServer(connection), server);
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestLocalBase)
#include "tst_localbase.moc"
