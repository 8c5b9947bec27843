#include "workspace/UserGuide.h"

#include "common/ErrorLog.h"
#include "common/Paths.h"
#include "common/ProgramFiles.h"
#include "common/Services.h"

#include <QApplication>
#include <QUrl>

QString UserGuide::FileName()
{
    return QStringLiteral("UsrGHlp.hlp");
}

QString UserGuide::File()
{
    return ProgramFilePath(appGlobals().ProgramDir, FileName());
}

bool UserGuide::Show(int contextID)
{
    const QString file = File();
    if (!Open(file)) {
        ShowMessage(QStringLiteral("File not found: ") + file);
        return false;
    }
    if (contextID > 0) {
        m_help.SetContext(file, contextID);
    } else {
        m_help.SetContext(file);
        m_help.FollowLink(QUrl(QStringLiteral("#contents")));
    }
    KeepUsable(*m_help.Viewer()->window());
    m_help.Viewer()->activateWindow();
    return true;
}

// A modal window blocks every other window: over one, the guide is modal too, or the student
// could not scroll it until the window below is closed.
void UserGuide::KeepUsable(QWidget& viewer)
{
    const QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality wanted =
        modal && modal != &viewer ? Qt::ApplicationModal : Qt::NonModal;
    if (viewer.windowModality() == wanted)
        return;
    // Qt takes a new modality only for a window that is shown again.
    viewer.hide();
    viewer.setWindowModality(wanted);
    viewer.show();
}

bool UserGuide::Open(const QString& file)
{
    // The guide may have gone since the viewer showed it.
    if (!FileExists(file))
        return false;
    return m_help.Viewer() || m_help.Init(nullptr, file);
}
