#pragma once

#include <QString>
#include <functional>
#include <optional>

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

    // The passing score a typed text stands for: a number from 0 to 100, perhaps with a "%",
    // rounded; nothing for any other text.
    static std::optional<int> PassingScoreOf(const QString& text);
    // False, after telling the student the valid range, when the passing score box holds no
    // valid score.
    bool CheckPassingScore() const;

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
    // OK: applies every value and saves the student's preferences; false when saving failed or
    // the passing score is not valid (then nothing is applied).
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
