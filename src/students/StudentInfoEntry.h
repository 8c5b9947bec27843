#pragma once

#include <QString>

class StudentSignIn;

// What the "Student Info" window does: browsing for the directory, setting the shown
// student's password, and the directory checks of OK.
class StudentInfoEntry
{
public:
    StudentInfoEntry(StudentSignIn& signIn, QString studentID, QString fullName, QString firstName,
                     QString directory);

    QString StudentID() const { return m_studentID; }
    QString FullName;
    QString FirstName;
    QString Directory;

    // "Set Password..." works on the student shown, never on the guest.
    bool SetPasswordEnabled() const;
    static QString BrowseFilter();

    // "...": picks the directory through a file in it; true when Directory changed.
    bool Browse();
    // "Set Password...": the shown student's current password first, then the new one.
    void SetPassword();
    // OK: false when the directory is refused (the focus goes to its box).
    bool Accept();

private:
    bool ShowsSignedInStudent() const;
    void SetJournalPassword(const QString& journal);

    QString m_studentID;
    QString m_shownDirectory; // where the shown student's journal is, whatever the box says now
    StudentSignIn& m_signIn;
};
