#pragma once

#include "ExportChooser.h"

#include <QPointer>
#include <QWidget>

// The save-file dialog: its file type picks the format, whose extension is added when the name
// has none.
class FileDialogExportChooser : public ExportChooser
{
public:
    void setParentWindow(QWidget* parent) { m_parent = parent; }
    std::optional<ExportTarget> choose(const QString& suggestedName) override;

private:
    QPointer<QWidget> m_parent;
};
