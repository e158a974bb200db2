#pragma once
// Real cemented and temporary crowns in their tooth units over an abutment with a known implant
// interface: the crown's inner solid on the real margin, core, occlusion and occlusal profile of the
// model tests with the crown placed over it, the abutment's own solid on a second set.

#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/solids/CementedCrownSolid.h"

#include "export/abutment/tests/AbutmentExportFixtures.h"
#include "export/crown/tests/CrownUnitFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace KTV::test
{

constexpr int kFixtureCase = 6566;

// An abutment with a known implant interface and export frame origin.
class InterfaceAbutment : public TitaniumAbutmentComp
{
public:
    InterfaceAbutment(int tooth, double interfaceDiameter, const Point3& origin = Point3(0, 0, 0))
        : TitaniumAbutmentComp("Abutment", brandel::CaseId(kFixtureCase), tooth, false)
    {
        m_interface.interfaceDia = interfaceDiameter;
        m_exportFrame.origin = origin;
    }
    void setExportFrame(const CoordinateFrame& frame) { m_exportFrame = frame; }
};

class CementedCrownUnits : public ::testing::Test
{
protected:
    void SetUp() override
    {
        crownShapeData();
        DetermineMaterial::clearAnswers();
    }
    void TearDown() override
    {
        units.clear();
        DetermineMaterial::clearAnswers();
    }

    struct FixtureUnit
    {
        std::unique_ptr<ToothUnitComp> unit;
        InterfaceAbutment* abutment = nullptr;
        CementedCrownComp* crown = nullptr;
        std::unique_ptr<RealSolidModels> abutmentModels;
        OcclusionFixture innerModels{1};
        OcclusalProfile innerProfile{true};
        CounterBore innerBore;
    };

    template <class Crown> Crown* addUnit(int tooth, bool withAbutment = true)
    {
        auto made = std::make_unique<FixtureUnit>();
        made->unit = std::make_unique<ToothUnitComp>("ToothUnit", brandel::CaseId(kFixtureCase), tooth);
        if (withAbutment)
        {
            made->abutment = new InterfaceAbutment(tooth, 4.5);
            // The interface where a case puts it under these crowns: at the model origin, its axis
            // down the model's y axis towards the crown.
            made->abutment->setExportFrame(
                CoordinateFrame(Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, -1, 0), Point3(0, 0, 0)));
            made->unit->addChild(made->abutment);
            made->abutmentModels = std::make_unique<RealSolidModels>(*made->abutment->getSolid());
        }
        auto* crown = new Crown("Crown", brandel::CaseId(kFixtureCase), tooth);
        made->unit->addChild(crown);
        CementedCrownSolid& solid = *crown->getSolid();
        wireRealModels(*solid.innerSolid, made->innerModels, made->innerProfile, made->innerBore,
                       fixtureAbutment());
        solid.innerMargin = &made->innerModels.margin;
        placeCrownOverInnerSolid(solid);
        crown->updateExportTransforms();
        made->crown = crown;
        units.push_back(std::move(made));
        return crown;
    }

    struct FixtureUnits
    {
        std::vector<std::unique_ptr<FixtureUnit>> list;
        void push_back(std::unique_ptr<FixtureUnit> unit) { list.push_back(std::move(unit)); }
        void clear()
        {
            for (auto& u : list)
                u->unit.reset();
            list.clear();
        }
        ~FixtureUnits() { clear(); }
    };

    FixtureUnits units;
};

} // namespace KTV::test
