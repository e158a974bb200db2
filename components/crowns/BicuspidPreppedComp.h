#pragma once
// Prepped crown of a bicuspid position.

#include "components/crowns/BicuspidPseudoComp.h"

#include <string>

namespace KTV
{

class BicuspidPreppedComp : public BicuspidPseudoComp
{
public:
    BicuspidPreppedComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~BicuspidPreppedComp() override;
    int getTypeId() const override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
    // The tooth part's registration, unchanged.
    void revalidate() override;
};

} // namespace KTV
