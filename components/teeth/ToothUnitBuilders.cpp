/*
 * Builds the component trees of tooth units: a margin and a crown, then an abutment, then the
 * crown variants that the material asks for. Components are created first, hung below the unit,
 * and only then linked, because linkMargin takes the margin and crown from the unit itself. The
 * models of one unit share a single margin model by pointer. Pontic and prepped units follow one
 * common template with a null abutment, while createToothUnit chooses its parts from the case's
 * material. The builders return plain pointers, which the caller takes over.
 */
#include "components/teeth/ToothUnitBuilders.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/ConusAbutmentComp.h"
#include "components/abutments/EpsUiComp.h"
#include "components/abutments/NullAbutmentComp.h"
#include "components/abutments/ToothRootSurfaceComp.h"
#include "components/crowns/AnatomicalSRCrownComp.h"
#include "components/crowns/AnteriorPonticComp.h"
#include "components/crowns/AnteriorPreppedComp.h"
#include "components/crowns/BicuspidPonticComp.h"
#include "components/crowns/BicuspidPreppedComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/CrownArchComp.h"
#include "components/crowns/CrownForTooth.h"
#include "components/crowns/FirstMaxillaryBicuspidPonticComp.h"
#include "components/crowns/FirstMaxillaryBicuspidPreppedComp.h"
#include "components/crowns/MolarPonticComp.h"
#include "components/crowns/MolarPreppedComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/outputs/CoreFileUnitComp.h"
#include "components/outputs/InspectionReportComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/PonticUnitComp.h"
#include "components/teeth/PreppedUnitComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/AbutmentCore.h"
#include "design/models/BaseSurface.h"
#include "design/models/Crown.h"
#include "design/models/Margin.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CementedCrownSolid.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/case/MeshComponent.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/names/ComponentNames.h"

#include <algorithm>
#include <memory>
#include <string>

