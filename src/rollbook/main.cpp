#include "DirectoryWindow.h"
#include "InfoWindowPresenter.h"
#include "MessageBoxWarnings.h"
#include "RegistryLocation.h"
#include "StudentDirectory.h"

#include <QApplication>
#include <QTimer>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The application title; a display name would be appended to every window caption.
    QApplication::setApplicationName(u"Student Directory"_s);

    MessageBoxWarnings warnings;
    InfoWindowPresenter info;
    StudentDirectory directory(RegistryLocation::filePath(), warnings, info);
    DirectoryWindow window(directory);
    warnings.setParentWindow(&window);
    info.setParentWindow(&window);
    window.show();
    // The first activation runs from the event loop, so its warning appears over the window.
    QTimer::singleShot(0, &directory, &StudentDirectory::activate);
    return application.exec();
}
