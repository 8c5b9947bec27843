#include "app/QtDialogs.h"

#include "common/ErrorLog.h"
#include "common/ErrorNumbers.h"
#include "common/FileFilter.h"
#include "common/Services.h"
#include "common/ShowDialog.h"
#include "session/Session.h"
#include "students/DBAsk.h"
#include "students/DBEditStudent.h"
#include "students/DBLocate.h"
#include "students/DBLoginStudent.h"
#include "students/DBNewPassword.h"
#include "students/DBNewStudent.h"
#include "students/DBOpenCourse.h"
#include "students/DBPathInfo.h"
#include "students/DBProperties.h"
#include "students/DBRoster.h"
#include "students/DBStartupLoginStudent.h"
#include "syllabus/DBSyllabus.h"
#include "tutor/DBLabCheck.h"
#include "tutor/DBProgress.h"
#include "tutor/DBRequest.h"
#include "tutor/RequestBoxRules.h"
#include "workspace/DBAddPreskills.h"
#include "workspace/DBResetOptions.h"
#include "workspace/Roadmap.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Marks a modal window of ours as up for its lifetime, so the progress box keeps away.
class ModalScope
{
public:
    ModalScope() : m_previous(appGlobals().ModalDialogUp) { appGlobals().ModalDialogUp = true; }
    ~ModalScope() { appGlobals().ModalDialogUp = m_previous; }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    bool m_previous;
};

QMessageBox::StandardButton StandardButtonFor(int code)
{
    using B = QMessageBox;
    switch (code) {
    case MsgBox::Ok:
        return B::Ok;
    case MsgBox::Cancel:
        return B::Cancel;
    case MsgBox::Abort:
        return B::Abort;
    case MsgBox::Retry:
        return B::Retry;
    case MsgBox::Ignore:
        return B::Ignore;
    case MsgBox::Yes:
        return B::Yes;
    case MsgBox::No:
        return B::No;
    default:
        return B::NoButton; // the program's own choices get their captions
    }
}

QAbstractButton* AddButton(QMessageBox& box, const RequestButton& choice)
{
    const QMessageBox::StandardButton standard = StandardButtonFor(choice.code);
    if (standard != QMessageBox::NoButton)
        return box.addButton(standard);
    return box.addButton(choice.caption, QMessageBox::ActionRole);
}

// Save dialogs accept a name in a directory that does not exist; the program's file dialogs
// want the path to exist, so such a name is refused and the dialog stays open.
class PathCheckingFileDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (acceptMode() == AcceptSave && !files.isEmpty()) {
            const QString missing = MissingSaveFolder(files.first());
            if (!missing.isEmpty()) {
                QMessageBox box(QMessageBox::Warning, windowTitle(),
                                missing + QStringLiteral("\nThe folder does not exist."),
                                QMessageBox::Ok, this);
                // The icon is a picture: a screen reader reads its name.
                if (auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
                    icon->setAccessibleName(QStringLiteral("Warning"));
                box.exec();
                return;
            }
        }
        QFileDialog::accept();
    }
};

} // namespace

QString MissingSaveFolder(const QString& chosen)
{
    const QFileInfo info(chosen);
    if (info.isDir() || QFileInfo(info.absolutePath()).isDir())
        return {};
    return info.absolutePath();
}

QtDialogs::QtDialogs() = default;
QtDialogs::~QtDialogs() = default;

void QtDialogs::ResetMousePointer()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

int QtDialogs::MessageBox(PromptKind, const QString& title, const QString& text, int buttons)
{
    QMessageBox box;
    box.setWindowTitle(title);
    // Texts carry CR LF line breaks; the box wants plain newlines.
    box.setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.setTextFormat(Qt::PlainText);
    const QList<RequestButton> choices = RequestButtons(buttons);
    QList<QAbstractButton*> added;
    for (const RequestButton& choice : choices)
        added.append(AddButton(box, choice));
    if (auto* preferred =
            qobject_cast<QPushButton*>(added.at(RequestDefaultButton(buttons, choices.size()))))
        box.setDefaultButton(preferred);
    box.exec();
    const qsizetype pressed = added.indexOf(box.clickedButton());
    if (pressed >= 0)
        return choices.at(pressed).code;
    return choices.size() == 1 ? choices.front().code : MsgBox::Cancel;
}

namespace {

// Shows a dialog form through ShowDialog, centred, with the program's modal bookkeeping; OK
// leaves the result 1.
bool ShowModal(QDialog& dialog)
{
    QObject::connect(&dialog, &QDialog::accepted, &dialog,
                     [] { appGlobals().DialogResult = MsgBox::Ok; });
    return ShowDialog(dialog, true) == MsgBox::Ok;
}

} // namespace

bool QtDialogs::Locate(QString& location, const QString& fileName, const QString& description,
                       int helpContext)
{
    DBLocate dialog(location, fileName, description, helpContext);
    if (!ShowModal(dialog))
        return false;
    location = dialog.Location();
    return true;
}

bool QtDialogs::OpenCourse(QString& courseID, QString& courseName, QString& courseDir)
{
    DBOpenCourse dialog;
    if (!dialog.Loaded() || !ShowModal(dialog))
        return false;
    courseID = dialog.Chooser().CourseID;
    courseName = dialog.Chooser().CourseName;
    courseDir = dialog.Chooser().CourseDir;
    return true;
}

bool QtDialogs::Ask(const QString& title, const QString& prompt, int maxLength, bool passwordMode,
                    const QString& initial, QString& answer)
{
    DBAsk dialog(title, prompt, maxLength, passwordMode, initial);
    if (!ShowModal(dialog))
        return false;
    answer = dialog.Answer();
    return true;
}

