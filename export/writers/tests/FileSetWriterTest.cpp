// The shared write procedure of the product writers over a small test writer and views on the
// real text, STL and plain bases, with a real titanium abutment.
#include "components/abutments/TitaniumAbutmentComp.h"
#include "data/production/ExportData.h"
#include "export/views/ExportStlView.h"
#include "export/views/ExportTextView.h"
#include "export/writers/GenExport.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Environment.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

namespace fs = std::filesystem;

// Case, tooth, prefix Z and revision b of RowWriter together give the base name 4242Z-8b that the
// expected paths contain.
constexpr int kFileSetCase = 4242;
constexpr int kFileSetTooth = 8;

// Opened in binary mode so that line ends stay as they are on disk; a text stream would hide the
// carriage return that one test looks for.
std::string contentOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Records the resolution of its component when it runs.
template <class Base> class Probe : public Base
{
public:
    Probe(const std::string& name, TitaniumAbutmentComp* abutment) : Base(name, abutment), abutment(abutment)
    {
    }
    int runs = 0;
    int modeSeen = -1;
    std::string pathSeen;

protected:
    // The mode is read while the view runs, because the writer may change the resolution of the
    // shared abutment in the middle of a set.
    void seen()
    {
        ++runs;
        modeSeen = abutment->getMode();
    }
    TitaniumAbutmentComp* abutment;
};

// A stream view: writes its name through the stream it is given.
class TextProbe : public Probe<ExportTextView>
{
public:
    using Probe::Probe;
    bool body(std::ostream& out) override
    {
        seen();
        out << this->getName() << "\n";
        return true;
    }
};

// A self-writing STL view: writes its file type at the path.
class StlProbe : public Probe<ExportStlView>
{
public:
    StlProbe(const std::string& name, TitaniumAbutmentComp* abutment, bool succeeds = true)
        : Probe(name, abutment), succeeds(succeeds)
    {
    }
    // The path and the run are recorded before the outcome is known, so a failing probe still
    // shows that it was called. A failing probe leaves no file behind.
    bool definition(std::string path) override
    {
        seen();
        pathSeen = path;
        if (succeeds)
            std::ofstream(path) << stlFileType;
        return succeeds;
    }
    // Never the source of a file here: the rows that match this view hand it a path, so the work
    // is done in definition.
    bool body(std::ostream&) override { return true; }
    bool succeeds;
};

// A self-writing STL view that, when it may finish later, writes its file in finishRun (as a view
// whose file another thread writes); finishing answers succeeds.
class LaterProbe : public StlProbe
{
public:
    using StlProbe::StlProbe;
    bool definition(std::string path) override
    {
        // Without the writer's permission the file is written at once, as in the base probe. With
        // it, definition answers true although nothing is on disk yet, and a failure can show up
        // no earlier than finishRun.
        if (!mayFinishLater)
            return StlProbe::definition(path);
        seen();
        pathSeen = path;
        deferred = true;
        return true;
    }
    bool finishRun() override
    {
        ++finishes;
        // Finishing a view that left nothing open is a success, so the writer may call this
        // without knowing whether the view deferred its file.
        if (!deferred)
            return true;
        // Cleared before the write, so a second call cannot write the file again; finishes still
        // counts it.
        deferred = false;
        if (succeeds)
            std::ofstream(pathSeen) << stlFileType;
        return succeeds;
    }
    bool deferred = false;
    int finishes = 0;
};

// View types as the first field of a row names them. A text view matches both kText and kAny, so
// between those two the order of the rows decides.
constexpr int kStl = 9207;
constexpr int kText = 9205;
constexpr int kAny = 9216;

