#pragma once

// The student's record of which help offers (0 to 3) were already made, so each is made once.
class HelpOfferStore
{
public:
    virtual ~HelpOfferStore() = default;
    virtual bool OfferedHelp(int iHelp) const = 0;
    virtual void LetOfferedHelp(int iHelp, bool value) = 0;
};