int QtDialogs::ShowRequestWindow(const QString& title, const QString& prompt, int buttons)
{
    DBRequest request(title, prompt, buttons, QApplication::activeWindow());
    const ModalScope modal;
    request.exec();
    return request.Result();
}

bool QtDialogs::LoadProgressWindow()
{
    if (!m_progressWindow)
        m_progressWindow = std::make_unique<DBProgress>();
    return true;
}

void QtDialogs::PaintProgressWindow(const ProgressBox& box)
{
    if (m_progressWindow)
        m_progressWindow->Render(box);
}

void QtDialogs::UnloadProgressWindow()
{
    m_progressWindow.reset();
}

bool QtDialogs::FileDialog(int action, const QString& title, const QString& filter, int filterIndex,
                           QString& file, QString& dir)
{
    if (action != FileAction::Open && action != FileAction::Save) {
        DebugError(Err::InvalidCall,
                   QStringLiteral("File dialog action ") + QString::number(action));
        return false;
    }
    // Qt's own dialog behaves the same on every desktop and matches patterns without case, as
    // the courses' Windows-born patterns expect.
    PathCheckingFileDialog dialog(QApplication::activeWindow(), title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const bool save = action == FileAction::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Callers that write a file ask about overwriting it themselves.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, save);
    const QStringList filters = QtNameFilters(filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        if (filterIndex >= 1 && filterIndex <= filters.size())
            dialog.selectNameFilter(filters.at(filterIndex - 1));
    }
    if (!dir.isEmpty())
        dialog.setDirectory(dir);
    if (!file.isEmpty())
        dialog.selectFile(file);
    ResetMousePointer();
    const ModalScope modal;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    file = dialog.selectedFiles().first();
    dir = dialog.directory().absolutePath();
    return true;
}

void QtDialogs::Roster()
{
    DBRoster roster(appSession(), QApplication::activeWindow());
    ShowModal(roster);
}

bool QtDialogs::NewStudent(const QString& proposed, bool showWelcome, QString& studentID,
                           QString& fullName, QString& firstName, QString& directory,
                           bool& overwrite)
{
    DBNewStudent dialog(proposed, showWelcome, QApplication::activeWindow());
    if (!ShowModal(dialog))
        return false;
    const NewStudentEntry& entry = dialog.Entry();
    studentID = entry.Text(NewStudentEntry::StudentID);
    fullName = entry.Text(NewStudentEntry::FullName);
    firstName = entry.Text(NewStudentEntry::FirstName);
    directory = entry.Text(NewStudentEntry::Directory);
    overwrite = entry.Overwrite();
    return true;
}

bool QtDialogs::EditStudent(const QString& studentID, QString& fullName, QString& firstName,
                            QString& directory)
{
    DBEditStudent dialog(appSession(), studentID, fullName, firstName, directory,
                         QApplication::activeWindow());
    if (!ShowModal(dialog))
        return false;
    fullName = dialog.Entry().FullName;
    firstName = dialog.Entry().FirstName;
    directory = dialog.Entry().Directory;
    return true;
}

bool QtDialogs::NewPassword(QString& sePassword)
{
    DBNewPassword dialog(QApplication::activeWindow());
    if (!ShowModal(dialog))
        return false;
    sePassword = dialog.ScrambledPassword();
    return true;
}

bool QtDialogs::Login(bool startup, QString& studentID, QString& sePassword)
{
    std::unique_ptr<LoginDialog> dialog;
    if (startup)
        dialog = std::make_unique<DBStartupLoginStudent>(studentID, QApplication::activeWindow());
    else
        dialog = std::make_unique<DBLoginStudent>(studentID, QApplication::activeWindow());
    if (!ShowModal(*dialog))
        return false;
    studentID = dialog->StudentID();
    sePassword = dialog->ScrambledPassword();
    return true;
}

bool QtDialogs::Preferences(PreferencesEntry& entry)
{
    DBProperties dialog(entry, QApplication::activeWindow());
    return ShowModal(dialog);
}

bool QtDialogs::PathInfo(PathInfoEntry& entry)
{
    DBPathInfo dialog(entry, QApplication::activeWindow());
    return ShowModal(dialog);
}

bool QtDialogs::Roadmap(int mode, bool modal, Syllabus* syllabus)
{
    if (modal) {
        ::Roadmap roadmap(mode, syllabus, QApplication::activeWindow());
        return ShowDialog(roadmap, true) == MsgBox::Ok;
    }
    if (m_browser) {
        m_browser->raise();
        m_browser->activateWindow();
        return true;
    }
    auto roadmap = std::make_unique<::Roadmap>(mode, syllabus);
    roadmap->setAttribute(Qt::WA_DeleteOnClose);
    ShowDialog(*roadmap, false);
    if (!roadmap->isVisible())
        return false;
    m_browser = roadmap.release(); // deletes itself when closed
    return true;
}

bool QtDialogs::AddPreskills(QList<CourseObject*>& list)
{
    Course* course = appSession().CurrentCourse.get();
    if (!course)
        return false;
    DBAddPreskills dialog(*course, list, QApplication::activeWindow());
    return ShowModal(dialog);
}

void QtDialogs::SyllabusDialog()
{
    DBSyllabus dialog(QApplication::activeWindow());
    ShowDialog(dialog, true);
}

bool QtDialogs::ResetOptions(ResetChoices& choices)
{
    DBResetOptions dialog(choices, QApplication::activeWindow());
    if (!ShowModal(dialog))
        return false;
    choices = dialog.Choices();
    return true;
}

LabCheckChoice QtDialogs::LabCheck(const QString& taskName, const QList<LabCheckResult>& results)
{
    DBLabCheck dialog(taskName, results, QApplication::activeWindow());
    ShowModal(dialog);
    return dialog.Choice();
}
