// The abutment writers' view lists: names, classes and order per product, by the abutment's
// selected parameters, the case's scanner and the export data's switches, on real abutments.
#include "components/abutments/ConusAbutmentComp.h"
#include "data/files/XmlCaseDAO.h"
#include "data/options/BusinessOptionsCoOptionDAOFactory.h"
#include "data/options/XmlBusinessCoOption.h"
#include "data/orders/OrderNumberText.h"
#include "data/production/ExportData.h"
#include "export/abutment/TiExport.h"
#include "export/abutment/ZrExport.h"
#include "export/abutment/asati/AsaTiAbutmentExport.h"
#include "export/abutment/conus/ConusExport.h"
#include "export/abutment/ekv/EkvExport.h"
#include "export/views/ExportView.h"

#include "design/solids/AbutmentSolid.h"
#include "design/solids/tests/RealAbutmentFixture.h"
#include "export/abutment/tests/AbutmentExportFixture.h"
#include "export/abutment/tests/AbutmentViewListExpectations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

// Selected parameters, scanner, anatomical crown model and Tolvek switches of one list.
struct ListCase
{
    // Goes to SCOPED_TRACE, so a failed comparison names its row.
    const char* label;
    // Written straight into the abutment's m_parametersLoaded, so no parameter has to be loaded or
    // chosen to get either state.
    bool selected;
    // The lists tell apart the exact texts "Trios" and "iTero"; the empty text and every other
    // name count as neither.
    const char* scanner;
    bool crownModel;
    bool tolvek;
};

// The using-declaration makes the inherited flag public, so a list can be asked for with and
// without selected parameters on an otherwise unchanged conus abutment.
class OpenConus : public ConusAbutmentComp
{
public:
    OpenConus() : ConusAbutmentComp("Abutment", brandel::CaseId(kCase), kTooth) {}
    using ConusAbutmentComp::m_parametersLoaded;
};

// Each round of a test runs in a fixed order: clearCase empties the component tree, apply sets the
// order options and switches, then an abutment is placed and its writer asked for views. The
// abutment pointers of a round end at the next clearCase.
class AbutmentViewLists : public AbutmentExportFixture
{
protected:
    void clearCase()
    {
        // The loop ends only because a deleted child takes itself out of root's list. Working from
        // the back means that no iterator is held across a delete.
        while (!root.getChildren().empty())
            delete root.getChildren().back();
    }
    // Each case's order options in a store of its own.
    void apply(const ListCase& c)
    {
        // The counter is raised before use, so the folders are options1, options2 and so on. A
        // test that applies the same row twice still gets two separate stores.
        const std::string store = folder.file("options" + std::to_string(++m_stores));
        std::filesystem::create_directories(store);
        useCaseFolder(store);
        // Cached case data is dropped once the folder has changed and before the scanner is
        // recorded, so the new store does not start from the last round's case.
        XmlCaseDAO::clearCache();
        scannedWith(c.scanner);
        // Both flags are written on every call, false included, because data lives through the
        // whole test and would otherwise keep the previous row's switches.
        data.setFlag(ExportData::kAnatomicalCrownModel, c.crownModel);
        data.setFlag(ExportData::kTolvekOutput, c.tolvek);
    }

    ExportData data;

private:
    // Counts the stores made within one test.
    int m_stores = 0;
};

// The last row alone has Tolvek output on with a scanner that is neither Trios nor iTero. The
// Trios row has the switch on too, but its scanner keeps the core views in place.
const ListCase kCases[] = {
    {"plain", false, "", false, false},
    {"selected, iTero, crown model", true, "iTero", true, false},
    {"Trios", false, "Trios", false, true},
    {"neither scanner, Tolvek", true, "Lyra_IOS", false, true},
};

TEST_F(AbutmentViewLists, TitaniumAndZirconiaListsFollowWilleminScannerAndCrownModel)
{
    // Four rows times two materials give eight lists, each on a new abutment in its own store.
    for (const ListCase& c : kCases)
    {
        SCOPED_TRACE(c.label);
        for (bool zirconia : {false, true})
        {
            clearCase();
            apply(c);
            // The two branches place different classes, and the comparison below needs one base
            // pointer for both.
            AbutmentComp* abutment = nullptr;
            std::unique_ptr<std::vector<ExportView*>> views;
            if (zirconia)
            {
                auto* part = place<ZirconiaAbutmentComp>();
                part->m_parametersLoaded = c.selected;
                abutment = part;
                // The writer is a temporary that ends with this statement, so the returned list
                // and its views have to outlive it.
                views.reset(ZrExport(part, &data).makeViews());
            }
            else
            {
                auto* part = place<TitaniumAbutmentComp>();
                part->m_parametersLoaded = c.selected;
                abutment = part;
                views.reset(TiExport(part, &data).makeViews());
            }
            // Stops here on a null list, since the next steps dereference it.
            ASSERT_TRUE(views);
            // The Tolvek switch is left out on purpose of the expected options: the Trios row has
            // it on and must still match {false, true, false}. iTero counts as not Trios, so its
            // row gives {true, false, true}.
            AbutmentListOptions expected{c.selected, std::string(c.scanner) == "Trios", c.crownModel};
            expectViews(*views, abutment,
                        zirconia ? zirconiaWriterList(expected) : titaniumWriterList(expected));
            // The unique_ptr frees only the vector, so the views it points to are deleted
            // separately.
            deleteViews(*views);
        }
    }
}

