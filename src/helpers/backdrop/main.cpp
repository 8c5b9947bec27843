// KoBkgnd: a calm full-screen backdrop behind the lab applications. Its window class is
// "KoBackDrop"; a close request (the window manager's or korilon's) ends it.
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

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The class half of WM_CLASS, by which korilon finds this window.
    QApplication::setApplicationName(QStringLiteral("KoBackDrop"));
    QGuiApplication::setDesktopFileName(QStringLiteral("KoBackDrop"));
    Backdrop backdrop;
    backdrop.showFullScreen();
    return app.exec();
}
