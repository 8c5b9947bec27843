#pragma once

#include "workspace/WinHelp.h"

#include <QString>

class QWidget;

// The program's user guide beside the program, shown in one viewer window of its own that F1 and
// "&Help Topics..." share.
class UserGuide
{
public:
    static QString FileName();
    // The guide's path in the program's directory.
    static QString File();

    // Opens the guide at the topic, or at its contents for 0; false with a message when the guide
    // is missing.
    bool Show(int contextID = 0);
    // The viewer once the guide has been shown, else nullptr.
    QTextBrowser* Viewer() const { return m_help.Viewer(); }

private:
    bool Open(const QString& file);
    static void KeepUsable(QWidget& viewer);

    WinHelp m_help;
};
