#pragma once
// A crown arch read from template files in a fresh folder (test helper of the set-up tests).

#include "components/crowns/CrownArchComp.h"
#include "data/records/CrownParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/ToothUnitParameters.h"
#include "data/tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace KTV
{

// A crown arch whose positions are all placed at the identity, posterior records at the
// posterior positions and anterior records at the others.
struct TemplateArch
{
    TemplateArch() : folder("crown-initializer-arch"), arch("CrownArch", brandel::CaseId(5), 0)
    {
        static const char* const classes[14] = {"Molar",    "Molar",    "Bicuspid", "Bicuspid", "Canine",
                                                "Lateral",  "Central",  "Central",  "Lateral",  "Canine",
                                                "Bicuspid", "Bicuspid", "Molar",    "Molar"};
        const std::string identity = "1 0 0 0\n0 1 0 0\n0 0 1 0\n0 0 0 1\nunits mm\n";
        for (int p = 0; p < 28; ++p)
        {
            char name[32];
            std::snprintf(name, sizeof(name), "%02d-%s", p < 14 ? p + 2 : p + 4, classes[p % 14]);
            const std::string base = folder.file(name);
            test::TempFolder::write(base + ".tfm", identity);
            test::TempFolder::write(base + ".stm", identity);
            CrownParameters crown;
            const int slot = p % 14;
            if (slot < 4 || slot > 9)
                crown.initializePosterior();
            else
                crown.initializeAnterior();
            std::ostringstream text;
            text << crown << "\n" << MarginParameters() << "\n";
            test::TempFolder::write(base + ".prm", text.str());
        }
        EXPECT_TRUE(arch.load(folder.path().string()));
    }

    CrownParameters crown(int tooth)
    {
        return arch.getPositionParameters(CrownArchComp::getIndex(tooth))->crownParameters;
    }

    test::TempFolder folder;
    CrownArchComp arch;
};

} // namespace KTV
