#pragma once

#include <QList>
#include <QPair>
#include <QString>

class CourseObject;

// A named, ordered list of course objects a student wants to work through, stored in the
// journal (tables Syllabus and ToDo). ID 0 is the built-in "Entire Course", -1 a new one.
class Syllabus
{
public:
    qint32 ID = -1;
    QString Name;
    QList<CourseObject*> List;

    bool Load(qint32 id);
    bool Save();
    // Writes the syllabus for the open course to a file another installation can import.
    bool Export(const QString& fileName);
    // Reads an exported syllabus, asks the user what to do about mismatches and a name for it,
    // and stores it as a new syllabus.
    bool Import(const QString& fileName);
};

// The stored syllabi in the table's own order: ID and name.
QList<QPair<qint32, QString>> StoredSyllabi();
// Deletes a stored syllabus and its items.
bool DeleteStoredSyllabus(qint32 id);
