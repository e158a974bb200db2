#pragma once
// Contact vertex indices of one excursion step; the crown lists are indexed by tooth number.

#include <vector>

namespace KTV
{

struct StepContacts
{
    std::vector<int> upperCast;
    std::vector<int> lowerCast;
    std::vector<int> upperCrowns[33];
    std::vector<int> lowerCrowns[33];
};

} // namespace KTV
