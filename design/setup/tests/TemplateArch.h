#pragma once
// A crown arch read from template files in a fresh folder (test helper of the set-up tests).

#include "TempFolder.h"
#include "components/crowns/CrownArchComp.h"
#include "data/records/CrownParameters.h"
#include "data/records/ToothUnitParameters.h"
#include "tools/fixtures/CrownArchTemplates.h"

#include <gtest/gtest.h>

namespace KTV
{

// A crown arch whose positions are all placed at the identity, posterior records at the
// posterior positions and anterior records at the others.
struct TemplateArch
{
    TemplateArch() : folder("crown-initializer-arch"), arch("CrownArch", brandel::CaseId(5), 0)
    {
        fixtures::writeCrownArchTemplates(folder.path());
        EXPECT_TRUE(arch.load(folder.path().string()));
    }

    CrownParameters crown(int tooth)
    {
        return arch.getPositionParameters(CrownArchComp::getIndex(tooth))->crownParameters;
    }
    MarginParameters margin(int tooth)
    {
        return arch.getPositionParameters(CrownArchComp::getIndex(tooth))->marginParameters;
    }

    test::TempFolder folder;
    CrownArchComp arch;
};

} // namespace KTV