TEST_F(AbutmentViewLists, ScrewAccessTitaniumAlwaysHasWilleminAndTolvekReplacesTheCoreViewsOnlyInItsOwnList)
{
    for (const ListCase& c : kCases)
    {
        SCOPED_TRACE(c.label);
        clearCase();
        apply(c);
        auto* abutment = place<TitaniumAbutmentComp>();
        abutment->m_parametersLoaded = c.selected;
        // One writer gives both lists: makeViews returns a complete new list, while appendViews
        // fills a vector of the caller's.
        AsaTiAbutmentExport writer(abutment, &data);
        const bool trios = std::string(c.scanner) == "Trios";
        // True for the empty scanner name as well, so the plain row is held back from the Tolvek
        // views only by its switch.
        const bool otherScanner = !trios && std::string(c.scanner) != "iTero";

        std::unique_ptr<std::vector<ExportView*>> made(writer.makeViews());
        // The last argument stays false for all rows: the list from makeViews keeps its core views
        // even with Tolvek output on.
        expectViews(*made, abutment, asaTitaniumWriterList({c.selected, trios, c.crownModel}, false));
        deleteViews(*made);

        std::vector<ExportView*> own;
        writer.appendViews(own);
        // Selected is fixed to true here whatever the row says, as the writer's own list has the
        // Willemin part either way. The last argument becomes true for the "Lyra_IOS" row alone.
        expectViews(own, abutment,
                    asaTitaniumWriterList({true, trios, c.crownModel}, c.tolvek && otherScanner));
        deleteViews(own);
    }
}

TEST_F(AbutmentViewLists, ConusAndHealingListsAddTheirWilleminPartsOnlyForSelectedParameters)
{
    for (bool selected : {false, true})
    {
        SCOPED_TRACE(selected ? "selected" : "not selected");
        clearCase();
        // Scanner, crown model and Tolvek are held fixed, so a difference between the two rounds
        // can come only from the selected parameters.
        apply({"", selected, "Trios", true, true});
        auto* restoration = new RestorationComp("Restoration", brandel::CaseId(kCase), 0, 0);
        root.addChild(restoration);
        auto* unit = new ToothUnitComp("ToothUnit", brandel::CaseId(kCase), kTooth);
        restoration->addChild(unit);
        auto* conus = new OpenConus();
        unit->addChild(conus);
        conus->m_parametersLoaded = selected;

        std::unique_ptr<std::vector<ExportView*>> views(ConusExport(conus, &data).makeViews());
        expectViews(*views, conus, conusWriterList({selected, true, true}));
        deleteViews(*views);

        EkvExport healing(conus, &data);
        // The conus views were deleted just before, because reset frees the old vector but not the
        // views in it.
        views.reset(healing.makeViews());
        std::vector<ExportView*> own;
        healing.appendViews(own);
        expectViews(*views, conus, healingWriterList(selected));
        expectViews(own, conus, healingWriterList(selected));
        deleteViews(*views);
        deleteViews(own);
    }
}

// The made list run by its writer with only Tolvek output on: the built Tolvek views of the list
// write their two files into the Tolvek folder, every other view finds no row.
TEST_F(AbutmentViewLists, TheTitaniumListWritesItsTolvekFilesWhenOnlyTolvekOutputIsOn)
{
    apply({"Tolvek only", false, "", false, true});
    answer({DetermineMaterial::NonZirconia});
    auto* abutment = place<TitaniumAbutmentComp>();
    // Static, so the models are built once and stay alive beyond the abutment that is wired to
    // them.
    static OcclusionFixture models(1);
    AbutmentSolid& solid = *abutment->getSolid();
    wireRealModels(solid, models, *abutment->getOcclusalProfile(), *abutment->getCounterBore(),
                   fixtureAbutment());
    solid.setMeshResolution(40, 40, 0.25, false, true, false, 0.32, 0.5, true, 0.2, true, 12);
    const std::string tolvek = folder.file("tolvek");
    const std::string exportFolder = folder.file("export/tooth");
    std::filesystem::create_directories(tolvek);
    std::filesystem::create_directories(exportFolder);
    data.setOutputName(tolvek);
    data.setRevision(kTooth, "a");

    TiExport writer(abutment, &data);
    // The preparation runs before the views are made, and its result must be 0 or the write below
    // would prove nothing.
    writer.prepare();
    ASSERT_EQ(data.getExportResult(kTooth), 0);
    std::unique_ptr<std::vector<ExportView*>> views(writer.makeViews());
    // Tolvek output is on, yet the expected size comes from options that are all false: the switch
    // decides what the views write, not how many there are.
    ASSERT_EQ(views->size(), titaniumWriterList({false, false, false}).size());
    writer.write(exportFolder, folder.file("viewer"), *views);
    deleteViews(*views);

    EXPECT_EQ(data.getExportResult(kTooth), 0);
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(tolvek))
        written.push_back(entry.path().filename().string());
    // A directory iterator has no fixed order, so the names are sorted before they are compared
    // with the list.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"abutment_tolvek_14.vtk", "abutment_tolvek_14.xml"}));
    // The tooth's export folder exists but stays empty, which shows that the other views of the
    // list wrote nothing there.
    EXPECT_TRUE(std::filesystem::is_empty(exportFolder));
    EXPECT_TRUE(abutment->exportedFilesSecondary().empty()) << "no package file";
    EXPECT_TRUE(abutment->exportedFiles().empty()) << "no lab file";
}

} // namespace
} // namespace KTV::test
