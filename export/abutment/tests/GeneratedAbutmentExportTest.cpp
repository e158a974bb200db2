// The whole export of generated titanium, zirconia, conus and healing abutments on real solids, run as the
// command road runs it into a temporary data root: every file of the set read back (STL by VTK,
// IGES by OpenCASCADE, XML by Xerces) and the measures the geometry views recorded found in the
// text and case XML files.
#include "components/abutments/ConusAbutmentComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/abutments/ZirconiaAbutmentComp.h"
#include "data/files/XmlCaseDAO.h"
#include "data/production/ExportData.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/HealingAbutment.h"
#include "export/abutment/AbutmentExportValues.h"
#include "export/abutment/ExportImageView.h"
#include "export/abutment/TiExport.h"
#include "export/abutment/ZrExport.h"
#include "export/abutment/conus/ConusExport.h"
#include "export/abutment/ekv/EkvExport.h"
#include "export/abutment/ekv/EkvExportImageView.h"
#include "export/abutment/tests/AbutmentExportFixture.h"
#include "export/abutment/tests/AbutmentExportFixtures.h"
#include "services/DataPaths.h"

#include "export/views/tests/StlReadBack.h"
#include "geometry/tests/MeshSelfIntersections.h"

#include <IGESControl_Reader.hxx>
#include <IGESData_IGESModel.hxx>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace KTV::test
{
namespace
{

namespace fs = std::filesystem;

// A real number as the text and case XML files print it: three significant digits.
std::string printed(double value)
{
    std::ostringstream out;
    out.precision(3);
    out << value;
    return out.str();
}

bool hasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// "key = value" lines of a text file, keyed without " = "; every line must end in CR LF.
std::map<std::string, std::string> readKeyValues(const std::string& path)
{
    std::map<std::string, std::string> values;
    std::istringstream lines(TempFolder::read(path));
    std::string line;
    int withoutCr = 0;
    while (std::getline(lines, line))
    {
        if (line.empty() || line.back() != '\r')
            ++withoutCr;
        else
            line.pop_back();
        const std::size_t eq = line.find(" = ");
        if (eq != std::string::npos)
            values.emplace(line.substr(0, eq), line.substr(eq + 3));
    }
    EXPECT_EQ(withoutCr, 0) << path << ": lines without CR LF";
    return values;
}

std::string transcoded(const XMLCh* text)
{
    char* bytes = xercesc::XMLString::transcode(text);
    std::string out = bytes ? bytes : "";
    xercesc::XMLString::release(&bytes);
    return out;
}

// A well-formed XML file parsed by Xerces: the root's name and the text of its child elements.
struct XmlFile
{
    explicit XmlFile(const std::string& path)
    {
        xercesc::XMLPlatformUtils::Initialize();
        {
            xercesc::XercesDOMParser parser;
            xercesc::HandlerBase errors;
            parser.setErrorHandler(&errors);
            try
            {
                parser.parse(path.c_str());
            }
            catch (const xercesc::SAXParseException& e)
            {
                error = transcoded(e.getMessage());
            }
            const xercesc::DOMDocument* document = parser.getDocument();
            if (error.empty() && document && document->getDocumentElement())
            {
                const xercesc::DOMElement* top = document->getDocumentElement();
                root = transcoded(top->getTagName());
                for (const xercesc::DOMNode* child = top->getFirstChild(); child;
                     child = child->getNextSibling())
                    if (child->getNodeType() == xercesc::DOMNode::ELEMENT_NODE)
                        elements.emplace(transcoded(child->getNodeName()),
                                         transcoded(child->getTextContent()));
            }
        }
        xercesc::XMLPlatformUtils::Terminate();
    }
    std::string error;
    std::string root;
    std::map<std::string, std::string> elements;
};

// Entities OpenCASCADE's IGES reader finds in the file; 0 when it cannot read it.
int igesEntities(const std::string& path)
{
    IGESControl_Reader reader;
    if (reader.ReadFile(path.c_str()) != IFSelect_RetDone)
        return 0;
    Handle(IGESData_IGESModel) model = reader.IGESModel();
    return model.IsNull() ? 0 : model->NbEntities();
}

// Line feeds not preceded by a carriage return.
int linesWithoutCr(const std::string& text)
{
    int bare = 0;
    for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1))
        if (i == 0 || text[i - 1] != '\r')
            ++bare;
    return bare;
}

