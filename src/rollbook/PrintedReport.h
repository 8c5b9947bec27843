#pragma once

#include "ClassReport.h"
#include "ItemAnalysis.h"

#include <QDateTime>
#include <QString>
#include <optional>

class QPagedPaintDevice;

// The printable class report: the course and the date at the top, the class progress table,
// then the item analysis, with page numbers at the foot of each page. Printed through Qt's
// printing support, on a printer or into a PDF file.
namespace PrintedReport {

QString html(const ClassReport& report, const ItemAnalysisReport& items, const QDateTime& when);
// Lays the report out on the device's pages and prints it.
void print(const QString& html, QPagedPaintDevice& device);
// The report as a PDF file; the reason when it cannot be written.
std::optional<QString> writePdf(const QString& html, const QString& path);

} // namespace PrintedReport
