// The descriptions' inspection criteria, read as the editor reads the catalogue, give every lookup
// the inspection and the design make a row, with limits in the units the checks measure.
#include "apps/mainjob/CaseFiles.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/inspection/InspectionCriteriaDAOs.h"
#include "data/inspection/InspectionItemCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
    return out;
}

// The description's criteria table as the catalogue file "inspectioncriteria.xml" in the folder,
// read back by the catalogue's file reader.
void readCriteria(const fs::path& description, const fs::path& folder, KTV::InspectionCriteria& table)
{
    const KTV::mainjob::CaseDescription order = KTV::mainjob::readCaseDescription(description);
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QUORVANE_CASE_XML_2_4><TOOTH number=\"2147483647\">";
    std::size_t rows = 0;
    for (const KTV::mainjob::DescribedTable& t : order.tables)
        if (t.file == "inspectioncriteria")
            for (const auto& record : t.records)
            {
                xml << "<RECORD name=\"" << t.record << "\">";
                for (const auto& [name, value] : record)
                    xml << "<PARAMETER name=\"" << name << "\">" << escaped(value) << "</PARAMETER>";
                xml << "</RECORD>";
                ++rows;
            }
    xml << "</TOOTH></QUORVANE_CASE_XML_2_4>\n";
    ASSERT_GT(rows, 0u) << description << " has no inspection criteria";
    fs::create_directories(folder);
    std::ofstream(folder / "inspectioncriteria.xml", std::ios::binary) << xml.str();
    KTV::XmlInspectionCriteriaDAO dao("", folder.string());
    ASSERT_TRUE(dao.read(table));
}

std::vector<int> implantTeeth(const fs::path& description)
{
    std::vector<int> teeth;
    for (const KTV::mainjob::DescribedTooth& tooth : KTV::mainjob::readCaseDescription(description).teeth)
        if (tooth.implant)
            teeth.push_back(tooth.number);
    return teeth;
}

// How a check makes its limits of the row's lower tolerance, upper tolerance and ideal.
enum class Reading
{
    Around,     // ideal - lower tolerance to ideal + upper tolerance
    Tolerances, // both tolerances about an ideal of the design's own (the margin depths)
    Minimum,    // the lower tolerance is the minimum
    Maximum,    // the upper tolerance is the maximum
    Bounds,     // the tolerances are minimum and maximum
    UpTo,       // at most ideal + upper tolerance
    DownTo,     // at least ideal - lower tolerance
};

// One lookup as the inspection or a design component makes it, and the range its limits must lie
// in (the unit the check measures).
struct Lookup
{
    const char* item;
    const char* condition;
    double value; // 0: the plain lookup; else the measured height the row's range must hold
    int selector; // the number of abutments for the taper, else 0
    Reading reading;
    double low, high;
};

std::string describe(const Lookup& l, int tooth)
{
    std::ostringstream text;
    text << l.item << " (" << l.condition << ") tooth " << tooth << " value " << l.value << " selector "
         << l.selector;
    return text.str();
}

// Typical core and crown heights (mm) of the lookups by a measured height.
const double kHeights[] = {3.0, 6.9, 12.0};

std::vector<Lookup> inspectionLookups()
{
    using R = Reading;
    std::vector<Lookup> lookups = {
        {"MarginDepthFacial", "Default", 0.0, 0, R::Tolerances, 0.0, 3.0},
        {"MarginDepthLingual", "Default", 0.0, 0, R::Tolerances, 0.0, 3.0},
        {"MarginDepthMesial", "Default", 0.0, 0, R::Tolerances, 0.0, 3.0},
        {"MarginDepthDistal", "Default", 0.0, 0, R::Tolerances, 0.0, 3.0},
        {"MarginHeightFacial", "Default", 0.0, 0, R::Tolerances, 0.0, 3.0},
        {"MarginHeightLingual", "Default", 0.0, 0, R::Tolerances, 0.0, 3.0},
        {"MarginHeightMesial", "Default", 0.0, 0, R::Tolerances, 0.0, 3.0},
        {"MarginHeightDistal", "Default", 0.0, 0, R::Tolerances, 0.0, 3.0},
        {"MarginHeightFacial", "as_close_to_interface_as_possible", 0.0, 0, R::Around, 0.0, 3.0},
        {"MarginHeightLingual", "as_close_to_interface_as_possible", 0.0, 0, R::Around, 0.0, 3.0},
        {"MarginHeightMesial", "as_close_to_interface_as_possible", 0.0, 0, R::Around, 0.0, 3.0},
        {"MarginHeightDistal", "as_close_to_interface_as_possible", 0.0, 0, R::Around, 0.0, 3.0},
        {"OcclusalReduction", "Default", 0.0, 0, R::Around, 0.3, 5.0},
        {"LateralReductionFacial", "Default", 0.0, 0, R::Around, 0.2, 4.0},
        {"LateralReductionLingual", "Default", 0.0, 0, R::Around, 0.2, 4.0},
        {"LateralClearanceMesial", "Default", 0.0, 0, R::Around, 0.1, 4.0},
        {"LateralClearanceDistal", "Default", 0.0, 0, R::Around, 0.1, 4.0},
        {"AbutmentHeight", "Default", 0.0, 0, R::Minimum, 2.0, 10.0},
        {"AbutmentCoreCompletion", "Default", 0.0, 0, R::Minimum, 0.05, 1.0},
        {"EPSCurvature", "Default", 0.0, 0, R::Bounds, -5.0, 5.0},
        {"AbutmentShoulderDifference", "Default", 0.0, 0, R::Maximum, 0.05, 2.0},
        {"AbutmentAdjacentShoulderDifference", "Default", 0.0, 0, R::Maximum, 0.05, 2.0},
        {"MDAngleOffset", "Default", 0.0, 0, R::UpTo, 1.0, 45.0},
        {"CoreHexAngle", "Default", 0.0, 0, R::UpTo, 1.0, 45.0},
        {"MarginAboveTissue", "Default", 0.0, 0, R::DownTo, 0.0, 3.0},
        {"POIAngleToImplant", "Default", 0.0, 0, R::UpTo, 1.0, 45.0},
        {"POILingualAngulation", "Default", 0.0, 0, R::UpTo, 1.0, 45.0},
        {"POIMesialDistalBalance", "Default", 0.0, 0, R::Around, -45.0, 45.0},
        {"OcclusalReduction", "Conus", 0.0, 0, R::DownTo, 0.2, 3.0},
        {"LateralReductionFacial", "Conus", 0.0, 0, R::DownTo, 0.2, 3.0},
        {"LateralReductionLingual", "Conus", 0.0, 0, R::DownTo, 0.2, 3.0},
    };
    for (double h : kHeights)
    {
        for (const char* item :
             {"OcclusalClearance", "OcclusalReduction", "IncisalClearance", "IncisalReduction"})
            lookups.push_back({item, "Default", h, 0, R::Around, 0.3, 5.0});
        for (int abutments : {0, 1, 2})
            lookups.push_back({"AbutmentTaper", "Default", h, abutments, R::Around, 0.0, 20.0});
    }
    return lookups;
}

