#pragma once
// Fits the crown to the restoration target or to the contralateral tooth.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class CrownRestoration : public ToothPartDesign
{
public:
    explicit CrownRestoration(bool fitToContralateral);
    ~CrownRestoration() override;

    void solve() override;
    void fitToRestoration();

private:
    bool fitToContralateral = false;
};

} // namespace KTV
