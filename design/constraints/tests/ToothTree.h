#pragma once
// A case tree of one tooth for the rule tests: case root, restoration, tooth unit, abutment and
// crown, with a message child under each part.

#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/ConstraintMessageComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"

#include <memory>
#include <vector>

namespace KTV
{
namespace test
{

// The unit answers its abutment and its snapshot from what the tree holds: the abutment child, the
// two transform records of the unit and the restoration's path of insertion.
class TreeUnit : public ToothUnitComp
{
public:
    TreeUnit(const brandel::CaseId& caseId, int tooth) : ToothUnitComp("ToothUnit", caseId, tooth) {}
    AbutmentComp* getAbutment() override { return abutment; }
    ToothUnitParameters& getToothUnitParameters(ToothUnitParameters& out) override
    {
        out.abutmentTransform = getAbutmentTransformParameters();
        out.crownTransform = getCrownTransformParameters();
        if (auto* restoration = dynamic_cast<RestorationComp*>(getParent()))
            out.poi = restoration->getPoi();
        return out;
    }
    AbutmentComp* abutment = nullptr;
};

// A real part that counts its geometry refreshes.
template <class Part> class Counting : public Part
{
public:
    using Part::Part;
    void updateGeometry() override { ++refreshes; }
    int refreshes = 0;
};

class CountingAbutment : public Counting<TitaniumAbutmentComp>
{
public:
    CountingAbutment(const brandel::CaseId& caseId, int tooth, bool healing = false)
        : Counting("Abutment", caseId, tooth, healing)
    {
        setNumber(tooth);
    }
    // The automation profile the limits are read from.
    std::vector<AutomationCPP>& automation() { return m_automationItems; }
    // The implant interface the lead-in is read from.
    InterfaceParameters& interface() { return m_interface; }
    // The screw that holds the abutment.
    ScrewData& screw() { return m_screw; }
    // The milling blank the abutment is cut from.
    Blank& blank() { return m_blank; }
    // The design preference as read from the database, then passed through the (absent) design note.
    void usePreference(const Preference& preference)
    {
        m_preference.assign(preference);
        applyDesignNote(nullptr, getToothNumber());
    }
    void setSecondaryOcclusalPlane(bool on, double angle)
    {
        m_secondaryOcclusalPlane = on;
        m_secondaryOcclusalPlaneAngle = angle;
    }
};

struct ToothTree
{
    explicit ToothTree(int caseId = 10003206, int tooth = 8, bool withAbutment = true, bool healing = false)
        : id(caseId), root(std::make_unique<QuorvaneCaseComp>(id, 0))
    {
        restoration = new RestorationComp("Restoration", id, tooth, 0);
        root->addChild(restoration);
        unit = new TreeUnit(id, tooth);
        restoration->addChild(unit);
        if (withAbutment)
        {
            abutment = new CountingAbutment(id, tooth, healing);
            unit->addChild(abutment);
            unit->abutment = abutment;
            new ConstraintMessageComp("ConstraintMessage", id, tooth, abutment);
        }
        crown = new Counting<CrownComp>("Crown", id, tooth);
        unit->addChild(crown);
        new ConstraintMessageComp("ConstraintMessage", id, tooth, crown);
    }

    // Stores the unit's current snapshot as the solved one.
    void markSolved()
    {
        ToothUnitParameters current;
        unit->getToothUnitParameters(current);
        unit->solvedParameters() = current;
        unit->setNeedsResolve(false);
    }

    brandel::CaseId id;
    std::unique_ptr<QuorvaneCaseComp> root;
    RestorationComp* restoration = nullptr;
    TreeUnit* unit = nullptr;
    CountingAbutment* abutment = nullptr;
    Counting<CrownComp>* crown = nullptr;
};

} // namespace test
} // namespace KTV
