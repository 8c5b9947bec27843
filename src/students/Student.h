#pragma once

#include "course/LabStudent.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>

class CourseObject;
class RecordSet;
class StudentSession;

// The signed-in student: identity, preferences and a little workspace state, all kept in the
// one-row table Student of the student's journal. Opens the course over that journal, in the
// session it is signed into.
class Student : public LabStudent
{
public:
    enum SettingsGroup { SavePreferences = 1, SavePassword = 2, SaveWorkspace = 3 };

    explicit Student(StudentSession& session);
    ~Student() override;
    Student(const Student&) = delete;
    Student& operator=(const Student&) = delete;

    bool StartsLabPrograms() const override { return AutoLaunch != 0; }

    CourseObject* Parent() const { return nullptr; }
    QString Path() const;
    void LetPath(const QString& dir);
    QString TaskPath(qint32 taskID) const;
    bool IsNew() const { return m_isNew; }
    qint16 OfferedHelp(int help) const;
    void LetOfferedHelp(int help, qint16 value);
    bool VerboseMessages() const { return m_verboseMessages; }
    void LetVerboseMessages(bool on);
    bool UseBackdrop() const { return m_useBackdrop; }
    void LetUseBackdrop(bool on);

    bool Init(const QString& studentID, const QString& sePassword, const QString& studentDir,
              bool isNew);
    bool OpenCourse(const QString& studentDir, const QString& sePassword);
    bool LoadSettings(const QString& sePassword);
    bool SaveSettings(int settings, const std::optional<QString>& vePassword = std::nullopt);
    bool CheckPassword(QString sePassword);

    QString FullName;
    QString FirstName;
    QString ID;
    qint16 PreTest = 0;
    qint16 Labs = 0;
    qint16 PostTest = 0;
    qint16 Results = 0;
    qint16 AutoSave = 0;
    qint16 AutoLaunch = 0;
    qint16 PassingScore = 0;
    qint16 ShowAnswer = 0;
    qint16 PreResults = 0;
    qint16 PostResults = 0;
    qint16 CleanupLabs = 0;

private:
    void CloseOpenCourse();
    bool OpenStudentRow(std::unique_ptr<RecordSet>& row);
    void ReadPreferences(const RecordSet& row);
    void WriteGroup(RecordSet& row, int settings, const std::optional<QString>& vePassword);
    // Edits, writes and updates the row: 0 or the run-time error number.
    int WriteSettings(RecordSet& row, int settings, const std::optional<QString>& vePassword);
    void PlaceBar(const QString& appBar);
    QString OfferedHelpText() const;

    StudentSession& m_session;
    QString m_storedPassword;
    // A password found stored the old way, to be stored hashed at the next save.
    std::optional<QString> m_passwordToRehash;
    bool m_isNew = false;
    std::array<qint16, 4> m_offeredHelp{};
    bool m_verboseMessages = false;
    bool m_useBackdrop = false;
};
