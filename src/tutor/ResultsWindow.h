#pragma once

class CourseObject;

// The tutor's door to the progress report it shows after a task. The window is modeless; when
// the student closes it, it asks for the tutor's next step.
class ResultsWindow
{
public:
    virtual ~ResultsWindow() = default;
    // Shows the report of object in tutor mode; false when it could not set itself up.
    virtual bool Show(CourseObject* object) = 0;
    // Unloads the window, if one is up, without asking for a step.
    virtual void Close() = 0;
    virtual bool IsUp() const = 0;
};
