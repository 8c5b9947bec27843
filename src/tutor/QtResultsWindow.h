#pragma once

#include "tutor/ResultsWindow.h"

#include <QImage>
#include <functional>
#include <memory>

class DBGraphCorrect;
class Student;

// The progress report the tutor shows after a task, on the screen: modeless and centred; when
// the student closes it, the tutor is asked for its next step with the window's id, and the
// window goes soon after.
class QtResultsWindow : public ResultsWindow
{
public:
    // student gives the signed-in student whose graph preferences the window reads and writes;
    // without one the window keeps its choices to itself.
    explicit QtResultsWindow(std::function<void(quint64 window)> requestStep,
                             std::function<Student*()> student = {});
    ~QtResultsWindow() override;

    bool Show(CourseObject* object) override;
    void Close() override;
    bool IsUp() const override { return m_window != nullptr; }

    // A picture of the open window; a null image when none is open.
    QImage Snapshot() const;
    // The open window, for a look at it; null when none is open.
    DBGraphCorrect* Window() const { return m_window.get(); }

private:
    void Closed(quint64 window);

    std::function<void(quint64)> m_requestStep;
    std::function<Student*()> m_student;
    std::unique_ptr<DBGraphCorrect> m_window;
};

// The progress report opened modally for object, as the application bar does: no tutor mode, no
// step. True when the window was shown and closed.
bool ShowProgressReport(CourseObject* object, Student* student);
