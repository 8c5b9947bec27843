#pragma once

#include <QString>

// Shows the Class Progress window of a course modally; present() returns once it is closed.
class ClassProgressPresenter
{
public:
    virtual ~ClassProgressPresenter() = default;
    virtual void present(const QString& courseId) = 0;
};
