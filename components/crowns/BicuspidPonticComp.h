#pragma once
// Pontic crown of a bicuspid position.

#include "components/crowns/BicuspidPseudoComp.h"

#include <string>

namespace KTV
{

class BicuspidPonticComp : public BicuspidPseudoComp
{
public:
    BicuspidPonticComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~BicuspidPonticComp() override;
    int getTypeId() const override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
    // The tooth part's registration, unchanged.
    void revalidate() override;
};

} // namespace KTV
