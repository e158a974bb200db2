/*
 * Chooses the rules a margin contributes to an optimisation and builds them as constraints.
 * planMarginRules turns the inputs into plain entries of rule name, weight set, weight and
 * arguments without creating a constraint; makeMarginRule turns one such entry into an object. The
 * two meet only in the layout of the entry: its rule text must equal a key of the maker table, and
 * its values and lists must stand in the order in which that maker reads them. Neither function
 * keeps state between calls.
 */
#include "components/teeth/MarginSetup.h"

#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/ImplantPositionValidator.h"
#include "design/constraints/abutment/base/AnatomicalBaseShapeValidator.h"
#include "design/constraints/abutment/base/BaseAngleValidator.h"
#include "design/constraints/abutment/base/FollowCarvedSulcusValidator.h"
#include "design/constraints/abutment/base/PapillaUndercut.h"
#include "design/constraints/abutment/core/CoreKeepOut.h"
#include "design/constraints/abutment/margin/ConusMarginHeightValidator.h"
#include "design/constraints/abutment/margin/MarginAngleValidator.h"
#include "design/constraints/abutment/margin/MarginCircumference.h"
#include "design/constraints/abutment/margin/MarginCurvature.h"
#include "design/constraints/abutment/margin/MarginExposureValidator.h"
#include "design/constraints/abutment/margin/MarginFollowSoftTissueValidator.h"
#include "design/constraints/abutment/margin/MarginHeightFromImplant.h"
#include "design/constraints/abutment/margin/MarginHeightValidator.h"
#include "design/constraints/abutment/margin/MarginPOIValidator.h"
#include "design/constraints/abutment/margin/MarginProfileValidator.h"
#include "design/constraints/abutment/margin/MarginRadius.h"
#include "design/constraints/abutment/margin/MarginWidthLimitValidator.h"
#include "design/constraints/abutment/margin/MarginWidthValidator.h"
#include "design/constraints/abutment/margin/ScallopedMarginValidator.h"
#include "design/constraints/crown/BlankWidthValidator.h"
#include "design/constraints/crown/CounterboreValidator.h"
#include "design/constraints/crown/MDAngle.h"
#include "design/constraints/crown/margin/CrownBaseSurfaceValidator.h"
#include "design/constraints/crown/margin/CrownEmergenceAngles.h"
#include "design/constraints/crown/margin/CrownEmergenceAnglesValidator.h"
#include "design/constraints/crown/margin/MarginHeight.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <functional>
#include <map>
#include <stdexcept>

