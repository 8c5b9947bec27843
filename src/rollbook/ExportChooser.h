#pragma once

#include "ClassExport.h"

#include <QString>
#include <optional>

// Where and in which format the user wants a report exported.
struct ExportTarget
{
    QString path;
    ClassExport::Format format = ClassExport::Format::Csv;
};

// Asks the user for the export file; nothing when they cancel.
class ExportChooser
{
public:
    virtual ~ExportChooser() = default;
    virtual std::optional<ExportTarget> choose(const QString& suggestedName) = 0;
};
