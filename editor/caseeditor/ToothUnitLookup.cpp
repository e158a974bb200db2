/*
 * Finds a tooth's component in the case model and narrows it to a tooth unit.
 */
#include "editor/caseeditor/ToothUnitLookup.h"

#include "components/teeth/ToothUnitComp.h"
#include "editor/case/CaseModel.h"
#include "services/names/ComponentNames.h"

#include <string>

namespace brandel::detail
{

KTV::ToothUnitComp* findToothUnit(const CaseModel* model, int toothNumber)
{
    if (!model)
        return nullptr;
    // A null result passes through dynamic_cast as null.
    return dynamic_cast<KTV::ToothUnitComp*>(model->findComponent(std::string(kToothUnit), toothNumber));
}

} // namespace brandel::detail
