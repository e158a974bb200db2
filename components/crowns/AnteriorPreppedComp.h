#pragma once
// Prepped crown of a anterior position.

#include "components/crowns/AnteriorPseudoComp.h"

#include <string>

namespace KTV
{

class AnteriorPreppedComp : public AnteriorPseudoComp
{
public:
    AnteriorPreppedComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~AnteriorPreppedComp() override;
    int getTypeId() const override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
    // The tooth part's registration, unchanged.
    void revalidate() override;
};

} // namespace KTV
