#pragma once
// Crown of a first maxillary bicuspid (teeth 4 and 13): a bicuspid crown with its own identifier.

#include "components/crowns/BicuspidComp.h"

#include <string>

namespace KTV
{

class FirstMaxillaryBicuspidComp : public BicuspidComp
{
public:
    FirstMaxillaryBicuspidComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~FirstMaxillaryBicuspidComp() override;
    int getTypeId() const override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
};

} // namespace KTV
