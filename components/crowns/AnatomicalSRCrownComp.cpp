#include "components/crowns/AnatomicalSRCrownComp.h"

#include "components/teeth/ToothUnitComp.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/ClearFlags.h"
#include "design/constraints/DetermineNotify.h"
#include "design/constraints/KeepValidity.h"
#include "design/constraints/RemoveConstraintMessageComps.h"
#include "design/constraints/SolvedCompletely.h"
#include "design/constraints/abutment/CrownToAnatomicalSRCrownConvert.h"
#include "design/constraints/abutment/SRCBlankValidator.h"
#include "design/constraints/abutment/SRCModelValdator.h"
#include "design/constraints/abutment/core/ScrewExposure.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/bus/SessionData.h"
#include "editor/bus/TypeIds.h"
#include "services/Config.h"

#include <memory>

namespace KTV
{

AnatomicalSRCrownComp::AnatomicalSRCrownComp(const std::string& name, const brandel::CaseId& caseId,
                                             int tooth)
    : SRCrownComp(name, caseId, tooth)
{
    std::unique_ptr<LSMCrown> model(createLSMCrown(tooth, ""));
    const bool shoulder = Config::getBool("AnatomicalSRCrown", "EnableShoulder");
    const double baseWidth = Config::getDouble("AnatomicalSRCrown", "ShoulderBaseWidth");
    const double baseHeight = Config::getDouble("AnatomicalSRCrown", "ShoulderBaseHeight");
    brandel::SessionData::getInstance().anatomicalCrownPresent = true;
    // Without the statistical shape data the crown keeps the screw-retained crown's model.
    if (!model)
        return;
    model->setShoulderEnabled(shoulder);
    model->shoulderBaseWidth = baseWidth;
    model->shoulderBaseHeight = baseHeight;
    setModel(model.release());
}

AnatomicalSRCrownComp::~AnatomicalSRCrownComp() = default;

int AnatomicalSRCrownComp::getTypeId() const
{
    return TypeIds::AnatomicalSRCrownComp;
}

bool AnatomicalSRCrownComp::isA(int typeId) const
{
    return typeId == TypeIds::AnatomicalSRCrownComp || SRCrownComp::isA(typeId);
}

int AnatomicalSRCrownComp::getId() const
{
    return getToothNumber() + 200;
}

void AnatomicalSRCrownComp::addDesignConstraints()
{
    CSolver* solver = globalSolver.load();
    if (!solver)
        return;
    auto* unit = dynamic_cast<ToothUnitComp*>(getParent());
    brandel::Component* crown = unit ? unit->getCrown() : nullptr;
    solver->addUnchecked(this, nullptr, std::make_unique<RemoveConstraintMessageComps>());
    solver->addUnchecked(this, crown, std::make_unique<ClearFlags>());
    solver->add(this, crown, std::make_unique<CrownToAnatomicalSRCrownConvert>(1), true);
    solver->add(this, crown, std::make_unique<SRCModelValdator>(), true);
    solver->add(this, crown, std::make_unique<SRCBlankValidator>(), true);
    solver->add(this, nullptr, std::make_unique<ScrewExposure>(), true);
    solver->add(this, nullptr, std::make_unique<SolvedCompletely>(), true);
    solver->add(this, nullptr, std::make_unique<KeepValidity>(), true);
    solver->add(this, crown, std::make_unique<DetermineNotify>(), true);
}

} // namespace KTV
