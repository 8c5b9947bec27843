#pragma once

// A form that sets itself up when ShowDialog loads it, before it is placed and shown, and may
// refuse: a form that cannot set itself up (missing parameters, nothing to show) gives false and
// ShowDialog answers "cancelled" without showing it.
class DialogForm
{
public:
    virtual ~DialogForm() = default;
    virtual bool LoadForm() = 0;
};