// Reads the file back by its kind; a failure names the file.
void expectReadsBack(const std::string& path)
{
    SCOPED_TRACE(path);
    ASSERT_TRUE(fs::is_regular_file(path));
    ASSERT_GT(fs::file_size(path), 0u);
    const std::string extension = fs::path(path).extension().string();
    if (extension == ".stl")
        EXPECT_GT(readStlBack(path)->GetNumberOfCells(), 0);
    else if (extension == ".igs")
        EXPECT_GT(igesEntities(path), 0);
    else if (extension == ".xml")
    {
        const XmlFile xml(path);
        EXPECT_EQ(xml.error, "");
        EXPECT_FALSE(xml.elements.empty());
        EXPECT_EQ(linesWithoutCr(TempFolder::read(path)), 0);
    }
    else if (extension == ".txt")
        EXPECT_FALSE(readKeyValues(path).empty());
    else if (extension == ".jpg")
        EXPECT_EQ(TempFolder::read(path).substr(0, 2), "\xFF\xD8");
    else if (extension == ".asc")
    {
        const std::string text = TempFolder::read(path);
        EXPECT_NE(text.find("\r\n"), std::string::npos);
        EXPECT_EQ(linesWithoutCr(text), 0);
    }
    else
        ADD_FAILURE() << "unexpected file kind";
}

// The base file (the solid with its machining post and pyramid) is closed and outward, welded as a
// mill welds it and bit for bit, and its form tools add no non-manifold edge to those of the core.
void expectBaseClosed(const std::string& path, const std::string& corePath)
{
    SCOPED_TRACE(path);
    for (const double weld : {1e-4, 1e-6})
    {
        const MeshClosure closure = stlClosure(path, weld);
        EXPECT_EQ(closure.boundaryEdges, 0) << weld << ": " << closure.summary();
        EXPECT_EQ(closure.nonManifoldEdges, stlClosure(corePath, weld).nonManifoldEdges)
            << weld << ": " << closure.summary();
        EXPECT_GT(closure.signedVolume, 0.0) << weld;
    }
    EXPECT_EQ(admeshDisconnectedFacets(path), 0);
    // The form tools follow the solid's facets: one closed surface without crossing facets.
    const std::vector<StlFileFacet> base = readStlFacets(path), core = readStlFacets(corePath);
    ASSERT_GT(base.size(), core.size());
    std::vector<Point3> tools;
    for (std::size_t f = core.size(); f < base.size(); ++f)
        tools.insert(tools.end(), base[f].corners, base[f].corners + 3);
    const MeshClosure tooled = checkClosure(tools, 1e-4);
    EXPECT_TRUE(tooled.isClosedSolid()) << tooled.summary();
    EXPECT_EQ(selfIntersectingPairs(tools, 1e-5), 0);
}

// The first line where two texts differ, both versions; empty when they are equal.
std::string firstDifference(const std::string& one, const std::string& other)
{
    if (one == other)
        return "";
    std::istringstream a(one), b(other);
    std::string lineA, lineB;
    while (true)
    {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA || !moreB || lineA != lineB)
            return (moreA ? lineA : "<end>") + " | " + (moreB ? lineB : "<end>");
    }
}

class GeneratedAbutmentExport : public AbutmentExportFixture
{
protected:
    void SetUp() override
    {
        AbutmentExportFixture::SetUp();
        useSiteSettings(folder, "");
        setEnv("QUORVANE_DATA_DIR", folder.file("data"));
        fs::create_directories(DataPaths::exportDir());
        fs::create_directories(DataPaths::viewer());
        data.setRevision(kTooth, "a");
        data.setLabExportDir(DataPaths::labExport());
        for (int flag : {ExportData::kWriteFiles, ExportData::kProductionFiles, ExportData::kViewerFiles,
                         ExportData::kLabFiles})
            data.setFlag(flag, true);
    }
    void TearDown() override
    {
        setEnv("QUORVANE_DATA_DIR", "");
        leaveSiteSettings();
        AbutmentExportFixture::TearDown();
    }

