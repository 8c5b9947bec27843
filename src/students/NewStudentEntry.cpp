#include "students/NewStudentEntry.h"

#include "common/ErrorLog.h"
#include "common/Paths.h"
#include "common/Services.h"
#include "course/Registry.h"
#include "students/Guest.h"

namespace {

bool SameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

NewStudentEntry::NewStudentEntry(const QString& proposed, bool showWelcome)
    : m_showWelcome(showWelcome), m_proposed(!proposed.isEmpty())
{
    if (!proposed.isEmpty()) {
        SetText(FullName, proposed);
        SuggestFields(m_texts[FullName]);
    }
}

QString NewStudentEntry::InfoText() const
{
    QString text = QStringLiteral("Your student ID was not found in the student roster.  Please "
                                  "provide the following information so that a student account "
                                  "can be created for you.");
    if (appGlobals().MultiUserMode)
        text += m_proposed ? QStringLiteral("  Or click Cancel to retry logging in.")
                           : QStringLiteral("  Or click Cancel to retry logging in or log in as a "
                                            "guest.");
    return text;
}

int NewStudentEntry::MaxLength(Box box)
{
    switch (box) {
    case FullName:
        return 30;
    case FirstName:
        return 15;
    case StudentID:
        return 8;
    case Directory:
        break;
    }
    return 0;
}

QString NewStudentEntry::HelpSentence(Box box)
{
    switch (box) {
    case FullName:
        return QStringLiteral(
            "First and last name as you would like it to appear on any student reports.");
    case FirstName:
        return QStringLiteral("Familiar name that you would like me to use when talking to you.");
    case StudentID:
        return QStringLiteral("Your unique student ID that you will use when logging into future "
                              "Korilo sessions.");
    case Directory:
        break;
    }
    return QStringLiteral("Directory where you would like to store your course progress "
                          "information.  The directory does not need to currently exist.");
}

void NewStudentEntry::SetText(Box box, const QString& text)
{
    const int limit = MaxLength(box);
    m_texts[box] = limit > 0 ? text.left(limit) : text;
}

bool NewStudentEntry::FocusIn(Box box, bool mouseDown)
{
    m_helpText = HelpSentence(box);
    return !mouseDown;
}

void NewStudentEntry::FocusOut(Box box)
{
    m_helpText.clear();
    if (box == FullName && !m_texts[FullName].isEmpty())
        SuggestFields(m_texts[FullName]);
}

void NewStudentEntry::SuggestFields(const QString& fullName)
{
    const QString firstWord = fullName.section(QLatin1Char(' '), 0, 0);
    const QString idSuggestion = firstWord.left(MaxLength(StudentID));
    if (m_texts[FirstName].isEmpty())
        SetText(FirstName, firstWord);
    if (m_texts[StudentID].isEmpty())
        SetText(StudentID, idSuggestion);
    // One directory per student ID, and one per course below it.
    if (m_texts[Directory].isEmpty())
        SetText(Directory, JoinPath(JoinPath(appGlobals().DefStudentPath, idSuggestion),
                                    appGlobals().StartupCourseID));
}

// An ID registered before may be taken over only by the same student or when its journal is
// gone; its old registration then goes.
bool NewStudentEntry::CheckRegisteredID(Box& focus)
{
    const QString studentID = m_texts[StudentID];
    Registry registry;
    if (!registry.SetStudentID(studentID))
        return true;
    const QString registeredName = registry.StudentName();
    const QString registeredDir = registry.StudentPath();
    focus = StudentID;
    if (FileExists(JoinPath(registeredDir, QStringLiteral("Journal.mdb"))) &&
        !SameText(m_texts[FullName], registeredName)) {
        ShowMessage(registeredName + QStringLiteral(" is already using the student ID: ") +
                    studentID + QStringLiteral("  Please choose another ID."));
        return false;
    }
    return registry.DelStudent(studentID);
}

bool NewStudentEntry::Accept(Box& focus)
{
    const QString studentID = m_texts[StudentID];
    const QString dir = m_texts[Directory];
    const auto refuse = [&](Box box, const QString& message) {
        ShowMessage(message);
        focus = box;
        return false;
    };
    if (studentID.isEmpty())
        return refuse(StudentID, QStringLiteral("You must specify a student ID."));
    if (IsGuestID(studentID))
        return refuse(StudentID,
                      QStringLiteral("This student ID is reserved: ") + QStringLiteral("Guest"));
    if (dir.isEmpty())
        return refuse(Directory, QStringLiteral("You must specify a directory."));
    if (SameText(dir, GuestPath()))
        return refuse(Directory, QStringLiteral("This directory is reserved: ") + GuestPath());
    if (!CheckRegisteredID(focus))
        return false;
    focus = Directory;
    if (!MakePath(dir))
        return false;
    m_overwrite = false;
    if (FileExists(JoinPath(dir, QStringLiteral("Journal.mdb")))) {
        const int answer = ShowQuestion(
            QStringLiteral("A student journal already exists in this directory.  Overwrite it?"),
            MsgBox::YesNoCancel | MsgBox::DefaultButton3);
        if (answer != MsgBox::Yes && answer != MsgBox::No)
            return false;
        m_overwrite = answer == MsgBox::Yes;
    }
    return true;
}
