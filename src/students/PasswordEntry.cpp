#include "students/PasswordEntry.h"

#include "common/ErrorLog.h"
#include "common/Password.h"

bool PasswordEntry::Accept(const QString& password, const QString& retyped, QString& sePassword)
{
    QString scrambled;
    if (!EncryptPassword(password, scrambled, true))
        return false;
    if (password.compare(retyped, Qt::CaseInsensitive) != 0) {
        ShowMessage(QStringLiteral("Your retyped password does not match the new password.  "
                                   "Please re-enter them."));
        return false;
    }
    sePassword = scrambled;
    return true;
}
