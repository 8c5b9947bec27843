#pragma once

#include <QObject>

class QWidget;
class UserGuide;

// F1 in any window of the program: installed on the application, it opens the user guide at the
// topic of the window that has the keyboard, or at the contents when that window has none.
class HelpKey : public QObject
{
    Q_OBJECT

public:
    explicit HelpKey(UserGuide& guide);

    // The topic of widget's window: the first help context owner from widget up to its window;
    // 0 for none.
    static int ContextOf(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    UserGuide& m_guide;
};