    // The material answers of an abutment of the kind, every other question no.
    void order(bool zirconia, bool healing)
    {
        using Q = DetermineMaterial::Question;
        answer(healing ? std::vector<int>{Q::HealingAbutment} : std::vector<int>{});
        for (Q q : {Q::ConusOverdenture, Q::Sunveil})
            DetermineMaterial::storeAnswer(kCase, kTooth, q, false);
        DetermineMaterial::storeAnswer(kCase, kTooth, Q::Zirconia, zirconia);
        DetermineMaterial::storeAnswer(kCase, kTooth, Q::NonZirconia, !zirconia);
    }

    // The abutment as a Willemin-machined part with a blank wide enough for the real solid.
    template <class Kind> Open<Kind>* generated(bool healing = false)
    {
        Open<Kind>* abutment = place<Kind>(healing);
        abutment->m_parametersLoaded = true;
        abutment->m_blank.dia = 40.0;
        abutment->m_blank.height = 12.0;
        abutment->m_interface.cboreDia = 2.5;
        return abutment;
    }

    // prepare, makeViews, exportViews and deleteViews, as the component's export command runs the
    // writer; the image views only with an X server to render on.
    template <class Writer, class Comp> void runExport(Comp* abutment, int exportType = 0)
    {
        Writer writer(abutment, &data);
        writer.exportType = exportType;
        writer.prepare();
        ASSERT_EQ(data.getExportResult(kTooth), 0);
        std::unique_ptr<std::vector<ExportView*>> views(writer.makeViews());
        ASSERT_TRUE(views);
        std::vector<ExportView*> run;
        for (ExportView* view : *views)
            if (hasDisplay() ||
                !(view->isA(ExportImageView::kTypeId) || view->isA(EkvExportImageView::kTypeId)))
                run.push_back(view);
        writer.exportViews(run);
        writer.deleteViews(*views);
    }

    // A generated abutment of the kind on the real solid, exported by the writer.
    template <class Kind, class Writer> Open<Kind>* exportedOnRealSolid(bool zirconia)
    {
        order(zirconia, false);
        Open<Kind>* abutment = generated<Kind>();
        solidModels = std::make_unique<RealSolidModels>(*abutment->getSolid());
        runExport<Writer>(abutment);
        return abutment;
    }

    // A generated healing abutment on the real healing model.
    Open<TitaniumAbutmentComp>* generatedHealing()
    {
        order(false, true);
        Open<TitaniumAbutmentComp>* abutment = generated<TitaniumAbutmentComp>(true);
        healingModels = std::make_unique<RealHealingModels>(*abutment);
        return abutment;
    }
    void runHealingExport(AbutmentComp* abutment) { runExport<EkvExport>(abutment, 16); }

    // The package files in the tooth's folder and the lab files in the case's lab folder.
    void expectListedFilesReadBack(AbutmentComp& abutment, const std::string& baseName,
                                   const std::vector<std::string>& package,
                                   const std::vector<std::string>& lab)
    {
        std::vector<std::string> expectedPackage;
        for (const std::string& file : package)
            if (hasDisplay() || file != ".jpg")
                expectedPackage.push_back(baseName + file);
        EXPECT_EQ(abutment.exportedFilesSecondary(), expectedPackage);
        EXPECT_EQ(abutment.exportedFiles(), lab);
        for (const std::string& file : abutment.exportedFilesSecondary())
            expectReadsBack(toothFolder(baseName) + "/" + file);
        for (const std::string& file : abutment.exportedFiles())
            expectReadsBack(DataPaths::join(data.getLabExportDir(), std::to_string(kCase)) + "/" + file);
    }

