/*
 * Exposes crown shape and placement values as named, bounded optimisation parameters and carries
 * the resulting values back to the parts of the case. CrownOptParameters builds the table from
 * single record values, coefficients and composite parameters that move several values together.
 * Each entry works through an adapter that points into a tooth's snapshot or, for composites, back
 * to the table. CrownOptimizer::apply then writes a snapshot to the margin, abutment and crown
 * components. The facial offset map is shared between adapters: a facial value reaches the record
 * only when the lingual value is set after it.
 */
#include "design/optim/CrownOptimizer.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothClasses.h"
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/models/Crown.h"
#include "design/models/Margin.h"
#include "design/optim/CrownOptParamAdapter.h"
#include "design/optim/CrownOptParameters.h"
#include "design/optim/KindTableSupport.h"
#include "services/Logger.h"
#include "services/Pending.h"

#include <map>
#include <stdexcept>

namespace KTV
{
namespace
{

using FieldFactory = OptParamAdapter* (*)(ToothPartSnapshot&);

// Pairs a parameter name with a factory for its adapter. The second argument is pasted into the
// accessor names, so CuspWidthFl binds getCuspWidthFl and setCuspWidthFl. The two arguments need
// not match: "ContactAreaLeft" is bound to LeftContactArea.
#define KTV_CROWN_FIELD(Name, Field)                                                                         \
    {                                                                                                        \
        Name, [](ToothPartSnapshot& s) {                                                                     \
            return makeFieldAdapter(&s.crownParameters, &CrownParameters::get##Field,                        \
                                    &CrownParameters::set##Field);                                           \
        }                                                                                                    \
    }
// Same pairing for values that live in the crown's transform instead of its shape record.
#define KTV_CROWN_TRANSFORM_FIELD(Name, Field)                                                               \
    {                                                                                                        \
        Name, [](ToothPartSnapshot& s)                                                                       \
        {                                                                                                    \
            return makeFieldAdapter(&s.crownTransform, &TransformParameters::get##Field,                     \
                                    &TransformParameters::set##Field);                                       \
        }                                                                                                    \
    }

// The record value behind every parameter name of the parametric table.
const std::map<std::string, FieldFactory>& crownFields()
{
    // Built on the first call and shared afterwards. The table builders look names up with at(),
    // which throws std::out_of_range for a name without an entry, so a new field needs a line here
    // first. HexRotation spells out its return type because a lambda returning HexRotationAdapter*
    // would not convert to FieldFactory.
    static const std::map<std::string, FieldFactory> fields = {
        KTV_CROWN_TRANSFORM_FIELD("CenterMD", CenterMd),
        KTV_CROWN_TRANSFORM_FIELD("AngleFL", AngleFl),
        KTV_CROWN_TRANSFORM_FIELD("AngleMD", AngleMd),
        {"HexRotation",
         [](ToothPartSnapshot& s) -> OptParamAdapter* { return new HexRotationAdapter(&s.crownTransform); }},
        KTV_CROWN_FIELD("CuspLocFacial", CuspLocFacial),
        KTV_CROWN_FIELD("CuspLocLingual", CuspLocLingual),
        KTV_CROWN_FIELD("CuspAngle", CuspAngle),
        KTV_CROWN_FIELD("CuspHeightFacial", CuspHeightFacial),
        KTV_CROWN_FIELD("CuspHeightLingual", CuspHeightLingual),
        KTV_CROWN_FIELD("CuspWidthFL", CuspWidthFl),
        KTV_CROWN_FIELD("CuspWidthMD", CuspWidthMd),
        KTV_CROWN_FIELD("FossaWidth", FossaWidth),
        KTV_CROWN_FIELD("FossaHeight", FossaHeight),
        KTV_CROWN_FIELD("FossaLocation", FossaLocation),
        KTV_CROWN_FIELD("LingualSlopeDepth", LingualSlopeDepth),
        KTV_CROWN_FIELD("ContactHeightFacial", ContactHeightFacial),
        KTV_CROWN_FIELD("ContactHeightLingual", ContactHeightLingual),
        KTV_CROWN_FIELD("ContactHeightLeft", ContactHeightLeft),
        KTV_CROWN_FIELD("ContactHeightRight", ContactHeightRight),
        KTV_CROWN_FIELD("ContactAreaFacial", FacialContactArea),
        KTV_CROWN_FIELD("ContactAreaLingual", LingualContactArea),
        KTV_CROWN_FIELD("ContactAreaLeft", LeftContactArea),
        KTV_CROWN_FIELD("ContactAreaRight", RightContactArea),
        KTV_CROWN_FIELD("FacialLeftRoundness", FacialLeftRound),
        KTV_CROWN_FIELD("FacialRightRoundness", FacialRightRound),
        KTV_CROWN_FIELD("LingualLeftRoundness", LingualLeftRound),
        KTV_CROWN_FIELD("LingualRightRoundness", LingualRightRound),
    };
    return fields;
}

#undef KTV_CROWN_FIELD
#undef KTV_CROWN_TRANSFORM_FIELD

// One element of a coefficient list of the crown record, read and written through the record's
// list accessors (which mark the record only when the list changes).
class CoefficientAdapter : public OptParamAdapter
{
public:
    // The acm flag selects which of the record's two lists the index refers to, and it stays fixed
    // for the adapter's life.
    CoefficientAdapter(CrownParameters* record, bool acm, size_t index)
        : m_record(record), m_acm(acm), m_index(index)
    {
    }
    void setRawValue(double x) override
    {
        // The list is fetched afresh on each write because the adapters of one tooth share it.
        // Working from a copy kept since construction would put back old values for the other
        // coefficients.
        std::vector<double> list = m_acm ? m_record->getAcmCoef() : m_record->getPcaCoef();
        // The list may have become shorter since the table was built; a write beyond its end is
        // dropped, and getRawValue answers 0.0 for the same index.
        if (m_index >= list.size())
            return;
        list[m_index] = x;
        if (m_acm)
            m_record->setAcmCoef(list);
        else
            m_record->setPcaCoef(list);
    }
    double getRawValue() override
    {
        const std::vector<double> list = m_acm ? m_record->getAcmCoef() : m_record->getPcaCoef();
        return m_index < list.size() ? list[m_index] : 0.0;
    }

private:
    // Points into a tooth's snapshot, so that snapshot must stay in place for as long as the
    // adapter is used.
    CrownParameters* m_record; // not owned
    bool m_acm;
    size_t m_index;
};

} // namespace

CrownOptParameters::CrownOptParameters(SnapshotMap* snapshots, int tooth, int mode, SetupOptions options)
    : ToothPartOptParameters(snapshots, tooth, mode, options)
{
    // Set before initialize because building the table in mode 4 logs through it.
    m_logger = std::make_shared<Logger>("morvane.lib.crownoptimizer.crownoptparameters");
    // Runs in this constructor's body, where virtual calls already reach this class's buildTable
    // and prepareTeeth; during the base constructor they would not.
    initialize(tooth);
}

CrownOptParameters::~CrownOptParameters() = default;

std::string CrownOptParameters::getKindName()
{
    return "crown";
}

void CrownOptParameters::prepareTeeth()
{
    // Agrees with the 0.0 that a new CrownOptParamAdapter holds as its previous facial offset.
    // With any other start value, the first lingual write would add that value to the record as if
    // it were a change.
    for (int t = 1; t <= 32; ++t)
        facialWidthOffsets[t] = 0.0;
}

void CrownOptParameters::buildTable()
{
    // This flag chooses the table; which coefficient list the anatomical table works on is decided
    // separately by kMeans.
    if (m_setupOptions.fitACM)
        buildAnatomicalTable();
    else
        buildParametricTable();
}

void CrownOptParameters::addParameter(const std::string& name, int tooth, OptParamBounds& bounds,
                                      OptParamAdapter* adapter, double defaultScale,
                                      const std::string& suffix)
{
    ToothPartOptParameters::addParameter(name, tooth, bounds, adapter, defaultScale, suffix);
}

// The setup mode decides what each tooth contributes. Modes 0, 1, 8 and 12 share one branch
// steered by the surface options, modes 2 and 13 take the occlusal branch for all teeth, and mode
// 3 takes it for non-anterior teeth only. Mode 4 serves anterior teeth and mode 7 adds a single
// angle. Anterior teeth in mode 3 and non-anterior teeth in mode 4 add nothing.
void CrownOptParameters::buildParametricTable()
{
    clearParameters();
    const SetupOptions& o = m_setupOptions;
    const int m = m_setupMode;
    // A record value of tooth t's snapshot, by parameter name.
    auto field = [&](const std::string& name, int t, OptParamBounds bounds, const std::string& suffix,
                     double scale = 1.0)
    { addParameter(name, t, bounds, crownFields().at(name)((*m_snapshots)[t]), scale, suffix); };
    auto composite = [&](const std::string& name, int t, OptParamBounds bounds, const std::string& suffix,
                         double scale = 1.0) { addCrownParameter(name, bounds, t, scale, suffix); };
    const char* const roundness[] = {"FacialLeftRoundness", "FacialRightRoundness", "LingualLeftRoundness",
                                     "LingualRightRoundness"};

    // Mode 0 scales all teeth together through one entry under tooth 0. The other modes of the
    // first branch give each tooth its own ScaleWidthMD instead, so the two scales do not meet in
    // one table.
    if (m == 0 && o.occlusalSurface)
        composite("OverallScaleMD", 0, absoluteBounds(0.5, 2.0), "Default");
    for (int t : m_teeth)
    {
        const bool anterior = isAnterior(t);
        const bool central = isCentral(t);
        if (m == 0 || m == 1 || m == 8 || m == 12)
        {
            field("CenterMD", t, relativeBounds(-0.5, 0.5), "Default");
            field("AngleFL", t, absoluteBounds(60, 120), "Default");
            field("AngleMD", t, absoluteBounds(60, 120), "Default");
            field("HexRotation", t, relativeBounds(-5, 5), "Default");
            if (o.occlusalSurface)
            {
                if (m != 0)
                    composite("ScaleWidthMD", t, absoluteBounds(0.67, 1.5), "Default");
                // Changes the snapshot itself while the table is being built, so an anterior tooth
                // starts from 0.5, inside the 0.2 to 2.0 range given next, whatever value it held
                // before.
                if (anterior)
                    (*m_snapshots)[t].crownParameters.setCuspLocFacial(0.5);
                field("CuspLocFacial", t, anterior ? absoluteBounds(0.2, 2.0) : absoluteBounds(0.2, 5.0),
                      "Default");
            }
            if (o.facialSurface)
            {
                field("ContactHeightFacial", t, absoluteBounds(2, 8), "Default");
                field("ContactAreaFacial", t, absoluteBounds(1, 5), "Default");
            }
            if (o.lingualSurface)
            {
                field("ContactHeightLingual", t, absoluteBounds(2, 8), "Default");
                field("ContactAreaLingual", t, absoluteBounds(1, 5), "Default");
                if (anterior)
                    field("LingualSlopeDepth", t, absoluteBounds(0.05, 0.25), "Default");
                else
                    field("CuspLocLingual", t, relativeBounds(-5, 5), "Default");
                // The facial entry goes in ahead of the lingual one because the lingual adapter
                // reads the facial offset and applies both. Written the other way round, the
                // record would get the facial offset of the previous write.
                composite("FacialWidthOffset", t, absoluteBounds(-5, 5), "Default");
                composite("LingualWidthOffset", t, absoluteBounds(-5, 5), "Default");
            }
            if (o.facialSurface || o.lingualSurface)
            {
                field("ContactHeightLeft", t, absoluteBounds(2, 12), "Default");
                field("ContactAreaLeft", t, absoluteBounds(1, 5), "Default");
                field("ContactHeightRight", t, absoluteBounds(2, 12), "Default");
                field("ContactAreaRight", t, absoluteBounds(1, 5), "Default");
            }
            // Opposing teeth alone are enough to free the cusps of a non-anterior tooth; an
            // anterior tooth needs occlusalSurface.
            if (o.occlusalSurface || (o.opposingTeeth && !anterior))
            {
                if (!central)
                    field("CuspAngle", t, relativeBounds(-7.5, 7.5), "Default");
                field("CuspHeightFacial", t, relativeBounds(-3, 3), "Default");
                if (!anterior)
                {
                    field("FossaWidth", t, absoluteBounds(0.5, 2), "Default");
                    field("FossaLocation", t, absoluteBounds(-1, 1), "Default");
                    field("FossaHeight", t, relativeBounds(-3, 3), "Default");
                    field("CuspHeightLingual", t, relativeBounds(-3, 3), "Default");
                    // With lingualSurface set, the block above has already added these three
                    // entries for a non-anterior tooth, so this check keeps them from being added
                    // twice.
                    if (!o.lingualSurface)
                    {
                        field("CuspLocLingual", t, relativeBounds(-5, 5), "Default");
                        // The offsets may range over -5 to 5 when the occlusal surface is fitted,
                        // but only over -2 to 2 when opposing teeth alone led here.
                        const double w = o.occlusalSurface ? 5.0 : 2.0;
                        composite("FacialWidthOffset", t, absoluteBounds(-w, w), "Default");
                        composite("LingualWidthOffset", t, absoluteBounds(-w, w), "Default");
                    }
                }
            }
            if (m == 8)
            {
                field("CuspWidthFL", t, absoluteBounds(0.5, 2), "Default");
                for (const char* name : roundness)
                    field(name, t, relativeBounds(-0.2, 0.2, 0.4, 0.9), "Default");
            }
        }
        else if (m == 2 || m == 13 || (m == 3 && !anterior))
        {
            if (!anterior)
            {
                field("AngleFL", t, relativeBounds(-5, 5, 60, 120), "Occlusal");
                field("ContactHeightLeft", t, absoluteBounds(2, 12), "Occlusal");
                field("ContactAreaLeft", t, absoluteBounds(1, 5), "Occlusal");
                field("ContactHeightRight", t, absoluteBounds(2, 12), "Occlusal");
                field("ContactAreaRight", t, absoluteBounds(1, 5), "Occlusal");
            }
            else if (o.sizedRestoration)
                field("AngleFL", t, relativeBounds(-2, 2, 60, 120), "Occlusal");
            // Mode 3 shares the rest of this branch but leaves the four roundness values out of
            // the table.
            if (m == 2 || m == 13)
                for (const char* name : roundness)
                    field(name, t, relativeBounds(-0.2, 0.2, 0.4, 0.9), "Default");
            // A central tooth gets the narrow ranges unless sizedRestoration is set.
            // CuspLocFacial, for example, is then given -0.1 to 0.1 instead of -1 to 1, and
            // CuspAngle -2 to 2 instead of -5 to 5.
            if (!central || o.sizedRestoration)
            {
                field("CuspAngle", t, relativeBounds(-5, 5), "Default");
                field("CuspLocFacial", t, relativeBounds(-1, 1), "Occlusal");
                field("CuspWidthFL", t, absoluteBounds(0.5, 2.0), "Default");
            }
            else
            {
                field("CuspAngle", t, relativeBounds(-2, 2), "Central");
                field("CuspLocFacial", t, relativeBounds(-0.1, 0.1), "Central");
                field("CuspWidthFL", t, absoluteBounds(0.5, 1.5), "Central");
            }
            if (isBicuspid(t) || isCanine(t))
                field("CuspWidthMD", t, relativeBounds(-2, 4, 2, 10), "Default");
            else
                field("CuspWidthMD", t, relativeBounds(-1, 5, 2.5, 20), "Default");
            field("CuspHeightFacial", t, relativeBounds(-3, 3), "Default");
            if (anterior)
                field("LingualSlopeDepth", t, absoluteBounds(0.05, 0.25), "Occlusal");
            else
            {
                field("CuspLocLingual", t, absoluteBounds(0, 5), "Occlusal");
                field("CuspHeightLingual", t, relativeBounds(-3, 3), "Occlusal");
                field("FossaHeight", t, relativeBounds(-3, 3), "Occlusal");
                field("FossaWidth", t, absoluteBounds(0.5, 2), "Occlusal");
                field("FossaLocation", t, absoluteBounds(-1, 1), "Occlusal");
            }
        }
        else if (m == 4 && anterior)
        {
            // The contact zone matters only for upper teeth. Lower teeth get the same entries
            // whatever its value, and an upper tooth with zone 0 gets just AngleFL, HexRotation
            // and CuspLocFacial.
            const int k = o.opposingContactZone;
            const bool upper = isUpper(t);
            field("AngleFL", t, relativeBounds(-3, 3, 60, 120), "Overlap");
            field("HexRotation", t, relativeBounds(-5, 5), "Overlap");
            if (upper && k == 1)
                field("CuspLocFacial", t, relativeBounds(-0.7, 0.7), "OverlapNearCusp");
            else
                field("CuspLocFacial", t, relativeBounds(-0.5, 0.5), "Overlap");
            // Lower teeth always get this width, upper teeth only in zone 1.
            if (!upper || k == 1)
                field("CuspWidthFL", t, relativeBounds(-0.3, 0.3, 0.8, 2.0), "Overlap");
            // The range ends at 0, which leaves the lower cusp no room to grow above its starting
            // height.
            if (!upper)
                field("CuspHeightFacial", t, relativeBounds(-1, 0), "Overlap", 0.1);
            else if (k != 0)
            {
                std::string location;
                if (k == 1)
                {
                    field("LingualSlopeDepth", t, relativeBounds(-0.1, 0.1), "OverlapNearCusp", 0.1);
                    location = "near cusp";
                }
                else if (k == 2)
                {
                    field("ContactHeightLingual", t, relativeBounds(-1, 0.1), "OverlapNearCingulum", 0.5);
                    field("LingualSlopeDepth", t, relativeBounds(-0.2, 0.2), "OverlapNearCingulum", 0.1);
                    location = "near cingulum";
                }
                else if (k == 3)
                {
                    field("ContactHeightLingual", t, relativeBounds(-1.5, 0.1), "OverlapNearMargin");
                    field("LingualSlopeDepth", t, relativeBounds(-0.1, 0.1), "OverlapNearMargin", 0.1);
                    // Added without a facial partner, so the facial offset it reads stays at the 0
                    // from prepareTeeth and only the lingual extent moves.
                    composite("LingualWidthOffset", t, relativeBounds(-1, 0), "OverlapNearMargin", 0.1);
                    location = "near margin";
                }
                m_logger->info("Lingual overlap area exists on upper anterior " + location);
            }
        }
        else if (m == 7)
        {
            field("AngleMD", t, relativeBounds(-5, 5, 60, 120), "Default");
            // Ends the whole build, not just this tooth, so in mode 7 the table holds one entry,
            // for the first tooth in m_teeth.
            return;
        }
    }
}

// Works on a coefficient list in which indices 0 to 2 are scales, 3 to 5 are shifts and 6 onwards
// are shape coefficients. Arch fitting and mode 7 bypass most of it: the first uses separate scale
// and shift values of the snapshot, the second a minimal set for one tooth.
void CrownOptParameters::buildAnatomicalTable()
{
    clearParameters();
    const SetupOptions& o = m_setupOptions;
    auto add = [&](const std::string& name, int t, OptParamBounds bounds, OptParamAdapter* adapter)
    { addParameter(name, t, bounds, adapter, 1.0, "Default"); };
    auto transform = [&](const std::string& name, int t, OptParamBounds bounds)
    { add(name, t, bounds, crownFields().at(name)((*m_snapshots)[t])); };

    for (int t : m_teeth)
    {
        ToothPartSnapshot& s = (*m_snapshots)[t];
        CrownParameters* crown = &s.crownParameters;
        // This copy serves only to check sizes; the adapters fetch the list from the record
        // themselves.
        const std::vector<double> list = o.kMeans ? crown->getAcmCoef() : crown->getPcaCoef();
        auto coefficient = [&](const std::string& name, size_t i, OptParamBounds bounds)
        {
            if (i < list.size())
                add(name, t, bounds, new CoefficientAdapter(crown, o.kMeans, i));
        };
        // Tested before mode 7, so arch fitting wins when both apply and still covers every tooth.
        // The continue keeps all angle and coefficient entries out of the table.
        if (o.archFitting)
        {
            add("ExtraScaleMD", t, absoluteBounds(0.95, 1.2), new OptParamAdapter(&s.scale1));
            add("ExtraScaleHT", t, absoluteBounds(0.95, 1.4), new OptParamAdapter(&s.scale2));
            add("ExtraScaleFL", t, absoluteBounds(0.95, 1.2), new OptParamAdapter(&s.scale3));
            add("ExtraShiftMD", t, absoluteBounds(-1, 1), new OptParamAdapter(&s.shift1));
            add("ExtraShiftHT", t, absoluteBounds(-1, 1), new OptParamAdapter(&s.shift2));
            add("ExtraShiftFL", t, absoluteBounds(-1, 1), new OptParamAdapter(&s.shift3));
            continue;
        }
        // Frees one angle, the first scale (index 0) and the first shift (index 3), then leaves
        // the method, so later teeth are not added.
        if (m_setupMode == 7)
        {
            transform("AngleMD", t, relativeBounds(-5, 5, 60, 120));
            coefficient("ACMScale0", 0, relativeBounds(-0.2, 0.2));
            coefficient("ACMShift0", 3, relativeBounds(-0.25, 0.25));
            return;
        }
        if (o.useArch)
        {
            transform("AngleFL", t, relativeBounds(-15, 15, 70, 110));
            transform("AngleMD", t, relativeBounds(-5, 5));
        }
        else
        {
            transform("AngleFL", t, absoluteBounds(60, 120));
            transform("AngleMD", t, absoluteBounds(60, 120));
        }
        // With rotationFromML the range shrinks from -5 to 5 down to -1 to 1.
        transform("HexRotation", t, o.rotationFromML ? relativeBounds(-1, 1) : relativeBounds(-5, 5));
        // Every value of a single tooth's list, the placement values only when the table holds
        // several teeth; an index beyond the list adds nothing.
        const size_t count = m_teeth.size() == 1 ? list.size() : 6;
        // With one tooth and a list of 10, this offers ACMScale0 to 2, ACMShift0 to 2 and ACMCoef0
        // to 3; with three teeth, each offers only the first six.
        for (size_t i = 0; i < count; ++i)
        {
            if (i < 3)
            {
                // The condition covers i == 2 and anterior together, so a non-anterior tooth falls
                // through to 0.75 to 1.5 for its third scale, the same range as the first. The
                // second scale reaches up to 1.7 for every tooth.
                const OptParamBounds bounds = i == 2 && isAnterior(t) ? absoluteBounds(0.85, 1.5)
                                              : i == 1                ? absoluteBounds(0.75, 1.7)
                                                                      : absoluteBounds(0.75, 1.5);
                coefficient("ACMScale" + std::to_string(i), i, bounds);
            }
            else if (i < 6)
                coefficient("ACMShift" + std::to_string(i - 3), i, relativeBounds(-2, 2));
            else
            {
                // Shape coefficients are numbered from 0 after the six placement values, so index
                // 8 becomes ACMCoef2 with limits values1[2] and values2[2]. A coefficient lacking
                // either limit is left out and keeps its present value.
                const size_t k = i - 6;
                if (k < s.values1.size() && k < s.values2.size())
                    coefficient("ACMCoef" + std::to_string(k), i, absoluteBounds(s.values1[k], s.values2[k]));
            }
        }
    }
}

void CrownOptParameters::addCrownParameter(const std::string& name, OptParamBounds& bounds, int tooth,
                                           double scale, const std::string& boundsVariant)
{
    // The adapter keeps a pointer to this table for its snapshots, teeth and facial offsets, so it
    // must not be used after the table is gone.
    addParameter(name, tooth, bounds, new CrownOptParamAdapter(this, name, tooth), scale, boundsVariant);
}

CrownOptParamAdapter::CrownOptParamAdapter(CrownOptParameters* owner, const std::string& name, int tooth)
    : m_owner(owner), m_name(name), m_tooth(tooth)
{
}

CrownOptParamAdapter::~CrownOptParamAdapter() = default;

// The record holds the combined result, not the parameter, so each write first takes out what this
// adapter put in last time and then adds the new amount. FacialWidthOffset is the exception: it
// only stores its value, for the lingual adapter to apply.
void CrownOptParamAdapter::setRawValue(double x)
{
    ToothPartOptParameters::SnapshotMap& snapshots = *m_owner->getSnapshots();
    if (m_name == "OverallScaleMD")
    {
        for (int t : m_owner->getTeeth())
        {
            CrownParameters& crown = snapshots[t].crownParameters;
            // Cancels the factor from the previous write before the new one goes in. Going from
            // 1.25 to 1.5 multiplies by 0.8 and then by 1.5, a net 1.2. A value of 0 must not be
            // written, since the next write divides by it.
            crown.scaleMesialDistal(1.0 / m_currentOverallScale);
            crown.scaleMesialDistal(x);
        }
        // Updated after the loop because every tooth has to be freed from the same old factor.
        m_currentOverallScale = x;
    }
    else if (m_name == "ScaleWidthMD")
    {
        CrownParameters& crown = snapshots[m_tooth].crownParameters;
        // Uses this adapter's own factor, separate from the overall one, so the undo removes only
        // what ScaleWidthMD applied to this tooth.
        crown.scaleMesialDistal(1.0 / m_currentWidthScale);
        crown.scaleMesialDistal(x);
        m_currentWidthScale = x;
    }
    else if (m_name == "FacialWidthOffset")
        m_owner->getFacialWidthOffsets()[m_tooth] = x;
    else if (m_name == "LingualWidthOffset")
    {
        // The facial offset is picked up here, so a facial change made without a following lingual
        // write leaves the record untouched.
        const double f = m_owner->getFacialWidthOffsets()[m_tooth];
        const double pF = m_previousFacialOffset;
        const double pL = m_previousLingualOffset;
        ToothPartSnapshot& s = snapshots[m_tooth];
        CrownParameters& crown = s.crownParameters;
        if (!isAnterior(m_tooth))
        {
            // The width grows by the sum of both offsets. From a width of 8 with no earlier
            // offsets, facial 1 and lingual 2 give 11; a later lingual 0 takes out the old 3 and
            // adds 1, giving 9.
            crown.setContactWidthFl(f + x + (crown.getContactWidthFl() - (pF + pL)));
            // Widening one side more than the other moves the middle by half the difference:
            // facial 1 and lingual 2 shift the centre by 0.5, equal offsets not at all.
            s.crownTransform.setCenterFl((x - f) * 0.5 + (s.crownTransform.getCenterFl() - (pL - pF) * 0.5));
        }
        else
        {
            // Anterior teeth store the two extents separately, so each takes its own offset and
            // the centre stays put. A facial extent of 4 with the offset going from 0.5 to 1
            // becomes 4.5.
            crown.setFacialExtent(crown.getFacialExtent() - pF + f);
            crown.setLingualExtent(crown.getLingualExtent() - pL + x);
        }
        // Kept for the next write to subtract. Writing the same pair again therefore leaves the
        // record as it is, apart from rounding.
        m_previousFacialOffset = f;
        m_previousLingualOffset = x;
        m_owner->getFacialWidthOffsets()[m_tooth] = f;
    }
    else
        throw std::runtime_error("Unexpected optimization parameter caught");
}

// Answers from the adapter or the table without looking at the record. Before any write the scales
// read 1.0 and the offsets 0, which stand for the crown as it came in.
double CrownOptParamAdapter::getRawValue()
{
    if (m_name == "OverallScaleMD")
        return m_currentOverallScale;
    if (m_name == "ScaleWidthMD")
        return m_currentWidthScale;
    if (m_name == "FacialWidthOffset")
        return m_owner->getFacialWidthOffsets()[m_tooth];
    if (m_name == "LingualWidthOffset")
        return m_previousLingualOffset;
    throw std::runtime_error("Unexpected optimization parameter caught");
}

CrownOptimizer::CrownOptimizer(bool notifyObserver, CrownOptParameters* parameters,
                               QuorvaneCaseComp* caseComp, const int* setupMode,
                               const SetupOptions* setupOptions, const OptWeightConfig& weights)
    : ToothPartOptimizer("CrownOptimizer", notifyObserver, parameters, caseComp, setupMode, setupOptions,
                         weights, true)
{
    // Called here because virtual calls reach GetComponent and apply of this class only once its
    // own constructor body runs.
    setupSolver();
}

CrownOptimizer::~CrownOptimizer() = default;

ToothPartComp* CrownOptimizer::GetComponent(int tooth)
{
    // Crowns are looked up under the tooth number plus 200 and margins under plus 400, while
    // abutments use the plain number: tooth 14 has crown 214, margin 414 and abutment 14.
    auto* crown = findPart<CrownComp>(m_caseComp, tooth + 200);
    if (!crown)
        throwMissingPart("CrownOptimizer", "crown", tooth);
    return crown;
}

// Unlike GetComponent, this accepts a case without a crown and skips that step. The crown's
// transform leads: abutment and margin follow its angles, and the crown itself is written last.
void CrownOptimizer::apply(int tooth, ToothPartSnapshot& snapshot)
{
    auto* margin = findPart<MarginComp>(m_caseComp, tooth + 400);
    auto* abutment = findPart<AbutmentComp>(m_caseComp, tooth);
    auto* crown = findPart<CrownComp>(m_caseComp, tooth + 200);
    if (m_archComp)
        KTV_PENDING();

    const int m = m_setupMode;
    // Modes 8 and 12 change only the crown; the abutment and margin values in the snapshot stay as
    // they are.
    if (m != 8 && m != 12)
    {
        // A reference, so the angles and centre set below also remain in the caller's snapshot.
        TransformParameters& marginTransform = snapshot.abutmentTransform;
        marginTransform.setAngleFl(snapshot.crownTransform.getAngleFl());
        marginTransform.setAngleMd(snapshot.crownTransform.getAngleMd());
        marginTransform.setHexRotation(snapshot.crownTransform.getHexRotation());
        // Only these modes recompute the margin for the new angles; the others keep the centre and
        // margin parameters already in the snapshot.
        if (margin && (m == 3 || m == 4 || m == 7))
        {
            Margin* model = margin->getMarginModel();
            if (model)
            {
                // The fit below is passed only the two angles, so the rotation is put into the
                // model's source transform beforehand, if it has one.
                if (TransformParameters* modelTransform = model->getTransformSource())
                    modelTransform->setHexRotation(marginTransform.getHexRotation());
                MarginParameters fitted;
                TransformParameters fittedTransform;
                model->computeFromParameters(marginTransform.getAngleFl(), marginTransform.getAngleMd(),
                                             fitted, fittedTransform);
                // Only the centre is taken from the fit; the angles and rotation remain those
                // copied from the crown.
                marginTransform.setCenterFl(fittedTransform.getCenterFl());
                marginTransform.setCenterMd(fittedTransform.getCenterMd());
                // Replaces the snapshot's margin parameters as a whole, including anything set
                // there earlier.
                snapshot.marginParameters = fitted;
            }
        }
        // Comes after the refit so that the new centre and margin parameters are the ones written.
        writeMarginAndAbutment(margin, abutment, marginTransform, snapshot.marginParameters,
                               snapshot.abutmentParameters);
    }
    if (crown)
    {
        // Placement goes in first, then the shape, and the model is updated once both are set.
        crown->setTransformParameters(snapshot.crownTransform);
        crown->applyParametersToModel(snapshot.crownParameters);
        if (crown->getModel())
            crown->getModel()->update();
        crown->setShiftActive(true);
    }
}

} // namespace KTV
