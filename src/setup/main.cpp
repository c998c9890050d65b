/*
 * Runs the configuration wizard as its own application until its window is closed.
 */
#include "program.h"
#include "wizardform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Program::prepare(app, QStringLiteral("Tavrel - Assistente de Configuração"));

    TForm1 form;
    form.show();
    return app.exec();
}
