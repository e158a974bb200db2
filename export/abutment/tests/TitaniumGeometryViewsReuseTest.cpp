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

#include "TempFolder.h"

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

TEST(TitaniumGeometryViewsReuse, FileSetsOfAnUnchangedDesignRebuildNothing)
{
    TempFolder folder("TitaniumGeometryViewsReuse");
    TitaniumAbutment reused;
    const Pass first = reused.run(folder.file("reused1"), false);
    // The cut goes off for the Willemin part and stays off for the core model: the uncut state is
    // finished from the solid built before.
    EXPECT_EQ(first.rebuilds, 0);
    ASSERT_TRUE(reused.abutment.getSolid()->valid);
    EXPECT_FALSE(reused.abutment.getSolid()->resolution.cutEnabled);
    // A second file set switches the cut on and off again.
    const Pass second = reused.run(folder.file("reused2"), false);
    EXPECT_EQ(second.rebuilds, 0);

    TitaniumAbutment rebuilt;
    const Pass forced = rebuilt.run(folder.file("rebuilt"), true);
    EXPECT_GE(forced.rebuilds, 5);
    expectSame(first, forced);
    expectSame(second, forced);
}

// An edit after a file set: the next file set is that of the edited design, as the views give it
// on an abutment edited from the start with the solid rebuilt before each of them.
TEST(TitaniumGeometryViewsReuse, AnEditAfterAFileSetRebuilds)
{
    TempFolder folder("TitaniumGeometryViewsEdit");
    const auto edit = [](TitaniumAbutment& a)
    {
        AbutmentSolid& solid = *a.abutment.getSolid();
        AbutmentParameters p = solid.abutmentParameters;
        p.setGingivalBevel(1);
        solid.setAbutmentParameters(p);
    };
    TitaniumAbutment reused;
    const Pass before = reused.run(folder.file("before"), false);
    edit(reused);
    const Pass after = reused.run(folder.file("after"), false);
    EXPECT_GE(after.rebuilds, 1);
    ASSERT_EQ(after.files.size(), before.files.size());
    EXPECT_FALSE(after.files[0] == before.files[0]) << "the core mesh kept the design of before";
    EXPECT_FALSE(after.files[3] == before.files[3]) << "the Willemin part kept the design of before";

    TitaniumAbutment rebuilt;
    edit(rebuilt);
    const Pass forced = rebuilt.run(folder.file("fresh"), true);
    expectSame(after, forced);
}

} // namespace
} // namespace KTV::test
