#pragma once

#include <QtGlobal>
#include <memory>

class Course;

// What a student needs of the session it is signed into: the course it opens over its journal,
// the current syllabus and the application bar's place on the screen. The session layer
// implements it and hands it to each student it signs in.
class StudentSession
{
public:
    virtual ~StudentSession() = default;

    // The open course; null while none is open.
    virtual Course* OpenedCourse() const = 0;
    // Makes course the open one; it is already the open one while it initialises.
    virtual void SetOpenedCourse(std::unique_ptr<Course> course) = 0;
    // Frees the open course, and before it the syllabus that lists its objects.
    virtual void CloseCourse() = 0;

    // The current syllabus's ID; 0 when there is none.
    virtual qint32 CurrentSyllabusID() const = 0;
    // Loads the syllabus with that ID and makes it the current one; false when it cannot be
    // loaded.
    virtual bool UseSyllabus(qint32 id) = 0;

    // The application bar's left, top, width and remembered full height (twips); false while
    // there is no bar.
    virtual bool BarPlace(int& left, int& top, int& width, int& height) const = 0;
    virtual void PlaceBar(int left, int top, int width, int height) = 0;
};
