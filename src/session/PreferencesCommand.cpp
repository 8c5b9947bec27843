#include "session/PreferencesCommand.h"

#include "common/Dialogs.h"
#include "common/Services.h"
#include "session/Session.h"
#include "session/TutorSession.h"
#include "students/PreferencesEntry.h"

void PreferencesCommand()
{
    Session& session = appSession();
    if (!appGlobals().StudentLoggedIn || !session.CurrentStudent)
        return;
    PreferencesEntry entry(
        *session.CurrentStudent, session,
        [&session](bool on) {
            if (session.Bar)
                session.Bar->SetMultiUser(on);
        },
        [] { return ConfirmStopTutor(); });
    appDialogs().Preferences(entry);
}
