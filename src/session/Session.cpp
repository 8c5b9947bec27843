#include "session/Session.h"

#include "common/Services.h"
#include "course/Course.h"
#include "session/SessionLabels.h"
#include "session/SignIn.h"
#include "students/Student.h"
#include "syllabus/Syllabus.h"
#include "tutor/ResultsWindow.h"
#include "tutor/Tutor.h"

Session::Session() = default;

Session::~Session()
{
    // The tutor, the syllabus and the student refer to the course's objects: they go first.
    CurrentTutor.reset();
    CurrentSyllabus.reset();
    CurrentStudent.reset();
    CurrentCourse.reset();
}

Course* Session::OpenedCourse() const
{
    return CurrentCourse.get();
}

Syllabus* Session::CurrentSyllabusOfStudent() const
{
    return CurrentSyllabus.get();
}

void Session::RememberCurrentSyllabus()
{
    if (CurrentStudent)
        CurrentStudent->SaveSettings(Student::SaveWorkspace);
}

void Session::ShowSessionLabels()
{
    ::ShowSessionLabels();
}

Student* Session::SignedInStudent() const
{
    return appGlobals().StudentLoggedIn ? CurrentStudent.get() : nullptr;
}

bool Session::LoginStudent(QString& studentID, QString& sePassword, bool& retry)
{
    return ::LoginStudent(studentID, sePassword, retry);
}

bool Session::CreateStudent(QString& studentID, QString& name, QString& dir, QString& sePassword,
                            bool welcome, bool& retry)
{
    return ::CreateStudent(studentID, name, dir, sePassword, welcome, retry);
}

void Session::SetOpenedCourse(std::unique_ptr<Course> course)
{
    CurrentCourse = std::move(course);
}

void Session::CloseCourse()
{
    // The tutor, the current syllabus and some windows hold the old course's objects: they cannot
    // outlive them.
    for (CourseHolder* holder : QList<CourseHolder*>(CourseHolders))
        holder->ReleaseCourse();
    if (Bar)
        Bar->ReleaseCourse();
    if (Results && Results->IsUp())
        Results->Close();
    CurrentTutor.reset();
    CurrentSyllabus.reset();
    if (CurrentCourse) {
        CurrentCourse->FreeCourse();
        CurrentCourse.reset();
    }
}

qint32 Session::CurrentSyllabusID() const
{
    return CurrentSyllabus ? CurrentSyllabus->ID : 0;
}

bool Session::UseSyllabus(qint32 id)
{
    auto syllabus = std::make_unique<Syllabus>();
    if (!syllabus->Load(id))
        return false;
    return SetSyllabus(std::move(syllabus));
}

bool Session::BarPlace(int& left, int& top, int& width, int& height) const
{
    if (!Bar)
        return false;
    Bar->BarGeometry(left, top, width, height);
    return true;
}

void Session::PlaceBar(int left, int top, int width, int height)
{
    if (Bar)
        Bar->PlaceBar(left, top, width, height);
}

Session& appSession()
{
    Services& services = Services::Current();
    if (!services.StoredSession())
        services.StoreSession(std::make_unique<Session>());
    // Only this function fills the slot, and always with a Session.
    return static_cast<Session&>(*services.StoredSession());
}
