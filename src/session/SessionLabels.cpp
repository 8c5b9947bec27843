#include "session/SessionLabels.h"

#include "common/ErrorLog.h"
#include "common/ErrorNumbers.h"
#include "common/Services.h"
#include "session/Session.h"
#include "students/Student.h"
#include "syllabus/Syllabus.h"

bool SetSyllabus(std::unique_ptr<Syllabus> syllabus)
{
    appSession().CurrentSyllabus = std::move(syllabus);
    return true;
}

void ShowSessionLabels()
{
    Session& session = appSession();
    QString syllabusName;
    QString studentID;
    if (appGlobals().StudentLoggedIn) {
        if (!session.CurrentSyllabus || !session.CurrentStudent) {
            DebugError(Err::ObjectNotSet, QStringLiteral("ShowSessionLabels"));
            return;
        }
        syllabusName = session.CurrentSyllabus->Name;
        studentID = session.CurrentStudent->ID;
    }
    if (session.Bar) {
        session.Bar->SetSessionLabels(syllabusName, studentID);
        session.Bar->LayoutAppBar();
    }
}
