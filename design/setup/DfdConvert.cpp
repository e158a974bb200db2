#include "design/setup/DfdConvert.h"

#include "components/outputs/Dfd2OutputComp.h"
#include "components/teeth/PseudoToothUnitComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/design/TransformerDAOFactory.h"
#include "design/features/Feature.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/Plane4.h"
#include "services/ConsoleLine.h"
#include "services/Conversions.h"
#include "services/Logger.h"
#include "services/Pending.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace KTV
{

int DfdConvert::s_setupStartClock = 0;

DfdConvert::DfdConvert(int caseId, CrownArchComp* crownArch, int* initialisedFlags, bool enabled,
                       bool runPhases, bool useRestoration, bool useZeroSizeRestoration, bool useArch,
                       bool fromSavedDesign, int timeLimit)
    : m_crownArch(crownArch), m_caseId(caseId), m_enabled(enabled), m_runPhases(runPhases),
      m_useRestoration(useRestoration), m_useZeroSizeRestoration(useZeroSizeRestoration), m_useArch(useArch),
      m_fromSavedDesign(fromSavedDesign), m_initialisedFlags(initialisedFlags), m_timeLimit(timeLimit)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.dfdconvert");
}

DfdConvert::~DfdConvert() = default;

void DfdConvert::init(brandel::Component* component, brandel::Component* context)
{
    m_componentOutput = dynamic_cast<Dfd2OutputComp*>(component);
    m_contextOutput = dynamic_cast<Dfd2OutputComp*>(context);
}

bool DfdConvert::isFor(brandel::Component* component)
{
    return component && (component == m_componentOutput || component == m_contextOutput);
}

void DfdConvert::solve()
{
    if (m_toothUnits.empty() || !m_enabled)
        return;
    if (convert(true, m_fromSavedDesign, "DFD2"))
        return;
    logger->info("Fail to solve constraints from " + m_sourceLabel);
    if (m_contextOutput)
        m_contextOutput->setStatus(99);
}

bool DfdConvert::needsSolve()
{
    return true;
}

bool DfdConvert::allowDuplicate()
{
    return false;
}

void DfdConvert::afterSolve() {}

void DfdConvert::addToothUnit(ToothUnitComp* unit)
{
    m_toothUnits.push_back(unit);
}

bool DfdConvert::convert(bool, bool, const std::string&)
{
    return KTV_PENDING();
}

void DfdConvert::runPhase(int, SetupOptions&, SnapshotMap&, int*)
{
    KTV_PENDING();
}

void DfdConvert::runPhaseFirst(SetupOptions&, SnapshotMap&, int*)
{
    KTV_PENDING();
}

void DfdConvert::runPhaseFirstB(SetupOptions&, SnapshotMap&, int*)
{
    KTV_PENDING();
}

void DfdConvert::runPhaseSecond(SetupOptions&, SnapshotMap&, int*)
{
    KTV_PENDING();
}

void DfdConvert::runPhaseThird(SetupOptions&, SnapshotMap&, int*)
{
    KTV_PENDING();
}

void DfdConvert::runPhaseFourth(SetupOptions&, SnapshotMap&, int*)
{
    KTV_PENDING();
}

void DfdConvert::runPhaseFifth(SetupOptions&, SnapshotMap&, int*)
{
    KTV_PENDING();
}

void DfdConvert::runPhaseSixth(SetupOptions&, SnapshotMap&, int*)
{
    KTV_PENDING();
}

