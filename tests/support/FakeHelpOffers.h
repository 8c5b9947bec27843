#pragma once

#include "tutor/HelpOfferStore.h"

#include <array>
#include <cstddef>

// The student's four help-offer flags, in memory.
class FakeHelpOffers : public HelpOfferStore
{
public:
    bool OfferedHelp(int iHelp) const override { return m_flags.at(std::size_t(iHelp)); }
    void LetOfferedHelp(int iHelp, bool value) override { m_flags.at(std::size_t(iHelp)) = value; }

private:
    std::array<bool, 4> m_flags{};
};
