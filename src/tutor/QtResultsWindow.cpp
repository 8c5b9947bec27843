#include "tutor/QtResultsWindow.h"

#include "common/ShowDialog.h"
#include "tutor/DBGraphCorrect.h"

namespace {

constexpr int SetUpOK = 1;

} // namespace

QtResultsWindow::QtResultsWindow(std::function<void(quint64 window)> requestStep,
                                 std::function<Student*()> student)
    : m_requestStep(std::move(requestStep)), m_student(std::move(student))
{
}

QtResultsWindow::~QtResultsWindow()
{
    Close();
}

bool QtResultsWindow::Show(CourseObject* object)
{
    Close(); // one report at a time
    Student* student = m_student ? m_student() : nullptr;
    m_window = std::make_unique<DBGraphCorrect>(object, student, true);
    m_window->SetOnClosed([this](quint64 window) { Closed(window); });
    if (ShowDialog(*m_window, false) != SetUpOK) {
        m_window.reset();
        return false;
    }
    return true;
}

void QtResultsWindow::Close()
{
    if (!m_window)
        return;
    m_window->SetOnClosed(nullptr);
    m_window.reset();
}

QImage QtResultsWindow::Snapshot() const
{
    return m_window ? m_window->grab().toImage() : QImage();
}

void QtResultsWindow::Closed(quint64 window)
{
    // The window is still running its own closing; it goes once that is over, and the tutor's
    // step waits until it has gone.
    if (m_window)
        m_window.release()->deleteLater();
    if (m_requestStep)
        m_requestStep(window);
}

bool ShowProgressReport(CourseObject* object, Student* student)
{
    DBGraphCorrect window(object, student, false);
    return ShowDialog(window, true) == SetUpOK;
}
