#pragma once
// Pontic crown of a first maxillary bicuspid position.

#include "components/crowns/FirstMaxillaryBicuspidPseudoComp.h"

#include <string>

namespace KTV
{

class FirstMaxillaryBicuspidPonticComp : public FirstMaxillaryBicuspidPseudoComp
{
public:
    FirstMaxillaryBicuspidPonticComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~FirstMaxillaryBicuspidPonticComp() override;
    int getTypeId() const override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
    // The tooth part's registration, unchanged.
    void revalidate() override;
};

} // namespace KTV