// Runs writeFileSet with its rows; placement is counted.
class RowWriter : public GenExport<TitaniumAbutmentComp>
{
public:
    // The tests call write directly and not through exportViews, so the parts of the file name are
    // set by hand here.
    RowWriter(TitaniumAbutmentComp* abutment, ExportData* data, std::vector<FileSetRow> rows)
        : GenExport(abutment, data), rows(std::move(rows))
    {
        m_toothNumber = kFileSetTooth;
        m_caseNumber = kFileSetCase;
        m_prefix = "Z";
        m_revision = "b";
    }
    void checkBlankConstraint() override {}
    bool write(const std::string& exportFolder, const std::string& viewerFolder,
               std::vector<ExportView*>& views) override
    {
        return writeFileSet(rows, exportFolder, viewerFolder, views);
    }
    std::pair<double, double> getBlankMeasures() override { return {}; }
    // Counted and not carried out; the tests check that the writer asks for the placement once per
    // set, not once per view.
    void preparePlacement() override { ++placements; }
    std::vector<ExportView*>* makeViews() override { return nullptr; }

    std::vector<FileSetRow> rows;
    int placements = 0;
};

using Folder = FileSetRow::Folder;
using Naming = FileSetRow::Naming;

class FileSetWriter : public ::testing::Test
{
protected:
    // The export folder is made here, but not the lab and viewer folders: tests that write there
    // make the case's folder themselves, and one test depends on its absence.
    void SetUp() override
    {
        fs::create_directories(exportFolder());
        data.setLabExportDir(folder.file("lab"));
        data.setFlag(ExportData::kProductionFiles, true);
        abutment.setMode(0);
    }

    // The last part repeats the base name made from RowWriter's fields; a change to those fields
    // has to be made here too.
    std::string exportFolder() const { return folder.file("export/4242Z-8b"); }
    std::string viewerFolder() const { return folder.file("viewer"); }

    // Answers the code recorded in the data, not the bool of write. The data outlives the call, so
    // a code from an earlier write stays and stops the next one; tests that write again after a
    // failure set it back to 0 first.
    int write(std::vector<FileSetRow> rows, std::vector<ExportView*> views)
    {
        RowWriter writer(&abutment, &data, std::move(rows));
        writer.write(exportFolder(), viewerFolder(), views);
        placements = writer.placements;
        return data.getExportResult(kFileSetTooth);
    }

    TempFolder folder{"FileSetWriter"};
    ExportData data;
    TitaniumAbutmentComp abutment{"TitaniumAbutment", brandel::CaseId(kFileSetCase), kFileSetTooth, false};
    int placements = 0;
};

// The viewer switch is off, so the STL view passes over the first row and takes _core.stl. The
// text view matches the kAny row before it gets to the kText row and becomes _any.txt.
TEST_F(FileSetWriter, TheFirstMatchingRowWinsAndASwitchedOffRowIsSkipped)
{
    const std::vector<FileSetRow> rows{
        {kStl, ExportData::kViewerFiles, Naming::Suffix, "_viewer.stl", Folder::Export, true, true, false,
         true},
        {kStl, ExportData::kProductionFiles, Naming::Suffix, "_core.stl", Folder::Export, true, true, false,
         true},
        {kAny, ExportData::kProductionFiles, Naming::Suffix, "_any.txt", Folder::Export, false, true, false,
         false},
        {kText, ExportData::kProductionFiles, Naming::Suffix, ".txt", Folder::Export, false, true, false,
         false},
    };
    StlProbe stl("CoreStlView", &abutment);
    TextProbe text("TextView", &abutment);
    EXPECT_EQ(write(rows, {&stl, &text}), 0);
    EXPECT_EQ(stl.pathSeen, exportFolder() + "/4242Z-8b_core.stl");
    EXPECT_TRUE(fs::exists(exportFolder() + "/4242Z-8b_any.txt"))
        << "the plain row comes before the text row";
    EXPECT_FALSE(fs::exists(exportFolder() + "/4242Z-8b.txt"));
    EXPECT_EQ(abutment.exportedFilesSecondary(),
              (std::vector<std::string>{"4242Z-8b_core.stl", "4242Z-8b_any.txt"}));
    EXPECT_EQ(abutment.getExportBaseName(), "4242Z-8b");
    EXPECT_EQ(stl.exportName, "4242Z-8b");
    EXPECT_EQ(placements, 1);
}

