// The steps of the crown STL views: slot and external fixture, fixture model, core model.

#include "export/crown/CrownFixtureModelViewBase.h"
#include "export/crown/CrownSlotStlViewBase.h"
#include "export/crown/ExportCrownView.h"
#include "export/crown/sr/SRCrownCoreModelView.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/outputs/vtkPolyToolComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/AbutmentParameters.h"
#include "design/models/AbutmentCore.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CementedCrownSolid.h"
#include "design/solids/SRCAbutmentSolid.h"
#include "export/crown/ScopeRestore.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <vtkNew.h>
#include <vtkPolyData.h>

#include <memory>
#include <stdexcept>

namespace KTV
{

namespace
{

// What sets the slot and external fixture views apart, keyed by type identifier.
struct SlotLayout
{
    int typeId;
    const char* loggerName;
    bool temporary;
    bool externalFixture;
    const char* missingUnit;
    const char* invalidModel;
    const char* failed;
    const char* created;
};

constexpr SlotLayout kSlotLayouts[] = {
    {9120, "morvane.zpr.components.AsaCrownSlotStlView", false, false,
     "Failed to save Asa Crown Slot STL file! ToothUnit component or abutment component missing.",
     "Problem Asa Crown Model!", "Failed to save Asa Crown Slot STL file!",
     "Asa Crown Slot STL file created."},
    {9365, "morvane.zpr.components.TempCrownSlotStlView", true, false,
     "Failed to save Temp Crown Slot STL file! ToothUnit component or abutment component missing.",
     "Problem Asa Crown Model!", "Failed to save Temp Crown Slot STL file!",
     "Asa Crown Slot STL file created."},
    {9116, "morvane.zpr.components.AsaCrownExternalFixtureView", false, true,
     "Failed to save ASA Crown ExternalFixture STL file! ToothUnit component or abutment component missing.",
     nullptr, "Failed to save ASA Crown ExternalFixture STL file!",
     "ASA Crown External Fixture STL file created."},
};

const SlotLayout& slotLayoutFor(int typeId)
{
    for (const SlotLayout& layout : kSlotLayouts)
        if (layout.typeId == typeId)
            return layout;
    throw std::logic_error("no crown slot STL layout for type " + std::to_string(typeId));
}

AbutmentComp* slotUnitAbutment(brandel::Component* crown)
{
    auto* unit = dynamic_cast<ToothUnitComp*>(crown->getParent());
    return unit ? unit->getAbutment() : nullptr;
}

// The body with its screw-access channel as it is and without the counterbore cut (with the cut
// when the tooth has no screw access), in the crown's export frame.
bool writeSlotBody(CementedCrownComp& crown, bool screwAccess, const std::string& path,
                   const SlotLayout& layout, const ExportStlView& view, Logger& logger)
{
    CementedCrownSolid& solid = *crown.getSolid();
    const bool formerCut = solid.counterboreEnabled;
    const bool wanted = !screwAccess;
    bool restored = false;
    const auto restore = [&]
    {
        if (restored || formerCut == wanted)
            return;
        restored = true;
        solid.counterboreEnabled = formerCut;
        solid.update();
    };
    const ScopeRestore guard(restore);
    if (formerCut != wanted)
    {
        solid.counterboreEnabled = wanted;
        solid.update();
    }
    TriangleMesh mesh;
    if (vtkSmartPointer<vtkPolyData> surface = solid.getPolyData())
        polyDataToTriangleMesh(surface, mesh);
    solid.update();
    if (!solid.valid || mesh.getNumberOfVertices() == 0)
    {
        logger.error(layout.invalidModel);
        return false;
    }
    mesh.transform(crown.getExportTransform());
    // An open or inside-out solid is refused, not written.
    if (!view.readyWritableSolid(mesh, path))
        return false;
    const int written = vtkPolyToolComp().writeStl(mesh, path);
    restore();
    if (written != 0)
    {
        logger.error(layout.failed);
        return false;
    }
    logger.info(layout.created);
    return true;
}

// The crown's external fixture as it comes, with the channel and the cut switched off for it.
bool writeExternalFixture(CementedCrownComp& crown, bool screwAccess, const std::string& path,
                          const SlotLayout& layout, const ExportStlView& view, Logger& logger)
{
    CementedCrownSolid& solid = *crown.getSolid();
    const bool formerChannel = solid.channelEnabled;
    bool channelChanged = false;
    if (screwAccess && formerChannel)
    {
        solid.setAsaEnabled(false);
        channelChanged = true;
    }
    const bool formerCut = solid.counterboreEnabled;
    if (formerCut || channelChanged)
    {
        solid.counterboreEnabled = false;
        solid.update();
    }
    const ScopeRestore guard(
        [&]
        {
            bool channelRestored = false;
            if (screwAccess && solid.channelEnabled != formerChannel)
            {
                solid.setAsaEnabled(formerChannel);
                channelRestored = true;
            }
            if (formerCut || channelRestored)
            {
                solid.counterboreEnabled = formerCut;
                solid.update();
            }
        });

    vtkNew<vtkPolyData> fixture;
    crown.buildAsaFixture(fixture);
    TriangleMesh mesh;
    polyDataToTriangleMesh(fixture, mesh);
    solid.update();
    const bool valid = solid.valid;
    // No fixture could be assembled (the crown logged why): an empty holder is no fixture.
    if (mesh.getNumberOfTriangles() == 0)
    {
        logger.error(layout.failed);
        return false;
    }
    // The boolean's output may be open or overlap itself: such a holder is refused, not written.
    if (!view.readyWritableSolid(mesh, path))
        return false;
    if (vtkPolyToolComp().writeStl(mesh, path) != 0)
    {
        logger.error(layout.failed);
        return false;
    }
    if (!valid)
        return false;
    logger.info(layout.created);
    return true;
}

} // namespace

CrownSlotStlViewBase::CrownSlotStlViewBase(const std::string& name, brandel::Component* component,
                                           const ExportViewDescription& description)
    : ExportStlView(name, component, description)
{
    m_logger = std::make_shared<Logger>(slotLayoutFor(description.typeId).loggerName);
}

bool CrownSlotStlViewBase::definition(std::string path)
{
    const SlotLayout& layout = slotLayoutFor(getTypeId());
    CementedCrownComp* crown = layout.temporary ? dynamic_cast<TempCrownComp*>(getComponent())
                                                : dynamic_cast<CementedCrownComp*>(getComponent());
    if (!crown || !crown->getSolid())
        return false;
    AbutmentComp* abutment = slotUnitAbutment(crown);
    if (!abutment)
    {
        m_logger->error(layout.missingUnit);
        return false;
    }
    const bool screwAccess =
        DetermineMaterial(abutment->getCaseId().id, abutment->getToothNumber()).isAngulatedScrewAccess();
    return layout.externalFixture ? writeExternalFixture(*crown, screwAccess, path, layout, *this, *m_logger)
                                  : writeSlotBody(*crown, screwAccess, path, layout, *this, *m_logger);
}

bool CrownSlotStlViewBase::body(std::ostream&)
{
    return true;
}

namespace
{

// What sets the fixture model views apart, keyed by type identifier.
struct FixtureLayout
{
    int typeId;
    const char* loggerName;
    bool temporary;
    // Switches the inner abutment's counterbore cut off in gap mode.
    bool innerCutOff;
};

constexpr FixtureLayout kFixtureLayouts[] = {
    {9166, "morvane.zpr.components.srcrowncoremodelview", false, false},
    {9279, "morvane.zpr.components.PcbCrownFixtureModelView", false, false},
    {9352, "morvane.zpr.components.srcrowncoremodelview", true, false},
    {9115, "morvane.zpr.components.AsaCrownFixtureModelView", false, true},
};

const FixtureLayout& fixtureLayoutFor(int typeId)
{
    for (const FixtureLayout& layout : kFixtureLayouts)
        if (layout.typeId == typeId)
            return layout;
    throw std::logic_error("no crown fixture model layout for type " + std::to_string(typeId));
}

AbutmentComp* unitAbutmentOf(brandel::Component* crown)
{
    auto* unit = dynamic_cast<ToothUnitComp*>(crown->getParent());
    return unit ? unit->getAbutment() : nullptr;
}

Transformer inverseOf(const Transformer& t)
{
    Transformer inverse = t;
    inverse.invert();
    return inverse;
}

// Core mode: the abutment's core fixture at resolution level 1 without the counterbore cut and its
// lowest ring, in the crown's frame. False (logged) when the solid or the fixture fails.
bool buildCoreModeFixture(AbutmentComp& abutment, CementedCrownComp& crown, TriangleMesh& mesh,
                          std::vector<Point3>& ring, Logger& logger)
{
    AbutmentSolid* solid = abutment.getSolid();
    if (!solid)
    {
        logger.error("Problem Abutment Solid Model!");
        return false;
    }
    const int formerLevel = abutment.getMode();
    if (formerLevel != 1)
        abutment.setResolutionMode(1);
    const bool formerCut = solid->resolution.cutEnabled;
    if (formerCut)
        solid->setCBoreCutEnabled(false);
    const ScopeRestore restore(
        [&]
        {
            if (abutment.getMode() != formerLevel)
                abutment.setResolutionMode(formerLevel);
            if (formerCut)
                solid->setCBoreCutEnabled(true);
        });

    if (std::shared_ptr<const TriangleMesh> built = solid->getMesh())
        mesh = *built;
    solid->update();
    if (!solid->valid)
    {
        logger.error("Problem Abutment Solid Model!");
        return false;
    }
    if (solid->computeFixtureMesh(mesh, ring, true) != 0)
    {
        logger.error("Failed to generated fixture model!");
        return false;
    }
    // Into the crown's frame, where the gap mode's inner abutment lies.
    Transformer part;
    crown.getSolid()->computePartTransform(part);
    mesh.transform(part);
    transformPoints(part, ring);
    return true;
}

// Gap mode: the crown's inner abutment recomputed with the fixture gaps, no chamfer bevel and no
// butt height, and its lowest ring, in the crown's frame; everything changed is put back and the crown
// solid recomputed. The occlusal blend points of the widened inner abutment are stored on the crown.
void buildGapModeFixture(ExportStlView& view, AbutmentComp* abutment, CementedCrownComp& crown,
                         bool innerCutOff, TriangleMesh& mesh, std::vector<Point3>& ring)
{
    const double lateralGap = Config::getDouble("Model", "CrownFixtureLateralGap");
    const double occlusalGap = Config::getDouble("Model", "CrownFixtureOcclusalGap");
    AbutmentParameters fixture;
    view.computeFixtureAbutmentParameters(abutment, &crown, lateralGap, occlusalGap, fixture);

    CementedCrownSolid& solid = *crown.getSolid();
    AbutmentSolid& inner = *solid.innerSolid;
    const bool formerInnerCut = inner.resolution.cutEnabled;
    const bool switchInnerCut = innerCutOff && formerInnerCut;
    if (switchInnerCut)
        inner.setCBoreCutEnabled(false);

    const AbutmentParameters keptInner = inner.abutmentParameters;
    const AbutmentParameters keptCrown = crown.getAbutmentParameters();
    const double formerButt = solid.buttHeight;
    AbutmentCore* core = inner.core ? inner.core : solid.core.get();
    const bool formerBevel = core && core->chamferBevel;
    {
        const ScopeRestore restore(
            [&]
            {
                if (core)
                    core->chamferBevel = formerBevel;
                solid.buttHeight = formerButt;
                crown.setAbutmentParameters(keptCrown);
                inner.setAbutmentParameters(keptInner);
                if (switchInnerCut)
                    inner.setCBoreCutEnabled(true);
                solid.update();
            });
        if (core)
            core->chamferBevel = false;
        solid.buttHeight = 0.0;
        crown.setAbutmentParameters(fixture);
        inner.setAbutmentParameters(fixture);
        solid.update();

        if (std::shared_ptr<const TriangleMesh> body = inner.getMesh())
            mesh = *body;
        // The base joins the body's lowest ring: the margin band's lower ring, else the wall's foot.
        ring = core && !core->bevelPoints.empty() ? core->bevelPoints : inner.profileStartPoints;
        crown.occlusalCurvePoints = inner.getCrossingPoints();
    }
}

} // namespace

CrownFixtureModelViewBase::CrownFixtureModelViewBase(const std::string& name, brandel::Component* component,
                                                     const ExportViewDescription& description)
    : ExportStlView(name, component, description)
{
    m_logger = std::make_shared<Logger>(fixtureLayoutFor(description.typeId).loggerName);
}

bool CrownFixtureModelViewBase::definition(std::string path)
{
    const FixtureLayout& layout = fixtureLayoutFor(getTypeId());
    const bool coreMode = Config::getBool("Model", "AbutmentCoreFixture");
    CementedCrownComp* crown = layout.temporary ? dynamic_cast<TempCrownComp*>(getComponent())
                                                : dynamic_cast<CementedCrownComp*>(getComponent());
    if (!crown || !crown->getSolid() || !crown->getSolid()->innerSolid)
        return false;
    // The base needs the abutment's interface in every mode: no fixture without it.
    AbutmentComp* abutment = unitAbutmentOf(crown);
    if (!abutment)
    {
        m_logger->error("Failed to generated fixture model!");
        return false;
    }

    TriangleMesh mesh;
    std::vector<Point3> ring;
    if (coreMode)
    {
        if (!buildCoreModeFixture(*abutment, *crown, mesh, ring, *m_logger))
            return false;
    }
    else
    {
        buildGapModeFixture(*this, abutment, *crown, layout.innerCutOff, mesh, ring);
    }

    // The body goes to the export frame; the base is built about the interface from the ring in the
    // implant frame and then moved to the blank's export frame.
    mesh.transform(crown->getExportTransform());
    transformPoints(crown->getImplantTransform(), ring);
    TriangleMesh base;
    buildFixtureBase(base, ring, abutment);
    Transformer toBase;
    toBase.multiply(crown->getBlankExportTransform(), inverseOf(crown->getImplantTransform()));
    base.transform(toBase);
    mesh.merge(base);

    // Body and base make one closed solid; an open one is not written.
    return writeStlFile(mesh, path, 0, true, "Failed to output fixture STL file!",
                        "Fixture model file created.");
}

bool CrownFixtureModelViewBase::body(std::ostream&)
{
    return true;
}

SRCrownCoreModelView::SRCrownCoreModelView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component, {kTypeId})
{
    m_logger = std::make_shared<Logger>("morvane.zpr.components.srcrowncoremodelview");
}