    // Runs the export twice; each listed file of the tooth's folder is the same after both runs.
    // The IGES global section carries the time of writing and is left out.
    void expectSameFilesTwice(const std::string& baseName, const std::vector<std::string>& files,
                              const std::function<void()>& runOnce)
    {
        const auto content = [&](const std::string& file)
        {
            const std::string text = TempFolder::read(toothFolder(baseName) + "/" + baseName + file);
            if (fs::path(file).extension() != ".igs")
                return text;
            std::istringstream lines(text);
            std::string kept, line;
            while (std::getline(lines, line))
                if (line.size() < 73 || line[72] != 'G')
                    kept += line + "\n";
            return kept;
        };
        std::map<std::string, std::string> first;
        runOnce();
        ASSERT_EQ(data.getExportResult(kTooth), 0);
        for (const std::string& file : files)
            first[file] = content(file);
        runOnce();
        ASSERT_EQ(data.getExportResult(kTooth), 0);
        for (const std::string& file : files)
        {
            const std::string again = content(file);
            EXPECT_FALSE(again.empty()) << file;
            EXPECT_EQ(firstDifference(first[file], again), "") << file << " differs on the second export";
        }
    }

    // The STL file's extent about axis is the recorded (height, diameter), and so are the blank
    // measures the writer takes for the export record.
    void expectFileAndBlankMeasures(const std::string& path, int axis, std::pair<double, double> recorded,
                                    std::pair<double, double> blank)
    {
        const std::pair<double, double> fromFile = heightAndDiameterAbout(readStlBack(path), axis);
        EXPECT_NEAR(recorded.first, fromFile.first, 1e-4) << path;
        EXPECT_NEAR(recorded.second, fromFile.second, 1e-4) << path;
        EXPECT_NEAR(blank.first, recorded.first, 1e-9);
        EXPECT_NEAR(blank.second, recorded.second, 1e-9);
    }

    struct Printed
    {
        const char* name;
        std::string value;
    };
    // Each value printed under its name in the tooth's text file (key) and case XML (element).
    void expectPrinted(const std::string& baseName, const std::vector<Printed>& values)
    {
        const std::map<std::string, std::string> text =
            readKeyValues(toothFolder(baseName) + "/" + baseName + ".txt");
        const XmlFile xml(toothFolder(baseName) + "/" + baseName + ".xml");
        EXPECT_EQ(xml.root, "Case_" + baseName);
        for (const Printed& value : values)
        {
            EXPECT_EQ(text.count(value.name) ? text.at(value.name) : "<none>", value.value) << value.name;
            EXPECT_EQ(xml.elements.count(value.name) ? xml.elements.at(value.name) : "<none>", value.value)
                << value.name;
        }
    }

    std::string toothFolder(const std::string& baseName) const
    {
        return DataPaths::join(DataPaths::exportDir(), baseName);
    }
    // The case's viewer folder holds the viewer model and one viewer XML file, both readable.
    void expectViewerFilesReadBack(const std::string& viewerModel)
    {
        const fs::path caseFolder = DataPaths::join(DataPaths::viewer(), std::to_string(kCase));
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(caseFolder))
        {
            names.push_back(entry.path().filename().string());
            expectReadsBack(entry.path().string());
        }
        std::sort(names.begin(), names.end());
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[1], viewerModel);
        EXPECT_EQ(fs::path(names[0]).extension(), ".xml");
    }
    // The core margin file's suffix as the shipped settings choose it.
    static std::string coreMarginSuffix()
    {
        return Config::getBool("Export", "CoreMarginPolyline") ? "_coremagin.asc" : "_coremagin.igs";
    }

    ExportData data;
    std::unique_ptr<RealSolidModels> solidModels;
    std::unique_ptr<RealHealingModels> healingModels;
};

// The case's remote scanner chooses the core views: the lab model for Trios, the core surface
// otherwise (iTero turns the core margin when it is written as IGES).
class TitaniumByScanner : public GeneratedAbutmentExport, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        GeneratedAbutmentExport::SetUp();
        scannedWith(GetParam());
    }
    void TearDown() override
    {
        XmlCaseDAO::clearCache();
        GeneratedAbutmentExport::TearDown();
    }
};

