// A tiny lab application for the window-control tests: a text window with a known window class
// (instance "korilo-labapp", class "KoriloLab") whose title names the files it was given. Ctrl+S
// saves the text into the first file; F2 or --modal opens a modal dialog; Escape closes it.

#include "common/CommandLine.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString TitleFor(const QStringList& files)
{
    QStringList names;
    for (const QString& file : files)
        names.append(QFileInfo(file).fileName());
    const QString title = QStringLiteral("Korilo Lab");
    return names.isEmpty() ? title
                           : title + QStringLiteral(" - ") + names.join(QStringLiteral(", "));
}

void Save(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text.toUtf8());
        file.commit();
    }
}

void ShowModal(QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Korilo Lab Dialog"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("A modal dialog."), &dialog));
    dialog.exec();
}

CommandLine::ProgramInfo LabAppInfo()
{
    return {QStringLiteral("korilo-labapp"),
            QStringLiteral("A tiny lab application for the window-control tests: a text window "
                           "(class KoriloLab) whose title names its files. Ctrl+S saves into the "
                           "first file, F2 opens a modal dialog."),
            QString(),
            QStringLiteral("FILE  the first one is shown and saved; the others only named")};
}

} // namespace

int main(int argc, char* argv[])
{
    QCommandLineParser parser;
    const QCommandLineOption modal(QStringLiteral("modal"),
                                   QStringLiteral("Open the modal dialog at start."));
    parser.addOption(modal);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Files to work on."),
                                 QStringLiteral("[FILE...]"));
    if (const std::optional<int> status =
            CommandLine::Parse(parser, LabAppInfo(), CommandLine::OwnArguments(argc, argv)))
        return *status;
    QApplication app(argc, argv);
    // The class half of WM_CLASS; the instance half is the executable's name.
    QApplication::setApplicationName(QStringLiteral("KoriloLab"));
    QGuiApplication::setDesktopFileName(QStringLiteral("korilo-labapp"));
    const QStringList files = parser.positionalArguments();
    const bool modalAtStart = parser.isSet(modal);

    QMainWindow window;
    auto* editor = new QPlainTextEdit(&window);
    window.setCentralWidget(editor);
    window.setWindowTitle(TitleFor(files));
    if (!files.isEmpty()) {
        QFile file(files.front());
        if (file.open(QIODevice::ReadOnly))
            editor->setPlainText(QString::fromUtf8(file.readAll()));
    }
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&File"));
    QAction* save = menu->addAction(QStringLiteral("&Save"));
    save->setShortcut(QKeySequence::Save);
    QObject::connect(save, &QAction::triggered, [&] {
        if (!files.isEmpty())
            Save(files.front(), editor->toPlainText());
    });
    QAction* dialog = menu->addAction(QStringLiteral("&Dialog"));
    dialog->setShortcut(Qt::Key_F2);
    QObject::connect(dialog, &QAction::triggered, [&] { ShowModal(&window); });

    window.resize(500, 350);
    window.show();
    if (modalAtStart)
        QTimer::singleShot(0, &window, [&] { ShowModal(&window); });
    return QApplication::exec();
}
