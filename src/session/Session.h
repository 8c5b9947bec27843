#pragma once

#include "common/SessionSlot.h"
#include "students/StudentSession.h"
#include "students/StudentSignIn.h"
#include "syllabus/SyllabusSession.h"
#include "tutor/TutorBar.h"

#include <QList>
#include <QString>
#include <memory>

class Course;
class QuestionWindows;
class ResultsWindow;
class Student;
class Syllabus;
class Tutor;

// A window that holds objects of the open course; it lets go of them before the course is freed.
class CourseHolder
{
public:
    virtual ~CourseHolder() = default;
    virtual void ReleaseCourse() = 0;
};

// What the session needs of the application bar; the bar implements it once it exists.
class AppBarView : public TutorBar, public CourseHolder
{
public:
    virtual ~AppBarView() = default;
    virtual void SetSessionLabels(const QString& syllabusName, const QString& studentID) = 0;
    virtual void LayoutAppBar() = 0;
    // Places the bar (twips).
    virtual void PlaceBar(int left, int top, int width, int height) = 0;
    // The bar's left, top and width and its remembered full height (twips).
    virtual void BarGeometry(int& left, int& top, int& width, int& fullHeight) const = 0;
    // The bar's current width and height (twips).
    virtual void BarSize(int& width, int& height) const
    {
        int left = 0, top = 0;
        BarGeometry(left, top, width, height);
    }
    // Shows or hides the commands of multi-user mode (roster and login).
    virtual void SetMultiUser(bool) {}
    void SetTutorMode(bool) override {}
    void SetTopMost(bool) override {}
    bool ShowLab(const QString&) override { return false; }
    void HideLab() override {}
    void ShowMapItem(CourseObject*) override {}
    void UpdateMapIcon(CourseObject*) override {}
    // Runs or stops the timer that takes the tutor's deferred steps.
    virtual void EnableTutorTimer(bool) {}
    // Whether a window of this program with this id still exists.
    virtual bool WindowExists(quint64) const { return false; }
    // Makes the bar visible and repaints it.
    virtual void ShowBar() {}
    // Closes every other window of the program.
    virtual void UnloadAllForms() {}
    void ReleaseCourse() override {}
};

// The signed-in student's session: the open course, the current student and syllabus.
struct Session : SessionSlot, StudentSession, StudentSignIn, SyllabusSession
{
    Session();
    ~Session() override;

    Course* OpenedCourse() const override;
    void SetOpenedCourse(std::unique_ptr<Course> course) override;
    void CloseCourse() override;
    qint32 CurrentSyllabusID() const override;
    bool UseSyllabus(qint32 id) override;
    bool BarPlace(int& left, int& top, int& width, int& height) const override;
    void PlaceBar(int left, int top, int width, int height) override;
    Student* SignedInStudent() const override;
    Syllabus* CurrentSyllabusOfStudent() const override;
    void RememberCurrentSyllabus() override;
    void ShowSessionLabels() override;
    bool LoginStudent(QString& studentID, QString& sePassword, bool& retry) override;
    bool CreateStudent(QString& studentID, QString& name, QString& dir, QString& sePassword,
                       bool welcome, bool& retry) override;

    std::unique_ptr<Course> CurrentCourse;
    std::unique_ptr<Student> CurrentStudent;
    std::unique_ptr<Syllabus> CurrentSyllabus;
    AppBarView* Bar = nullptr;
    QuestionWindows* Questions = nullptr;
    ResultsWindow* Results = nullptr;

    // Windows holding the open course's objects: each registers itself while it does.
    QList<CourseHolder*> CourseHolders;

    // The running tutor session, and its next step: pending, and the window whose closing it
    // waits for (0 for none).
    std::unique_ptr<Tutor> CurrentTutor;
    bool StepPending = false;
    quint64 StepWindow = 0;
    // Set while a tutor step runs, so that a stop arriving meanwhile waits for the step's end.
    bool TutorStepRunning = false;
};

// The session of the services in scope; made on first use.
Session& appSession();
