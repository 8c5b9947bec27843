#include "students/Guest.h"

#include "common/Paths.h"
#include "common/Services.h"

namespace {
const QString Guest = QStringLiteral("Guest");
} // namespace

QString GuestPath()
{
    return JoinPath(appGlobals().DefStudentPath, Guest);
}

bool IsGuestID(const QString& studentID)
{
    return studentID.compare(Guest, Qt::CaseInsensitive) == 0;
}
