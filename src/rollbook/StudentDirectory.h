#pragma once

#include "InfoContent.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class ClassProgressPresenter;
class ClassToolsPresenter;
class InfoPresenter;
class RegistrySnapshot;
class Warnings;

// The behaviour of the student directory window: which courses and students it lists, what a
// click on a course, a student or the picture shows. It only ever reads the registry file, and
// takes a fresh snapshot of it for every user action, as the system registry would be read live.
class StudentDirectory : public QObject
{
    Q_OBJECT

public:
    StudentDirectory(QString registryFilePath, Warnings& warnings, InfoPresenter& info,
                     QObject* parent = nullptr);

    const QStringList& courseLines() const { return m_courseLines; }
    const QStringList& studentLines() const { return m_studentLines; }
    int selectedCourseRow() const { return m_selectedCourseRow; }
    int selectedStudentRow() const { return m_selectedStudentRow; }
    bool studentHintShown() const { return m_studentHintShown; }

    // The window became active: clear both selections and read the course list again.
    void activate();
    // Activation also follows a return from another application, but not the closing of our
    // own warnings: reacting to those would warn again and again.
    void applicationActivityChanged(bool active);

    void clickCourse(int row);
    void clickStudent(int row);
    void clickPicture();

    // Where "Class Progress..." shows a course's class progress; without one it shows nothing.
    void setClassProgressPresenter(ClassProgressPresenter* presenter) { m_progress = presenter; }
    // "Class Progress..." for the selected course; afterwards the lists are read again, as after
    // the information window.
    void openClassProgress();
    // "Import Roster..." and "Give Syllabus..." for the selected course, through the class
    // tools; afterwards the lists are read again, so new students show.
    void setClassToolsPresenter(ClassToolsPresenter* presenter) { m_tools = presenter; }
    void openRosterImport();
    void openGiveSyllabus();

signals:
    void changed();

private:
    void readCourses(const RegistrySnapshot& registry);
    void readStudents(const QString& courseId);
    InfoContent studentInfo(const QString& courseId, const QString& studentId);
    void warn(const QString& text);
    void present(const InfoContent& content);
    // The selected course's ID, after a warning when none is selected.
    std::optional<QString> selectedCourse();
    // The courses registered on this machine, with students or not.
    QStringList registeredCourses() const;

    QString m_registryFilePath;
    Warnings& m_warnings;
    InfoPresenter& m_info;
    ClassProgressPresenter* m_progress = nullptr;
    ClassToolsPresenter* m_tools = nullptr;
    QStringList m_courseIds;
    QStringList m_courseLines;
    QStringList m_studentLines;
    int m_selectedCourseRow = -1;
    int m_selectedStudentRow = -1;
    bool m_studentHintShown = false;
    bool m_wasActive = false;
    bool m_awayAfterActive = false;
    int m_modalDepth = 0;
};