void DfdConvert::deriveOptions(SetupOptions& options)
{
    if (Dfd2OutputComp* output = m_contextOutput)
    {
        const bool anySurface =
            output->getFacialSurface() || output->getLingualSurface() || output->getOcclusalSurface();
        const bool sized = output->hasSizedRestoration();
        if (m_useRestoration && output->hasBox() &&
            (sized || (m_useZeroSizeRestoration && output->hasZeroSizeRestoration())))
        {
            options.restorationMode = true;
            options.occlusalSurface = true;
            options.facialSurface = true;
            options.lingualSurface = true;
            options.surfacesPresent = !sized && anySurface;
            options.sizedRestoration = sized;
        }
        else
        {
            options.facialSurface = output->getFacialSurface() != nullptr;
            options.lingualSurface = output->getLingualSurface() != nullptr;
            options.occlusalSurface = output->getOcclusalSurface() != nullptr;
            options.surfacesPresent =
                options.facialSurface || options.lingualSurface || options.occlusalSurface;
        }
        options.opposingTeeth = output->getOpposingTeeth() != nullptr;
        if (m_toothUnits.size() == 1 &&
            (isFreeEndSingleUnit() || (output->hasAdjacentTooth(0) && output->hasAdjacentTooth(1))))
            options.singleUnit = true;
    }
    options.marginHeightGroup = true;
    options.marginWidthOffsetGroup = true;
    options.marginContourGroup = true;
    if (m_useArch)
        options.useArch = true;
    if (m_toothUnits.size() >= 2 && options.useArch)
    {
        const auto implants = std::count_if(m_toothUnits.begin(), m_toothUnits.end(),
                                            [](ToothUnitComp* unit)
                                            { return dynamic_cast<PseudoToothUnitComp*>(unit) == nullptr; });
        if (implants > 1)
        {
            writeConsoleLine("enabling arch fitting, number of implants = " + std::to_string(implants));
            options.archFitting = true;
        }
    }
}

bool DfdConvert::isFreeEndSingleUnit()
{
    if (m_toothUnits.size() != 1 || !m_contextOutput)
        return false;
    const int tooth = m_toothUnits.front()->getToothNumber();
    const bool side0 = m_contextOutput->hasAdjacentTooth(0);
    const bool side1 = m_contextOutput->hasAdjacentTooth(1);
    if ((tooth >= 1 && tooth <= 4) || (tooth >= 17 && tooth <= 20))
        return side1 && !side0;
    if ((tooth >= 13 && tooth <= 16) || (tooth >= 29 && tooth <= 32))
        return side0 && !side1;
    return false;
}

bool DfdConvert::loadBox(std::vector<Point3>& corners)
{
    if (!m_contextOutput || m_contextOutput->getStatus() >= 1)
        return false;
    Feature* box = m_contextOutput->getGapFeature("box");
    if (!box)
        return false;
    corners = box->points;
    for (Point3& corner : corners)
        corner = corner / 25.4;
    return checkValidBox(corners);
}

bool DfdConvert::checkValidBox(const std::vector<Point3>& corners)
{
    if (corners.size() < 8)
        return false;
    std::unique_ptr<TransformerDAO> transformers(TransformerDAOFactory::getDAO(""));
    const Transformer none;
    for (ToothUnitComp* unit : m_toothUnits)
    {
        const Transformer stored = transformers ? transformers->read(m_caseId, unit->getToothNumber()) : none;
        if (stored == none)
        {
            logger->error("DfdConvert::checkValidBox - fail to load transform information from database...");
            return false;
        }
        const Point3 implant = Point3(stored.get(0, 3), stored.get(1, 3), stored.get(2, 3)) / 25.4;
        const Plane4 bottom(Vector3(corners[7], corners[4]).getNormalized(), corners[7]);
        const double fromPlane = std::fabs(bottom.distance(implant));
        if (fromPlane > 0.5)
        {
            logger->warn("A box is invalid (the bottom plane is too far from the implant position) -- " +
                         toString(fromPlane));
            return false;
        }
        const Point3 m1 = (corners[0] + corners[1]) / 2.0;
        const Point3 m2 = (corners[6] + corners[7]) / 2.0;
        const Line centre(Vector3(m1, m2), m1);
        const double fromCentre = centre.distance(bottom.project(implant));
        if (fromCentre > 0.5)
        {
            logger->warn("A box is invalid (the center line of the bottom face is too far from the implant "
                         "position) -- " +
                         toString(fromCentre));
            return false;
        }
    }
    logger->debug("A box is valid.");
    return true;
}

void DfdConvert::setUpImplantMargin(int, ToothPartSnapshot&, ToothUnitComp*)
{
    KTV_PENDING();
}

} // namespace KTV
