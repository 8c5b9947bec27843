#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class Database;
class RecordSet;
class StudentSignIn;

// One line of the roster: the student's name and the position of the student's key among the
// course's roster keys, by which every action looks the ID up again.
struct RosterEntry
{
    QString name;
    int position = 0;
};

// What the student roster window does: lists the course's registered students and signs in,
// edits, creates and deletes them. The window shows Entries() and Selected() after each call.
class StudentRoster
{
public:
    // beep sounds when an action needs a selected student and none is selected.
    StudentRoster(StudentSignIn& signIn, std::function<void()> beep);

    void Fill();
    const QList<RosterEntry>& Entries() const { return m_entries; }
    int Selected() const { return m_selected; } // -1: none
    void Select(int row);

    void Login();
    void Edit();
    void New();
    void Delete();

private:
    bool SelectedID(QString& studentID);
    bool OpenStudentTable(const QString& studentID, const QString& journal,
                          std::unique_ptr<Database>& own, std::unique_ptr<RecordSet>& row);
    bool MoveSignedInStudent(const QString& studentID, const QString& oldDir, const QString& newDir,
                             std::unique_ptr<RecordSet>& row);
    bool SignInGuestFirst();

    StudentSignIn& m_signIn;
    std::function<void()> m_beep;
    QList<RosterEntry> m_entries;
    int m_selected = -1;
};
