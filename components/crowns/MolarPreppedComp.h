#pragma once
// Prepped crown of a molar position.

#include "components/crowns/MolarPseudoComp.h"

#include <string>

namespace KTV
{

class MolarPreppedComp : public MolarPseudoComp
{
public:
    MolarPreppedComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~MolarPreppedComp() override;
    int getTypeId() const override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
    // The tooth part's registration, unchanged.
    void revalidate() override;
};

} // namespace KTV
