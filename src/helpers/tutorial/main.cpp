// The Korilo Workshop tutorial: shows the tutorial whose number (5001 to 5004) is its only
// argument. korilo starts it from its own directory.
#include "TutorialContent.h"
#include "TutorialWindow.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const std::optional<int> number = TutorialNumberFromArguments(arguments);
    if (!number) {
        std::fputs(TutorialUsage().toLocal8Bit().constData(), stderr);
        return 2;
    }
    QApplication app(argc, argv);
    TutorialWindow window(*TutorialFor(*number));
    window.show();
    return app.exec();
}
