// The crown parameter files written through the CR LF stream on real crowns in their tooth unit,
// with a fixed clock in UTC.
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/InterfaceParameters.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/BaseSurface.h"
#include "design/solids/CounterBore.h"
#include "export/crown/asa/AsaCrownExportTextView.h"
#include "export/crown/cr/CRCrownExportTextView.h"
#include "export/crown/dovren/DovrenCrownExportTextView.h"
#include "export/crown/pcb/PcbCrownExportTextView.h"
#include "export/crown/sr/SRCrownExportTextView.h"
#include "export/crown/temp/TempCrownExportTextView.h"
#include "export/writers/ExportValueFormatting.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Config.h"
#include "services/CrLfStream.h"
#include "tools/fixtures/LsmTemplates.h"

#include "export/crown/tests/CrownUnitFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace KTV::test
{
namespace
{

// The expected layouts below spell this instant as 2019-Jul-29 14:46:18, so a change to kUnitClock
// also means changing those literals and the first case of the time test.
constexpr std::time_t kWhen = kUnitClock;

// Joins three components the way the views print points and axes. Each number goes through
// exportNumber, so the expected text follows the same number format as the files.
std::string triple(double x, double y, double z)
{
    return exportNumber(x) + ", " + exportNumber(y) + ", " + exportNumber(z);
}

using Lines = std::vector<std::pair<std::string, std::string>>;

// Each key already carries its " = ", so a line is plain concatenation: {"hmin = ", "0.5"} becomes
// "hmin = 0.5" plus CR LF. One more CR LF closes the text, so a complete file ends with an empty
// line, and an empty list would still give a single CR LF.
std::string crlfText(const Lines& lines)
{
    std::string text;
    for (const auto& [key, value] : lines)
        text += key + value + "\r\n";
    return text + "\r\n";
}

// Fixture that writes a view to a real file and builds the text it should contain. The expected
// lines are computed from the same crown and abutment the view reads, so the tests pin keys, order
// and formatting rather than particular geometry. The list helpers then turn the cemented layout
// into the variants of the other views.
class CrownTextViews : public CrownUnitFixture
{
protected:
    // The file the view writes through the CR LF stream, and body's answer.
    template <class View> std::pair<bool, std::string> write(brandel::Component* component, const char* name)
    {
        // A new view is built for each call and the name also picks the file, so two calls with
        // the same name write to the same path.
        View view(name, component);
        const std::string path = folder.file(std::string(name) + ".txt");
        bool answered = false;
        std::string error;
        replaceTextFileWith(
            path,
            [&](std::ostream& out)
            {
                // Body's answer is kept aside while the lambda itself returns true, so a refusal
                // by the view is not passed on as a failed write. The caller can then check both
                // the answer and the bytes that were produced.
                answered = view.body(out);
                return true;
            },
            error);
        // The bytes are read back from disk, so the comparison covers the CR LF line ends and not
        // only the text given to the stream.
        return {answered, readFileBytes(path)};
    }

    std::string units()
    {
        // Both kinds of abutment under the root are added together, so the expected number follows
        // the component tree of the test.
        return std::to_string(root.countZirconiaAbutments() + root.countTitaniumAbutments());
    }
    double minBaseAngle()
    {
        // The angle is a plain field, so update() runs first and the value read is that of the
        // current base surface.
        abutment->getBaseSurface()->update();
        return abutment->getBaseSurface()->minSharpnessAngle;
    }
    double internalFossaDepth()
    {
        // As with the base angle, the occlusion is updated before its height range is read.
        abutment->getOcclusion()->update();
        return abutment->getOcclusion()->occlusalHeightRange;
    }

    // The cemented layout of the CR view for crown; the other views differ from it by the table.
    Lines cementedLines(CementedCrownComp& crown, const std::string& productType)
    {
        double cuspX = 0.0, cuspY = 0.0, radius = 0.0;
        // Fills the cusp centre and the radius through references. The screw-retained test takes
        // the same three values from getCuspCenter instead.
        crown.computeExportMeasures(cuspX, cuspY, radius);
        // The order here is the order in the file, because the tests compare whole texts. Literal
        // values come from the fixture's fixed setup, and measured ones are asked from the crown
        // and the abutment. "1.23e+03" shows the number format: three significant digits, with an
        // exponent once the value reaches the thousands. Delivery Date stays as a key with nothing
        // after it.
        return {{"ProductType = ", productType},
                {"ShoulderTreatment = ", "0"},
                {"interface_id = ", std::to_string(abutment->getInterfaceParameters().interfaceId)},
                {"Cusp_X = ", exportNumber(cuspX)},
                {"Cusp_Y = ", exportNumber(cuspY)},
                {"core_axis = ", "0, 0, 1"},
                {"Grooved = ", "0"},
                {"OAH = ", exportNumber(crown.getTopHeight())},
                {"Max_Radius = ", exportNumber(radius)},
                {"Max_CRCrown_Dia = ", "12.3"},
                {"Max_CRCrown_Ht = ", "1.23e+03"},
                {"Max_CRCrown_Rad_Ht = ", "0"},
                {"Min_Base_angle = ", exportNumber(minBaseAngle())},
                {"Number of Units = ", units()},
                {"Ext_Fossa_Depth = ", exportNumber(crown.getFossaHeight())},
                {"Int_Fossa_Depth = ", exportNumber(internalFossaDepth())},
                {"shade = ", "SHADE3"},
                {"alt_shade = ", "SHADE3"},
                {"time = ", "2019-Jul-29 14:46:18"},
                {"tilt_axis = ", "0, 0, 0"},
                {"Offset_Center = ", "0, 0, 0"},
                {"hmin = ", "0.5"},
                {"hmax = ", "40"},
                {"ExportId = ", "77"},
                {"Ordered by = ", "XY"},
                {"ZPR Version = ", "6.1.2"},
                {"Delivery Date = ", ""}};
    }

    static void replaceKey(Lines& lines, const std::string& key, const std::string& newKey)
    {
        // Renames each line with this key and leaves its value and position alone. A key that is
        // not found changes nothing, so a mistyped key shows up only as a failed text comparison.
        for (auto& line : lines)
            if (line.first == key)
                line.first = newKey;
    }
    static void erase(Lines& lines, const std::string& key)
    {
        for (auto it = lines.begin(); it != lines.end(); ++it)
            if (it->first == key)
            {
                lines.erase(it);
                // Only the first match goes, and the loop must stop here because erasing
                // invalidates the iterator.
                return;
            }
    }
    static void insertAfter(Lines& lines, const std::string& key, std::pair<std::string, std::string> line)
    {
        for (auto it = lines.begin(); it != lines.end(); ++it)
            if (it->first == key)
            {
                // The iterator plus one is valid even for the last line, where it is the end and
                // the insert appends. Inserting may move the storage, so the function returns at
                // once. If the key is missing, nothing is added.
                lines.insert(it + 1, std::move(line));
                return;
            }
    }
};

// Writes one full contour crown through four views. CR, Pcb and Asa must give identical bytes, and
// Dovren may differ only in the edits made to the list below.
TEST_F(CrownTextViews, CementedLayoutsPerProductByteForByte)
{
    answer(DetermineMaterial::CementedCrown, true);
    answer(DetermineMaterial::FullContourCrown, true);
    auto* crown = addCrown<CementedCrownComp>("CementedCrown");
    // The prefix is read from the configuration, so the test holds whatever tag is configured,
    // while the "Crown" suffix is fixed.
    const std::string tag = Config::getString("Export", "ProductTagFullCrown") + "Crown";

    const auto [crOk, cr] = write<CRCrownExportTextView>(crown, "CementRetainedCrownExportTextView");
    EXPECT_TRUE(crOk);
    EXPECT_EQ(cr, crlfText(cementedLines(*crown, tag)));

    const auto [pcbOk, pcb] = write<PcbCrownExportTextView>(crown, "PartialCutbackCrownExportTextView");
    EXPECT_TRUE(pcbOk);
    EXPECT_EQ(pcb, crlfText(cementedLines(*crown, tag)));

    // No screw access asked: the Asa file is the CR file.
    const auto [asaOk, asa] = write<AsaCrownExportTextView>(crown, "AsaCrownExportTextView");
    EXPECT_TRUE(asaOk);
    EXPECT_EQ(asa, crlfText(cementedLines(*crown, tag)));

    Lines dovren = cementedLines(*crown, tag);
    replaceKey(dovren, "Max_CRCrown_Dia = ", "Max_DovrenCrown_Dia = ");
    replaceKey(dovren, "Max_CRCrown_Ht = ", "Max_DovrenCrown_Ht = ");
    replaceKey(dovren, "Max_CRCrown_Rad_Ht = ", "Max_DovrenCrown_Rad_Ht = ");
    // The file gives the counterbore as a diameter, hence twice the radius, and the line must sit
    // directly after hmax.
    insertAfter(dovren, "hmax = ", {"c_bore_dia = ", exportNumber(2.0 * crown->getCounterBore()->radius)});
    const auto [dovrenOk, dovrenText] = write<DovrenCrownExportTextView>(crown, "DovrenCrownExportTextView");
    EXPECT_TRUE(dovrenOk);
    EXPECT_EQ(dovrenText, crlfText(dovren));
}

// With angulated screw access answered yes, the same crown gets a channel block in the Asa and
// Dovren files, each in its own form, and none in the CR file.
TEST_F(CrownTextViews, ScrewChannelBlockOnlyForScrewAccessOrders)
{
    answer(DetermineMaterial::CementedCrown, true);
    answer(DetermineMaterial::FullContourCrown, true);
    answer(DetermineMaterial::AngulatedScrewAccess, true);
    auto* crown = addCrown<CementedCrownComp>("CementedCrown");
    // Runs before the geometry is fetched, so the expected points are taken from refreshed
    // transforms.
    crown->updateExportTransforms();
    Point3 top, bottom, check;
    Vector3 topDirection, bottomDirection;
    crown->getAsaExportGeometry(top, bottom, topDirection, bottomDirection, check);
    // The Asa block zeroes tiny components before printing, with 0.0001 as the limit, so a
    // component of 0.00003 is expected as 0. Taking a Triplet lets one lambda serve both points
    // and directions.
    const auto small = [](const Triplet& t)
    {
        const auto z = [](double v) { return ExportTextView::zeroIfSmall(v, 0.0001); };
        return triple(z(t.x), z(t.y), z(t.z));
    };
    // The Asa tag goes in front of the full crown tag, so ProductType changes along with the added
    // block.
    const std::string tag = Config::getString("Export", "ProductTagAsaCrown") +
                            Config::getString("Export", "ProductTagFullCrown") + "Crown";
    Lines asa = cementedLines(*crown, tag);
    // The block follows Delivery Date, after the complete cemented layout, and the closing empty
    // line comes after it.
    asa.insert(asa.end(), {{"AsaSlotDiameter = ", exportNumber(2.0 * crown->getAsaSlotRadius())},
                           {"TopPoint = ", small(top)},
                           {"BottomPoint = ", small(bottom)},
                           {"TopDirection = ", small(topDirection)},
                           {"BottomDirection = ", small(bottomDirection)},
                           {"CheckPoint = ", small(check)}});
    const auto [asaOk, asaText] = write<AsaCrownExportTextView>(crown, "AsaCrownExportTextView");
    EXPECT_TRUE(asaOk);
    EXPECT_EQ(asaText, crlfText(asa));

    const auto [dovrenOk, dovrenText] = write<DovrenCrownExportTextView>(crown, "DovrenCrownExportTextView");
    EXPECT_TRUE(dovrenOk);
    EXPECT_EQ(dovrenText.find("AsaSlotDiameter = "), std::string::npos);
    // Dovren prints the raw components, without the zeroing used for the Asa block, so the plain
    // triple is expected here.
    const std::string channel = "TopPoint = " + triple(top.x, top.y, top.z) + "\r\n";
    EXPECT_NE(dovrenText.find(channel), std::string::npos) << dovrenText;
    // The last four bytes are the end of the final line and the empty line after it, which must
    // still close the file when the channel block is present.
    EXPECT_EQ(dovrenText.substr(dovrenText.size() - 4), "\r\n\r\n");

    // The CR view leaves the channel out even though the order asks for screw access.
    const auto [crOk, crText] = write<CRCrownExportTextView>(crown, "CementRetainedCrownExportTextView");
    EXPECT_TRUE(crOk);
    EXPECT_EQ(crText.find("TopPoint = "), std::string::npos);
}

TEST_F(CrownTextViews, TemporaryCrownNamesItsOcclusionAndHasNoAltShade)
{
    answer(DetermineMaterial::CementedCrown, true);
    answer(DetermineMaterial::FullContourCrown, true);
    answer(DetermineMaterial::OutOfOcclusionTempCrown, true);
    auto* crown = addCrown<TempCrownComp>("TempCrown");
    // A temporary crown shares the cemented layout. Its ProductType is a fixed text that names the
    // occlusion state and takes nothing from the configuration.
    Lines expected = cementedLines(*crown, "TempCrownOutOfOcclusion");
    erase(expected, "alt_shade = ");
    const auto [ok, text] = write<TempCrownExportTextView>(crown, "TempCrownExportTextView");
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, crlfText(expected));
}

// Checks which views zero a tiny hmin and that hmax is left as it is in all four. FullContourCrown
// is not answered here, so the crown has no product and the alt_shade line must be missing too.
TEST_F(CrownTextViews, SmallValuesBecomeZeroOnlyOnTheirLines)
{
    answer(DetermineMaterial::CementedCrown, true);
    auto* crown = addCrown<CementedCrownComp>("CementedCrown");
    // The value is below the 0.0001 limit and negative on purpose: zeroing must give "0" and not
    // "-0". Dovren does not zero hmin, so it prints -3e-05.
    crown->minHeight = -0.00003;
    crown->maxHeight = -0.00003;
    struct Case
    {
        std::pair<bool, std::string> file;
        const char* view;
        const char* hmin;
    };
    // The four files are written while this list is built, before the first pass of the loop, and
    // all from the same crown heights.
    for (const Case& c :
         {Case{write<CRCrownExportTextView>(crown, "CR"), "CR", "hmin = 0\r\n"},
          Case{write<PcbCrownExportTextView>(crown, "Pcb"), "Pcb", "hmin = 0\r\n"},
          Case{write<AsaCrownExportTextView>(crown, "Asa"), "Asa", "hmin = 0\r\n"},
          Case{write<DovrenCrownExportTextView>(crown, "Dovren"), "Dovren", "hmin = -3e-05\r\n"}})
    {
        SCOPED_TRACE(c.view);
        EXPECT_TRUE(c.file.first);
        EXPECT_NE(c.file.second.find(c.hmin), std::string::npos) << c.file.second;
        EXPECT_NE(c.file.second.find("hmax = -3e-05\r\n"), std::string::npos);
        // Looks for a negative zero at the end of a line. The legitimate "-3e-05" does not match,
        // because its "-0" is followed by a 5. The next check does the same for components inside
        // a triple.
        EXPECT_EQ(c.file.second.find("-0\r\n"), std::string::npos);
        EXPECT_EQ(c.file.second.find("-0,"), std::string::npos);
        EXPECT_EQ(c.file.second.find("alt_shade = "), std::string::npos) << "no shade code without a product";
    }
}

// A view given a component of the wrong kind, or a crown whose tooth unit has no abutment, must
// answer false and leave no bytes, not even the closing empty line.
TEST_F(CrownTextViews, WrongComponentOrNoAbutmentWritesNothing)
{
    auto* crown = addCrown<CementedCrownComp>("CementedCrown");
    EXPECT_EQ(write<CRCrownExportTextView>(abutment, "CR"), std::make_pair(false, std::string()));
    EXPECT_EQ(write<TempCrownExportTextView>(crown, "Temp"), std::make_pair(false, std::string()))
        << "a cemented crown is no temporary crown";

    // A second tooth unit that gets a crown but no abutment, so the crown's type is right for the
    // CR view and only the missing abutment can make it refuse.
    auto* bare = new ToothUnitComp("ToothUnit", brandel::CaseId(kUnitCase), 15);
    root.addChild(bare);
    auto* lone = new CementedCrownComp("CementedCrown", brandel::CaseId(kUnitCase), 15);
    bare->addChild(lone);
    EXPECT_EQ(write<CRCrownExportTextView>(lone, "Lone"), std::make_pair(false, std::string()));
    EXPECT_EQ(write<SRCrownExportTextView>(lone, "LoneSR"), std::make_pair(false, std::string()));
}

// One screw-retained crown is written twice. The NonZirconia answer picks between two layouts with
// different keys and a different order.
TEST_F(CrownTextViews, ScrewRetainedZirconiaAndNonZirconiaLayouts)
{
    answer(DetermineMaterial::HardDovren, true);
    answer(DetermineMaterial::NonZirconia, false);
    auto* crown = addCrown<SRCrownComp>("SRCrown");
    const std::string product = Config::getString("Export", "ProductTypeScrewRetainedCrown");
    double cuspX = 0.0, cuspY = 0.0, radius = 0.0;
    crown->getCuspCenter(cuspX, cuspY, radius);
    double axis[3], tilt[3];
    crown->getCoreAxis(axis[0], axis[1], axis[2]);
    crown->getTiltAxis(tilt[0], tilt[1], tilt[2]);
    // Without screw data the file is expected to carry -1 as the interface id.
    const std::string interfaceId =
        std::to_string(crown->getScrewData() ? crown->getScrewData()->interfaceId : -1);

    // Unlike the cemented layout, both axes are read from the crown, there is a single Fossa_Depth
    // and a single mapped shade, and two flags follow Delivery Date.
    const Lines zirconia{{"ProductType = ", product},
                         {"ShoulderTreatment = ", "0"},
                         {"interface_id = ", interfaceId},
                         {"Cusp_X = ", exportNumber(cuspX)},
                         {"Cusp_Y = ", exportNumber(cuspY)},
                         {"core_axis = ", triple(axis[0], axis[1], axis[2])},
                         {"Grooved = ", "0"},
                         {"OAH = ", exportNumber(crown->getOverallHeight())},
                         {"Max_Radius = ", exportNumber(radius)},
                         {"Max_SRCrown_Dia = ", "12.3"},
                         {"Max_SRCrown_Ht = ", "1.23e+03"},
                         {"Min_Base_angle = ", exportNumber(minBaseAngle())},
                         {"Number of Units = ", units()},
                         {"Fossa_Depth = ", exportNumber(crown->getFossaDepth())},
                         {"shade = ", mapZirconiaShade("SHADESHADE3")},
                         {"time = ", "2019-Jul-29 14:46:18"},
                         {"tilt_axis = ", triple(tilt[0], tilt[1], tilt[2])},
                         {"hmin = ", "0.5"},
                         {"hmax = ", "40"},
                         {"ExportId = ", "77"},
                         {"Ordered by = ", "XY"},
                         {"ZPR Version = ", "6.1.2"},
                         {"Delivery Date = ", ""},
                         {"has_hard_crown = ", "1"},
                         {"has_digital_crown = ", "0"}};
    const auto [ok, text] = write<SRCrownExportTextView>(crown, "ScrewRetainedCrownExportTextView");
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, crlfText(zirconia));

    // The earlier answers are dropped so that NonZirconia can turn from false to true. HardDovren
    // has to be given again for the same reason.
    DetermineMaterial::clearAnswers();
    answer(DetermineMaterial::HardDovren, true);
    answer(DetermineMaterial::NonZirconia, true);
    crown->postLength = 3.25;
    // Set to 5 while the file must show 1, which proves that the stored number is not printed as
    // it is.
    crown->postExposureFlag = 5;
    std::vector<Point3> corners;
    abutment->getCuspStepPoints(corners);
    // An assertion that ends the test, because the loop below indexes four corners and would read
    // past the end of a shorter list.
    ASSERT_EQ(corners.size(), 4u);
    std::string pin;
    int machining = 0;
    abutment->getInterfaceCodes(pin, machining);
    // This layout starts with hmax and has Max_Radius twice in a row. Both lines belong to the
    // expected bytes, so the repeat must stay.
    Lines titanium{{"hmax = ", "40"},
                   {"Cusp_X = ", exportNumber(cuspX)},
                   {"Cusp_Y = ", exportNumber(cuspY)},
                   {"Pin Code = ", pin},
                   {"Machining Code = ", std::to_string(machining)},
                   {"Blank Code = ", abutment->getBlank().number},
                   {"Grooved = ", "0"},
                   {"OAH = ", exportNumber(crown->getOverallHeight())},
                   {"Machine Date = ", ""},
                   {"Duplicate Date = ", ""},
                   {"Max_Radius = ", exportNumber(radius)},
                   {"Max_Radius = ", exportNumber(radius)},
                   {"Max_Abutment_Dia = ", "12.3"},
                   {"Max_Abutment_Ht = ", "1.23e+03"},
                   {"Min_Base_angle = ", exportNumber(minBaseAngle())},
                   {"Number of Units = ", units()},
                   {"Fossa_Depth = ", exportNumber(crown->getFossaDepth())},
                   {"Chamfer = ", "0"},
                   {"Post_Length = ", "3.25"},
                   {"Post_Exposure_Flag = ", "1"},
                   {"ExportId = ", "77"},
                   {"hmin = ", "0.5"},
                   {"ZPR Version = ", "6.1.2"},
                   {"Delivery Date = ", ""},
                   {"core_axis = ", triple(axis[0], axis[1], axis[2])}};
    // The keys pair with the corners by index, so this order must match the one getCuspStepPoints
    // returns: corner 0 is Facial Left and corner 3 is Lingual Right.
    const char* cornerKeys[] = {"Facial Left = ", "Facial Right = ", "Lingual Left = ", "Lingual Right = "};
    for (int i = 0; i < 4; ++i)
        titanium.emplace_back(cornerKeys[i], triple(corners[i].x, corners[i].y, corners[i].z));
    titanium.insert(titanium.end(),
                    {{"ProductType = ", product}, {"has_hard_crown = ", "1"}, {"has_digital_crown = ", "0"}});
    // Uses the same name as the zirconia write, so the file at that path is replaced and must hold
    // only the new layout.
    const auto [tiOk, tiText] = write<SRCrownExportTextView>(crown, "ScrewRetainedCrownExportTextView");
    EXPECT_TRUE(tiOk);
    EXPECT_EQ(tiText, crlfText(titanium));
}

