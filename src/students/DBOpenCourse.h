#pragma once

#include "students/CourseChooser.h"

#include <QDialog>
#include <memory>

namespace Ui {
class DBOpenCourse;
}

// "Open Course": the registered courses to choose from, and "Locate..." for one on disk.
class DBOpenCourse : public QDialog
{
    Q_OBJECT

public:
    explicit DBOpenCourse(QWidget* parent = nullptr);
    ~DBOpenCourse() override;

    // False when the list could not be filled: the window then closes at once, cancelled.
    bool Loaded() const { return m_loaded; }
    const CourseChooser& Chooser() const { return m_chooser; }

private:
    void ShowCourses();
    void Ok();
    void LocateCourse();

    std::unique_ptr<Ui::DBOpenCourse> m_ui;
    CourseChooser m_chooser;
    bool m_loaded = false;
};
