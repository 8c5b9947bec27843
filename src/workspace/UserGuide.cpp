#include "workspace/UserGuide.h"

#include "common/ErrorLog.h"
#include "common/Paths.h"
#include "common/Services.h"

#include <QUrl>

QString UserGuide::FileName()
{
    return QStringLiteral("UsrGHlp.hlp");
}

QString UserGuide::File()
{
    return JoinPath(appGlobals().ProgramDir, FileName());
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
    m_help.Viewer()->activateWindow();
    return true;
}

bool UserGuide::Open(const QString& file)
{
    // The guide may have gone since the viewer showed it.
    if (!FileExists(file))
        return false;
    return m_help.Viewer() || m_help.Init(nullptr, file);
}
