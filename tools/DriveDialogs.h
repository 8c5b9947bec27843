#pragma once

#include "common/Dialogs.h"

#include <QStringList>

// The user for a course author's self-test run: nobody. Every question gets its most cautious
// answer ("No", "Cancel", "Leave"), every window is cancelled, and every prompt is kept as one
// line ("notice: ...", "question (No): ...") so the run can print what a student would have seen.
class DriveDialogs : public Dialogs
{
public:
    void ResetMousePointer() override {}
    int MessageBox(PromptKind kind, const QString& title, const QString& text,
                   int buttons) override;
    bool Locate(QString& location, const QString& fileName, const QString& description,
                int helpContext) override;
    bool OpenCourse(QString& courseID, QString& courseName, QString& courseDir) override;
    bool Ask(const QString& title, const QString& prompt, int maxLength, bool passwordMode,
             const QString& initial, QString& answer) override;
    void Roster() override;
    bool NewStudent(const QString& proposed, bool showWelcome, QString& studentID,
                    QString& fullName, QString& firstName, QString& directory,
                    bool& overwrite) override;
    bool EditStudent(const QString& studentID, QString& fullName, QString& firstName,
                     QString& directory) override;
    bool NewPassword(QString& sePassword) override;
    bool Login(bool startup, QString& studentID, QString& sePassword) override;
    bool Preferences(PreferencesEntry& entry) override;
    bool PathInfo(PathInfoEntry& entry) override;
    bool FileDialog(int action, const QString& title, const QString& filter, int filterIndex,
                    QString& file, QString& dir) override;

    // The prompts since the last call, oldest first; clears them.
    QStringList TakePrompts();
    // Whether a "Locate File" window was asked for since the last TakePrompts.
    bool AskedToLocate() const { return m_askedToLocate; }

protected:
    int ShowRequestWindow(const QString& title, const QString& prompt, int buttons) override;

private:
    void Record(const QString& what, const QString& text);

    QStringList m_prompts;
    bool m_askedToLocate = false;
};
