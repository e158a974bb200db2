#pragma once
// Pontic crown of a anterior position.

#include "components/crowns/AnteriorPseudoComp.h"

#include <string>

namespace KTV
{

class AnteriorPonticComp : public AnteriorPseudoComp
{
public:
    AnteriorPonticComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~AnteriorPonticComp() override;
    int getTypeId() const override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
    // The tooth part's registration, unchanged.
    void revalidate() override;
};

} // namespace KTV