namespace KTV::detail
{

namespace
{

constexpr double kPi = 3.141592653589793;

} // namespace

// Fills the list from top to bottom and returns early for special modes and for flat, pseudo crown
// and bridge cases. The order of these checks decides which rules win: a flat pseudo crown leaves
// with the flat rules and does not reach the pseudo crown ones.
std::vector<PlannedMarginRule> planMarginRules(const MarginSetupInputs& in, const Logger& logger)
{
    std::vector<PlannedMarginRule> rules;
    // Arguments left out stay empty vectors, which makeMarginRule reads as zeros and empty lists.
    const auto add = [&](const char* rule, const char* set, double weight, std::vector<double> values = {},
                         std::vector<std::vector<double>> lists = {}) {
        rules.push_back({rule, set, weight, std::move(values), std::move(lists)});
    };

    // Modes 7, 9 and 10 have short fixed rule lists. They return before the tissue limits are
    // looked at, so undefined limits do not throw here.
    if (in.mode == 7)
    {
        add("MDAngle", "Margin.Default", 1.0, {0.0, 0.0});
        add("CrownBaseSurfaceValidator", "Margin.Default", 0.5, {0.0, 1.0});
        return rules;
    }
    if (in.mode == 9)
    {
        add("ConusMarginHeightValidator", "Margin.Conus", 4.0, {0.0});
        add("CrownBaseSurfaceValidator", "Margin.Conus", 10.0, {0.0, 1.0});
        return rules;
    }
    if (in.mode == 10)
    {
        add("ConusMarginHeightValidator", "MarginEqualize.Conus", 1.0, {1.0});
        return rules;
    }

    const int t = in.tissueHandling;
    // A copy, because high placement detected on all four sides replaces it with 3 further down.
    int p = in.placement;
    // Handlings 0 and 4 count as anatomical, 1 to 3 as displacing. A value outside 0 to 4 is
    // neither, so it needs no limits and gets no tissue rules.
    const bool anatomical = t == 0 || t == 4;
    const bool displacing = t == 1 || t == 2 || t == 3;
    const bool noTissueInfo = !in.tissueScanned && !in.remoteScan;
    // Selects separate weight sets for the counterbore and margin height rules below and scales
    // the soft tissue weight.
    const bool sulcusFit = in.mode == 6 && (t == 2 || t == 3);
    if (t == 3 && in.tissueScanned)
        logger.info("customer sent soft tissue while ordering with no tissue displacement option");

    // These defaults serve the anatomical handling, which reads no limits from the inputs. With
    // them the three lists below hold -0.5, 1.0 and 0.0 in each entry.
    double maxBlanching = -1.0;
    double maxGap = 0.0;
    double ideal = -0.5;
    if (displacing)
    {
        // Checked before any rule is added, so a displacing margin without limits yields an
        // exception and not a partial list.
        if (!in.limitsDefined)
            throw std::runtime_error("Blanching and/or gap limits are not defined.");
        maxBlanching = in.maxBlanching;
        maxGap = in.maxGap;
        ideal = in.ideal;
        logger.info("Max Blanching = " + toString(maxBlanching) + ", Max Gap = " + toString(maxGap) +
                    ", Ideal = " + toString(ideal));
    }
    // Four equal entries per list; only the minimal pressure case below makes them differ. The
    // blanching limit changes sign here, so a maximum of 1.5 is stored as -1.5.
    std::vector<double> idealOffsets(4, ideal);
    std::vector<double> blanching(4, -maxBlanching);
    std::vector<double> gaps(4, maxGap);

    // Mode 6 with anatomical handling contributes nothing, not even the CrownEmergenceAngles entry
    // that the remaining cases start with.
    if (in.mode == 6 && anatomical)
        return rules;
    const std::vector<double>& lower = in.lowerCriteria;
    const std::vector<double>& upper = in.upperCriteria;
    // The maker of this rule passes on no weight configuration, so the weight of 0.0 does not
    // reach the constraint.
    add("CrownEmergenceAngles", "", 0.0);

    // Rules on the base and the blank apply to single abutments only; pseudo crowns and bridges
    // skip the whole block.
    if (!in.pseudoCrown && !in.bridge)
    {
        if (!in.coreFile)
            add("BlankWidthValidator", "Margin.Default", 48.0);
        add("CounterboreValidator", sulcusFit ? "Margin.SulcusFit" : "Margin.Default", 40.0);
        if (in.flat)
            add("BaseAngleValidator", "Margin.FlatMargin", 1.0);
        else
            add("BaseAngleValidator", "Margin.Default", 0.1);
        // The second value is the keep-out flag: with 0.0 the maker sets the keep-out weight of
        // the rule to zero.
        add("CrownBaseSurfaceValidator", "Margin.Default", 25.0, {0.0, in.baseSurfaceKeepOut ? 1.0 : 0.0});
    }
    // A flat margin needs no tissue or height criteria: four zero heights from the implant and the
    // core keep-out complete it. The test comes before those for pseudo crowns and bridges, so it
    // holds for them too.
    if (in.flat)
    {
        add("MarginHeightFromImplant", "Margin.FlatMargin", 4.0, {0.0, 0.0, 0.0, 0.0});
        add("CoreKeepOut", "Margin.FlatMargin", 10.0);
        return rules;
    }
    if (in.pseudoCrown)
    {
        add("MarginWidthValidator", "Margin.Psuedo", 2.0, {1.0, 0.0});
        // A prepped crown goes without the height rule. For the others the third list, the high
        // placement weights, is all zeros, since detection on the sides is not considered here.
        if (!in.preppedCrown)
            add("MarginHeightValidator", "Margin.Psuedo", 4.0, {0.0}, {lower, upper, {0.0, 0.0, 0.0, 0.0}});
        add("CrownEmergenceAnglesValidator", "Margin.Psuedo", 0.1);
        add("ImplantPositionValidator", "Margin.Psuedo", 0.1);
        return rules;
    }
    // A bridge that is neither flat nor a pseudo crown ends with the CrownEmergenceAngles entry
    // alone.
    if (in.bridge)
        return rules;
    // Only warns; the fallback itself is the healing diameter branch below, taken when tissue
    // constraints are on.
    if (displacing && !in.gingival)
    {
        logger.warn("WARNING: gingival margin and sulcus detection is not available at this tooth (" +
                    std::to_string(in.tooth) + ").");
        logger.warn("         healing abutment diameter and regular soft tissue structure would be used");
        logger.warn("         to initialize margin widths and heights.");
    }
    const bool follow = in.followCarvedSulcus;
    const double widthOption = in.widthOption ? 1.0 : 0.0;

    if (in.tissueConstraints)
    {
        // Exactly one of three tissue strategies runs: anatomical, displacing with a gingival
        // margin, or displacing by the healing diameter when there is no gingival margin.
        if (anatomical)
        {
            add("MarginWidthValidator", "Margin.FullAnatomicalDimensions", 1.5, {0.0, widthOption});
            add("MarginExposureValidator", "Margin.FullAnatomicalDimensions", 4.0);
            add("MarginFollowSoftTissueValidator", "Margin.FullAnatomicalDimensions", 8.0, {1.0},
                {idealOffsets, blanching, gaps});
        }
        else if (displacing && in.gingival)
        {
            // Minimal pressure tightens entries 0 and 2 and leaves 1 and 3 at the preference. With
            // an ideal of -0.5 the offsets become -0.2, -0.5, -0.2, -0.5. The lists must be
            // changed before the follow rule copies them.
            if (t == 1 && in.minimalPressure)
                for (std::size_t side : {0u, 2u})
                {
                    idealOffsets[side] = -0.2;
                    blanching[side] = -0.5;
                    gaps[side] = 0.0;
                }
            // Handling 3 gets no width rule in this chain; it follows the tissue through the
            // sulcus and soft tissue rules instead.
            if (t == 1)
                add("MarginWidthValidator", "Margin.Default", 1.0, {0.0, widthOption});
            else if (t == 2)
                add("MarginWidthValidator", "Margin.SupportTissue", 0.5, {0.0, widthOption});
            if (t == 2 || t == 3)
                add("FollowCarvedSulcusValidator", "Margin.Default", follow ? 10.0 : 4.0);
            if (in.noSharpEmergence)
                add("MarginAngleValidator", "Margin.Default", 1.0);
            // Without a tissue scan or a remote scan, handling 3 doubles the weight to 8. A sulcus
            // fit then multiplies it: 4 becomes 8.8 with the default factor of 2.2, and 8 becomes
            // 17.6.
            double w = t == 3 && noTissueInfo ? 8.0 : 4.0;
            if (sulcusFit)
                w *= in.tissueWeightFactor;
            if (t == 3)
            {
                add("MarginFollowSoftTissueValidator", "Margin.NoTissueDisplacement", w, {0.0},
                    {idealOffsets, blanching, gaps});
                add("MarginExposureValidator", "Margin.NoTissueDisplacement", 4.0);
            }
            else
            {
                add("MarginFollowSoftTissueValidator", "Margin.Default", w, {0.0},
                    {idealOffsets, blanching, gaps});
                // Reached by handlings 1 and 2 only. p still holds the placement of the preference
                // here, because the high placement override comes later.
                if (in.widthOption && (p == 0 || p == 1))
                    add("MarginExposureValidator", "Margin.Default", 24.0);
            }
            add("AnatomicalBaseShapeValidator", "Margin.Default", t == 2 ? 8.0 : 16.0);
        }
        else if (displacing)
        {
            // The percentages come from the blanching pair for handling 1 and from the
            // no-blanching pair otherwise. With d = 5 and both at 10, the radius rule gets 2.5 and
            // 0.5, the latter taken from the full diameter, and the circumference rule gets the
            // range 14.14 to 17.28, which is 15.71 plus or minus 1.57.
            const double d = in.healingDiameter;
            const double pd = t == 1 ? in.blanchingDiameterPercent : in.noBlanchingDiameterPercent;
            const double pc = t == 1 ? in.blanchingCircumfPercent : in.noBlanchingCircumfPercent;
            const double c = kPi * d * pc / 100.0;
            add("MarginRadius", "Margin.Default", 4.0, {d / 2.0, pd * d / 100.0});
            add("MarginCircumference", "Margin.Default", 8.0, {kPi * d - c, kPi * d + c});
        }
        if (anatomical || displacing)
            add("MarginWidthLimitValidator", "Margin.Default", 100.0);
    }

    if (in.heightConstraints)
    {
        const std::array<bool, 4>& flags = in.highPlacement;
        // A side without high placement keeps weight 0. With placement 1 and only the first flag
        // set the weights are 100, 0, 0, 0; placement 4 or highPlacementAddsWidth lowers the 100
        // to 1.
        std::vector<double> weights(4, 0.0);
        for (std::size_t side = 0; side < 4; ++side)
            if (flags[side])
                weights[side] = in.highPlacementAddsWidth || p == 4 ? 1.0 : 100.0;
        // All four sides high means there is no room to choose, so the margin is treated as
        // placement 3. This has to precede the branches below, and it also changes the profile
        // rule after this block.
        if (flags[0] && flags[1] && flags[2] && flags[3])
            p = 3;
        if (flags[0] || flags[1] || flags[2] || flags[3])
        {
            logger.info("--- High Implant Placement (As Detected) (F/L/M/D) --- ");
            logger.info("--- " + boolToString(flags[0]) + " / " + boolToString(flags[1]) + " / " +
                        boolToString(flags[2]) + " / " + boolToString(flags[3]) + " ---");
        }
        if (p == 0 || p == 1 || p == 4)
        {
            // Height criteria against the tissue need a gingival margin or a tissue feature.
            // Without these the last branch measures from the implant, with heights 1, 1, 2, 2.
            if (displacing && (in.gingival || in.tissueFeature))
            {
                if (sulcusFit)
                    add("MarginHeightValidator", "Margin.SulcusFit", 0.1, {0.0}, {lower, upper, weights});
                else
                {
                    // When the carved sulcus is followed, the height rule steps back from 6 to 4
                    // for anterior teeth and 2 for others, leaving more say to
                    // FollowCarvedSulcusValidator, whose weight rises from 4 to 10.
                    const double w = follow && (t == 2 || t == 3) ? (in.anterior ? 4.0 : 2.0) : 6.0;
                    add("MarginHeightValidator", "Margin.Default", w, {0.0}, {lower, upper, weights});
                }
            }
            else if (anatomical && in.tissueFeature)
            {
                if (p == 4)
                    add("MarginHeightValidator",
                        "Margin.FullAnatomicalDimensions.AsHighSupergingivalAsNeeded", 3.0, {0.0},
                        {lower, upper, weights});
                else
                    add("MarginHeightValidator", "Margin.FullAnatomicalDimensions", 8.0, {0.0},
                        {lower, upper, weights});
            }
            else
                add("MarginHeightFromImplant", "Margin.Default", 8.0, {1.0, 1.0, 2.0, 2.0});
            // Added for placements 0, 1 and 4 whichever height rule was chosen above.
            add("ScallopedMarginValidator", "Margin.Default", in.alwaysScalloped ? 4.0 : 2.0);
        }
        else if (p == 2)
        {
            // Passed in the stored order: facial, lingual, mesial, distal.
            const std::array<double, 4>& h = in.heightsAboveInterface;
            add("MarginHeightFromImplant", "Margin.UseHeightsAboveInterface", 8.0, {h[0], h[1], h[2], h[3]});
        }
        else if (p == 3)
            add("MarginHeightFromImplant", "Margin.AsCloseToInterfaceAsPossible", 8.0, {0.0, 0.0, 0.0, 0.0});
    }

    // p may be 3 by preference or through the override above. The profile then weighs only 0.02
    // against the usual 1.0.
    if (p == 3)
        add("MarginProfileValidator", "Margin.AsCloseToInterfaceAsPossible", 0.02);
    else
        add("MarginProfileValidator", "Margin.Default", 1.0);
    // From here on the rules are common to all margins that did not return early, even with tissue
    // and height constraints switched off.
    add("MarginHeight", "Margin.Default", 20.0);
    add("MarginCurvature", "Margin.Default", 1.0);
    add("PapillaUndercut", "Margin.Default", 5.0);
    add("ImplantPositionValidator", "Margin.Default", 1.0);
    add("CoreKeepOut", "Margin.Default", 10.0);
    add("MarginWidthLimitValidator", "Margin.Default", 1.0);
    add("MarginPOIValidator", "Margin.Default", 30.0);
    return rules;
}

// Looks the rule name up in a table of makers and runs only the one that matches, so no other
// constraint is constructed.
std::unique_ptr<Constraint> makeMarginRule(const PlannedMarginRule& s)
{
    const OptWeightConfig config(s.set, s.weight);
    const OptWeightConfig* w = &config;
    // Reading past the end gives 0.0, false or an empty list, so an entry planned with fewer
    // arguments still builds.
    const auto value = [&](std::size_t i) { return i < s.values.size() ? s.values[i] : 0.0; };
    const auto flag = [&](std::size_t i) { return value(i) != 0.0; };
    const auto list = [&](std::size_t i) { return i < s.lists.size() ? s.lists[i] : std::vector<double>(); };
    using Make = std::function<std::unique_ptr<Constraint>()>;
    // The makers capture s and the local config by reference. That holds because the table is
    // local and the chosen maker runs before the function returns.
    const std::map<std::string, Make> makers = {
        {"MDAngle", [&] { return std::make_unique<MDAngle>(1, w, flag(0), value(1)); }},
        {"CrownBaseSurfaceValidator",
         [&]
         {
             auto rule = std::make_unique<CrownBaseSurfaceValidator>(1, w, flag(0));
             // Keep-out stays at its configured weight unless the plan asks for none.
             if (!flag(1))
                 rule->setKeepOutWeight(0.0);
             return rule;
         }},
        {"ConusMarginHeightValidator",
         [&] { return std::make_unique<ConusMarginHeightValidator>(1, w, flag(0)); }},
        {"CrownEmergenceAngles", [&] { return std::make_unique<CrownEmergenceAngles>(); }},
        {"BlankWidthValidator", [&] { return std::make_unique<BlankWidthValidator>(1, w); }},
        {"CounterboreValidator", [&] { return std::make_unique<CounterboreValidator>(1, w); }},
        {"BaseAngleValidator", [&] { return std::make_unique<BaseAngleValidator>(1, w); }},
        {"MarginHeightFromImplant", [&]
         { return std::make_unique<MarginHeightFromImplant>(1, w, value(0), value(1), value(2), value(3)); }},
        {"CoreKeepOut", [&] { return std::make_unique<CoreKeepOut>(1, w); }},
        {"MarginWidthValidator",
         [&] { return std::make_unique<MarginWidthValidator>(1, w, flag(0), flag(1)); }},
        {"MarginHeightValidator",
         [&] { return std::make_unique<MarginHeightValidator>(1, w, list(0), list(1), list(2), flag(0)); }},
        {"CrownEmergenceAnglesValidator",
         [&] { return std::make_unique<CrownEmergenceAnglesValidator>(1, w); }},
        {"ImplantPositionValidator", [&] { return std::make_unique<ImplantPositionValidator>(1, w); }},
        {"MarginExposureValidator", [&] { return std::make_unique<MarginExposureValidator>(1, w); }},
        {"MarginFollowSoftTissueValidator",
         [&] {
             // The lists are the ideal offsets, the negated blanching limits and the gaps; the
             // flag is 1 only for the anatomical handling.
             return std::make_unique<MarginFollowSoftTissueValidator>(1, w, list(0), list(1), list(2),
                                                                      flag(0));
         }},
        {"FollowCarvedSulcusValidator", [&] { return std::make_unique<FollowCarvedSulcusValidator>(1, w); }},
        {"MarginAngleValidator", [&] { return std::make_unique<MarginAngleValidator>(1, w); }},
        {"AnatomicalBaseShapeValidator",
         [&] { return std::make_unique<AnatomicalBaseShapeValidator>(1, w); }},
        {"MarginRadius", [&] { return std::make_unique<MarginRadius>(1, w, value(0), value(1)); }},
        {"MarginCircumference",
         [&] { return std::make_unique<MarginCircumference>(1, w, value(0), value(1)); }},
        {"MarginWidthLimitValidator", [&] { return std::make_unique<MarginWidthLimitValidator>(1, w); }},
        {"ScallopedMarginValidator", [&] { return std::make_unique<ScallopedMarginValidator>(1, w); }},
        {"MarginProfileValidator", [&] { return std::make_unique<MarginProfileValidator>(1, w); }},
        {"MarginHeight", [&] { return std::make_unique<MarginHeight>(1, w); }},
        {"MarginCurvature", [&] { return std::make_unique<MarginCurvature>(1, w); }},
        {"PapillaUndercut", [&] { return std::make_unique<PapillaUndercut>(1, w); }},
        {"MarginPOIValidator", [&] { return std::make_unique<MarginPOIValidator>(1, w); }},
    };
    // The match is exact, so a rule newly planned above needs its own entry in the table;
    // otherwise the result is null.
    const auto maker = makers.find(s.rule);
    return maker == makers.end() ? nullptr : maker->second();
}

} // namespace KTV::detail
