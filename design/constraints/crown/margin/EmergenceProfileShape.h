#pragma once
// Keeps the emergence profile start diameter between the interface and the lead-in.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class EmergenceProfileShape : public ToothPartDesign
{
public:
    EmergenceProfileShape();
    ~EmergenceProfileShape() override;

    void solve() override;
};

} // namespace KTV
