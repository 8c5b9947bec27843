#include "platforms/Datafile.h"

#include "common/ErrorLog.h"
#include "common/Paths.h"
#include "common/TextLists.h"
#include "course/DatabaseAccess.h"

bool Datafile::Init(const RecordSet& row)
{
    ID = GetLongField(row, QStringLiteral("ID"));
    PlatformID = GetLongField(row, QStringLiteral("PlatformID"));
    File = GetStrField(row, QStringLiteral("File"));
    Name = GetStrField(row, QStringLiteral("Name"));
    LocateBy = static_cast<qint16>(GetLongField(row, QStringLiteral("LocateBy")));
    InUse = 0;
    const QString special = GetStrField(row, QStringLiteral("Special"));
    const QChar comma = QLatin1Char(',');
    for (int n = 1; n <= CountFields(special, comma); ++n)
        DebugMessage(QStringLiteral("Unknown special instruction: ") + GetField(special, comma, n));
    // Copies are made below the student's task directory; a name leading out of it is refused.
    if (!IsInsideRelativePath(File)) {
        DebugMessage(QStringLiteral("Datafile id %1 names a file outside the task directory: %2")
                         .arg(ID)
                         .arg(File));
        return false;
    }
    return true;
}
