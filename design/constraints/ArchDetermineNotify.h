#pragma once
// Closing rule of the combined arch: announces a changed arch record or upper-arch placement.

#include "design/constraints/Constraint.h"

#include <string>

namespace brandel
{
class CombinedArchComponent;
class Component;
} // namespace brandel

namespace KTV
{

class ArchDetermineNotify : public Constraint
{
public:
    ArchDetermineNotify();
    ~ArchDetermineNotify() override;

    void init(brandel::Component* component, brandel::Component* context) override;
    bool isFor(brandel::Component* component) override;
    void solve() override;
    bool needsSolve() override;

private:
    brandel::CombinedArchComponent* archComponent = nullptr;
};

} // namespace KTV
