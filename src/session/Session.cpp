#include "session/Session.h"

#include "common/Services.h"
#include "course/Course.h"
#include "students/Student.h"
#include "syllabus/Syllabus.h"
#include "tutor/Tutor.h"

Session::Session() = default;

Session::~Session()
{
    // The tutor, the syllabus and the student refer to the course's objects: they go first.
    CurrentTutor.reset();
    CurrentSyllabus.reset();
    CurrentStudent.reset();
    CurrentCourse.reset();
}

Session& appSession()
{
    return Services::Current().session();
}
