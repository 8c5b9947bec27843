#pragma once

#include <QWidget>
#include <memory>

class QListWidget;
class QMenuBar;
class StudentDirectory;

namespace Ui {
class DirectoryWindow;
}

// The student directory's main window: shows the lists of a StudentDirectory and hands the
// user's clicks to it.
class DirectoryWindow : public QWidget
{
    Q_OBJECT

public:
    explicit DirectoryWindow(StudentDirectory& directory, QWidget* parent = nullptr);
    ~DirectoryWindow() override;

private:
    QMenuBar* createMenuBar();
    void connectSignals();
    void render();
    void forwardCourseSelection();
    void forwardStudentSelection();
    void forwardClassProgress();

    std::unique_ptr<Ui::DirectoryWindow> m_ui;
    StudentDirectory& m_directory;
};