TEST_P(TitaniumByScanner, FileSetReadsBackAndPrintsTheRecordedMeasures)
{
    auto* abutment = exportedOnRealSolid<TitaniumAbutmentComp, TiExport>(false);
    ASSERT_EQ(data.getExportResult(kTooth), 0);

    const std::string base = "5353-14a";
    const bool trios = std::string(GetParam()) == "Trios";
    expectListedFilesReadBack(
        *abutment, base,
        {".jpg", "_core.stl", "_base.stl", "_willemin.stl", "_cbore.igs", "_margin.igs", ".xml", ".txt",
         "_coremodel.stl"},
        {base + (trios ? "_corelabmodel.stl" : "_coresurf.stl"), base + coreMarginSuffix(), "5353-14.xml"});
    expectViewerFilesReadBack(base + "_view.stl");

    expectFileAndBlankMeasures(toothFolder(base) + "/" + base + "_core.stl", 1,
                               {abutment->maxAbutmentHeight(), abutment->maxAbutmentDiameter()},
                               TiExport(abutment, &data).getBlankMeasures());
    // The core, the core model and the Willemin blank are closed and manifold as written (corners
    // welded at 1e-6) and as a reader welding corners at 1e-4 sees them, and admesh finds no open
    // facet in the core.
    for (const char* solid : {"_core.stl", "_coremodel.stl", "_willemin.stl"})
        for (double weld : {1e-6, 1e-4})
        {
            const MeshClosure closure = stlClosure(toothFolder(base) + "/" + base + solid, weld);
            EXPECT_TRUE(closure.isClosedSolid())
                << solid << " welded at " << weld << ": " << closure.summary();
        }
    EXPECT_EQ(admeshDisconnectedFacets(toothFolder(base) + "/" + base + "_core.stl"), 0);
    expectBaseClosed(toothFolder(base) + "/" + base + "_base.stl",
                     toothFolder(base) + "/" + base + "_core.stl");
    EXPECT_GT(abutment->coreMaxHeight, 0.0);
    EXPECT_GT(abutment->willeminAbutmentHeight, 0.0);
    EXPECT_GT(abutment->willeminPostLength, 0.0);
    EXPECT_GT(abutment->minCounterboreHeight(), 0.0);
    EXPECT_NE(abutment->maxMarginHeightToCounterbore(), 0.0);
    expectPrinted(base, {{"hmax", printed(abutment->coreMaxHeight)},
                         {"hmin", printed(abutment->coreMinHeight)},
                         {"Max_Abutment_Dia", printed(abutment->maxAbutmentDiameter())},
                         {"Max_Abutment_Ht", printed(abutment->willeminAbutmentHeight)},
                         {"Post_Length", printed(abutment->willeminPostLength)},
                         {"Post_Exposure_Flag", abutment->willeminPostExposure != 0 ? "1" : "0"},
                         {"MinCBHeight", printed(abutment->minCounterboreHeight())},
                         {"MaxMarginHeightToCB", printed(abutment->maxMarginHeightToCounterbore())}});
}

INSTANTIATE_TEST_SUITE_P(Scanners, TitaniumByScanner, ::testing::Values("", "iTero", "Trios"),
                         [](const ::testing::TestParamInfo<const char*>& info)
                         { return *info.param ? std::string(info.param) : std::string("OtherScanner"); });

// What one export leaves on the abutment (the cut flags, the resolution, the measures) does not
// change the next export of the same design.
TEST_F(GeneratedAbutmentExport, ASecondExportWritesTheSameFiles)
{
    const std::vector<std::string> production = {"_core.stl",  "_base.stl",     "_willemin.stl",
                                                 "_cbore.igs", "_margin.igs",   ".xml",
                                                 ".txt",       "_coremodel.stl"};
    {
        SCOPED_TRACE("titanium");
        order(false, false);
        auto* abutment = generated<TitaniumAbutmentComp>();
        RealSolidModels real(*abutment->getSolid());
        expectSameFilesTwice("5353-14a", production, [&] { runExport<TiExport>(abutment); });
    }
    {
        SCOPED_TRACE("healing");
        auto* abutment = generatedHealing();
        expectSameFilesTwice("5353H-14a", production, [&] { runHealingExport(abutment); });
    }
}

