#include "design/constraints/abutment/base/EpsStartHeightValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/EpsUiComp.h"
#include "components/abutments/ToothRootSurfaceComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/LeadIn.h"
#include "design/models/BaseSurface.h"
#include "design/models/EmergenceProfile.h"
#include "design/models/Margin.h"
#include "geometry/transforms/XForm.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>
#include <vector>

namespace KTV
{

EpsStartHeightValidator::EpsStartHeightValidator() : ToothPartDesign("EpsStartHeightValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.epsstartheightvalidator");
    runAfterInterrupt = true;
}

EpsStartHeightValidator::~EpsStartHeightValidator() = default;

void EpsStartHeightValidator::solve()
{
    AbutmentComp* abutment = getAbutmentComp();
    ToothUnitComp* unit = getToothUnitComp();
    if (!abutment || !unit)
        return;
    // The surface, margin and record the start widths belong to.
    ToothRootSurfaceComp* root = nullptr;
    if (DetermineMaterial(abutment->getCaseIdNumber(), abutment->getNumber()).isDovrenCrown())
        root = unit->getToothRootSurface();
    BaseSurface* base = root ? &root->getBaseSurfaceModel() : abutment->getBaseSurface();
    Margin* margin = root ? &root->getRootMargin() : abutment->getMarginModel();
    SRCrownComp* srCrown = unit->getSRCrown();
    AbutmentParameters record;
    if (srCrown)
        record = srCrown->getAbutmentParameters();
    else if (root)
        record = root->getRootAbutmentParameters();
    else if (AbutmentParameters* unitRecord = abutment->getAbutmentParameters())
        record = *unitRecord;
    else
        record = abutment->getParams();
    if (!base || !margin)
    {
        logger->debug(name + " - no base surface or margin");
        return;
    }

    base->update();
    Transformer toBase;
    base->getTransform().toTransformer(toBase);
    toBase.invert();
    const XForm frame(XForm(toBase), margin->getTransform());
    const Point3 sides[4] = {margin->getFacialPoint(), margin->getLeftPoint(), margin->getLingualPoint(),
                             margin->getRightPoint()};
    double upper[4];
    for (int i = 0; i < 4; ++i)
    {
        const Point3 p = frame.transformPoint(sides[i]);
        upper[i] = std::sqrt(p.x * p.x + p.z * p.z);
    }
    EpsUiComp* panel = abutment->getEpsUiComp();
    double lower[4];
    if (abutment->curvedInterface() || (panel && panel->isStartOnLeadIn()))
    {
        std::vector<double> widths;
        std::vector<double> heights;
        EmergenceProfile::profileAtHeight(*base, widths, heights, false);
        widths.resize(4, 0.0);
        for (int i = 0; i < 4; ++i)
            lower[i] = widths[static_cast<std::size_t>(i)];
    }
    else
    {
        const double outer = LeadIn(abutment->getInterfaceParameters()).leadInRadius2;
        for (double& bound : lower)
            bound = outer;
    }

    using Getter = double (AbutmentParameters::*)() const;
    using Setter = void (AbutmentParameters::*)(const double&);
    const Getter get[4] = {&AbutmentParameters::getEpsFacialWidth, &AbutmentParameters::getEpsLeftWidth,
                           &AbutmentParameters::getEpsLingualWidth, &AbutmentParameters::getEpsRightWidth};
    const Setter set[4] = {&AbutmentParameters::setEpsFacialWidth, &AbutmentParameters::setEpsLeftWidth,
                           &AbutmentParameters::setEpsLingualWidth, &AbutmentParameters::setEpsRightWidth};
    bool changed = false;
    for (int i = 0; i < 4; ++i)
    {
        double width = (record.*get[i])();
        const double before = width;
        if (width > upper[i])
            width = upper[i];
        if (lower[i] > width)
            width = lower[i];
        if (width != before)
        {
            (record.*set[i])(width);
            changed = true;
        }
    }
    if (!changed)
        return;
    if (srCrown)
        srCrown->setAbutmentParameters(record);
    if (root)
        root->getRootAbutmentParameters() = record;
    else
        abutment->setAbutmentParameters(record);
    if (panel)
    {
        panel->loadFromParameters(record);
        panel->refresh();
        const double heights[4] = {record.getEpsFacialHeight(), record.getEpsLeftHeight(),
                                   record.getEpsLingualHeight(), record.getEpsRightHeight()};
        bool flat = true;
        for (double h : heights)
            flat = flat && std::fabs(h) < 1e-6;
        if (flat)
            panel->initFromAbutment(abutment);
    }
    if (root)
        root->afterSolve();
}

} // namespace KTV
