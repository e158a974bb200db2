#include "design/constraints/crown/margin/MarginSoftTissue.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/MesialDistalChooser.h"
#include "data/records/MarginParameters.h"
#include "data/records/Preference.h"
#include "data/records/TransformParameters.h"
#include "design/models/Margin.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <array>
#include <memory>

namespace KTV
{

namespace
{

// The margin height options of the design preference.
enum MarginHeightOption
{
    SubgingivalDepth = 0,
    HeightsAboveInterface = 2,
    CloseToInterface = 3
};

// The cast-feature output of the tooth when it carries soft tissue, else null.
Dfd2OutputComp* tissueOutput(QuorvaneCaseComp* caseComp, int tooth)
{
    Dfd2OutputComp* output = caseComp ? caseComp->getDfd2Output(tooth) : nullptr;
    return output && output->getSoftTissue() ? output : nullptr;
}

void setHeights(MarginParameters& p, const std::array<double, 4>& h)
{
    p.setHeightFacial(h[0]);
    p.setHeightLingual(h[1]);
    p.setHeightLeft(h[2]);
    p.setHeightRight(h[3]);
}

std::array<double, 4> heightsOf(const MarginParameters& p)
{
    return {p.getHeightFacial(), p.getHeightLingual(), p.getHeightLeft(), p.getHeightRight()};
}

} // namespace

MarginSoftTissue::MarginSoftTissue() : ToothPartDesign("MarginSoftTissue")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginsofttissue");
    readTangentAngle();
}

MarginSoftTissue::MarginSoftTissue(const std::string& name) : ToothPartDesign(name)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginsofttissue");
    readTangentAngle();
}

MarginSoftTissue::MarginSoftTissue(const std::string& name, int mode, const OptWeightConfig* weights)
    : ToothPartDesign(name, mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginsofttissue");
    readTangentAngle();
}

MarginSoftTissue::~MarginSoftTissue() = default;

void MarginSoftTissue::solve()
{
    MarginComp* margin = getMarginComp();
    AbutmentComp* abutment = getAbutmentComp();
    if (!margin || !abutment || !margin->getParams().isModified())
        return;
    if (!tissueOutput(getCaseComp(), abutment->getNumber()))
        return;
    if (margin->fitMarginRequested())
        fitHeightsToSoftTissue();
}

void MarginSoftTissue::readTangentAngle()
{
    tangentAngle = 30.0;
    try
    {
        tangentAngle = Config::getDouble("Constants", "TangentAngleForMarginDepthAdjustment");
    }
    catch (const ConfigItemNotFound& e)
    {
        logger->warn(std::string("Configuration item not found: ") + e.what() +
                     ", using default value: " + toString(tangentAngle));
    }
}

void MarginSoftTissue::measureSoftTissue(const std::vector<Point3>& marginPoints,
                                         const std::vector<double>& parameters,
                                         std::vector<double>& distances, std::vector<bool>& found,
                                         bool option)
{
    MarginComp* margin = getMarginComp();
    if (!margin)
        return;
    std::vector<Point3> tissuePoints;
    margin->computeMarginDepths(marginPoints, parameters, distances, tissuePoints, found, option,
                                tangentAngle, mode);
}

void MarginSoftTissue::softTissueOffsets(double& facial, double& lingual, double& left, double& right)
{
    MarginComp* margin = getMarginComp();
    AbutmentComp* abutment = getAbutmentComp();
    if (!margin || !abutment || !margin->getMarginModel())
        return;
    const int tooth = abutment->getNumber();
    if (!tissueOutput(getCaseComp(), tooth))
        return;
    Margin* model = margin->getMarginModel();
    const std::vector<Point3> points = {model->getFacialPoint(), model->getLingualPoint(),
                                        model->getLeftPoint(), model->getRightPoint()};
    const MarginParameters& p = margin->getParams();
    const std::vector<double> parameters = {0.0, -1.0, -p.getLeftPapilla().getLoc(),
                                            p.getRightPapilla().getLoc()};
    std::vector<double> distances;
    std::vector<bool> found;
    measureSoftTissue(points, parameters, distances, found, false);

    Preference preference;
    abutment->getPreference(preference);
    std::array<double, 4> depth{};
    if (preference.getMarginHeightOption() == SubgingivalDepth)
    {
        depth[0] = preference.getFacialDepth();
        depth[1] = preference.getLingualDepth();
        MesialDistalChooser(preference.getMesialDepth(), preference.getDistalDepth())
            .compute(tooth, depth[2], depth[3]);
    }
    std::array<double, 4> offset{};
    for (std::size_t i = 0; i < 4; ++i)
        offset[i] = i < found.size() && i < distances.size() && found[i] ? distances[i] - depth[i] : 0.0;
    facial = offset[0];
    lingual = offset[1];
    left = offset[2];
    right = offset[3];
}

void MarginSoftTissue::computeTargetHeights(double& facial, double& lingual, double& left, double& right)
{
    MarginComp* margin = getMarginComp();
    AbutmentComp* abutment = getAbutmentComp();
    if (!margin || !abutment)
        return;
    const int tooth = abutment->getNumber();
    MarginParameters p = margin->getParams();
    Preference preference;
    abutment->getPreference(preference);
    const std::array<double, 4> start = heightsOf(p);
    std::array<double, 4> out = start;

    const int option = preference.getMarginHeightOption();
    if (option == SubgingivalDepth)
    {
        // Without soft tissue the offsets stay 0: the heights are only clamped.
        std::array<double, 4> offset{};
        softTissueOffsets(offset[0], offset[1], offset[2], offset[3]);
        for (std::size_t i = 0; i < 4; ++i)
            out[i] = std::min(std::max(start[i] + offset[i], 0.0), 7.5);
    }
    else if (option == HeightsAboveInterface || option == CloseToInterface)
    {
        std::array<double, 4> desired = {0.2, 0.2, 0.2, 0.2};
        if (option == HeightsAboveInterface)
        {
            desired[0] = preference.getHeightFromImplantFacial();
            desired[1] = preference.getHeightFromImplantLingual();
            MesialDistalChooser(preference.getHeightFromImplantMesial(),
                                preference.getHeightFromImplantDistal())
                .compute(tooth, desired[2], desired[3]);
        }
        setHeights(p, desired);
        margin->setMarginParameters(p);
        if (Margin* model = margin->getMarginModel())
        {
            const std::array<Point3, 4> points = {model->getFacialPoint(), model->getLingualPoint(),
                                                  model->getLeftPoint(), model->getRightPoint()};
            for (std::size_t i = 0; i < 4; ++i)
                out[i] = desired[i] + (desired[i] - margin->computeHeightFromImplant(points[i]));
        }
    }
    // The margin is left as it was found.
    setHeights(p, start);
    margin->setMarginParameters(p);
    facial = out[0];
    lingual = out[1];
    left = out[2];
    right = out[3];
}

void MarginSoftTissue::fitHeightsToSoftTissue()
{
    MarginComp* margin = getMarginComp();
    if (!margin)
        return;
    MarginParameters p = margin->getParams();
    TransformParameters* transform = margin->getTransformParameters();
    TransformParameters saved;
    if (transform)
        saved = *transform;
    std::array<double, 4> h = heightsOf(p);
    computeTargetHeights(h[0], h[1], h[2], h[3]);
    setHeights(p, h);
    margin->setMarginParameters(p);
    if (transform)
        *transform = saved;
}

} // namespace KTV
