// The titanium geometry views of one file set, in the writers' order, over one abutment: the solid
// is rebuilt only where a view switches its counterbore cut, and every file and measure is the one
// the views give when the solid is rebuilt before each of them.

#include "components/abutments/TitaniumAbutmentComp.h"
#include "design/solids/AbutmentSolid.h"
#include "export/abutment/ExportCBoreCurveIgesView.h"
#include "export/abutment/ExportCoreModelView.h"
#include "export/abutment/ExportMarginCurveIgesView.h"
#include "export/abutment/TitaniumCoreStlView.h"
#include "export/abutment/TitaniumWilleminStlView.h"
#include "export/abutment/tests/AbutmentExportFixtures.h"
#include "geometry/tests/LogCapture.h"

#include "data/tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

const char* const kSuffixes[] = {"_core.stl", "_cbore.igs", "_margin.igs", "_willemin.stl", "_coremodel.stl"};

// A file's bytes; IGES global-section lines (they carry the writing time) left out.
std::string content(const std::string& path)
{
    const std::string bytes = TempFolder::read(path);
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".igs") != 0)
        return bytes;
    std::istringstream in(bytes);
    std::string kept;
    for (std::string line; std::getline(in, line);)
        if (line.size() < 73 || line[72] != 'G')
            kept += line + "\n";
    return kept;
}

// What one pass of the views leaves: the files and the measures on the component.
struct Pass
{
    std::vector<std::string> files;
    std::vector<double> measures;
    int rebuilds = 0;
};

class TitaniumAbutment
{
public:
    TitaniumAbutment() : abutment("Abutment", brandel::CaseId(7272), 8, false)
    {
        abutment.prepareExportPlacement();
        abutment.getSolid()->setCBoreCutEnabled(true);
        abutment.getSolid()->getSolidMesh();
    }

    // The five views in the writers' order; before each, forcing a rebuild when asked.
    Pass run(const std::string& stem, bool rebuildBeforeEach)
    {
        LogCapture log("morvane.models.abutmentsolid");
        AbutmentSolid& solid = *abutment.getSolid();
        TitaniumCoreStlView core("TitaniumCoreStlView", &abutment);
        ExportCBoreCurveIgesView cbore("ExportCBoreCurveIgesView", &abutment);
        ExportMarginCurveIgesView margin("ExportMarginCurveIgesView", &abutment);
        TitaniumWilleminStlView willemin("TitaniumWilleminStlView", &abutment);
        ExportCoreModelView coreModel("ExportCoreModelView", &abutment);
        ExportView* views[] = {&core, &cbore, &margin, &willemin, &coreModel};
        Pass pass;
        for (int i = 0; i < 5; ++i)
        {
            if (rebuildBeforeEach)
                solid.dirty = true;
            const std::string path = stem + kSuffixes[i];
            EXPECT_TRUE(views[i]->run(path)) << kSuffixes[i];
            pass.files.push_back(content(path));
        }
        pass.measures = {abutment.maxAbutmentHeight(),
                         abutment.maxAbutmentDiameter(),
                         abutment.cutMaxHeight,
                         abutment.coreMinHeight,
                         abutment.coreMaxHeight,
                         abutment.minCounterboreHeight(),
                         abutment.maxMarginHeightToCounterbore(),
                         abutment.willeminAbutmentHeight,
                         abutment.willeminPostLength,
                         static_cast<double>(abutment.willeminPostExposure)};
        for (const std::string& line : log.messagesAt("DEBUG"))
            pass.rebuilds += line == "+++++ AbutmentSolid Model: recompute geometry";
        return pass;
    }

    TitaniumAbutmentComp abutment;
    RealSolidModels real{*abutment.getSolid()};
};

void expectSame(const Pass& a, const Pass& b)
{
    ASSERT_EQ(a.files.size(), b.files.size());
    for (std::size_t i = 0; i < a.files.size(); ++i)
    {
        EXPECT_FALSE(a.files[i].empty()) << kSuffixes[i];
        EXPECT_TRUE(a.files[i] == b.files[i]) << kSuffixes[i] << " differs";
    }
    EXPECT_EQ(a.measures, b.measures);
}

TEST(TitaniumGeometryViewsReuse, OneFileSetRebuildsOnlyForTheCutSwitchedOff)
{
    TempFolder folder("TitaniumGeometryViewsReuse");
    TitaniumAbutment reused;
    const Pass first = reused.run(folder.file("reused1"), false);
    // The cut goes off for the Willemin part and stays off for the core model.
    EXPECT_EQ(first.rebuilds, 1);
    ASSERT_TRUE(reused.abutment.getSolid()->valid);
    EXPECT_FALSE(reused.abutment.getSolid()->resolution.cutEnabled);
    // A second file set switches the cut on and off again.
    const Pass second = reused.run(folder.file("reused2"), false);
    EXPECT_EQ(second.rebuilds, 2);

    TitaniumAbutment rebuilt;
    const Pass forced = rebuilt.run(folder.file("rebuilt"), true);
    EXPECT_GE(forced.rebuilds, 5);
    expectSame(first, forced);
    expectSame(second, forced);
}

} // namespace
} // namespace KTV::test
