/*
 * Measures how far the margin's contour weights and facial location have moved from the template
 * of its tooth. The first solve loads the template and keeps its values in the members; each solve
 * then compares them with the current margin parameters. Six terms are added whether or not a
 * template was found, but none when the margin is missing.
 */
#include "design/constraints/abutment/base/AnatomicalBaseShapeValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/teeth/MarginComp.h"
#include "data/catalogues/MarginTemplatesSingleton.h"
#include "data/records/MarginParameters.h"
#include "data/records/Preference.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>
#include <mutex>

namespace KTV
{

namespace
{

// Rules of several teeth may load their templates on solver threads at once: one read at a time.
std::mutex& templateReadMutex()
{
    // C++ initialises a function-local static once even when several threads arrive together, so
    // every rule instance shares this one mutex.
    static std::mutex mutex;
    return mutex;
}

// |a| + |b|, times k when the two changes pull in opposite directions.
double pairTerm(double a, double b, double k)
{
    // Example with k = 4: changes of 0.2 and 0.1 cost 0.3, while 0.2 and -0.1 cost 0.3 x 4 = 1.2.
    // A zero change counts as agreeing with the other.
    return (std::fabs(a) + std::fabs(b)) * (a * b >= 0.0 ? 1.0 : k);
}

} // namespace

AnatomicalBaseShapeValidator::AnatomicalBaseShapeValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("AnatomicalBaseShapeValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.anatomicalbaseshapevalidator");
}

AnatomicalBaseShapeValidator::~AnatomicalBaseShapeValidator() = default;

void AnatomicalBaseShapeValidator::solve()
{
    if (!templateLoaded)
        loadTemplate();
    resetPenalties();
    MarginComp* margin = getMarginComp();
    if (!margin)
        return;
    const MarginParameters current(margin->getParams());
    if (!templateFound)
    {
        // Without a template there is nothing to pull towards.
        for (int i = 0; i < 6; ++i)
            addPenalty(0.0);
        return;
    }
    const double bias = templateFaceBias - current.getContourFaceBias();
    const double faceLeft = templateFaceLeftWeight - current.getContourFaceLeftWeight();
    const double faceRight = templateFaceRightWeight - current.getContourFaceRightWeight();
    const double lingLeft = templateLingLeftWeight - current.getContourLingLeftWeight();
    const double lingRight = templateLingRightWeight - current.getContourLingRightWeight();
    const double loc = templateLocFacial - current.getLocFacial();
    addPenalty(std::fabs(bias));
    // Left against right on one side uses factor 4, facial against lingual on one hand factor 2.
    // With faceLeft 0.1, faceRight -0.1 and no lingual change, the four pair terms are 0.8, 0, 0.1
    // and 0.1.
    addPenalty(pairTerm(faceRight, faceLeft, 4.0));
    addPenalty(pairTerm(lingRight, lingLeft, 4.0));
    addPenalty(pairTerm(lingLeft, faceLeft, 2.0));
    addPenalty(pairTerm(lingRight, faceRight, 2.0));
    addPenalty(std::fabs(loc));
}

void AnatomicalBaseShapeValidator::loadTemplate()
{
    // Set before the read, so a failed attempt is not repeated and the warning below is logged
    // once per rule unless loadTemplate is called again directly.
    templateLoaded = true;
    AbutmentComp* abutment = getAbutmentComp();
    MarginParameters shape;
    bool found = false;
    if (abutment)
    {
        Preference preference;
        abutment->getPreference(preference);
        // The preference is fetched before the lock is taken, which keeps the guarded section down
        // to the template read.
        std::lock_guard<std::mutex> lock(templateReadMutex());
        found = MarginTemplatesSingleton::getInstance().fillTemplateParameters(1, abutment->getNumber(),
                                                                               shape, &preference);
    }
    templateFound = found;
    if (!found)
    {
        logger->warn("No margin template for tooth " + std::to_string(abutment ? abutment->getNumber() : 0) +
                     ": the base shape terms stay 0");
        return;
    }
    templateFaceBias = shape.getContourFaceBias();
    templateFaceLeftWeight = shape.getContourFaceLeftWeight();
    templateFaceRightWeight = shape.getContourFaceRightWeight();
    templateLingLeftWeight = shape.getContourLingLeftWeight();
    templateLingRightWeight = shape.getContourLingRightWeight();
    templateLocFacial = shape.getLocFacial();
}

} // namespace KTV
