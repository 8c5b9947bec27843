#pragma once

#include <QString>

class Course;
class Student;

// What the roster and Student Info need of the session: who is signed in, the course open over
// that student's journal, and the sign-in they start for another student. The session layer
// implements it.
class StudentSignIn
{
public:
    virtual ~StudentSignIn() = default;

    // The signed-in student; null while none is.
    virtual Student* SignedInStudent() const = 0;
    // The open course; null while none is open.
    virtual Course* OpenedCourse() const = 0;
    // Signs studentID in as the login window does; false when that did not happen.
    virtual bool LoginStudent(QString& studentID, QString& sePassword, bool& retry) = 0;
    // Registers a new student through the New Student window and signs the student in.
    virtual bool CreateStudent(QString& studentID, QString& name, QString& dir, QString& sePassword,
                               bool welcome, bool& retry) = 0;
};
