#pragma once
// A screw-retained crown of tooth 14 on a real margin and base surface in its tooth unit, for the
// crown export tests (test helper).

#include "components/crowns/SRCrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/CrownParameters.h"
#include "data/records/InterfaceParameters.h"
#include "design/models/tests/PlacedBaseSurface.h"
#include "design/solids/CounterBore.h"
#include "services/Session.h"
#include "services/tests/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace KTV::test
{

constexpr int kScrewRetainedCase = 6262;

// A screw-retained crown of tooth 14 on a real margin and base surface, with the titanium
// constants its solid reads.
class ScrewRetainedCrownFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.write("public/defaults.txt", "*Constants*Titanium.MinimumWallThickness: 0.4\n"
                                              "*Constants*Titanium.ToolRadius: 0.5\n"
                                              "*SRCrownMesh*ShoulderTransitionHeight: 0.05\n");
        Session::reset();
        screw.cboreDia = 2.5;
        screw.cboreHeight = 1.2;
        crown->setMargin(&placed.margin);
        crown->setBaseSurface(&placed.base);
        crown->setCounterBore(&bore);
        crown->setScrewData(&screw);
        CrownParameters shape;
        shape.initializePosterior();
        crown->setCrownParameters(shape);
        crown->setUpSolid();
        crown->applyTransformParameters();
    }
    void TearDown() override { Session::reset(); }

    SettingsTempFolder settings;
    ScopedEnv root{"QUORVANE_ROOT", settings.path()};
    ScopedEnv publicFolder{"QUORVANE_PUBLIC", settings.path() + "/public"};
    ScopedEnv app{"QUORVANE_APP", ""};
    PlacedBaseSurface placed;
    CounterBore bore;
    InterfaceParameters screw;
    std::unique_ptr<ToothUnitComp> unit =
        std::make_unique<ToothUnitComp>("ToothUnit", brandel::CaseId(kScrewRetainedCase), 14);
    SRCrownComp* crown = [this]
    {
        auto* made = new SRCrownComp("SRCrown", brandel::CaseId(kScrewRetainedCase), 14);
        unit->addChild(made);
        return made;
    }();
};

} // namespace KTV::test
