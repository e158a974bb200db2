/*
 * Measures how far the two directions of a cemented crown's outer channel lean from +Y, and in
 * mode 0 reports a lean beyond the limits and switches the shift off. init has to come before
 * solve, since it finds the crown and turns both limits from degrees into radians. The top limit
 * comes from the configuration, the bottom one from the interface record of the tooth, with a
 * configured default behind it. The limits are read in init alone, so solve keeps using them until
 * init runs again.
 */
#include "design/constraints/abutment/ASAValidator.h"

#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/CrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/catalogues/InterfaceParametersDAO.h"
#include "data/catalogues/InterfaceParametersDAOFactory.h"
#include "data/options/BusinessOptionsCaseItemDAOFactory.h"
#include "data/options/CaseItem.h"
#include "data/options/CaseItemDAO.h"
#include "data/records/InterfaceParameters.h"
#include "design/constraints/RuleTree.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/solids/ASA.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CementedCrownSolid.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <cmath>
#include <exception>
#include <memory>

namespace KTV
{

ASAValidator::ASAValidator() : ToothPartDesign("ASAValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.ASAValidator");
}

ASAValidator::~ASAValidator() = default;

void ASAValidator::init(brandel::Component* bound, brandel::Component* context)
{
    ToothPartDesign::init(bound, context);
    // The context only leads to the tooth unit for the interface lookup; the bound component is
    // the crown that solve checks.
    crown = dynamic_cast<CrownComp*>(context);
    cementedCrown = dynamic_cast<CementedCrownComp*>(bound);
    maxTopAngle = Config::getDouble("Abutment", "ASAMaxVertAngleTop") * M_PI / 180.0;
    double bottom = 0.0;
    // The result can be ignored because a failed read leaves bottom at 0. A record that itself
    // holds 0 therefore gets the default as well.
    readInterfaceMaxAngle(bottom);
    if (bottom == 0.0)
        bottom = Config::getDouble("Abutment", "ASAMaxVertAngleBotDefault");
    maxBottomAngle = bottom * M_PI / 180.0;
}

bool ASAValidator::readInterfaceMaxAngle(double& degrees)
{
    ToothUnitComp* unit = detail::toothUnitOf(crown);
    if (!unit)
    {
        logger->error(name + " - no tooth unit above the crown: the default bottom angle applies");
        return false;
    }
    try
    {
        std::unique_ptr<CaseItemDAO> items(BusinessOptionsCaseItemDAOFactory::getDAO(""));
        std::unique_ptr<InterfaceParametersDAO> interfaces(InterfaceParametersDAOFactory::getDAO(""));
        if (!items || !interfaces)
        {
            logger->error(name + " - no case item or interface source: the default bottom angle applies");
            return false;
        }
        // Case id and tooth number lead to the case item, and its interface id to the angle. An
        // exception in either read leaves degrees untouched.
        const CaseItem item = items->read(unit->getCaseId().id, unit->getToothNumber());
        degrees = interfaces->read(item.getInterfaceId()).maxAsaAngle;
        return true;
    }
    catch (const std::exception& e)
    {
        logger->error(name + " - interface not read, the default bottom angle applies: " + e.what());
        return false;
    }
}

void ASAValidator::solve()
{
    if (mode != 0 || !cementedCrown)
        return;
    CementedCrownSolid* solid = cementedCrown->getSolid();
    if (!solid)
        return;
    // The solid is updated before its parts, and the channel is fetched after all of them, so the
    // test works on current geometry.
    solid->update();
    if (solid->crown)
        solid->crown->update();
    if (solid->innerSolid)
        solid->innerSolid->update();
    ASA* channel = solid->outerChannel;
    if (!solid->channelEnabled || !channel)
        return;
    if (!detail::asaTooSteep(*channel, maxTopAngle, maxBottomAngle))
        return;
    reportViolation(channel->getPivot(), "ASA angle exceeds maximum value",
                    "Decrease ASA angle or increase crown height");
    // Both pointers come from the same bound object, but component is null when that object is not
    // a ToothPartComp.
    cementedCrown->setShiftActive(false);
    if (component)
        component->setShiftActive(false);
}

bool ASAValidator::allowDuplicate()
{
    return true;
}

namespace detail
{

double verticalAngle(const Vector3& v)
{
    // The length of v does not matter: (0, 2, 0) gives 0, (1, 0, 0) gives pi / 2 and (0, -1, 0)
    // gives pi. A zero vector also gives pi / 2, as atan2(0, 0) is 0.
    return M_PI / 2.0 - std::atan2(v.y, std::sqrt(v.z * v.z + v.x * v.x));
}

bool asaTooSteep(const ASA& channel, double maxTop, double maxBottom)
{
    return verticalAngle(channel.getTopDirection()) > maxTop ||
           verticalAngle(channel.getBottomDirection()) > maxBottom;
}

} // namespace detail

} // namespace KTV
