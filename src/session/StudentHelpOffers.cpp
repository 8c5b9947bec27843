#include "session/StudentHelpOffers.h"

#include "session/Session.h"
#include "students/Student.h"

bool StudentHelpOffers::OfferedHelp(int iHelp) const
{
    const Student* student = appSession().CurrentStudent.get();
    return !student || student->OfferedHelp(iHelp) != 0;
}

void StudentHelpOffers::LetOfferedHelp(int iHelp, bool value)
{
    if (Student* student = appSession().CurrentStudent.get())
        student->LetOfferedHelp(iHelp, value ? -1 : 0);
}
