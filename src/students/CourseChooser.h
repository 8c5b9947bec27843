#pragma once

#include <QList>
#include <QString>

// What the "Open Course" window does: lists the registered courses, registers a course found on
// disk, and on OK hands back a course whose directory holds its database, offering to locate
// a moved course or to drop a vanished one from the registry.
class CourseChooser
{
public:
    struct Entry
    {
        QString name;
        int position; // of the course's key among the registry's product sub-keys
    };
    enum class Outcome { Stay, Beep, Accept };

    bool FillCourses();
    const QList<Entry>& Entries() const { return m_entries; }
    int Selected() const { return m_selected; }
    void Select(int row) { m_selected = row >= 0 && row < m_entries.size() ? row : -1; }

    bool LocateCourse(QString& dir, QString& courseID, QString& name);
    void LocateClicked();
    Outcome OkClicked();

    QString CourseID;
    QString CourseDir;
    QString CourseName;

private:
    enum class Missing { Locate, Remove };
    Missing AskAboutMissing(const QString& name, const QString& dir);
    Outcome OfferRemoval(const QString& courseID, const QString& name);

    QList<Entry> m_entries;
    int m_selected = -1;
};