// The export data's file format chooses ASCII or binary for the base and viewer model files; the
// core, Willemin and core model files are always binary. ASCII files begin with "solid", binary
// files are 84 bytes of header and count and 50 bytes per facet.
TEST_F(GeneratedAbutmentExport, TheFileFormatChoosesAsciiOnlyForTheBaseAndViewerModel)
{
    for (const bool ascii : {false, true})
    {
        SCOPED_TRACE(ascii ? "ascii" : "binary");
        data.setFileFormat(ascii ? "ascii" : "binary");
        auto* abutment = generatedHealing();
        runHealingExport(abutment);
        ASSERT_EQ(data.getExportResult(kTooth), 0);
        const std::string base = "5353H-14a";
        const std::string viewer = DataPaths::join(DataPaths::viewer(), std::to_string(kCase)) + "/";
        const std::pair<std::string, bool> files[] = {
            {viewer + base + "_view_cha.stl", ascii},
            {toothFolder(base) + "/" + base + "_base.stl", ascii},
            {toothFolder(base) + "/" + base + "_core.stl", false},
            {toothFolder(base) + "/" + base + "_willemin.stl", false},
            {toothFolder(base) + "/" + base + "_coremodel.stl", false},
        };
        for (const auto& [path, asText] : files)
        {
            const std::string bytes = TempFolder::read(path);
            ASSERT_GT(bytes.size(), 84u) << path;
            std::uint32_t facets = 0;
            std::memcpy(&facets, bytes.data() + 80, sizeof facets);
            EXPECT_EQ(bytes.rfind("solid", 0) == 0, asText) << path;
            EXPECT_EQ(bytes.size() == 84u + 50u * facets, !asText) << path;
        }
    }
}

TEST_F(GeneratedAbutmentExport, ZirconiaFileSetReadsBackAndPrintsTheRecordedMeasures)
{
    auto* abutment = exportedOnRealSolid<ZirconiaAbutmentComp, ZrExport>(true);
    ASSERT_EQ(data.getExportResult(kTooth), 0);

    const std::string base = "5353Z-14a";
    expectListedFilesReadBack(
        *abutment, base, {".jpg", "_body.stl", "_cbore.igs", "_margin.igs", ".xml", ".txt", "_coremodel.stl"},
        {base + "_coresurf.stl", base + coreMarginSuffix(), "5353-14.xml"});
    expectViewerFilesReadBack(base + "_view.stl");

    expectFileAndBlankMeasures(toothFolder(base) + "/" + base + "_body.stl", 2,
                               {abutment->maxAbutmentHeight(), abutment->maxAbutmentDiameter()},
                               ZrExport(abutment, &data).getBlankMeasures());
    for (const char* solid : {"_body.stl", "_coremodel.stl"})
        for (double weld : {1e-6, 1e-4})
        {
            const MeshClosure closure = stlClosure(toothFolder(base) + "/" + base + solid, weld);
            EXPECT_TRUE(closure.isClosedSolid())
                << solid << " welded at " << weld << ": " << closure.summary();
        }
    EXPECT_EQ(admeshDisconnectedFacets(toothFolder(base) + "/" + base + "_body.stl"), 0);
    EXPECT_GT(abutment->bodyMaxHeight, 0.0);
    expectPrinted(base, {{"hmax", printed(abutment->bodyMaxHeight)},
                         {"hmin", printed(abutment->bodyMinHeight)},
                         {"Max_Abutment_Dia", printed(abutment->maxAbutmentDiameter())},
                         {"MaxAbutmentHeight", printed(abutment->maxAbutmentHeight())},
                         {"MinCBHeight", printed(abutment->minCounterboreHeight())},
                         {"MaxMarginHeightToCB", printed(abutment->maxMarginHeightToCounterbore())}});
}

