#pragma once

#include <QString>
#include <functional>

class Student;
class StudentSession;

// What the "Preferences" window does: shows the signed-in student's preferences and the course's
// multi-user switch, leads to the student-info and path windows, and on OK applies and saves
// what the window shows.
class PreferencesEntry
{
public:
    // showMultiUser lets the application bar show or hide the multi-user commands;
    // mayCloseCourse is asked before a new student directory closes the open course (a running
    // tutor lives in it). Either may be empty.
    PreferencesEntry(Student& student, StudentSession& session,
                     std::function<void(bool on)> showMultiUser,
                     std::function<bool()> mayCloseCourse = {});

    static int HelpContext() { return 0; }
    // The passing score a typed text stands for: its leading number, rounded, within 0-100;
    // 0 when the text does not start with a number.
    static int PassingScoreOf(const QString& text);

    // What the window shows; OK reads them back.
    bool PreTest = false;
    bool Labs = false;
    bool PostTest = false;
    bool Results = false;
    bool AutoSave = false;
    bool CleanupLabs = false;
    bool UseBackdrop = false;
    QString PassingScore;
    bool Verbose = false;
    bool AutoLaunch = false;
    bool MultiUser = false;

    // "Student Info...": the student's names and directory; a new directory reopens the course
    // from it. False when the window was cancelled or the change failed.
    bool StudentInfo();
    // "Path Info...": the directories of the program and of the open course.
    bool PathInfo();
    // OK: applies every value and saves the student's preferences; false when saving failed.
    bool Accept();

private:
    void Load();
    void ApplyMultiUser();
    bool MoveStudent(const QString& dir);
    void RegisterStudent(const QString& dir) const;

    Student& m_student;
    StudentSession& m_session;
    std::function<void(bool on)> m_showMultiUser;
    std::function<bool()> m_mayCloseCourse;
};
