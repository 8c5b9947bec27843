// KoBkgnd: a calm full-screen backdrop behind the lab applications. Its window class is
// "KoBackDrop"; a close request (the window manager's or korilon's) ends it.
#include "common/CommandLine.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

namespace {

class Backdrop : public QWidget
{
public:
    Backdrop() { setWindowTitle(QStringLiteral("Korilo Workshop")); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0, QColor(32, 72, 104));
        shade.setColorAt(1, QColor(84, 140, 146));
        painter.fillRect(rect(), shade);
        painter.setPen(QColor(255, 255, 255, 60));
        QFont font = painter.font();
        font.setPointSize(48);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(rect().adjusted(0, 0, -40, -40), Qt::AlignRight | Qt::AlignBottom,
                         QStringLiteral("Korilo Workshop"));
    }
};

CommandLine::ProgramInfo BackdropInfo()
{
    return {QStringLiteral("KoBkgnd"),
            QStringLiteral("A calm full-screen backdrop behind the Korilo Workshop lab "
                           "applications (window class KoBackDrop); a close request ends it."),
            QString(),
            QStringLiteral("korilon starts it from beside itself, else from ../lib/korilo")};
}

} // namespace

int main(int argc, char* argv[])
{
    QCommandLineParser parser;
    const CommandLine::ProgramInfo info = BackdropInfo();
    if (const std::optional<int> status =
            CommandLine::Parse(parser, info, CommandLine::OwnArguments(argc, argv)))
        return *status;
    if (!parser.positionalArguments().isEmpty())
        return CommandLine::Refuse(parser, info, QStringLiteral("no arguments expected"));
    QApplication app(argc, argv);
    // The class half of WM_CLASS, by which korilon finds this window.
    QApplication::setApplicationName(QStringLiteral("KoBackDrop"));
    QGuiApplication::setDesktopFileName(QStringLiteral("KoBackDrop"));
    Backdrop backdrop;
    backdrop.showFullScreen();
    return app.exec();
}
