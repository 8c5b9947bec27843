#pragma once

#include <QtGlobal>

class Course;
class Syllabus;

// What the syllabus store and its windows need of the signed-in student's session: the open
// course, the current syllabus, and making another one current. The session layer implements it.
class SyllabusSession
{
public:
    virtual ~SyllabusSession() = default;

    // The open course; null while none is open.
    virtual Course* OpenedCourse() const = 0;
    // The current syllabus; null while there is none.
    virtual Syllabus* CurrentSyllabusOfStudent() const = 0;
    // Loads the syllabus with that ID and makes it the current one; false when it cannot be
    // loaded.
    virtual bool UseSyllabus(qint32 id) = 0;
    // The student's settings remember the current syllabus for the next sign-in.
    virtual void RememberCurrentSyllabus() = 0;
    // The bar shows the current syllabus's name and the student's ID.
    virtual void ShowSessionLabels() = 0;
};

// The session the services hold, when there is one.
SyllabusSession* StoredSyllabusSession();
