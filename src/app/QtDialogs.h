#pragma once

#include "common/Dialogs.h"

#include <QPointer>
#include <memory>

class DBProgress;
class Roadmap;

// The folder a save dialog's chosen path needs and lacks; "" when the choice can be saved to.
QString MissingSaveFolder(const QString& chosen);

// The real windows behind the Dialogs door: Qt message boxes and the program's dialog forms.
class QtDialogs : public Dialogs
{
public:
    QtDialogs();
    ~QtDialogs() override;

    void ResetMousePointer() override;
    int MessageBox(PromptKind kind, const QString& title, const QString& text,
                   int buttons) override;
    bool Locate(QString& location, const QString& fileName, const QString& description,
                int helpContext) override;
    bool OpenCourse(QString& courseID, QString& courseName, QString& courseDir) override;
    bool Ask(const QString& title, const QString& prompt, int maxLength, bool passwordMode,
             const QString& initial, QString& answer) override;
    bool FileDialog(int action, const QString& title, const QString& filter, int filterIndex,
                    QString& file, QString& dir) override;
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
    // A modeless Roadmap stays open until closed; asked again, it comes to the front.
    bool Roadmap(int mode, bool modal, Syllabus* syllabus) override;
    bool ResetOptions(ResetChoices& choices) override;
    bool AddPreskills(QList<CourseObject*>& list) override;
    void SyllabusDialog() override;
    LabCheckChoice LabCheck(const QString& taskName, const QList<LabCheckResult>& results) override;

protected:
    int ShowRequestWindow(const QString& title, const QString& prompt, int buttons) override;
    bool LoadProgressWindow() override;
    void PaintProgressWindow(const ProgressBox& box) override;
    void UnloadProgressWindow() override;

private:
    std::unique_ptr<DBProgress> m_progressWindow;
    QPointer<::Roadmap> m_browser;
};
