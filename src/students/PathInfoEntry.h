#pragma once

#include <QString>
#include <array>

class Course;

// What the "Path Info" window does: shows the program's and the open course's directories,
// browses for each through its marker file, and on OK checks and stores them.
class PathInfoEntry
{
public:
    enum Box { WaveFiles = 0, Tutorials = 1, LabFiles = 2, Answers = 3, BoxCount = 4 };

    // Reads the directories in use; an answers or tutorial directory never stored gets its
    // default, which is stored at once. course may be null when none is open.
    explicit PathInfoEntry(Course* course);

    static QString MarkerFile(int box);
    static QString BrowseFilter(int box);

    // The caption of the course's frame: the open course's name.
    QString CourseName() const { return m_courseName; }
    QString Directory(int box) const;
    void SetDirectory(int box, const QString& dir);

    // "..." of a box: picks the directory through its marker file; true when it changed.
    bool Browse(int box);
    // OK: checks every box in order, asking about a directory that does not exist, then stores
    // them all. False when a box is refused; FocusBox() then names it.
    bool Accept();
    int FocusBox() const { return m_focusBox; }

private:
    bool Refused(int box);
    void Store() const;

    Course* m_course;
    QString m_courseName;
    std::array<QString, BoxCount> m_directories;
    int m_focusBox = -1;
};
