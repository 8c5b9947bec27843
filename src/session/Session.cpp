#include "session/Session.h"

#include "common/Services.h"
#include "course/Course.h"
#include "students/Student.h"
#include "syllabus/Syllabus.h"

Session::Session() = default;

Session::~Session()
{
    // The syllabus and the student refer to the course's objects: they go first.
    CurrentSyllabus.reset();
    CurrentStudent.reset();
    CurrentCourse.reset();
}

Session& appSession()
{
    Services& services = Services::Current();
    if (!services.StoredSession())
        services.StoreSession(std::make_unique<Session>());
    // Only this function fills the slot, and always with a Session.
    return static_cast<Session&>(*services.StoredSession());
}
