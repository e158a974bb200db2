// Design preferences of workflow-server pools, made by their factory and read from the fake
// workflow service and the scripted workflow system behind the facade.

#include "data/access/DAOSysException.h"
#include "data/settings/PreferenceDAOFactory.h"
#include "data/settings/PreferenceDAOs.h"
#include "workflow/tests/TqdBackEndFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace KTV
{
namespace test
{
namespace
{

// Order 23001: an abutment and a temporary crown on tooth 11, a hard crown on tooth 11, a crown
// file on tooth 12, a healing abutment on tooth 3, an abutment on tooth 5 whose item is no longer
// active.
class TqdPreferenceTest : public TqdBackEndFixture
{
protected:
    // Puts the items in the scripted workflow system, as id, tooth and type, and routes the
    // abutment data. Tooth 11 has items of type 1, 8 and 14, so the number asked for has to decide
    // which of them is read.
    void SetUp() override
    {
        TqdBackEndFixture::SetUp();
        g_script.orderIds["23001"] = 701;
        WF::OrderItem inactive = facadeItem(6, 5, 1);
        // The status is what makes this item inactive. It is the only item of tooth 5, so a read
        // of that tooth finds nothing to ask for and returns a default record.
        inactive.setOperationStatus(-9);
        g_script.items[701] = {facadeItem(1, 11, 1),  facadeItem(2, 11, 8), facadeItem(3, 12, 10),
                               facadeItem(4, 11, 14), facadeItem(5, 3, 1),  inactive};
        // Only tooth 3 has abutment data, and its restoration type HEAL-ABUT is what marks it as a
        // healing abutment. That changes the query sent for it, although its item has type 1 like
        // that of tooth 11.
        route("GetOrderItemAbutmentDataFromReference2?OrderReference=0000023001",
              "<r><OrderInfo><OrderID>701</OrderID><OrderReference>0000023001</OrderReference></OrderInfo>" +
                  element("OrderItemsByAttributeModel",
                          element("ToothID", "3") + element("ManufacturingOperationStatusID", "0") +
                              element("RestorationTypeReference", "HEAL-ABUT")) +
                  "</r>");
    }
    // The prefix covers both GetOrderItemsByAttributeModel and GetOrderItemsByAttributeModel3, so
    // the expected queries can tell which of the two was sent. The "&" after 701 keeps out an
    // order whose id merely begins with these digits.
    std::vector<std::string> attributeQueries() const
    {
        std::vector<std::string> targets;
        const std::string prefix = "/TqdService/GetOrderItemsByAttributeModel";
        for (const auto& request : server->requests())
            if (request.target.rfind(prefix, 0) == 0 &&
                request.target.find("OrderID=701&") != std::string::npos)
                targets.push_back(request.target.substr(std::string("/TqdService/").size()));
        return targets;
    }
};

std::string item(int tooth, const std::string& fields)
{
    return element("OrderItemsByAttributeModel", element("ToothID", std::to_string(tooth)) + fields);
}

// The fields a read sets, as one line.
std::string describe(const Preference& p)
{
    // Every value goes into one line, so a field that a read should have left alone shows up as a
    // difference too. The collar values print facial first and distal last: tooth 3 with facial
    // 1.5 and distal 3 gives "1.5,2,2,3", the 2 being the value without an attribute.
    std::ostringstream out;
    const auto collar = p.getOrderExtraValues();
    const auto conus = p.getOrderVector();
    out << "[" << p.getPrefKeyType() << "|" << p.getPrefKey() << "|" << p.getType() << "] core "
        << p.getBlendedCore() << " healing " << p.getOrderValue() << " depths " << p.getDistalDepth() << ","
        << p.getFacialDepth() << "," << p.getLingualDepth() << "," << p.getMesialDepth() << " heights "
        << p.getHeightFromImplantDistal() << "," << p.getHeightFromImplantFacial() << ","
        << p.getHeightFromImplantLingual() << "," << p.getHeightFromImplantMesial() << " options "
        << p.getMarginHeightOption() << "/" << p.getMarginWidthOption() << " retention "
        << p.getRetentionSurface() << " offsets " << p.getDistalOffset() << "," << p.getFacialOffset() << ","
        << p.getLingualOffset() << "," << p.getMesialOffset() << "," << p.getExtraOffset() << ","
        << p.getOcclusalOffset() << " temp " << p.getTempCrownOutOfOcclusion() << "," << p.getTempCrownShade()
        << "," << p.getTempCrownMaterial() << "," << p.getTempCrownSplintedGroup() << " conus " << conus[0]
        << "," << conus[1] << "," << conus[2] << " collar " << collar[0] << "," << collar[1] << ","
        << collar[2] << "," << collar[3] << " shape " << p.getEmergenceShape();
    return out.str();
}

TEST_F(TqdPreferenceTest, ReadsTheAttributesOfTheToothsItem)
{
    // The answer also holds an element for tooth 12, so the reader has to pick by tooth. For tooth
    // 11, margin position 2 puts the four distances in the depths, "Support Tissue" gives core 1,
    // and the incisal 0.9 fills both of the last two offsets.
    const std::string abutment11 =
        item(11, element("DesignMarginID", "1") + element("DesignMarginPositionID", "2") +
                     element("DesignMarginDistanceDisital", "0.5") +
                     element("DesignMarginDistanceFacial", "0.6") +
                     element("DesignMarginDistanceLingual", "0.7") +
                     element("DesignMarginDistanceMesial", "0.8") +
                     element("DesignEmergenceWidthName", "Support Tissue") +
                     element("HealingAbutmentDiameter", "4.5") + element("RetentiveSurface", "true") +
                     element("ScrewRetainedCrown", "true") + element("ScrewRetainedDistal", "0.1") +
                     element("ScrewRetainedFacial", "0.2") + element("ScrewRetainedLingual", "0.3") +
                     element("ScrewRetainedMesial", "0.4") + element("ScrewRetainedIncisal", "0.9") +
                     element("ScrewRetainedOcclusal", "1.1") + element("ConusHeight", "4") +
                     element("ConusTaper", "2") + element("ConusWidth", "5") +
                     element("EmergenceShapeReference", "Convex")) +
        item(12, element("DesignMarginID", "1"));
    route("GetOrderItemsByAttributeModel?OrderID=701&AttributeModelId=1", "<r>" + abutment11 + "</r>");
    // The crown's values are nested one level deeper, in an element named after the contract type.
    // Distances that are not given read as 0 here, while an abutment or crown file without such
    // values reads 0.3 for each offset.
    route(modelQuery(701, 8),
          "<r>" +
              item(11, element("Varnholt.QRB.Contracts.ItemTypes.V1.HardCrowns.HardCrown",
                               element("DistanceDistal", "0.05") + element("DistanceOcclusal", "0.15"))) +
              "</r>");
    // With margin position 3 the facial distance 1.2 goes to the heights, not to the depths as
    // with position 2 for tooth 11.
    route(modelQuery(701, 10), "<r>" +
                                   item(12, element("DesignMarginPositionID", "3") +
                                                element("DesignMarginDistanceFacial", "1.2")) +
                                   "</r>");
    // The shade loses its prefix, SHADEA3 becoming A3, and "True" with a capital letter counts as
    // yes, which prints as temp 1.
    route(modelQuery(701, 14),
          "<r>" +
              item(11, element("Varnholt.QRB.Contracts.ItemTypes.V1.TempCrowns.TempCrown",
                               element("Shade", "SHADEA3") + element("Material", "PMMA") +
                                   element("OutOfOcclusion", "True") + element("SplintedGroup", "2"))) +
              "</r>");
    // This route is the versioned query for active items and is separate from the plain query for
    // model 1 above. An answer given to only one of them shows which one a tooth uses: 11 the
    // plain one, 3 this one.
    route(modelQuery(701, 1),
          "<r>" +
              item(3, element("DesignMarginPositionID", "4") + element("DesignMarginDistanceFacial", "0.6") +
                          element("DesignEmergenceWidthName", "wide") + element("CollarHeightFacial", "1.5") +
                          element("CollarHeightDistal", "3")) +
              "</r>");

    std::unique_ptr<PreferenceDAO> dao(PreferenceDAOFactory::getDAO("tqd"));
    // The cast fails for a null result as well as for another class, so this one check covers
    // both.
    ASSERT_NE(dynamic_cast<TqdPreferenceDAO*>(dao.get()), nullptr);
    const std::string blank = " temp 0,,,-1 conus 0,0,0 collar 2,2,2,2 shape 0";
    struct Case
    {
        int tooth;
        std::vector<std::string> queries; // the attribute queries of order 701 the read sends
        std::string expected;
    };
    const std::string versioned = "GetOrderItemsByAttributeModel3?OrderID=701&AttributeModelId=";
    // The number says which item of a tooth is meant: 811 and 812 are the crowns of teeth 11 and
    // 12, and 911 is the temporary crown of tooth 11. The plain number 12 asks for an abutment,
    // which tooth 12 does not have, so it sends no query.
    const std::vector<Case> cases = {
        {11,
         {"GetOrderItemsByAttributeModel?OrderID=701&AttributeModelId=1"},
         "[C|     23001|Tooth #11] core 1 healing 4.5 depths 0.5,0.6,0.7,0.8 heights 0,0,0,0 options 0/2 "
         "retention 1 offsets 0.1,0.2,0.3,0.4,0.9,0.9 temp 0,,,-1 conus 4,2,5 collar 2,2,2,2 shape 1"},
        {811,
         {versioned + "8&OnlyActive=true"},
         "[C|     23001|Tooth #811] core 0 healing 0 depths 0,0,0,0 heights 0,0,0,0 options 0/5 retention 0 "
         "offsets 0.05,0,0,0,0.15,0.15" +
             blank},
        {812,
         {versioned + "10&OnlyActive=true"},
         "[C|     23001|Tooth #812] core 0 healing 0 depths 0,0,0,0 heights 0,1.2,0,0 options 2/5 retention "
         "0 "
         "offsets 0.3,0.3,0.3,0.3,0.3,0.3" +
             blank},
        {911,
         {versioned + "14&OnlyActive=true"},
         "[C|     23001|Tooth #911] core 0 healing 0 depths 0,0,0,0 heights 0,0,0,0 options 0/5 retention 0 "
         "offsets 0,0,0,0,0,0 temp 1,A3,PMMA,2 conus 0,0,0 collar 2,2,2,2 shape 0"},
        // A healing abutment asks for the active items; margin position 4 clears the distances.
        {3,
         {versioned + "1&OnlyActive=true"},
         "[C|     23001|Tooth #3] core 0 healing 0 depths 0,0,0,0 heights 0,0,0,0 options 0/5 retention 0 "
         "offsets 0.3,0.3,0.3,0.3,0.3,0.3 temp 0,,,-1 conus 0,0,0 collar 1.5,2,2,3 shape 0"},
        // No active item of the tooth's kind: no query, a default record.
        {5, {}, describe(Preference())},
        {12, {}, describe(Preference())},
        {910, {}, describe(Preference())}, // no temporary crown on tooth 10
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tooth);
        dao->read(23001, c.tooth); // the material rules read the order's options once
        // Counted after the first read and before the second, so that only the second one's
        // queries are compared. The attribute query is sent again each time, which is why the
        // second read still has one to show.
        const std::size_t before = attributeQueries().size();
        const Preference preference = dao->read(23001, c.tooth);
        EXPECT_EQ(describe(preference), c.expected);
        const std::vector<std::string> all = attributeQueries();
        EXPECT_EQ(std::vector<std::string>(all.begin() + before, all.end()), c.queries);
    }
}

TEST_F(TqdPreferenceTest, ClientFailuresReachTheCallerOtherFailuresAreLogged)
{
    const std::string loggerName = "morvane.data.tqdpreferencedao";
    log4cxx::Logger::getLogger(loggerName)->setLevel(log4cxx::Level::getAll());
    std::unique_ptr<PreferenceDAO> dao(PreferenceDAOFactory::getDAO("tqd"));
    ASSERT_NE(dao, nullptr);

    // Model 14 is the temporary crown, so the read of 911 below runs into this server error.
    route(modelQuery(701, 14), "<r><error type=\"server\">down</error></r>");
    {
        LogCapture log(loggerName);
        EXPECT_EQ(messageOf([&] { dao->read(23001, 911); }),
                  "TqdException: TqdClient parsing error: Tqd server error: down");
        // There is no "--End" line, because the exception leaves the read before it gets there.
        // The log names TqdClientException, while the message the caller sees begins with
        // TqdException.
        EXPECT_EQ(log.messages(), (std::vector<std::string>{
                                      "++Start TqdPreferenceDAO::read ...",
                                      "TqdPreferenceDAO::read::TqdClientException: TqdClient parsing error: "
                                      "Tqd server error: down"}));
    }
    {
        // A case the workflow system does not know: logged, a default record.
        LogCapture log(loggerName);
        // The case has no id in the script, so the lookup throws an ordinary exception. That one
        // is caught inside the read, and the caller gets a default record it cannot tell from a
        // tooth without an item; only the log shows the difference.
        EXPECT_EQ(describe(dao->read(23999, 811)), describe(Preference()));
        const std::vector<std::string> lines = log.messages();
        // An ASSERT, since the lines are indexed right after it and a shorter log would be read
        // past its end.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1].rfind("TqdPreferenceDAO::read::stdException: ", 0), 0u) << lines[1];
        EXPECT_NE(lines[1].find("Workflow::getOrderId: job not found"), std::string::npos) << lines[1];
        EXPECT_EQ(lines[2], "--End TqdPreferenceDAO::read");
    }

    // The other operations store nothing.
    EXPECT_FALSE(dao->create(std::vector<Preference>{Preference()}));
    Preference given;
    // The note is set so that a create which merely handed back its argument would be noticed: the
    // record returned has to be an empty one.
    given.setNote("kept");
    EXPECT_TRUE(dao->create(23001, 11, given).getNote().empty());
    // With the case number as text the read gives an empty record, although the read by number
    // finds the abutment of tooth 11 in this same order.
    EXPECT_TRUE(dao->read("0000023001", 11).getPrefKeyType().empty());
    EXPECT_EQ(dao->destroy("     23001"), 0);
}

} // namespace
} // namespace test
} // namespace KTV
