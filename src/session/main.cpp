#include "session/Program.h"

#include <QApplication>
#include <QStringList>
#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korilo Workshop"));
    QApplication::setQuitOnLastWindowClosed(true);
    Program program;
    // The command line is one course ID, which may itself contain spaces.
    const QString commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
    if (!program.Load(commandLine))
        return EXIT_SUCCESS;
    return app.exec();
}