TEST_F(GeneratedAbutmentExport, HealingFileSetReadsBackAndPrintsTheRecordedMeasures)
{
    auto* abutment = generatedHealing();
    runHealingExport(abutment);
    ASSERT_EQ(data.getExportResult(kTooth), 0);

    const std::string base = "5353H-14a";
    expectListedFilesReadBack(*abutment, base,
                              {".jpg", "_core.stl", "_base.stl", "_willemin.stl", "_cbore.igs", "_margin.igs",
                               ".txt", ".xml", "_coremodel.stl"},
                              {});
    expectViewerFilesReadBack(base + "_view_cha.stl");

    // The healing model's solid files are closed, manifold and outward.
    for (const char* solid : {"_core.stl", "_coremodel.stl", "_willemin.stl"})
        expectClosedSolid(toothFolder(base) + "/" + base + solid);
    // A second reader, matching corners bit for bit as a CAM does: no facet with an open edge.
    EXPECT_EQ(admeshDisconnectedFacets(toothFolder(base) + "/" + base + "_core.stl"), 0);
    expectBaseClosed(toothFolder(base) + "/" + base + "_base.stl",
                     toothFolder(base) + "/" + base + "_core.stl");

    const double* values = abutment->healingExportValues();
    expectFileAndBlankMeasures(toothFolder(base) + "/" + base + "_core.stl", 1,
                               {values[kEkvMaxAbutmentHeight], values[kEkvMaxAbutmentDiameter]},
                               EkvExport(abutment, &data).getBlankMeasures());
    EXPECT_GT(values[kEkvAbutmentHeight], 0.0);
    expectPrinted(base, {{"ProductType", "HealingAbutment"},
                         {"hmax", printed(values[kEkvCoreMaxHeight])},
                         {"hmin", printed(values[kEkvCoreMinHeight])},
                         {"Max_Abutment_Dia", printed(values[kEkvMaxAbutmentDiameter])},
                         {"Max_Abutment_Ht", printed(values[kEkvAbutmentHeight])},
                         {"Post_Length", printed(values[kEkvPostLength])},
                         {"Post_Exposure_Flag", abutment->postExposureFlag() != 0 ? "1" : "0"},
                         {"MinCBHeight", printed(abutment->minCounterboreHeight())},
                         {"MaxMarginHeightToCB", printed(abutment->maxMarginHeightToCounterbore())}});
}

} // namespace
} // namespace KTV::test