class SampleCriteria : public ::testing::TestWithParam<const char*>
{
protected:
    fs::path description() const
    {
        return std::string(GetParam()) == "sample" ? fs::path(KTV_SAMPLE_CASE) / "case.xml"
                                                   : fs::path(KTV_BRIDGE_SAMPLE);
    }
    fs::path folder() const
    {
        return fs::temp_directory_path() /
               ("ktv-criteria-" + std::to_string(::getpid()) + "-" + std::string(GetParam()));
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder(), ignored);
    }
};

// Every lookup finds a row (no limit is left as the caller set it), and the limits it gives are
// ordered and lie in the unit of the check: millimetres, degrees, the core completion a fraction.
TEST_P(SampleCriteria, EveryLookupFindsARowWithLimitsInTheCheckedUnit)
{
    KTV::InspectionCriteria table;
    ASSERT_NO_FATAL_FAILURE(readCriteria(description(), folder(), table));
    const std::vector<int> teeth = implantTeeth(description());
    ASSERT_FALSE(teeth.empty());
    const double unset = std::numeric_limits<double>::quiet_NaN();
    for (int tooth : teeth)
        for (const Lookup& l : inspectionLookups())
        {
            SCOPED_TRACE(describe(l, tooth));
            const int item = KTV::inspectionItemId(l.item);
            double lowerTol = unset, upperTol = unset, ideal = unset;
            try
            {
                table.getCriterion(item, tooth, l.value, l.selector, lowerTol, upperTol, ideal, l.condition);
            }
            catch (const std::exception& e)
            {
                ADD_FAILURE() << e.what();
                continue;
            }
            if (std::isnan(lowerTol) || std::isnan(upperTol) || std::isnan(ideal))
            {
                ADD_FAILURE() << "no row found";
                continue;
            }
            double minimum = -9999.0, maximum = 9999.0;
            switch (l.reading)
            {
            case Reading::Around:
                minimum = ideal - lowerTol;
                maximum = ideal + upperTol;
                break;
            case Reading::Tolerances:
                for (double tolerance : {lowerTol, upperTol})
                {
                    EXPECT_GE(tolerance, l.low) << "tolerance";
                    EXPECT_LE(tolerance, l.high) << "tolerance";
                }
                break;
            case Reading::Minimum:
                minimum = lowerTol;
                break;
            case Reading::Maximum:
                maximum = upperTol;
                break;
            case Reading::Bounds:
                minimum = lowerTol;
                maximum = upperTol;
                break;
            case Reading::UpTo:
                maximum = ideal + upperTol;
                break;
            case Reading::DownTo:
                minimum = ideal - lowerTol;
                break;
            }
            if (minimum != -9999.0)
            {
                EXPECT_GE(minimum, l.low) << "minimum";
                EXPECT_LE(minimum, l.high) << "minimum";
            }
            if (maximum != 9999.0)
            {
                EXPECT_GE(maximum, l.low) << "maximum";
                EXPECT_LE(maximum, l.high) << "maximum";
            }
            if (minimum != -9999.0 && maximum != 9999.0)
            {
                EXPECT_LT(minimum, maximum);
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Descriptions, SampleCriteria, ::testing::Values("sample", "bridge"));

} // namespace