TEST_F(FileSetWriter, StreamAndPathRoadsFolderAndListsFollowTheRow)
{
    data.setFlag(ExportData::kLabFiles, true);
    // The first of the four switches chooses the road: false gives the view the writer's stream,
    // true gives it a path. The second puts the file name on exportedFilesSecondary, the third on
    // exportedFiles.
    const std::vector<FileSetRow> rows{
        {kText, ExportData::kProductionFiles, Naming::Suffix, ".txt", Folder::Export, false, true, false,
         false},
        {kStl, ExportData::kLabFiles, Naming::Suffix, "_coresurf.stl", Folder::Lab, true, false, true, true},
    };
    fs::create_directories(folder.file("lab/4242"));
    TextProbe text("TitaniumExportTextView", &abutment);
    StlProbe stl("ExportCoreSurfStlView", &abutment);
    EXPECT_EQ(write(rows, {&text, &stl}), 0);
    // The view wrote a plain line feed; the carriage return was added by the stream in text mode
    // on Windows.
    EXPECT_EQ(contentOf(exportFolder() + "/4242Z-8b.txt"), "TitaniumExportTextView\r\n")
        << "the writer's stream is a text stream";
    EXPECT_FALSE(text.selfWriting);
    EXPECT_TRUE(stl.selfWriting);
    EXPECT_EQ(stl.pathSeen, folder.file("lab/4242") + "/4242Z-8b_coresurf.stl");
    EXPECT_EQ(abutment.exportedFilesSecondary(), std::vector<std::string>{"4242Z-8b.txt"});
    EXPECT_EQ(abutment.exportedFiles(), std::vector<std::string>{"4242Z-8b_coresurf.stl"});
}

TEST_F(FileSetWriter, ALabRowOfExportDataWithoutALabFolderWritesBelowTheDataRootsLabFolder)
{
    data.setLabExportDir("");
    data.setFlag(ExportData::kLabFiles, true);
    // The variable belongs to the whole process, so its old value is kept and put back right after
    // the write, before any check.
    const std::string dataDir = getEnv("QUORVANE_DATA_DIR");
    setEnv("QUORVANE_DATA_DIR", folder.file("data"));
    // Asked for after the variable is set, so that the path lies below this test's data root.
    const std::string labCase = DataPaths::labExport() + "/4242";
    fs::create_directories(labCase);
    StlProbe stl("ExportCoreSurfStlView", &abutment);
    const int result = write({{kStl, ExportData::kLabFiles, Naming::Suffix, "_coresurf.stl", Folder::Lab,
                               true, false, true, true}},
                             {&stl});
    setEnv("QUORVANE_DATA_DIR", dataDir);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(stl.pathSeen, labCase + "/4242Z-8b_coresurf.stl");
    // Searching backwards from position 0 can match only at the start, so 0 means that the path
    // begins with the data root.
    EXPECT_EQ(stl.pathSeen.rfind(folder.file("data"), 0), 0u)
        << "below the data root, not the working folder";
    EXPECT_TRUE(fs::is_regular_file(stl.pathSeen));
}

// The change comes with the viewer row and is not undone inside write: the view before it sees
// mode 0, the viewer view and the one after it see 2. The order of the views therefore decides the
// resolution they are written in.
TEST_F(FileSetWriter, AViewerRowSetsResolutionTwoForTheViewsAfterIt)
{
    data.setFlag(ExportData::kViewerFiles, true);
    data.setViewFileFormat("vtk");
    const std::vector<FileSetRow> rows{
        {kText, ExportData::kProductionFiles, Naming::Suffix, ".txt", Folder::Export, false, true, false,
         false},
        {kStl, ExportData::kViewerFiles, Naming::ViewerModel, "_view.", Folder::Viewer, true, false, false,
         true},
    };
    fs::create_directories(viewerFolder() + "/4242");
    TextProbe before("Before", &abutment), after("After", &abutment);
    StlProbe viewer("ExportViewStlView", &abutment);
    EXPECT_EQ(write(rows, {&before, &viewer, &after}), 0);
    EXPECT_EQ(before.modeSeen, 0);
    EXPECT_EQ(viewer.modeSeen, 2);
    EXPECT_EQ(after.modeSeen, 2);
    EXPECT_EQ(viewer.pathSeen, viewerFolder() + "/4242/4242Z-8b_view.vtk");
    EXPECT_EQ(abutment.getViewFileFormat(), "vtk");
}

