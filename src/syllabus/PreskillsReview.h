#pragma once

#include <QList>

class Course;
class CourseObject;

// What the "Syllabus Prerequisites" window does to the course's marks: it pre-marks what the
// student has not done of the prerequisite skills, hands back every marked object on OK, and puts
// the marks back as they were when it closes, whichever way.
class PreskillsReview
{
public:
    PreskillsReview(Course& course, QList<CourseObject*>& list);
    ~PreskillsReview();
    PreskillsReview(const PreskillsReview&) = delete;
    PreskillsReview& operator=(const PreskillsReview&) = delete;

    // Remembers the marks and pre-marks the prerequisites; false when the marks cannot be read.
    bool Open();
    const QList<CourseObject*>& Prerequisites() const { return m_prerequisites; }
    // Replaces the list by every marked object; false, after telling the student, when the marks
    // cannot be read.
    bool Accept();
    // Puts the marks back as they were at Open (once).
    void Restore();

private:
    void PreMark(CourseObject& skill);

    Course& m_course;
    QList<CourseObject*>& m_list;
    QList<CourseObject*> m_prerequisites;
    QList<CourseObject*> m_marked;
    bool m_restore = false;
};
