#include "FileDialogExportChooser.h"

#include <QDir>
#include <QFileDialog>

using namespace Qt::StringLiterals;

namespace {

const QString csvFilter = u"CSV table (*.csv)"_s;
const QString xapiFilter = u"xAPI statements (*.json)"_s;

QString suffixOf(const QString& filter)
{
    return filter == xapiFilter ? u"json"_s : u"csv"_s;
}

} // namespace

// The dialog adds the chosen type's extension to a name without one before it asks whether to
// replace an existing file, so the question is about the file that will be written.
std::optional<ExportTarget> FileDialogExportChooser::choose(const QString& suggestedName)
{
    QFileDialog dialog(m_parent, u"Export Class Progress"_s);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({csvFilter, xapiFilter});
    dialog.setDefaultSuffix(suffixOf(csvFilter));
    dialog.setDirectory(QDir::home());
    dialog.selectFile(suggestedName);
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return targetOf(dialog.selectedFiles().constFirst(), dialog.selectedNameFilter());
}

// The name the user typed decides: "class.json" is xAPI whichever filter is selected; a name
// without a known extension takes the filter's format.
ExportTarget FileDialogExportChooser::targetOf(const QString& path, const QString& selectedFilter)
{
    ExportTarget target;
    target.path = path;
    const ClassExport::Format filtered =
        selectedFilter == xapiFilter ? ClassExport::Format::Xapi : ClassExport::Format::Csv;
    target.format = ClassExport::formatOfFileName(path).value_or(filtered);
    return target;
}

QStringList FileDialogExportChooser::filters()
{
    return {csvFilter, xapiFilter};
}