// The comparison takes neither capitals nor blanks into account as equal: "STL" and "stl " fall
// back to stl just as "unknown" does. The chosen format also becomes the file's extension, because
// the row's suffix ends in a point.
TEST_F(FileSetWriter, OnlyExactlyVtkOrStlIsTakenAsTheViewerFormat)
{
    data.setFlag(ExportData::kViewerFiles, true);
    const std::vector<FileSetRow> rows{{kStl, ExportData::kViewerFiles, Naming::ViewerModel, "_view.",
                                        Folder::Export, true, false, false, true}};
    for (const auto& [requested, used] : std::vector<std::pair<std::string, std::string>>{
             {"STL", "stl"}, {"stl ", "stl"}, {"stl", "stl"}, {"vtk", "vtk"}, {"unknown", "stl"}})
    {
        data.setViewFileFormat(requested);
        StlProbe viewer("ExportViewStlView", &abutment);
        EXPECT_EQ(write(rows, {&viewer}), 0);
        EXPECT_EQ(viewer.pathSeen, exportFolder() + "/4242Z-8b_view." + used) << "'" << requested << "'";
    }
}

TEST_F(FileSetWriter, TheStlFileTypeIsTwoForBinaryAndOneOtherwise)
{
    const std::vector<FileSetRow> rows{{kStl, ExportData::kProductionFiles, Naming::Suffix, "_core.stl",
                                        Folder::Export, true, true, false, true}};
    for (const auto& [format, type] :
         std::vector<std::pair<std::string, std::string>>{{"binary", "2"}, {"ascii", "1"}})
    {
        // The probe writes its stlFileType as the file's content, so the file itself shows which
        // type the writer had set before the view ran.
        data.setFileFormat(format);
        StlProbe stl("CoreStlView", &abutment);
        EXPECT_EQ(write(rows, {&stl}), 0);
        EXPECT_EQ(contentOf(exportFolder() + "/4242Z-8b_core.stl"), type);
    }
}

// The set stops at the first failing view. The text file written before it stays on disk and on
// the list, the failed file is not listed, and the later view is not run.
TEST_F(FileSetWriter, AFailureRecordsEightKeepsEarlierFilesAndRunsNoLaterView)
{
    const std::vector<FileSetRow> rows{
        {kText, ExportData::kProductionFiles, Naming::Suffix, ".txt", Folder::Export, false, true, false,
         false},
        {kStl, ExportData::kProductionFiles, Naming::Suffix, "_core.stl", Folder::Export, true, true, false,
         true},
    };
    TextProbe text("Text", &abutment), later("Later", &abutment);
    StlProbe failing("Failing", &abutment, false);
    EXPECT_EQ(write(rows, {&text, &failing, &later}), 8);
    EXPECT_TRUE(fs::exists(exportFolder() + "/4242Z-8b.txt"));
    EXPECT_EQ(abutment.exportedFilesSecondary(), std::vector<std::string>{"4242Z-8b.txt"});
    EXPECT_EQ(later.runs, 0);
}

// Three cases: the deferred file succeeds (0), it fails on finishing (8), or a view after it fails
// (8). In the last one the set is already lost, yet the deferred view must still be finished, or
// its file would be left open.
TEST_F(FileSetWriter, AViewLeftToFinishLaterIsFinishedBeforeTheSetAnswers)
{
    const std::vector<FileSetRow> rows{
        {kStl, ExportData::kProductionFiles, Naming::Suffix, "_core.stl", Folder::Export, true, true, false,
         true},
        {kText, ExportData::kProductionFiles, Naming::Suffix, ".txt", Folder::Export, false, true, false,
         false},
    };
    struct Case
    {
        bool laterSucceeds;
        bool textAfterFails; // a failing self-writing view after it instead of the text view
        int result;
    };
    for (const Case& c : std::vector<Case>{{true, false, 0}, {false, false, 8}, {true, true, 8}})
    {
        // The earlier case may have left an 8, and a tooth with a failure code writes nothing. The
        // folder is emptied as well, so that the file check below speaks for this case alone.
        data.setExportResult(kFileSetTooth, 0);
        fs::remove_all(exportFolder());
        fs::create_directories(exportFolder());
        LaterProbe later("Later", &abutment, c.laterSucceeds);
        TextProbe text("Text", &abutment);
        StlProbe failing("Failing", &abutment, false);
        std::vector<ExportView*> views{&later};
        // The cast gives both branches the common type ExportView*, which the conditional operator
        // needs for two unrelated probe classes.
        views.push_back(c.textAfterFails ? static_cast<ExportView*>(&failing) : &text);
        EXPECT_EQ(write(rows, views), c.result) << c.laterSucceeds << c.textAfterFails;
        EXPECT_TRUE(later.deferred == false && later.finishes == 1) << "finished once";
        EXPECT_FALSE(later.mayFinishLater) << "a later run of the view writes at once";
        // The failing probe has the same target path but writes nothing, so a file found here
        // comes from the deferred view.
        EXPECT_EQ(fs::exists(exportFolder() + "/4242Z-8b_core.stl"), c.laterSucceeds);
        // The views after it ran while its file was being written.
        EXPECT_EQ(text.runs + failing.runs, 1);
    }
}

