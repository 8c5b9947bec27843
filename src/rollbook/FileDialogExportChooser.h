#pragma once

#include "ExportChooser.h"

#include <QPointer>
#include <QWidget>

// The save-file dialog: the extension of the name typed picks the format (.csv, .json); a name
// without one takes the selected file type's format and extension.
class FileDialogExportChooser : public ExportChooser
{
public:
    void setParentWindow(QWidget* parent) { m_parent = parent; }
    std::optional<ExportTarget> choose(const QString& suggestedName) override;

    // What the dialog's answer means: the file and its format.
    static ExportTarget targetOf(const QString& path, const QString& selectedFilter);
    // The file types offered, CSV first.
    static QStringList filters();

private:
    QPointer<QWidget> m_parent;
};
