#pragma once
// Keeps the papillae and the facial and lingual segments of the margin apart.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class MarginParameters;

class MarginProfile : public ToothPartDesign
{
public:
    MarginProfile();
    ~MarginProfile() override;

    void solve() override;
    static bool solveProfile(MarginParameters& record);
};

} // namespace KTV
