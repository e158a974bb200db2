#pragma once
// A tooth unit in a real case tree (case, restoration, unit) for the margin rules: abutment with a preference
// given by the test, margin with set heights, and a gap output of the cast features carrying flat soft tissue
// at a chosen height (test helper).

#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/ConstraintMessageComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/SoftTissueComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/records/AutomationCPP.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/Preference.h"
#include "design/features/Dfd2Features.h"
#include "design/features/FeatureBox.h"
#include "design/features/FeatureSoftTissue.h"
#include "design/features/tests/Dfd2Fixture.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/BaseSurface.h"
#include "design/models/Crown.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KTV::test
{

class PreferenceAbutment : public TitaniumAbutmentComp
{
public:
    PreferenceAbutment(const brandel::CaseId& caseId, int tooth)
        : TitaniumAbutmentComp("Abutment", caseId, tooth, false)
    {
        setNumber(tooth);
    }
    // As read from the database, then passed through the (absent) design note.
    void usePreference(const Preference& preference)
    {
        m_preference.assign(preference);
        applyDesignNote(nullptr, getToothNumber());
    }
    // As the interface catalogue lists the implant ("Model*CurvedInterfaces").
    void useCurvedInterface(bool curved) { m_curvedInterface = curved; }
    // As loaded from the customer's automation profile (the design notes' values).
    void useAutomation(const std::vector<AutomationCPP>& items) { m_automationItems = items; }
    // Whether the automation lookup answers the loaded items (rows that need a design note assert it).
    bool answersAutomation(const std::string& name) const { return getAutomationValue(name).getId() >= 0; }
    // The criteria table the limits are read from instead of the process-wide one; not owned.
    void useCriteria(InspectionCriteria* criteria) { m_inspectionCriteria = criteria; }
    // As the interface catalogue gives the implant's interface.
    void useInterface(const InterfaceParameters& interface) { m_interface = interface; }
    // As the catalogue gives the milling blank (loading refuses an abutment without one).
    void useBlank(const Blank& blank) { m_blank = blank; }
    // As read from "Constants*TissueConeLg" when the case loads (degrees).
    void useTissueCone(double degrees) { m_tissueConeLength = degrees; }
};

struct MarginTissueTree
{
    // Heights facial, lingual, left, right (mm).
    explicit MarginTissueTree(int tooth = 8, std::array<double, 4> heights = {1.0, 1.2, 1.5, 2.5})
        : id(41), root(id, 0)
    {
        restoration = new RestorationComp("Restoration", id, tooth, 0);
        root.addChild(restoration);
        unit = new ToothUnitComp("ToothUnit", id, tooth);
        restoration->addChild(unit);
        abutment = new PreferenceAbutment(id, tooth);
        unit->addChild(abutment);
        new ConstraintMessageComp("ConstraintMessage", id, tooth, abutment);
        margin = new MarginComp("Margin", id, tooth);
        unit->addChild(margin);
        MarginParameters p;
        p.setWidthMd(7.0);
        p.setWidthFl(8.0);
        p.setHeightFacial(heights[0]);
        p.setHeightLingual(heights[1]);
        p.setHeightLeft(heights[2]);
        p.setHeightRight(heights[3]);
        margin->setMarginParameters(p);
        clearModified();
        // The base surface takes the unit's margin, as the unit builders link them.
        if (BaseSurface* base = abutment->getBaseSurface())
        {
            base->margin = margin->getMarginModel();
            base->marginParameters.assign(margin->getMarginModel()->parameters);
        }
    }

    // The record and both papillae as loaded.
    void clearModified()
    {
        margin->getParams().setModified(false);
        margin->getParams().getLeftPapilla().setModified(false);
        margin->getParams().getRightPapilla().setModified(false);
    }

    // A gap output for the tooth with flat soft tissue at margin height `height` (the part's frame
    // has y = -height), over |x|, |z| <= 12 mm.
    SoftTissueComp* addTissue(double height)
    {
        auto* output = new Dfd2OutputComp("Dfd2Output", id, 0, nullptr, 1);
        output->setTeeth({abutment->getNumber()});
        root.addChild(output);
        auto* tissue = new SoftTissueComp("SoftTissue", id, 0, flatGrid(height));
        output->addChild(tissue);
        return tissue;
    }

    // The abutment's core, occlusion and occlusal profile take the unit's margin, one blend per
    // margin point and the path of insertion along the axis, as the unit builders and set-up give.
    void linkAbutmentModels()
    {
        if (AbutmentCore* core = abutment->getCore())
        {
            core->margin = margin->getMarginModel();
            core->marginParameters.assign(margin->getMarginModel()->parameters);
            core->setResolution(100);
            core->setPoiDirection(0.0, 1.0, 0.0);
        }
        if (AbutmentOcclusion* occlusion = abutment->getOcclusion())
        {
            const double up[3] = {0.0, 1.0, 0.0};
            occlusion->setPoiDirection(up);
        }
        if (OcclusalProfile* profile = abutment->getOcclusalProfile())
            profile->setPoiDirection(0.0, 1.0, 0.0);
    }

    // A crown component holding the model (taken over) in the unit, with a message child.
    CrownComp* addCrown(Crown* model)
    {
        auto* crown = new CrownComp("Crown", id, abutment->getNumber());
        unit->addChild(crown);
        new ConstraintMessageComp("ConstraintMessage", id, abutment->getNumber(), crown);
        CrownParameters start = model->parameters;
        crown->setModel(model);
        crown->applyParametersToModel(start);
        return crown;
    }

    // The gap outputs the case builds from the cast-feature fixture (its gap given this tree's tooth, in
    // the tooth's own cast, where the features are looked up by tooth), with its soft tissue replaced
    // by the flat grid of addTissue and no gingival surfaces; the extended soft tissue is built from it.
    void addCastOutputs(double height)
    {
        features = buildDfd2Fixture(id.id);
        auto* tissue = dynamic_cast<FeatureSoftTissue*>(features->getGapFeature(0, 0, "soft tissue"));
        auto* box = dynamic_cast<FeatureBox*>(features->getGapFeature(0, 0, "box"));
        tissue->mesh = flatGrid(height);
        box->gingivalMargins.clear();
        box->gingivalSulci.clear();
        box->gingivalSulciExtended.clear();
        features->gapTeeth[0].front() = {abutment->getNumber()};
        // The fixture's gap is the upper cast's.
        if (abutment->getNumber() > 16)
        {
            std::swap(features->gaps[0], features->gaps[1]);
            std::swap(features->gapTeeth[0], features->gapTeeth[1]);
            std::swap(features->gapNeighbours[0], features->gapNeighbours[1]);
        }
        for (Dfd2OutputComp* output : createGapOutputs(id, 0, features.get()))
            root.addChild(output);
    }

    // y = -height over |x|, |z| <= 12 mm, one point per millimetre.
    static PointMatrix flatGrid(double height)
    {
        const int n = 25;
        PointMatrix grid(n, n);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                grid.getPoint(unsigned(r), unsigned(c)) = Point3(-12.0 + c, -height, -12.0 + r);
        return grid;
    }

    void setOption(int option, double facial = 0.0, double lingual = 0.0, double mesial = 0.0,
                   double distal = 0.0)
    {
        Preference preference;
        preference.setMarginHeightOption(option);
        preference.setFacialDepth(facial);
        preference.setLingualDepth(lingual);
        preference.setMesialDepth(mesial);
        preference.setDistalDepth(distal);
        preference.setHeightFromImplantFacial(facial);
        preference.setHeightFromImplantLingual(lingual);
        preference.setHeightFromImplantMesial(mesial);
        preference.setHeightFromImplantDistal(distal);
        abutment->usePreference(preference);
    }

    std::array<double, 4> heights() const
    {
        const MarginParameters& p = margin->getParams();
        return {p.getHeightFacial(), p.getHeightLingual(), p.getHeightLeft(), p.getHeightRight()};
    }

    // Facial, lingual, left and right points of the margin model (the part's frame).
    std::array<Point3, 4> points() const
    {
        Margin* model = margin->getMarginModel();
        return {model->getFacialPoint(), model->getLingualPoint(), model->getLeftPoint(),
                model->getRightPoint()};
    }

    brandel::CaseId id;
    // Held by the outputs of addCastOutputs; outlives the tree.
    std::unique_ptr<Dfd2Features> features;
    QuorvaneCaseComp root;
    RestorationComp* restoration = nullptr;
    ToothUnitComp* unit = nullptr;
    PreferenceAbutment* abutment = nullptr;
    MarginComp* margin = nullptr;
};

} // namespace KTV::test
