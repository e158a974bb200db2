/*
 * Builds the component tree of one case in a single pass over its case items. create makes the
 * root, then sends each item down a non-implant or an implant path, and RestorationGrouping
 * decides whether the item's unit joins the open restoration or starts another, so the result
 * depends on item order. Suprastructure bridge cases go through createBridgeUnit, which wires
 * margin, crown, null abutment and cemented crown together before the solid is set up. Tool
 * components follow the parts they are handed. The inspection report comes last because it is
 * given the finished root, which is then released to the caller.
 */
#include "components/outputs/QuorvaneCaseCompFactory.h"

#include "components/abutments/ConusAbutmentComp.h"
#include "components/abutments/EpsUiComp.h"
#include "components/abutments/ImplantCylinderComp.h"
#include "components/abutments/NullAbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/CrownArchComp.h"
#include "components/crowns/CrownForTooth.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/outputs/ConstraintMessageComp.h"
#include "components/outputs/CoreFileUnitComp.h"
#include "components/outputs/InspectionReportComp.h"
#include "components/outputs/PoiToolComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/outputs/SphereComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/PonticUnitComp.h"
#include "components/teeth/PreppedUnitComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitBuilders.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/CrownOffsetParameters.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/BaseSurface.h"
#include "design/models/Crown.h"
#include "design/models/Margin.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CementedCrownSolid.h"
#include "editor/bus/DesignFlags.h"
#include "editor/tools/AbutmentBaseWireframeComponent.h"
#include "editor/tools/AbutmentCrosshairComponent.h"
#include "editor/tools/AbutmentWireframeComponent.h"
#include "editor/tools/BlankComponent.h"
#include "editor/tools/ConusCapComponent.h"
#include "editor/tools/ConusCapNonretentiveComponent.h"
#include "editor/tools/ConusCapSocketComponent.h"
#include "editor/tools/CoreOffsetComponent.h"
#include "editor/tools/CrownBlankComponent.h"
#include "editor/tools/CrownCrosshairComponent.h"
#include "editor/tools/CrownCutbackProfileComponent.h"
#include "editor/tools/CrownGhostMorphPointComponent.h"
#include "editor/tools/CrownWarpRangeComponent.h"
#include "editor/tools/DovrenEPSWireframeComponent.h"
#include "editor/tools/FacialMarkComponent.h"
#include "editor/tools/ImplantConnectorComponent.h"
#include "editor/tools/ImplantToolComponent.h"
#include "editor/tools/KeepOutZoneComponent.h"
#include "editor/tools/MarginHeightComponent.h"
#include "editor/tools/OcclusalOffsetToolComponent.h"
#include "editor/tools/POIComponent.h"
#include "editor/tools/ScrewHeadComponent.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/DataPaths.h"
#include "services/Logger.h"
#include "services/names/ComponentNames.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace KTV
{

namespace
{

// Material questions forced for a Dovren reference case (full-contour crown, core-file Dovren).
constexpr int kFullContourCrownQuestion = 16;
constexpr int kCoreFileDovrenQuestion = 20;

// The grouping state of one create call.
class RestorationGrouping
{
public:
    RestorationGrouping(QuorvaneCaseComp& root, const brandel::CaseId& caseId)
        : m_root(root), m_caseId(caseId)
    {
    }

    // Null until the first open. Both openFor methods leave a restoration open, so create calls
    // one of them before it reads this.
    RestorationComp* current() const { return m_current; }
    // Counts opened restorations, not units: a restoration whose unit factory returned null still
    // makes this true.
    bool any() const { return m_count > 0; }
    // A pontic, prepped or core-file item opens a restoration when none is open or the arch changed.
    void openForNonImplant(int tooth, bool archChange)
    {
        if (!m_current || archChange)
        {
            open(tooth);
            // Stays set over following non-implant items that open nothing, until the next implant
            // item consumes it.
            m_justOpened = true;
        }
    }
    // An implant item opens one at the start of a splinted group, unless a non-implant item just did.
    void openForImplant(int tooth)
    {
        // Items pontic, implant (splinted 2), implant (splinted 2), implant (splinted 1): the
        // pontic opens restoration 1, the first implant joins it because of the flag, the second
        // because its position is 1, and the third, back at position 0 with the flag cleared,
        // opens restoration 2.
        if (m_groupPosition == 0 && !m_justOpened)
            open(tooth);
        m_justOpened = false;
    }
    void advanceGroup(int splintedCount)
    {
        // The position wraps to 0 after the last member: with a count of 3 it runs 0, 1, 2, 0, and
        // with a count of 1 it stays at 0, so each single implant starts a group. Call it once per
        // implant item, after openForImplant has read the position.
        m_groupPosition = m_groupPosition + 1 == splintedCount ? 0 : m_groupPosition + 1;
    }

private:
    void open(int tooth)
    {
        // The prefix increment gives the first restoration index 1, which leaves 0 free for the
        // root's answer when a case has no restorations.
        auto* restoration =
            new RestorationComp(std::string(brandel::kRestoration), m_caseId, tooth, ++m_count);
        m_root.addChild(restoration);
        m_current = restoration;
    }

    QuorvaneCaseComp& m_root;
    brandel::CaseId m_caseId;
    // A plain pointer into the root's tree; the grouping does not delete it.
    RestorationComp* m_current = nullptr;
    int m_count = 0;
    int m_groupPosition = 0;
    bool m_justOpened = false;
};

void makeActiveWhenNone(QuorvaneCaseComp& root, ToothUnitComp* unit)
{
    // The first unit offered wins, so later calls change nothing. Setting it also changes the
    // process-wide active tooth number.
    if (!root.getActiveToothUnit())
        root.setActiveToothUnit(unit);
}

std::string nameOf(std::string_view name)
{
    // std::string has no implicit conversion from a string_view, so the copy is spelled out here
    // once for the component constructors.
    return std::string(name);
}

// The crown crosshair of a pontic or prepped unit, on its crown.
void addPonticTools(ToothUnitComp& unit, const brandel::CaseId& caseId, int tooth)
{
    // Without a crown the unit simply gets no crosshair. The crown is read back from the unit, so
    // it has to be attached before this call.
    if (CrownComp* crown = unit.getCrown())
        new brandel::CrownCrosshairComponent(nameOf(brandel::kCrownCrosshair), caseId, tooth, crown, crown);
}

// The tool components of an implant unit, row by row; a row whose parent is missing is left out.
void addImplantUnitTools(ToothUnitComp& unit, const brandel::CaseId& caseId, int tooth)
{
    using namespace brandel;
    AbutmentComp* ab = unit.getAbutment();
    CrownComp* cr = unit.getCrown();
    DetermineMaterial m(caseId.id, tooth);

    // PoiToolComp takes no component argument and is attached through addChild. The tools below
    // are handed the component they belong to in their constructor, which is why the results of
    // new are not kept.
    unit.addChild(new PoiToolComp(nameOf(kPoi), caseId, tooth, false));
    new ImplantToolComponent(nameOf(kImplantTool), caseId, tooth, &unit);
    new BlankComponent(nameOf(kBlank), caseId, tooth, &unit);
    if (ab)
    {
        new POIComponent(nameOf(kPOITool), caseId, tooth, ab);
        new ConstraintMessageComp(nameOf(kConstraintMessage), caseId, tooth, ab);
    }
    if (cr)
    {
        new CrownWarpRangeComponent(nameOf(kCrownWarpRange), caseId, tooth, cr);
        new CrownGhostMorphPointComponent(nameOf(kCrownGhostMorphPoint), caseId, tooth, cr);
    }
    if (ab)
        new ScrewHeadComponent(nameOf(kScrewHead), caseId, tooth, ab, ab);
    if (cr)
        new CrownCrosshairComponent(nameOf(kCrownCrosshair), caseId, tooth, cr, cr);
    new KeepOutZoneComponent(nameOf(kKeepOutZone), caseId, tooth, &unit);
    // All rows below are handed the abutment or a crown that works with it. A unit without one
    // keeps the tools made so far, and its material is not looked at.
    if (!ab)
        return;

    if (m.isSRCrown())
    {
        SRCrownComp* sr = unit.getSRCrown();
        if (!sr)
        {
            // An SR material without its crown component is fatal for the whole case: create does
            // not catch this, so the pending unit and the root are destroyed on the way out and
            // the caller gets the exception instead of a partial tree.
            const std::string message =
                "QuorvaneCaseCompFactory::create -- SRCrownComp could not be created.";
            Logger("morvane.zpr.components.quorvanecasecompfactory").error(message);
            throw std::runtime_error(message);
        }
        new MarginHeightComponent(nameOf(kMarginHeight), caseId, tooth, ab, sr, true);
        new AbutmentWireframeComponent(nameOf(kAbutmentWireframe), caseId, tooth, sr, sr);
        new AbutmentBaseWireframeComponent(nameOf(kAbutmentBaseWireframe), caseId, tooth, sr, sr);
        new AbutmentCrosshairComponent(nameOf(kAbutmentCrosshair), caseId, tooth, ab, sr);
        new ConstraintMessageComp(nameOf(kConstraintMessage), caseId, tooth, sr);
    }
    else
    {
        new AbutmentWireframeComponent(nameOf(kAbutmentWireframe), caseId, tooth, ab, ab);
        new AbutmentBaseWireframeComponent(nameOf(kAbutmentBaseWireframe), caseId, tooth, ab, ab);
        new DovrenEPSWireframeComponent(nameOf(kDovrenEPSWireframe), caseId, tooth, ab, ab);
        new CoreOffsetComponent(nameOf(kCoreOffset), caseId, tooth, ab, ab);
        new FacialMarkComponent(nameOf(kFacialMark), caseId, tooth, ab, ab);
        // The integer goes with the name, 0 for Min, 2 for Max and 1 for Nom, so the rows are not
        // in numerical order.
        new OcclusalOffsetToolComponent(nameOf(kOcclusalOffsetMinTool), caseId, tooth, 0, ab, ab);
        new OcclusalOffsetToolComponent(nameOf(kOcclusalOffsetMaxTool), caseId, tooth, 2, ab, ab);
        new OcclusalOffsetToolComponent(nameOf(kOcclusalOffsetNomTool), caseId, tooth, 1, ab, ab);
    }

    // Tested separately from the SR branch above. A material that is SR but not cemented also
    // takes the else branch here and gets a second margin height and crosshair, these on the
    // abutment itself.
    if (m.isCementedCrown())
    {
        CementedCrownComp* cc = unit.getCementedCrown();
        TempCrownComp* tc = unit.getTempCrown();
        if (cc)
        {
            new CrownCutbackProfileComponent(nameOf(kCrownCutbackProfile), caseId, tooth, cc, cc);
            new CrownBlankComponent(nameOf(kCrownBlank), caseId, tooth, ab, cc);
            new MarginHeightComponent(nameOf(kMarginHeight), caseId, tooth, ab, cc, false);
            new AbutmentCrosshairComponent(nameOf(kAbutmentCrosshair), caseId, tooth, ab, cc);
            new ConstraintMessageComp(nameOf(kConstraintMessageCrown), caseId, tooth, cc);
        }
        if (tc)
        {
            new CrownBlankComponent(nameOf(kTempCrownBlank), caseId, tooth, ab, tc);
            new ConstraintMessageComp(nameOf(kConstraintMessageTempCrown), caseId, tooth, tc);
            // Margin height and abutment crosshair exist once per cemented unit: on the cemented
            // crown when there is one, otherwise on the temporary crown.
            if (!cc)
            {
                new MarginHeightComponent(nameOf(kMarginHeight), caseId, tooth, ab, tc, false);
                new AbutmentCrosshairComponent(nameOf(kAbutmentCrosshair), caseId, tooth, ab, tc);
            }
        }
    }
    else
    {
        new MarginHeightComponent(nameOf(kMarginHeight), caseId, tooth, ab, ab, false);
        new AbutmentCrosshairComponent(nameOf(kAbutmentCrosshair), caseId, tooth, ab, ab);
    }

    if (dynamic_cast<ConusAbutmentComp*>(ab))
    {
        const double range = Config::getDouble("ConusCap", "CapRange");
        // The same component serves twice, once with 0.0 for the cap itself and once with the
        // configured range.
        new ConusCapComponent(nameOf(kConusCap), caseId, tooth, ab, ab, 0.0);
        new ConusCapComponent(nameOf(kConusCapRange), caseId, tooth, ab, ab, range);
        // Asked with tooth -1, for the case as a whole, unlike the per-tooth answers used above.
        if (DetermineMaterial(caseId.id, -1).isConusStructure())
        {
            new ConusCapSocketComponent(nameOf(kConusCapSocket), caseId, tooth, ab, ab);
            new ConusCapNonretentiveComponent(nameOf(kConusCapNonretentive), caseId, tooth, ab, ab);
        }
    }
}

} // namespace

QuorvaneCaseComp* QuorvaneCaseCompFactory::create(const brandel::CaseId& caseId,
                                                  const std::vector<CaseItem>& caseItems)
{
    Logger logger("morvane.zpr.components.quorvanecasecompfactory");
    logger.info("Creating QuorvaneCaseComp...");
    // Held by a unique_ptr until the end, so that an exception from any later step frees the root.
    auto root = std::make_unique<QuorvaneCaseComp>(caseId, 0);

    const std::string templatesFolder = DataPaths::templates();
    // Lives outside this function: every create call overwrites it from the settings, before any
    // component is built.
    featureVisualizationEnabled = Config::getBool("DebugTools", "EnableDFDVisualization");
    DetermineMaterial caseMaterial(caseId.id, -1);
    const bool bridgeCase = caseMaterial.isQuorvaneSuprastructureBridge();

    // Output failures derived from std::exception are logged and the case is still built. This is
    // the one step guarded so; exceptions from the steps below reach the caller.
    try
    {
        root->rebuildDfd2Outputs();
    }
    catch (const std::exception& e)
    {
        logger.warn(e.what());
    }
    if (CrownArchComp* arch = createCrownArch(caseId, 0, templatesFolder))
        root->addChild(arch);

    logger.debug("creating restoration components...");
    RestorationGrouping grouping(*root, caseId);
    int previousTooth = 0;
    for (std::size_t i = 0; i < caseItems.size(); ++i)
    {
        const CaseItem& item = caseItems[i];
        const int tooth = item.getToothNumber();
        // True on the first lower tooth after an upper one: 14 then 19 gives true, 19 then 20
        // false. The test on i keeps the initial 0 in previousTooth from counting as an upper
        // tooth.
        const bool archChange = i > 0 && tooth >= 17 && previousTooth <= 16;
        previousTooth = tooth;
        logger.debug(" for tooth: " + std::to_string(tooth));

        DetermineMaterial material(caseId.id, tooth);
        // An item that has an implant id still comes this way when its own tooth's material is a
        // suprastructure bridge.
        if (item.getImplantId() == -1 || material.isQuorvaneSuprastructureBridge())
        {
            ToothUnitComp* unit = nullptr;
            // The order of these tests matters: in a bridge case every item in this branch becomes
            // a bridge unit, whatever its neighbour kinds or core-file flag say. An item that
            // matches no test opens no restoration and adds no unit.
            if (item.getNeighborKind2() || bridgeCase)
            {
                grouping.openForNonImplant(tooth, archChange);
                if (bridgeCase)
                {
                    unit = createBridgeUnit(caseId, item);
                    // Among the non-implant units, just the bridge units may become the active
                    // one; pontic, prepped and core-file units are not offered.
                    makeActiveWhenNone(*root, unit);
                }
                else
                {
                    unit = createPonticUnit(caseId, tooth);
                    if (unit)
                        addPonticTools(*unit, caseId, tooth);
                }
            }
            else if (item.getNeighborKind3())
            {
                grouping.openForNonImplant(tooth, archChange);
                unit = createPreppedUnit(caseId, tooth, templatesFolder);
                if (unit)
                    addPonticTools(*unit, caseId, tooth);
            }
            else if (item.getCoreFileOut())
            {
                grouping.openForNonImplant(tooth, archChange);
                unit = createCoreFileUnit(caseId, tooth, templatesFolder);
            }
            // A unit exists here only if its branch has called openForNonImplant, so current() is
            // not null.
            if (unit)
                grouping.current()->addChild(unit);
            continue;
        }

        // A count of 0 would break advanceGroup: position + 1 starts at 1, would not equal 0, and
        // the position would climb without wrapping, so no further implant group would open.
        // Raising it to 1 treats the implant as unsplinted.
        const int splinted = std::max(1, item.getNumber2());
        logger.debug("  implant id: " + std::to_string(item.getImplantId()) +
                     ", splinted: " + std::to_string(splinted));
        grouping.openForImplant(tooth);
        const std::string referenceText = item.getText2();
        int referenceCase = 0;
        if (!referenceText.empty())
        {
            referenceCase = toInt(referenceText);
            if (DetermineMaterial(referenceCase, tooth).isDovrenCrown())
            {
                // Stored before createToothUnit and before addImplantUnitTools asks for this
                // tooth's material, so the forced answers are in place when the unit is built.
                DetermineMaterial::storeAnswer(caseId.id, tooth, kFullContourCrownQuestion, true);
                DetermineMaterial::storeAnswer(caseId.id, tooth, kCoreFileDovrenQuestion, true);
            }
        }
        ToothUnitComp* unit = createToothUnit(caseId, tooth, item.getZirconia(), templatesFolder);
        {
            // A unit whose tools cannot be made is not kept.
            std::unique_ptr<ToothUnitComp> pending(unit);
            addImplantUnitTools(*unit, caseId, tooth);
            pending.release();
        }
        if (!referenceText.empty())
        {
            // A unit taken over from a reference case carries that case's number. Its abutment is
            // frozen and left out of the export unless the item asks for a core file.
            unit->setData(referenceCase);
            if (AbutmentComp* abutment = unit->getAbutment())
            {
                abutment->setFrozen(true);
                if (!item.getCoreFileOut())
                    abutment->setExportExcluded(true);
            }
        }
        grouping.current()->addChild(unit);
        makeActiveWhenNone(*root, unit);
        grouping.advanceGroup(splinted);
    }

    // Runs after the item loop because pre-inspection and neighbour loading receive the root and
    // need the restorations and units in it.
    if (InspectionReportComp* report = createInspectionReport(caseId, 0))
    {
        root->addChild(report);
        report->runPreInspection(root.get());
        report->loadNeighbors(root.get());
    }
    if (!grouping.any())
        throw std::runtime_error(
            "---QuorvaneCaseCompFactory::create --  No teeth for this case in database.");
    return root.release();
}

PonticUnitComp* createBridgeUnit(const brandel::CaseId& caseId, const CaseItem& caseItem)
{
    const int tooth = caseItem.getToothNumber();
    auto unit = std::make_unique<PonticUnitComp>(std::string(brandel::kToothUnit), caseId, tooth);
    MarginComp* margin = createMarginComp(caseId, tooth);
    CrownComp* crown = createCrownForTooth(caseId, tooth, DataPaths::templates());
    addMarginAndCrown(*unit, margin, crown);
    // The crown model's own margin has priority; the margin component's is the fallback. The
    // result may still be null, and so may margin and crown, hence the checks further down.
    Margin* crownMargin = crown && crown->getModel() ? crown->getModel()->margin : nullptr;
    if (!crownMargin && margin)
        crownMargin = margin->getMarginModel();

    auto* abutment = new NullAbutmentComp(std::string(brandel::kNullAbutment), caseId, tooth);
    abutment->setConnectorItem(caseItem.getConnectionReference());
    abutment->addChild(new EpsUiComp(std::string(brandel::kEpsUI), caseId, tooth));
    unit->addChild(abutment);
    abutment->setAbutmentModels();
    if (margin && margin->getMarginModel())
        if (BaseSurface* base = abutment->getBaseSurface())
        {
            // The base surface points at the margin component's model itself, not at a copy, so
            // that model must outlive this use.
            base->margin = margin->getMarginModel();
            base->marginParameters.assign(margin->getMarginModel()->parameters);
        }

    // Null when there is no crown or its model is of another kind; the cemented crown is then
    // built without a statistical crown.
    auto* statistical = crown ? dynamic_cast<LSMCrown*>(crown->getModel()) : nullptr;
    auto* cemented =
        new CementedCrownComp(std::string(brandel::kAnatomicalCementedCrown), caseId, tooth, statistical);
    cemented->setAbutment(abutment);
    cemented->setSourceMargin(crownMargin);
    if (CementedCrownSolid* solid = cemented->getSolid())
    {
        if (margin && solid->innerMargin)
            solid->innerMargin->parameters.assign(margin->getParams());
        // Every bridge member is a pontic unit, whose crown sits on no core (the bridge meets the
        // implants through their connectors): the crown closes over its margin.
        solid->innerSurfaceEnabled = false;
    }
    if (AbutmentSolid* abutmentSolid = abutment->getSolid(); abutmentSolid && crownMargin)
        abutmentSolid->setMargin(crownMargin);
    CrownOffsetParameters& offsets = cemented->crownOffsetParameters();
    offsets.setShoulderFacial(0.0);
    offsets.setShoulderLingual(0.0);
    offsets.setShoulderLeft(0.0);
    offsets.setShoulderRight(0.0);
    // Value2 serves facial and lingual, Value3 left and right, Value4 occlusal: 1.0, 0.5 and 1.5
    // give 1.0 on both the facial and lingual sides, 0.5 left and right, and 1.5 on top.
    offsets.setOffsetFacial(caseItem.getValue2());
    offsets.setOffsetLingual(caseItem.getValue2());
    offsets.setOffsetLeft(caseItem.getValue3());
    offsets.setOffsetRight(caseItem.getValue3());
    offsets.setOffsetOcclusal(caseItem.getValue4());
    cemented->setMode(1);
    if (crown && crown->isAnatomical())
        if (CementedCrownSolid* solid = cemented->getSolid(); solid && solid->crown)
        {
            solid->crown->setDisplayFlag(true);
            solid->crown->setDisplayMode(2);
            solid->crown->setUpdateOption(true);
        }
    // Abutment, source margin, offsets and mode are all set before this call; keep new inputs of
    // the solid above it.
    cemented->setUpSolid();
    unit->addChild(cemented);
    cemented->updateParametersFromCrown();

    DetermineMaterial material(caseId.id, tooth);
    if (material.isQuorvaneSuprastructureImplantConnector() ||
        material.isQuorvaneSuprastructureAbutmentConnector())
    {
        unit->addChild(
            new ImplantCylinderComp(std::string(brandel::kImplantCylinder), caseId, tooth, unit.get()));
        unit->addChild(new brandel::ImplantConnectorComponent(std::string(brandel::kImplantConnector), caseId,
                                                              tooth, unit.get()));
    }
    new brandel::ImplantToolComponent(nameOf(brandel::kImplantTool), caseId, tooth, unit.get());
    new brandel::AbutmentBaseWireframeComponent(nameOf(brandel::kAbutmentBaseWireframe), caseId, tooth,
                                                unit.get(), unit.get());
    addPonticTools(*unit, caseId, tooth);
    return unit.release();
}

SphereComp* createSphereComp(const brandel::CaseId& caseId, int tooth, const Point3& centre, double radius)
{
    // The sphere takes radius before centre, the reverse of this function. It is created without a
    // parent, so the caller has to attach or delete it.
    return new SphereComp(caseId, tooth, radius, centre);
}

} // namespace KTV
