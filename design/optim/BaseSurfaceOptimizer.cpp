/*
 * Sets up and applies the fit of the emergence profile, the four-sided transition between the
 * implant interface and the margin. The table turns each tooth's margin and transform into bounds
 * for widths, heights and fillet radii, and binds every entry to the abutment record inside that
 * tooth's snapshot. The optimiser then carries a snapshot back to the abutment component through
 * apply and has its base surface model updated. The snapshots are therefore the shared state
 * between the two, and the table must be built before the optimiser can vary anything.
 */
#include "design/optim/BaseSurfaceOptimizer.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/BaseSurfaceComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/models/BaseSurface.h"
#include "design/optim/BaseSurfaceOptParamAdapter.h"
#include "design/optim/BaseSurfaceOptParameters.h"
#include "design/optim/KindTableSupport.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "services/Config.h"

#include <algorithm>
#include <stdexcept>

namespace KTV
{

BaseSurfaceOptParameters::BaseSurfaceOptParameters(SnapshotMap* snapshots, int tooth, int mode,
                                                   SetupOptions options, double minimumWidth)
    : ToothPartOptParameters(snapshots, tooth, mode, options), m_minimumWidth(minimumWidth)
{
    // Called from this body and not left to the base constructor: only now do virtual calls reach
    // this class's overrides, and m_minimumWidth already holds its value.
    initialize(tooth);
}

BaseSurfaceOptParameters::~BaseSurfaceOptParameters() = default;

std::string BaseSurfaceOptParameters::getKindName()
{
    return "margin";
}

void BaseSurfaceOptParameters::prepareTeeth() {}

void BaseSurfaceOptParameters::buildTable()
{
    // Starting from an empty table keeps a rebuild from adding a second set of entries for the
    // same teeth.
    clearParameters();
    using A = AbutmentParameters;
    for (int t : m_teeth)
    {
        // Must stay a reference: the adapters below receive a pointer to this record, so working
        // on a copy would leave them pointing at a temporary. The map entry has to outlive their
        // use.
        ToothPartSnapshot& s = (*m_snapshots)[t];
        AbutmentParameters* record = &s.abutmentParameters;
        const MarginParameters& m = s.marginParameters;
        const TransformParameters& transform = s.abutmentTransform;
        Transformer r;
        makePoiTransform(transform.getCenterFl(), transform.getCenterMd(), transform.getAngleFl(),
                         transform.getAngleMd(), r);
        const double wFl = m.getWidthFl(), wMd = m.getWidthMd();
        // The four margin points lie at half the margin width from the axis, facial towards -z and
        // lingual towards +z, with y falling as height grows. The abutment transform then moves
        // them, so a tilt changes the available height on each side.
        const Point3 facial = transformPoint(r.m, Point3(0.0, -m.getHeightFacial(), -wFl / 2.0));
        const Point3 lingual = transformPoint(r.m, Point3(0.0, -m.getHeightLingual(), wFl / 2.0));
        const Point3 left = transformPoint(r.m, Point3(-wMd / 2.0, -m.getHeightLeft(), 0.0));
        const Point3 right = transformPoint(r.m, Point3(wMd / 2.0, -m.getHeightRight(), 0.0));

        // Kept for any material other than 0 and 1, which read their minimum from the settings.
        double fillet = 0.52;
        if (m_setupOptions.material == 0)
            fillet = Config::getDouble("Model", "EpsMinFilletTitaniumRad");
        else if (m_setupOptions.material == 1)
            fillet = Config::getDouble("Model", "EpsMinFilletZirconiaRad");
        const double lambda = Config::getDouble("Constants", "EpsLambda");
        const double factor =
            Config::getDouble("Constants", m_setupMode == 9 ? "ConusEpsMaxWidthFactor" : "EpsMaxWidthFactor");
        const double base = s.interfaceParameters.leadinHeight;
        // Flips the sign of y, takes off the lead-in height and scales the rest. With p.y = -3,
        // base = 1 and lambda = 0.5 the result is 1.0.
        auto heightOf = [&](const Point3& p) { return (-p.y - base) * lambda; };

        const double minW = m_minimumWidth;
        auto width =
            [&](const char* name, double extent, double (A::*get)() const, void (A::*set)(const double&))
        {
            // The upper bound stays at least 0.1 above the lower one, so a narrow margin cannot
            // invert the range. With minW = 0.5 and factor = 0.9, an extent of 3 gives 0.5 to 2.7,
            // while an extent of 0.5 gives 0.5 to 0.6.
            OptParamBounds bounds(0, minW, std::max(minW + 0.1, extent * factor), 100.0);
            addDefaultParameter(name, t, bounds, makeFieldAdapter(record, get, set), 1.0);
        };
        auto height =
            [&](const char* name, const Point3& p, double (A::*get)() const, void (A::*set)(const double&))
        {
            const double h = heightOf(p);
            // The lower bound follows the available height: h = 2 gives 0.1 to 2. For a small,
            // zero or negative h the upper bound becomes low + 0.1, which keeps the range open.
            const double low = 0.05 * h;
            OptParamBounds bounds(0, low, std::max(low + 0.1, h), 1000.0);
            addDefaultParameter(name, t, bounds, makeFieldAdapter(record, get, set), 1.0);
        };
        auto radius = [&](const char* name, double (A::*get)() const, void (A::*set)(const double&))
        {
            // The upper end is fixed, so the configured minimum fillet has to stay below 10.
            OptParamBounds bounds(0, fillet, 10.0, 100.0);
            addDefaultParameter(name, t, bounds, makeFieldAdapter(record, get, set), 1.0);
        };
        // Facial points have negative z, hence the sign change to get a positive extent.
        width("EpsFacialWidth", -facial.z, &A::getEpsFacialWidth, &A::setEpsFacialWidth);
        width("EpsLingualWidth", lingual.z, &A::getEpsLingualWidth, &A::setEpsLingualWidth);
        width("EpsLeftWidth", wMd / 2.0, &A::getEpsLeftWidth, &A::setEpsLeftWidth);
        width("EpsRightWidth", wMd / 2.0, &A::getEpsRightWidth, &A::setEpsRightWidth);
        height("EpsFacialHeight", facial, &A::getEpsFacialHeight, &A::setEpsFacialHeight);
        height("EpsLingualHeight", lingual, &A::getEpsLingualHeight, &A::setEpsLingualHeight);
        height("EpsLeftHeight", left, &A::getEpsLeftHeight, &A::setEpsLeftHeight);
        height("EpsRightHeight", right, &A::getEpsRightHeight, &A::setEpsRightHeight);
        radius("EpsFacialRadius", &A::getEpsFacialRadius, &A::setEpsFacialRadius);
        radius("EpsLingualRadius", &A::getEpsLingualRadius, &A::setEpsLingualRadius);
        radius("EpsLeftRadius", &A::getEpsLeftRadius, &A::setEpsLeftRadius);
        radius("EpsRightRadius", &A::getEpsRightRadius, &A::setEpsRightRadius);
    }
}

void BaseSurfaceOptParameters::addKindParameter(const std::string& name, OptParamBounds& bounds, int tooth,
                                                double scale, const std::string&)
{
    // Ignores the suffix passed in. An entry bound this way throws as soon as its value is read or
    // written, which is why buildTable supplies field adapters instead.
    addParameter(name, tooth, bounds, new BaseSurfaceOptParamAdapter(this, name, tooth), scale, "Default");
}

void BaseSurfaceOptParameters::addDefaultParameter(const std::string& name, int tooth, OptParamBounds& bounds,
                                                   OptParamAdapter* adapter, double scale)
{
    addParameter(name, tooth, bounds, adapter, scale, "Default");
}

BaseSurfaceOptParamAdapter::BaseSurfaceOptParamAdapter(BaseSurfaceOptParameters* owner,
                                                       const std::string& name, int tooth)
    : m_owner(owner), m_name(name), m_tooth(tooth)
{
}

BaseSurfaceOptParamAdapter::~BaseSurfaceOptParamAdapter() = default;

void BaseSurfaceOptParamAdapter::setRawValue(double)
{
    throw std::runtime_error("Unexpected optimization parameter caught");
}

double BaseSurfaceOptParamAdapter::getRawValue()
{
    throw std::runtime_error("Unexpected optimization parameter caught");
}

BaseSurfaceOptimizer::BaseSurfaceOptimizer(bool notifyObserver, BaseSurfaceOptParameters* parameters,
                                           QuorvaneCaseComp* caseComp, const int* setupMode,
                                           const SetupOptions* setupOptions, const OptWeightConfig& weights)
    : ToothPartOptimizer("BaseSurfaceOptimizer", notifyObserver, parameters, caseComp, setupMode,
                         setupOptions, weights, false)
{
    // Runs once the base is complete, so virtual calls made from here resolve to this class.
    setupSolver();
}

BaseSurfaceOptimizer::~BaseSurfaceOptimizer() = default;

ToothPartComp* BaseSurfaceOptimizer::GetComponent(int tooth)
{
    auto* abutment = m_caseComp ? findPart<AbutmentComp>(m_caseComp, tooth) : nullptr;
    BaseSurfaceComp* surface = abutment ? abutment->getBaseSurfaceComp() : nullptr;
    // A null case, a missing abutment and an abutment without a base surface all end in this same
    // error.
    if (!surface)
        throwMissingPart("BaseSurfaceOptimizer", "baseSurface", tooth);
    return surface;
}

// Changes the snapshot as well as the component, since the averages below are written into its own
// record.
void BaseSurfaceOptimizer::apply(int tooth, ToothPartSnapshot& snapshot)
{
    auto* abutment = m_caseComp ? findPart<AbutmentComp>(m_caseComp, tooth) : nullptr;
    if (!abutment)
        throwMissingPart("BaseSurfaceOptimizer", "baseSurface", tooth);
    AbutmentParameters& a = snapshot.abutmentParameters;
    if (abutment->getEpsShapeName() == 2 ||
        DetermineMaterial(abutment->getCaseItemId(), tooth).isDovrenCrown())
    {
        // These cases take one start height and one start diameter from the mean of the four
        // sides: heights 1, 2, 3 and 2 give 2. This has to precede setAbutmentParameters, or the
        // component would receive the old values.
        a.setEmergStartHeight((a.getEpsFacialHeight() + a.getEpsLingualHeight() + a.getEpsLeftHeight() +
                               a.getEpsRightHeight()) /
                              4.0);
        a.setEmergStartDiameter(
            (a.getEpsFacialWidth() + a.getEpsLingualWidth() + a.getEpsLeftWidth() + a.getEpsRightWidth()) /
            4.0);
    }
    abutment->setTransformParameters(snapshot.abutmentTransform);
    abutment->setAbutmentParameters(a);
    // Updated last, after the component has both the transform and the parameters; an abutment
    // without a model just keeps the new values.
    if (BaseSurface* model = abutment->getBaseSurface())
        model->update();
}

} // namespace KTV