namespace KTV
{

namespace
{

enum class ToothType
{
    Anterior,
    Bicuspid,
    FirstMaxillaryBicuspid,
    Molar
};

// The ranges are tested in turn and whatever is left becomes Anterior. That covers 6 to 11 and 22
// to 27, but also numbers outside 1 to 32, such as 0.
ToothType toothType(int tooth)
{
    if ((tooth >= 1 && tooth <= 3) || (tooth >= 14 && tooth <= 19) || (tooth >= 30 && tooth <= 32))
        return ToothType::Molar;
    if (tooth == 4 || tooth == 13)
        return ToothType::FirstMaxillaryBicuspid;
    if (tooth == 5 || tooth == 12 || tooth == 20 || tooth == 21 || tooth == 28 || tooth == 29)
        return ToothType::Bicuspid;
    return ToothType::Anterior;
}

// Picks one of four crown classes by tooth type. The names must stand in the order anterior,
// bicuspid, first maxillary bicuspid, molar: tooth 30 is a molar and takes names[3]. The array
// reference makes the compiler insist on exactly four entries.
template <class Anterior, class Bicuspid, class FirstMaxillaryBicuspid, class Molar>
CrownComp* pseudoCrown(const brandel::CaseId& caseId, int tooth, const std::string_view (&names)[4])
{
    switch (toothType(tooth))
    {
    case ToothType::Molar:
        return new Molar(std::string(names[3]), caseId, tooth);
    case ToothType::FirstMaxillaryBicuspid:
        return new FirstMaxillaryBicuspid(std::string(names[2]), caseId, tooth);
    case ToothType::Bicuspid:
        return new Bicuspid(std::string(names[1]), caseId, tooth);
    case ToothType::Anterior:
        break;
    }
    // Stands after the switch so that every path returns a crown.
    return new Anterior(std::string(names[0]), caseId, tooth);
}

// Mesh resolution, then a statistical crown stops morphing; a pontic may also show closed.
CrownComp* configurePseudoCrown(CrownComp* crown, bool bridgeDisplay)
{
    configureCrownMesh(crown);
    // Null for a crown whose model is not an LSMCrown; such a crown gets its mesh settings and
    // nothing else.
    auto* model = dynamic_cast<LSMCrown*>(crown->getModel());
    if (model && crown->isAnatomical())
    {
        // The display settings need both a pontic and the configuration switch, whereas the update
        // option below is turned off for either kind of crown.
        if (bridgeDisplay && Config::getBool("QuintorUi", "EnableCrownBridge"))
        {
            model->setDisplayFlag(true);
            model->setDisplayMode(0);
        }
        model->setUpdateOption(false);
    }
    return crown;
}

// A null abutment with its EPS UI part below the unit, its models set up.
NullAbutmentComp* addNullAbutment(ToothUnitComp& unit, const brandel::CaseId& caseId, int tooth)
{
    auto* abutment = new NullAbutmentComp(std::string(brandel::kNullAbutment), caseId, tooth);
    abutment->addChild(new EpsUiComp(std::string(brandel::kEpsUI), caseId, tooth));
    unit.addChild(abutment);
    // Called once the abutment hangs below the unit, the same order as in createToothUnit. It has
    // to come before linkMargin, which writes into the abutment's models.
    abutment->setAbutmentModels();
    return abutment;
}

// The unit's margin model becomes the crown model's and the abutment models' margin (a null
// abutment's base surface only); the abutment models take a copy of its parameters.
void linkMargin(ToothUnitComp& unit, AbutmentComp* abutment, bool baseSurfaceOnly)
{
    MarginComp* marginComp = unit.getMarginComp();
    Margin* margin = marginComp ? marginComp->getMarginModel() : nullptr;
    // Without a margin model nothing is linked and the crown and abutment models stay as they
    // were.
    if (!margin)
        return;
    if (CrownComp* crown = unit.getCrown())
        if (Crown* model = crown->getModel())
            model->setMargin(margin);
    if (!abutment)
        return;
    if (BaseSurface* base = abutment->getBaseSurface())
    {
        // The pointer is shared, so the margin model must outlive the surfaces that refer to it.
        // The parameters are copied at this moment and do not follow later edits of the margin by
        // themselves.
        base->margin = margin;
        base->marginParameters.assign(margin->parameters);
    }
    if (baseSurfaceOnly)
        return;
    if (AbutmentCore* core = abutment->getCore())
    {
        core->margin = margin;
        core->marginParameters.assign(margin->parameters);
    }
    // The solid receives the margin through its setter, with no separate parameter copy made here.
    if (AbutmentSolid* solid = abutment->getSolid())
        solid->setMargin(margin);
}

// A cemented or temporary crown of an implant unit, linked to the unit's abutment and margin.
void addCementedVariant(ToothUnitComp& unit, CementedCrownComp* crown, AbutmentComp* abutment)
{
    // The abutment, base surface, inner margin and mode are all in place before setUpSolid is
    // called. A null abutment is passed on as null, together with a null base surface.
    crown->setAbutment(abutment);
    crown->setBaseSurface(abutment ? abutment->getBaseSurface() : nullptr);
    // The inner margin takes the values of the margin component's record, not those of the margin
    // model. It is skipped if the crown has no solid or the solid no inner margin.
    if (MarginComp* margin = unit.getMarginComp())
        if (CementedCrownSolid* solid = crown->getSolid(); solid && solid->innerMargin)
            solid->innerMargin->parameters.assign(margin->getParams());
    crown->setMode(1);
    crown->setUpSolid();
    unit.addChild(crown);
    // Comes last, when the solid is set up and the crown hangs below the unit.
    crown->updateParametersFromCrown();
}

} // namespace

CrownComp* createPonticCrown(const brandel::CaseId& caseId, int tooth)
{
    // Same order as the class list in the template call below; swapping entries in one of them
    // only would give a crown the name of another type.
    static const std::string_view names[4] = {brandel::kAnteriorPontic, brandel::kBicuspidPontic,
                                              brandel::kFirstMaxillaryBicuspidPontic, brandel::kMolarPontic};
    return configurePseudoCrown(
        pseudoCrown<AnteriorPonticComp, BicuspidPonticComp, FirstMaxillaryBicuspidPonticComp,
                    MolarPonticComp>(caseId, tooth, names),
        true);
}

CrownComp* createPreppedCrown(const brandel::CaseId& caseId, int tooth)
{
    // The order has to match the four prepped classes below, as for the pontics.
    static const std::string_view names[4] = {brandel::kAnteriorPrepped, brandel::kBicuspidPrepped,
                                              brandel::kFirstMaxillaryBicuspidPrepped,
                                              brandel::kMolarPrepped};
    return configurePseudoCrown(
        pseudoCrown<AnteriorPreppedComp, BicuspidPreppedComp, FirstMaxillaryBicuspidPreppedComp,
                    MolarPreppedComp>(caseId, tooth, names),
        false);
}

namespace
{

template <class Unit>
Unit* createPseudoUnit(const brandel::CaseId& caseId, int tooth,
                       CrownComp* (*makeCrown)(const brandel::CaseId&, int))
{
    // The unique_ptr deletes the unit if a later step throws; release hands it to the caller at
    // the end.
    auto unit = std::make_unique<Unit>(std::string(brandel::kToothUnit), caseId, tooth);
    addMarginAndCrown(*unit, createMarginComp(caseId, tooth), makeCrown(caseId, tooth));
    // The argument is evaluated before the call, so the abutment and its models exist when the
    // margin is linked. True limits the link on the abutment side to the base surface.
    linkMargin(*unit, addNullAbutment(*unit, caseId, tooth), true);
    return unit.release();
}

} // namespace

PonticUnitComp* createPonticUnit(const brandel::CaseId& caseId, int tooth)
{
    return createPseudoUnit<PonticUnitComp>(caseId, tooth, &createPonticCrown);
}

PreppedUnitComp* createPreppedUnit(const brandel::CaseId& caseId, int tooth, const std::string&)
{
    return createPseudoUnit<PreppedUnitComp>(caseId, tooth, &createPreppedCrown);
}

CoreFileUnitComp* createCoreFileUnit(const brandel::CaseId& caseId, int tooth, const std::string&)
{
    auto* unit = new CoreFileUnitComp(std::string(brandel::kToothUnit), caseId, tooth);
    // The abutment is added bare: no EPS UI part, no setAbutmentModels call and no margin link,
    // unlike the null abutment of a pontic or prepped unit.
    unit->addChild(new NullAbutmentComp(std::string(brandel::kNullAbutment), caseId, tooth));
    return unit;
}

ToothUnitComp* createToothUnit(const brandel::CaseId& caseId, int tooth, bool zirconia,
                               const std::string& templatesFolder)
{
    // The loading notice is optional; without a current command manager the unit is built just the
    // same.
    if (brandel::CommandManager* bus = brandel::CommandManager::current())
    {
        brandel::NotifyEventCommand loading("LoadingToothUnitCompFactory", tooth);
        bus->broadcast(loading);
    }
    auto unit = std::make_unique<ToothUnitComp>(std::string(brandel::kToothUnit), caseId, tooth);

    std::string arrow = DataPaths::templates() + "\\arrow.vtk";
    // Turns every backslash into a forward slash, those of the templates path included.
    std::replace(arrow.begin(), arrow.end(), '\\', '/');
    // The unit is passed as the parent in the constructor, so there is no addChild call for the
    // arrow.
    new brandel::MeshComponent(unit.get(), std::string(brandel::kViewArrow), caseId, tooth, arrow, 0);

    addMarginAndCrown(*unit, createMarginComp(caseId, tooth),
                      createCrownForTooth(caseId, tooth, templatesFolder));
    // Both pointers can be null. The crown model is kept because a full contour or in-occlusion
    // temporary crown below is constructed with it.
    CrownComp* crown = unit->getCrown();
    Crown* crownModel = crown ? crown->getModel() : nullptr;

    DetermineMaterial material(caseId.id, tooth);
    const bool conus = material.isConusOverdenture();
    const bool healing = material.isHealingAbutment();
    // A result that is not an AbutmentComp counts as no abutment, and the steps below accept null.
    auto* abutment = dynamic_cast<AbutmentComp*>(createAbutmentComp(caseId, tooth, zirconia, conus, healing));
    if (abutment)
    {
        unit->addChild(abutment);
        abutment->setAbutmentModels();
    }
    linkMargin(*unit, abutment, false);
    MarginComp* marginComp = unit->getMarginComp();
    Margin* margin = marginComp ? marginComp->getMarginModel() : nullptr;

    // A conus abutment requires a flat margin. The flag lives both in the margin model's
    // parameters and in the component's record, so each is set, and only where it is not yet 1. A
    // margin that is not null implies that marginComp is not null either.
    if (auto* conusAbutment = dynamic_cast<ConusAbutmentComp*>(abutment); conusAbutment && margin)
    {
        if (margin->parameters.getFlatMargin() != 1)
            margin->parameters.setFlatMargin(1);
        if (marginComp->getParams().getFlatMargin() != 1)
            marginComp->getParams().setFlatMargin(1);
    }

    CementedCrownComp* cemented = nullptr;
    TempCrownComp* temporary = nullptr;
    SRCrownComp* screwRetained = nullptr;
    // The order decides between overlapping answers. An anatomical screw-retained crown wins over
    // a cemented one, and a cemented one wins over a plain screw-retained one. Inside the cemented
    // branch the two tests are independent, so a temporary and a cemented crown can both be built.
    if (material.isSRCrown() && material.isAnatomicalSRCrown())
        screwRetained =
            new AnatomicalSRCrownComp(std::string(brandel::kAnatomicalScrewRetainedCrown), caseId, tooth);
    else if (material.isCementedCrown())
    {
        if (material.isTempCrown())
            temporary = new TempCrownComp(std::string(brandel::kAnatomicalTempCrown), caseId, tooth,
                                          material.isInOcclusionTempCrown() ? crownModel : nullptr);
        // A crown that is both cutback and full contour still gets the crown model; a cutback
        // crown alone gets null.
        if (material.isCutbackCrown() || material.isFullContourCrown())
            cemented = new CementedCrownComp(std::string(brandel::kAnatomicalCementedCrown), caseId, tooth,
                                             material.isFullContourCrown() ? crownModel : nullptr);
    }
    else if (material.isSRCrown())
        screwRetained = new SRCrownComp(std::string(brandel::kScrewRetainedCrown), caseId, tooth);

    if (cemented)
        addCementedVariant(*unit, cemented, abutment);
    if (temporary)
        addCementedVariant(*unit, temporary, abutment);
    if (screwRetained)
    {
        // The margin can be null here. It is set with the base surface and counter bore before
        // setUpSolid; without an abutment the latter two are left unset.
        screwRetained->setMargin(margin);
        if (abutment)
        {
            screwRetained->setBaseSurface(abutment->getBaseSurface());
            screwRetained->setCounterBore(abutment->getCounterBore());
        }
        screwRetained->setUpSolid();
        unit->addChild(screwRetained);
        screwRetained->updateParametersFromCrown();
    }
    // Independent of the crown choice above, so the root surface can join any of the variants.
    if (material.isDovrenCrown())
        unit->addChild(new ToothRootSurfaceComp(std::string(brandel::kToothRootSurface), caseId, tooth));
    return unit.release();
}

CrownArchComp* createCrownArch(const brandel::CaseId& caseId, int tooth, const std::string& templatesFolder)
{
    auto arch = std::make_unique<CrownArchComp>(std::string(brandel::kCrownArch), caseId, tooth);
    // When loading fails the unique_ptr deletes the arch and the caller receives null, which it
    // has to check for.
    return arch->load(templatesFolder) ? arch.release() : nullptr;
}

// Either pointer may be null and is then skipped. Each component is added to the unit first, and
// its model, if there is one, is then given the transform parameters of that same component, so
// the margin and the crown each keep their own set.
void addMarginAndCrown(ToothUnitComp& unit, MarginComp* margin, CrownComp* crown)
{
    if (margin)
    {
        unit.addChild(margin);
        if (Margin* model = margin->getMarginModel())
            model->setTransformParameters(margin->getTransformParameters());
    }
    if (crown)
    {
        unit.addChild(crown);
        if (Crown* model = crown->getModel())
            model->setTransformParameters(crown->getTransformParameters());
    }
}

InspectionReportComp* createInspectionReport(const brandel::CaseId& caseId, int tooth)
{
    return new InspectionReportComp(std::string(brandel::kInspectionReport), caseId, tooth);
}

} // namespace KTV
