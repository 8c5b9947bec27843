#pragma once

#include "tutor/HelpOfferStore.h"

// The assistant's help offers as the signed-in student's journal records them (-1 offered,
// 0 not yet). Without a student every offer counts as made, so none is shown.
class StudentHelpOffers : public HelpOfferStore
{
public:
    bool OfferedHelp(int iHelp) const override;
    void LetOfferedHelp(int iHelp, bool value) override;
};
