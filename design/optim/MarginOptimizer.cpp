#include "design/optim/MarginOptimizer.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothClasses.h"
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/optim/KindTableSupport.h"
#include "design/optim/MarginOptParamAdapter.h"
#include "design/optim/MarginOptParameters.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "services/Config.h"
#include "services/ConsoleLine.h"

#include <stdexcept>

namespace KTV
{
namespace
{

// Which side an offset name serves: facial and left only record their value, lingual and right
// combine it into the width and centre.
enum class Side
{
    None,
    Facial,
    Lingual,
    Left,
    Right
};

Side sideOf(const std::string& name, bool& diagonal)
{
    static const struct
    {
        const char* word;
        Side side;
    } sides[] = {
        {"Facial", Side::Facial}, {"Lingual", Side::Lingual}, {"Left", Side::Left}, {"Right", Side::Right}};
    for (const auto& entry : sides)
        for (const char* kind : {"WidthOffset", "DiagonalOffset"})
            if (name == std::string("Margin") + entry.word + kind)
            {
                diagonal = kind[0] == 'D';
                return entry.side;
            }
    return Side::None;
}

// Moves a height by the change of its diagonal offset.
void shiftHeight(MarginParameters& margin, double (MarginParameters::*get)() const,
                 void (MarginParameters::*set)(const double&), double& current, double x)
{
    (margin.*set)((margin.*get)() - current + x);
    current = x;
}

// The second side of a pair (lingual or right): the width takes both offsets' change since they were
// last combined, the centre moves by half their difference.
void combineOffsets(double first, double x, double& previousFirst, double& second, MarginParameters& margin,
                    double (MarginParameters::*getWidth)() const,
                    void (MarginParameters::*setWidth)(const double&), TransformParameters& transform,
                    double (TransformParameters::*getCentre)() const,
                    void (TransformParameters::*setCentre)(const double&))
{
    (margin.*setWidth)((first + x) + ((margin.*getWidth)() - (previousFirst + second)));
    (transform.*setCentre)((transform.*getCentre)() - (second - previousFirst) / 2 + (x - first) / 2);
    previousFirst = first;
    second = x;
}

} // namespace

MarginOptParameters::MarginOptParameters(SnapshotMap* snapshots, int tooth, int mode, SetupOptions options)
    : ToothPartOptParameters(snapshots, tooth, mode, options)
{
    initialize(tooth);
}

MarginOptParameters::~MarginOptParameters() = default;

std::string MarginOptParameters::getKindName()
{
    return "margin";
}

void MarginOptParameters::prepareTeeth()
{
    for (int t = 1; t <= 32; ++t)
    {
        facialOffsets[t] = 0.0;
        leftOffsets[t] = 0.0;
    }
}

void MarginOptParameters::buildTable()
{
    clearParameters();
    const int mode = m_setupMode;
    if (mode == 7)
        return;
    const SetupOptions& o = m_setupOptions;
    for (int t : m_teeth)
    {
        ToothPartSnapshot& s = (*m_snapshots)[t];
        MarginParameters* M = &s.marginParameters;
        TransformParameters* T = &s.abutmentTransform;
        auto record = [&](const std::string& name, OptParamAdapter* adapter, OptParamBounds bounds,
                          double scale = 1.0) { addParameter(name, t, bounds, adapter, scale, "Default"); };
        auto kind = [&](const std::string& name, OptParamBounds bounds, const std::string& suffix = "Default")
        { addKindParameter(name, bounds, t, 1.0, suffix); };
        auto margin = [&](const std::string& name, double (MarginParameters::*get)() const, auto set,
                          OptParamBounds bounds, double scale = 1.0)
        { record(name, makeFieldAdapter(M, get, set), bounds, scale); };

        const int e = s.preference.getMarginWidthOption();
        const bool noContour = e == 0 || e == 4;
        bool preferAnatomical = false;
        if (e == 2)
        {
            bool found = false;
            for (const AutomationCPP& item : s.automation)
                if (item.getName() == "Use anatomical base shape for support tissue")
                {
                    preferAnatomical = item.getValue() == "yes";
                    found = true;
                    break;
                }
            if (!found)
                preferAnatomical =
                    Config::getBool("MarginOptimizer", "SupportTissue_PreferAnatomicalBaseShape");
            writeConsoleLine(std::string("---  SupportTissue_PreferAnatomicalBaseShape: ") +
                             (preferAnatomical ? "1" : "0"));
        }
        const bool flat = M->getFlatMargin() != 0;
        const bool tissue = mode == 6 && (e == 2 || e == 3);

        if (mode == 9)
        {
            margin("MarginHeight", &MarginParameters::getMarginHeight, &MarginParameters::setMarginHeight,
                   absoluteBounds(0.4, 10));
            continue;
        }
        if ((mode == 6 && noContour) || (mode != 0 && mode != 1 && mode != 6 && mode != 11 && mode != 12))
            continue;

        if (!o.marginDiagonalOffsetGroup || flat)
        {
            if (o.marginWidthOffsetGroup && !flat)
            {
                for (const char* name : {"MarginFacialWidthOffset", "MarginLingualWidthOffset",
                                         "MarginLeftWidthOffset", "MarginRightWidthOffset"})
                    kind(name, absoluteBounds(-5, 5));
                kind("MarginSizeOffset", absoluteBounds(-1, 1));
            }
            else if (o.marginWidthOffsetGroup)
            {
                margin("MarginWidthFL", &MarginParameters::getWidthFl, &MarginParameters::setWidthFl,
                       absoluteBounds(3, 10));
                record(
                    "MarginCenterMD",
                    makeFieldAdapter(T, &TransformParameters::getCenterMd, &TransformParameters::setCenterMd),
                    relativeBounds(-5, 5));
                margin("MarginWidthMD", &MarginParameters::getWidthMd, &MarginParameters::setWidthMd,
                       absoluteBounds(3, 10));
            }
        }
        else
            for (const char* name : {"MarginFacialDiagonalOffset", "MarginLingualDiagonalOffset",
                                     "MarginLeftDiagonalOffset", "MarginRightDiagonalOffset"})
                kind(name, absoluteBounds(-5, 5));

        if (flat)
        {
            const bool anterior = isAnterior(t);
            kind("FlatMarginHeight", anterior ? absoluteBounds(0.1, 1) : absoluteBounds(0.3, 1),
                 anterior ? "Anterior" : "Default");
            continue;
        }
        if (s.option == 3)
            continue;

        if (o.marginHeightGroup && !o.marginDiagonalOffsetGroup)
        {
            const OptParamBounds hFL = tissue ? relativeBounds(-0.1, 0.1, -2, 8) : absoluteBounds(-2, 8);
            const OptParamBounds hMD = tissue ? relativeBounds(-0.3, 0, -2, 8) : absoluteBounds(-2, 8);
            margin("MarginHeightFacial", &MarginParameters::getHeightFacial,
                   &MarginParameters::setHeightFacial, hFL);
            margin("MarginHeightLingual", &MarginParameters::getHeightLingual,
                   &MarginParameters::setHeightLingual, hFL);
            margin("MarginHeightLeft", &MarginParameters::getHeightLeft, &MarginParameters::setHeightLeft,
                   hMD);
            margin("MarginHeightRight", &MarginParameters::getHeightRight, &MarginParameters::setHeightRight,
                   hMD);
            margin("MarginWidthFacial", &MarginParameters::getWidthFacial, &MarginParameters::setWidthFacial,
                   absoluteBounds(0.25, 0.4));
            margin("MarginWidthLingual", &MarginParameters::getWidthLingual,
                   &MarginParameters::setWidthLingual, absoluteBounds(0.2, 0.4));
        }
        if (o.marginContourGroup && !noContour)
        {
            const double scale = tissue ? 1.0 : 0.2;
            const double cMin = isAnterior(t) ? (tissue ? 0.2 : 0.25) : (tissue ? 0.3 : 0.35);
            const double u = e == 1 || preferAnatomical ? 0.05 : 0.1;
            const OptParamBounds contour =
                e == 3 ? absoluteBounds(cMin, 1.1) : relativeBounds(-u, u, cMin, 1.1);
            margin("MarginLocFacial", &MarginParameters::getLocFacial, &MarginParameters::setLocFacial,
                   absoluteBounds(-0.05, 0.05), scale);
            if (tissue)
                margin("MarginWidthFacial", &MarginParameters::getWidthFacial,
                       &MarginParameters::setWidthFacial, absoluteBounds(0.25, 0.4));
            margin("ContourWeightFacialLeft", &MarginParameters::getContourFaceLeftWeight,
                   &MarginParameters::setContourFaceLeftWeight, contour, scale);
            margin("ContourWeightFacialRight", &MarginParameters::getContourFaceRightWeight,
                   &MarginParameters::setContourFaceRightWeight, contour, scale);
            margin("ContourWeightLingualLeft", &MarginParameters::getContourLingLeftWeight,
                   &MarginParameters::setContourLingLeftWeight, contour, scale);
            margin("ContourWeightLingualRight", &MarginParameters::getContourLingRightWeight,
                   &MarginParameters::setContourLingRightWeight, contour, scale);
        }
        const double lo = tissue ? 1.0 : 1.2;
        const double s2 = tissue ? 1.0 : 0.2;
        for (const char* side : {"Left", "Right"})
        {
            PapillaParameters* p = side[0] == 'L' ? &M->getLeftPapilla() : &M->getRightPapilla();
            const std::string stem = std::string("Papilla") + side;
            auto papilla = [&](const std::string& item, double (PapillaParameters::*get)() const,
                               void (PapillaParameters::*set)(const double&), OptParamBounds bounds,
                               double scale)
            { record(stem + item, makeFieldAdapter(p, get, set), bounds, scale); };
            papilla("Location", &PapillaParameters::getLoc, &PapillaParameters::setLoc,
                    absoluteBounds(0.5, 0.62), 1.0);
            papilla("Wdith", &PapillaParameters::getWidth, &PapillaParameters::setWidth,
                    absoluteBounds(0.2, 0.3), 1.0);
            papilla("WeightFacial", &PapillaParameters::getWeightFace, &PapillaParameters::setWeightFace,
                    absoluteBounds(lo, 1.8), s2);
            papilla("WeightFacialPapilla", &PapillaParameters::getWeightFacePap,
                    &PapillaParameters::setWeightFacePap, absoluteBounds(lo, 1.8), s2);
            papilla("WeightLingualPapilla", &PapillaParameters::getWeightLingPap,
                    &PapillaParameters::setWeightLingPap, absoluteBounds(lo, 1.8), s2);
            papilla("WeightLingual", &PapillaParameters::getWeightLing, &PapillaParameters::setWeightLing,
                    absoluteBounds(lo, 1.8), s2);
        }
        if (o.emergenceStartHeight)
            record("EmergStartHeight",
                   makeFieldAdapter(&s.abutmentParameters, &AbutmentParameters::getEmergStartHeight,
                                    &AbutmentParameters::setEmergStartHeight),
                   absoluteBounds(0, 1));
    }
}

void MarginOptParameters::addParameter(const std::string& name, int tooth, OptParamBounds& bounds,
                                       OptParamAdapter* adapter, double defaultScale, const std::string&)
{
    ToothPartOptParameters::addParameter(name, tooth, bounds, adapter, defaultScale, "Default");
}

void MarginOptParameters::addKindParameter(const std::string& name, OptParamBounds& bounds, int tooth,
                                           double scale, const std::string&)
{
    ToothPartOptParameters::addParameter(name, tooth, bounds, new MarginOptParamAdapter(this, name, tooth),
                                         scale, "Default");
}

MarginOptParamAdapter::MarginOptParamAdapter(MarginOptParameters* owner, const std::string& name, int tooth)
    : m_owner(owner), m_name(name), m_tooth(tooth)
{
}

MarginOptParamAdapter::~MarginOptParamAdapter() = default;

void MarginOptParamAdapter::setRawValue(double x)
{
    ToothPartSnapshot& s = (*m_owner->getSnapshots())[m_tooth];
    MarginParameters& M = s.marginParameters;
    TransformParameters& T = s.abutmentTransform;
    bool diagonal = false;
    switch (sideOf(m_name, diagonal))
    {
    case Side::Facial:
        m_owner->getFacialOffsets()[m_tooth] = x;
        if (diagonal)
            shiftHeight(M, &MarginParameters::getHeightFacial, &MarginParameters::setHeightFacial,
                        m_facialDiagonal, x);
        return;
    case Side::Lingual:
        combineOffsets(m_owner->getFacialOffsets()[m_tooth], x, m_previousFacial, m_lingual, M,
                       &MarginParameters::getWidthFl, &MarginParameters::setWidthFl, T,
                       &TransformParameters::getCenterFl, &TransformParameters::setCenterFl);
        if (diagonal)
            shiftHeight(M, &MarginParameters::getHeightLingual, &MarginParameters::setHeightLingual,
                        m_lingualDiagonal, x);
        return;
    case Side::Left:
        m_owner->getLeftOffsets()[m_tooth] = x;
        if (diagonal)
            shiftHeight(M, &MarginParameters::getHeightLeft, &MarginParameters::setHeightLeft, m_leftDiagonal,
                        x);
        return;
    case Side::Right:
        combineOffsets(m_owner->getLeftOffsets()[m_tooth], x, m_previousLeft, m_right, M,
                       &MarginParameters::getWidthMd, &MarginParameters::setWidthMd, T,
                       &TransformParameters::getCenterMd, &TransformParameters::setCenterMd);
        if (diagonal)
            shiftHeight(M, &MarginParameters::getHeightRight, &MarginParameters::setHeightRight,
                        m_rightDiagonal, x);
        return;
    case Side::None:
        break;
    }
    if (m_name == "FlatMarginHeight")
    {
        m_flatHeight = x;
        const double wFL = M.getWidthFl();
        const double wMD = M.getWidthMd();
        const double cFL = T.getCenterFl();
        const double cMD = T.getCenterMd();
        Transformer R;
        makePoiTransform(cFL, cMD, T.getAngleFl(), T.getAngleMd(), R);
        R.invert();
        M.setHeightFacial(transformPoint(R.m, Point3(0, x, cFL + wFL / 2)).y);
        M.setHeightLingual(transformPoint(R.m, Point3(0, x, cFL - wFL / 2)).y);
        M.setHeightLeft(transformPoint(R.m, Point3(cMD + wMD / 2, x, 0)).y);
        M.setHeightRight(transformPoint(R.m, Point3(cMD - wMD / 2, x, 0)).y);
    }
    else if (m_name == "MarginSizeOffset")
    {
        const double d = x - m_size;
        m_size = x;
        M.setWidthFl(M.getWidthFl() + d);
        M.setWidthMd(M.getWidthMd() + d);
    }
    else
        throw std::runtime_error("Unexpected optimization parameter caught");
}

double MarginOptParamAdapter::getRawValue()
{
    bool diagonal = false;
    switch (sideOf(m_name, diagonal))
    {
    case Side::Facial:
        return m_owner->getFacialOffsets()[m_tooth];
    case Side::Lingual:
        return m_lingual;
    case Side::Left:
        return m_owner->getLeftOffsets()[m_tooth];
    case Side::Right:
        return m_right;
    case Side::None:
        break;
    }
    if (m_name == "FlatMarginHeight")
        return m_flatHeight;
    if (m_name == "MarginSizeOffset")
        return m_size;
    throw std::runtime_error("Unexpected optimization parameter caught");
}

MarginOptimizer::MarginOptimizer(bool notifyObserver, MarginOptParameters* parameters,
                                 QuorvaneCaseComp* caseComp, const int* setupMode,
                                 const SetupOptions* setupOptions, const OptWeightConfig& weights,
                                 bool allowMultiThreadedSolver)
    : ToothPartOptimizer("MarginOptimizer", notifyObserver, parameters, caseComp, setupMode, setupOptions,
                         weights, allowMultiThreadedSolver)
{
    setupSolver();
}

MarginOptimizer::~MarginOptimizer() = default;

ToothPartComp* MarginOptimizer::GetComponent(int tooth)
{
    auto* margin = findPart<MarginComp>(m_caseComp, tooth + 400);
    if (!margin)
        throwMissingPart("MarginOptimizer", "margin", tooth);
    return margin;
}

void MarginOptimizer::apply(int tooth, ToothPartSnapshot& snapshot)
{
    writeMarginAndAbutment(findPart<MarginComp>(m_caseComp, tooth + 400),
                           findPart<AbutmentComp>(m_caseComp, tooth), snapshot.abutmentTransform,
                           snapshot.marginParameters, snapshot.abutmentParameters);
}

} // namespace KTV
