#pragma once

// A window with a topic of its own in the user guide, which F1 opens. 0 means none: F1 then
// opens the guide's contents.
class HelpContextOwner
{
public:
    virtual ~HelpContextOwner() = default;
    virtual int HelpContext() const = 0;
};
