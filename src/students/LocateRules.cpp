#include "students/LocateRules.h"

#include "common/Paths.h"

#include <QStorageInfo>

QString LocatePrompt(const QString& description, const QString& cdMount, const QString& courseName)
{
    if (cdMount.isEmpty())
        return QStringLiteral("Please provide the location of ") + description + QLatin1Char('.');
    const QString product = courseName.isEmpty() ? QStringLiteral("Workshop") : courseName;
    return QStringLiteral("Please place the Korilo ") + product + QStringLiteral(" CD in drive ") +
           cdMount.toUpper() + QStringLiteral(" or provide the location of ") + description +
           QLatin1Char('.');
}

QString LocateBrowseFilter(const QString& fileName)
{
    QString dir;
    QString name;
    QString ext;
    SplitPath(fileName, dir, name, ext);
    if (fileName.isEmpty())
        ext = QStringLiteral("exe");
    const QString lower = ext.toLower();
    QString type = QStringLiteral("Special");
    if (lower == QLatin1String("exe"))
        type = QStringLiteral("App");
    else if (lower == QLatin1String("mdb"))
        type = QStringLiteral("Database");
    else if (lower == QLatin1String("ini"))
        type = QStringLiteral("Ini File");
    else if (lower == QLatin1String("doc"))
        type = QStringLiteral("Document");
    else if (lower == QLatin1String("xls"))
        type = QStringLiteral("Spreadsheet");
    else if (lower == QLatin1String("bmp"))
        type = QStringLiteral("Bitmap");
    else if (lower == QLatin1String("wav"))
        type = QStringLiteral("Wave File");
    return QStringLiteral("All Files (*.*)|*.*|") + type + QStringLiteral(" (*.") + ext +
           QStringLiteral(")|*.") + ext;
}

QString OpticalMountOf(const QString& path)
{
    if (path.size() <= 1)
        return {};
    const QStorageInfo storage(path);
    if (!storage.isValid())
        return {};
    const QByteArray type = storage.fileSystemType().toLower();
    return type == "iso9660" || type == "udf" ? storage.rootPath() : QString();
}
