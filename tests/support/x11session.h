#pragma once

#include <QProcess>
#include <QString>
#include <memory>

// A private X display for the tests that must see what the window system
// itself receives: a virtual screen (Xvfb) on a free display number with the
// openbox window manager running on it, stopped when the session ends.
class X11Session
{
public:
    X11Session();
    ~X11Session();
    X11Session(const X11Session &) = delete;
    X11Session &operator=(const X11Session &) = delete;

    // Empty when the display and its window manager are up.
    QString error() const { return m_error; }
    QString display() const { return m_display; }

    // A property of a window as any X client reads it (xprop), e.g.
    // "_NET_WM_NAME": its value without the quotes, or "" when not set.
    QString property(unsigned long window, const QString &name) const;

private:
    bool startServer();
    bool startWindowManager();

    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_windowManager;
    QString m_display;
    QString m_error;
};

// The main() of a QtTest class whose windows go to a private X display
// managed by openbox, instead of the offscreen platform the other tests use.
#define TAVREL_X11_TEST_MAIN(TestClass)                                                                                \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        X11Session session;                                                                                            \
        if (!session.error().isEmpty()) {                                                                              \
            fprintf(stderr, "No X display for the test: %s\n", qPrintable(session.error()));                           \
            return 1;                                                                                                  \
        }                                                                                                              \
        qputenv("QT_QPA_PLATFORM", "xcb");                                                                             \
        qputenv("DISPLAY", session.display().toLocal8Bit());                                                           \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestClass test(session);                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