TEST_F(FileSetWriter, AStreamFileThatCannotBeOpenedRecordsEight)
{
    const std::vector<FileSetRow> rows{
        {kText, ExportData::kLabFiles, Naming::CaseTooth, ".xml", Folder::Lab, false, false, true, false},
        {kStl, ExportData::kProductionFiles, Naming::Suffix, "_core.stl", Folder::Export, true, true, false,
         true},
    };
    data.setFlag(ExportData::kLabFiles, true);
    TextProbe guide("Guide", &abutment); // the lab folder of the case does not exist
    StlProbe later("Later", &abutment);
    EXPECT_EQ(write(rows, {&guide, &later}), 8);
    // The stream is opened before the view is asked for its text, so a missing folder ends the set
    // without running any view.
    EXPECT_EQ(guide.runs, 0);
    EXPECT_EQ(later.runs, 0);
    EXPECT_TRUE(abutment.exportedFiles().empty());

    fs::create_directories(folder.file("lab/4242"));
    // Without this the recorded 8 would keep the second write from starting.
    data.setExportResult(kFileSetTooth, 0);
    TextProbe again("Guide", &abutment);
    EXPECT_EQ(write(rows, {&again}), 0);
    // CaseTooth naming leaves out prefix and revision: 4242-8 instead of 4242Z-8b.
    EXPECT_TRUE(fs::exists(folder.file("lab/4242/4242-8.xml")));
}

// The STL view finds a row whose switch is off, the text view finds no row, and the null entry is
// passed over. None of this is a failure, and names from an earlier export are cleared even though
// nothing new is written.
TEST_F(FileSetWriter, NoMatchingViewWritesNothingAndASecondExportStartsWithEmptyLists)
{
    abutment.exportedFilesSecondary() = {"earlier.stl"};
    abutment.exportedFiles() = {"earlier.xml"};
    const std::vector<FileSetRow> rows{{kStl, ExportData::kCrownModelFiles, Naming::Suffix, "_crown.stl",
                                        Folder::Export, true, true, false, true}};
    StlProbe stl("CrownView", &abutment);
    TextProbe text("Text", &abutment);
    EXPECT_EQ(write(rows, {&stl, &text, nullptr}), 0);
    EXPECT_EQ(stl.runs + text.runs, 0);
    EXPECT_TRUE(abutment.exportedFilesSecondary().empty());
    EXPECT_TRUE(abutment.exportedFiles().empty());
    EXPECT_TRUE(fs::is_empty(exportFolder()));
}

// The recorded 9 is checked before any view runs and is kept, so the first cause of a failure is
// not replaced.
TEST_F(FileSetWriter, AToothThatAlreadyFailedWritesNothing)
{
    data.setExportResult(kFileSetTooth, 9);
    const std::vector<FileSetRow> rows{{kStl, ExportData::kProductionFiles, Naming::Suffix, "_core.stl",
                                        Folder::Export, true, true, false, true}};
    StlProbe stl("CoreStlView", &abutment);
    EXPECT_EQ(write(rows, {&stl}), 9);
    EXPECT_EQ(stl.runs, 0);
}

} // namespace
} // namespace KTV::test
