#include "ClassProgressWindowPresenter.h"
#include "DirectoryWindow.h"
#include "ExportCommand.h"
#include "InfoWindowPresenter.h"
#include "MessageBoxWarnings.h"
#include "RegistryLocation.h"
#include "StudentDirectory.h"

#include <QApplication>
#include <QTimer>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    // An export for a script needs no display.
    if (ExportCommand::requested(argc, argv)) {
        const QCoreApplication application(argc, argv);
        return ExportCommand::run(QCoreApplication::arguments().mid(1),
                                  RegistryLocation::filePath());
    }
    QApplication application(argc, argv);
    // The application title; a display name would be appended to every window caption.
    QApplication::setApplicationName(u"Student Directory"_s);

    MessageBoxWarnings warnings;
    InfoWindowPresenter info;
    ClassProgressWindowPresenter progress(RegistryLocation::filePath());
    StudentDirectory directory(RegistryLocation::filePath(), warnings, info);
    directory.setClassProgressPresenter(&progress);
    DirectoryWindow window(directory);
    warnings.setParentWindow(&window);
    info.setParentWindow(&window);
    progress.setParentWindow(&window);
    window.show();
    // The first activation runs from the event loop, so its warning appears over the window.
    QTimer::singleShot(0, &directory, &StudentDirectory::activate);
    return application.exec();
}
