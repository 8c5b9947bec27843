#include "ClassProgressWindowPresenter.h"

#include "ClassProgressReport.h"
#include "ClassProgressWindow.h"
#include "FileDialogExportChooser.h"
#include "MessageBoxWarnings.h"

#include <QApplication>

ClassProgressWindowPresenter::ClassProgressWindowPresenter(QString registryFilePath)
    : m_registryFilePath(std::move(registryFilePath))
{
}

void ClassProgressWindowPresenter::present(const QString& courseId)
{
    ClassProgressReport report(m_registryFilePath, courseId);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    report.refresh();
    QApplication::restoreOverrideCursor();
    MessageBoxWarnings warnings;
    FileDialogExportChooser chooser;
    ClassProgressWindow window(report, warnings, chooser, m_parent);
    // Its own message boxes and dialogs stay in front of it.
    warnings.setParentWindow(&window);
    chooser.setParentWindow(&window);
    window.exec();
}
