#include "platforms/Platform.h"

#include "common/ErrorLog.h"
#include "common/TextLists.h"
#include "course/DatabaseAccess.h"
#include "course/RecordSet.h"
#include "students/Registry.h"

bool Platform::Init(const RecordSet& row)
{
    // A row that lacks a column of the layout cannot describe a platform: refuse it.
    for (const char* column : {"ID", "Name", "File", "DefPath", "ClassMain", "AppTitle", "IsMDI",
                               "OpenKeys", "CloseKeys", "SaveKeys", "QuitKeys", "Special"}) {
        QVariant value;
        if (const int error = row.Value(QString::fromLatin1(column), value); error != 0) {
            DebugError(error, QStringLiteral("Platform.") + QString::fromLatin1(column));
            return false;
        }
    }
    Name = GetStrField(row, QStringLiteral("Name"));
    ID = GetLongField(row, QStringLiteral("ID"));
    File = GetStrField(row, QStringLiteral("File"));
    OpenKeys = GetStrField(row, QStringLiteral("OpenKeys"));
    CloseKeys = GetStrField(row, QStringLiteral("CloseKeys"));
    SaveKeys = GetStrField(row, QStringLiteral("SaveKeys"));
    QuitKeys = GetStrField(row, QStringLiteral("QuitKeys"));
    m_classMain = GetStrField(row, QStringLiteral("ClassMain"));
    m_appTitle = GetStrField(row, QStringLiteral("AppTitle"));
    m_isMDI = GetBoolField(row, QStringLiteral("IsMDI"));
    {
        Registry registry;
        m_programDir = registry.Path(Name);
    }
    if (m_programDir == QLatin1String("<no entry>"))
        m_programDir = GetStrField(row, QStringLiteral("DefPath"));
    hMain = hAnswerMain = 0;
    m_taskProcess = m_answerProcess = 0;
    m_regOleApp = m_taskDir = false;
    const QString special = GetStrField(row, QStringLiteral("Special"));
    const QChar comma = QLatin1Char(',');
    for (int n = 1; n <= CountFields(special, comma); ++n) {
        const QString item = GetField(special, comma, n);
        if (item.compare(QLatin1String("RegOLEApp"), Qt::CaseInsensitive) == 0)
            m_regOleApp = true;
        else if (item.compare(QLatin1String("TaskDir"), Qt::CaseInsensitive) == 0)
            m_taskDir = true;
        else
            DebugMessage(QStringLiteral("Unknown special instruction: ") + item);
    }
    return true;
}