SRCrownCoreModelView::~SRCrownCoreModelView() = default;

bool SRCrownCoreModelView::definition(std::string path)
{
    auto* crown = dynamic_cast<SRCrownComp*>(getComponent());
    SRCAbutmentSolid* solid = crown ? crown->getAbutmentSolid() : nullptr;
    if (!solid)
        return false;
    const Transformer frame =
        crown->isTitanium() ? crown->getImplantTransform() : crown->getExportTransform();
    // The cut stays off: the next view that needs it switches it on itself.
    AbutmentSolidResolutionParameters uncut = solid->resolution;
    uncut.cutEnabled = false;
    solid->setResolution(uncut);

    TriangleMesh mesh;
    if (const TriangleMesh* built = solid->getSolidMesh())
        mesh = *built;
    solid->update();
    if (!solid->valid || mesh.getNumberOfVertices() == 0)
    {
        m_logger->error("Problem ACAbutment Solid Model!");
        return false;
    }
    mesh.transform(frame);
    // The core model is a closed solid: an open one is refused, not written.
    if (!readyWritableSolid(mesh, path))
        return false;
    if (vtkPolyToolComp().writeStl(mesh, path) != 0)
    {
        m_logger->error("Failed to save coping file!");
        return false;
    }
    m_logger->info("CoreModel file created.");
    return true;
}

bool SRCrownCoreModelView::body(std::ostream&)
{
    return true;
}

} // namespace KTV
