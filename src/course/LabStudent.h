#pragma once

// What a course's labs need to know of the student who works them. The student implements it
// and hands itself to the course it opens.
class LabStudent
{
public:
    virtual ~LabStudent() = default;
    // False when the student starts the lab programs by hand.
    virtual bool StartsLabPrograms() const = 0;
};