namespace KTV::test
{
namespace
{

class GeneratedConus : public ConusAbutmentComp
{
public:
    GeneratedConus() : ConusAbutmentComp("Abutment", brandel::CaseId(kCase), kTooth) {}
    using ConusAbutmentComp::m_blank;
    using ConusAbutmentComp::m_interface;
    using ConusAbutmentComp::m_parametersLoaded;
    using ConusAbutmentComp::readConusSettings;
};

// A conus abutment of an overdenture order on the real models, its record as tall as a conus core
// (cusp, fossa and bevels at the cone's top) and its dimple at the settings' first dimple distance
// and height: the solid carries the indexing cylinder and the dimple.
class GeneratedConusExport : public GeneratedAbutmentExport
{
protected:
    GeneratedConus* generatedConus()
    {
        order(false, false);
        DetermineMaterial::storeAnswer(kCase, kTooth, DetermineMaterial::Question::ConusOverdenture, true);
        auto* restoration = new RestorationComp("Restoration", brandel::CaseId(kCase), 0, 0);
        root.addChild(restoration);
        auto* unit = new ToothUnitComp("ToothUnit", brandel::CaseId(kCase), kTooth);
        restoration->addChild(unit);
        auto* abutment = new GeneratedConus();
        unit->addChild(abutment);
        abutment->m_interface.interfaceId = kInterfaceFive;
        abutment->m_interface.cboreDia = 2.5;
        abutment->m_blank.number = "B-77";
        abutment->m_blank.dia = 40.0;
        abutment->m_blank.height = 12.0;
        abutment->m_parametersLoaded = true;
        abutment->getParams().setVersion("12.7.3-1");
        abutment->readConusSettings();

        AbutmentSolid& solid = *abutment->getSolid();
        solidModels = std::make_unique<RealSolidModels>(solid);
        AbutmentParameters tall = fixtureAbutment();
        for (auto set : {&AbutmentParameters::setCuspHeightFacial, &AbutmentParameters::setCuspHeightLingual,
                         &AbutmentParameters::setFossaHeight, &AbutmentParameters::setBevelFacial,
                         &AbutmentParameters::setBevelLingual})
            (tall.*set)(kConusTop);
        solidModels->models.setParameters(tall);
        solid.setAbutmentParameters(tall);
        solid.dimpleDistance = Config::getDouble("ConusAbutment", "DimpleDistance1");
        solid.dimpleHeight = Config::getDouble("ConusAbutment", "DimpleHeight1");
        solid.dimpleAngle = 0.0;
        return abutment;
    }
    // max(margin heights facial, lingual) + core height 5 + the core height buffer 0.2.
    static constexpr double kConusTop = 2.0 + 5.0 + 0.2;
};

TEST_F(GeneratedConusExport, FileSetIsWrittenFromTheIndexedSolidAndItsSolidsAreClosed)
{
    GeneratedConus* abutment = generatedConus();
    AbutmentSolid& solid = *abutment->getSolid();
    ASSERT_GT(solid.indexingRadius, 1e-6);
    ASSERT_GT(solid.dimpleRadius, 1e-6);
    runExport<ConusExport>(abutment);
    ASSERT_EQ(data.getExportResult(kTooth), 0);
    EXPECT_TRUE(solid.valid) << solid.getViolationText();
    // Both features are cut: vertices on the groove's cylinder (its axis along x through the
    // dimple's anchor) and on the indexing bore (upright: at its distance along +z).
    const double top = solid.abutmentParameters.getCuspHeightFacial();
    const Point3 anchor(0.0, solid.dimpleHeight - top, -solid.dimpleDistance);
    int onGroove = 0, onBore = 0;
    std::vector<double> bore;
    AbutmentSolid::capsuleDistances(solid.getSolidMesh()->vertexList(),
                                    Point3(0.0, -top, solid.indexingDistance), solid.indexingRadius,
                                    solid.indexingCylinderHeight, bore);
    for (std::size_t i = 0; i < bore.size(); ++i)
    {
        const Point3 p = solid.getSolidMesh()->getVertex(static_cast<int>(i));
        onGroove += std::fabs(std::hypot(p.y - anchor.y, p.z - anchor.z) - solid.dimpleRadius) < 1e-6;
        onBore += std::fabs(bore[i]) < 1e-6;
    }
    EXPECT_GE(onGroove, 10);
    EXPECT_GE(onBore, 10);

    const std::string base = "5353-14a";
    expectListedFilesReadBack(*abutment, base,
                              {".jpg", "_core.stl", "_base.stl", "_willemin_old.stl", "_willemin.stl",
                               "_cbore.igs", "_margin.igs", ".xml", ".txt", "_coremodel.stl"},
                              {base + "_coresurf.stl", base + coreMarginSuffix(), "5353-14.xml"});
    expectViewerFilesReadBack(base + "_view.stl");
    // The core model and the cut core are closed and manifold welded at 1e-6 and at 1e-4: where the
    // rim runs down a notch in the core and back up, the counterbore wall's columns are spread
    // on the cylinder rather than stacked on one line of it.
    const std::pair<const char*, double> checks[] = {
        {"_core.stl", 1e-6}, {"_core.stl", 1e-4}, {"_coremodel.stl", 1e-6}, {"_coremodel.stl", 1e-4}};
    for (const auto& [file, weld] : checks)
    {
        const MeshClosure closure = stlClosure(toothFolder(base) + "/" + base + file, weld);
        EXPECT_TRUE(closure.isClosedSolid()) << file << " welded at " << weld << ": " << closure.summary();
    }
    expectPrinted(base, {{"hmax", printed(abutment->coreMaxHeight)},
                         {"Max_Abutment_Dia", printed(abutment->maxAbutmentDiameter())},
                         {"ProductType", "ConusOverdenture"}});
}

} // namespace
} // namespace KTV::test