// Uses no fixture, so it sets the time zone itself; the expected local times are right only in
// UTC.
TEST(CrownTextViewTime, LocalTimeInTheSimpleForm)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // 0 checks the zero padding of the clock. 1703980799 is the last second of 30 December, so one
    // second more would already read 2023-Dec-31 00:00:00.
    const std::vector<std::pair<std::time_t, std::string>> cases{
        {kWhen, "2019-Jul-29 14:46:18"}, {0, "1970-Jan-01 00:00:00"}, {1703980799, "2023-Dec-30 23:59:59"}};
    for (const auto& [when, text] : cases)
        EXPECT_EQ(KTV::simpleLocalTimeText(when), text);
}

// Builds the six views without a component, which is enough to check their type ids and how they
// behave with nothing to export.
TEST(CrownTextViewTypes, IdentifiersAndTypeTest)
{
    struct Case
    {
        std::unique_ptr<ExportView> view;
        int typeId;
    };
    std::vector<Case> cases;
    cases.push_back({std::make_unique<CRCrownExportTextView>("v", nullptr), 9164});
    cases.push_back({std::make_unique<SRCrownExportTextView>("v", nullptr), 9343});
    cases.push_back({std::make_unique<DovrenCrownExportTextView>("v", nullptr), 9222});
    cases.push_back({std::make_unique<AsaCrownExportTextView>("v", nullptr), 9113});
    cases.push_back({std::make_unique<PcbCrownExportTextView>("v", nullptr), 9277});
    cases.push_back({std::make_unique<TempCrownExportTextView>("v", nullptr), 9356});
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.view->getTypeId(), c.typeId);
        // Each view must accept its own id and also 9205 and 9216, which all six have in common.
        for (int id : {c.typeId, 9205, 9216})
            EXPECT_TRUE(c.view->isA(id)) << c.typeId << " " << id;
        // Another view's id must be refused. 9164 serves for five of them, but it is the CR view's
        // own id, so that one is tested with 9343.
        EXPECT_FALSE(c.view->isA(9164 == c.typeId ? 9343 : 9164));
        std::ostringstream out;
        // With a null component, body must answer false and leave the stream empty.
        EXPECT_FALSE(c.view->body(out));
        EXPECT_TRUE(out.str().empty());
        // The definition call must succeed even though the path does not exist.
        EXPECT_TRUE(c.view->definition("/nonexistent/anything"));
    }
}

} // namespace
} // namespace KTV::test
