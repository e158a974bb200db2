/*
 * Drives TqdClientQuery against the fixture's loopback service and checks both ends of a call: the
 * GET request that goes out and the records built from the XML that comes back. A test puts the
 * answer into the fixture's body and then queries; the server's handler reads body when a request
 * arrives, so it must be set before the call. The parameters of a query therefore have no
 * influence on the rows it gets here. Row queries without a match return an empty list, while the
 * reason, machine and user queries throw.
 */
#include "tqd/TqdClientQuery.h"
#include "tqd/tests/TqdTestSupport.h"

namespace KTV
{
namespace test
{
namespace
{

using TqdClientQueryTest = TqdFixture;

TEST_F(TqdClientQueryTest, EachQuerySendsItsPathAndParametersInOrder)
{
    // Holds a blank, reserved characters and the two UTF-8 bytes of one accented letter. Encoding
    // works byte by byte, so that letter becomes %C3%A9, and the slash is escaped as well.
    const std::string name = "a b&c/\xC3\xA9=";
    const std::string encodedName = "a%20b%26c%2F%C3%A9%3D";
    // Already percent-encoded by the caller. The query must pass it on untouched, since a second
    // encoding would turn %5B into %255B.
    const std::string filter = "%5BOrderID%5D%3D%2712%27";
    // One answer serves the six calls: it has an element for each query that throws without one,
    // the row queries return empty lists, and the user check simply finds no boolean.
    body = "<r><OrderOnHoldReasons/><Machines/><User/></r>";
    const std::vector<std::pair<std::function<void(TqdClientQuery&)>, std::string>> cases = {
        {[&](TqdClientQuery& q) { q.getItemsForManufacturingOperation(1, 103, filter); },
         "/GetItemsForManufacturingOperation?ItemType=1&ManufacturingOperationID=103&RowFilter=" + filter},
        {[](TqdClientQuery& q) { q.getOrdersForManufacturingOperation(2, -1); },
         "/GetOrdersForManufacturingOperation?ItemType=2&ManufacturingOperationID=-1"},
        {[](TqdClientQuery& q) { q.getOrderOnHoldReasons(5, "true"); },
         "/GetOrderOnHoldReasons?OrderID=5&OnlyActive=true"},
        {[](TqdClientQuery& q) { q.getMachines("true", 3); }, "/GetMachines?OnlyActive=true&MachineTypeID=3"},
        {[&](TqdClientQuery& q) { q.adUserNameLookup(name); }, "/ADUserNameLookup?UserName=" + encodedName},
        {[&](TqdClientQuery& q) { q.checkTQDUser(name); }, "/CheckTQDUser?UserName=" + encodedName},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].second);
        TqdClientQuery query(serviceUrl());
        ASSERT_NO_THROW(cases[i].first(query));
        // The server lives through the whole loop, so case i must bring the total to i + 1,
        // exactly one request per call. The assertion also keeps back() below from running on an
        // empty list.
        ASSERT_EQ(server->requestCount(), i + 1);
        const auto request = server->requests().back();
        EXPECT_EQ(request.method, "GET");
        // The target starts with the path of the service URL, for example
        // /TqdService/GetMachines?OnlyActive=true&MachineTypeID=3.
        EXPECT_EQ(request.target, "/TqdService" + cases[i].second);
        EXPECT_FALSE(request.hasHeader("Cookie"));
        EXPECT_FALSE(request.hasHeader("Authorization"));
    }
}

// Elements are applied in document order, so a repeated one overwrites the value before it: ID 7
// and then 8 gives 8. Unknown elements inside a row and siblings with another name, such as Other,
// are skipped.
TEST_F(TqdClientQueryTest, ItemRowsConvertTheirElementsInDocumentOrder)
{
    body =
        "<DocumentElement>"
        "<OrdersForManufacturingOperation><ID>7</ID><ToothNumberUS>12a</ToothNumberUS><IsSplit>TRUE</IsSplit>"
        "<CustomerName>Zo\xC3\xAB</CustomerName><OrderReference>R-1</OrderReference><Unknown>x</Unknown>"
        "<ID>8</ID><StationStatusName>not read</StationStatusName></OrdersForManufacturingOperation>"
        "<Other><ID>99</ID></Other>"
        "<OrdersForManufacturingOperation><ToothNumberUS></ToothNumberUS><IsSplit>1</IsSplit>"
        "<IsLate>true</IsLate></OrdersForManufacturingOperation>"
        "<OrdersForManufacturingOperation/>"
        "</DocumentElement>";
    const auto rows = TqdClientQuery(serviceUrl()).getItemsForManufacturingOperation(1, 103, "");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].getID(), 8);
    // The number is taken from the leading digits, so 12a reads as 12; the empty element in the
    // next row reads as 0 and not as the -1 of a missing ID.
    EXPECT_EQ(rows[0].getToothNumberUS(), 12);
    EXPECT_TRUE(rows[0].getIsSplit());
    // The UTF-8 bytes C3 AB arrive as one wide character, while OrderReference stays a narrow
    // string.
    EXPECT_EQ(rows[0].getCustomerName(), L"Zo\u00EB");
    EXPECT_EQ(rows[0].getOrderReference(), "R-1");
    EXPECT_EQ(rows[0].getStationStatusName(), "");
    EXPECT_EQ(rows[1].getID(), -1);
    EXPECT_EQ(rows[1].getToothNumberUS(), 0);
    // A flag is set by the word true in either case shown here, TRUE or true; the digit 1 leaves
    // it false.
    EXPECT_FALSE(rows[1].getIsSplit());
    EXPECT_TRUE(rows[1].getIsLate());
    // An element without children still yields a row, with its ids at the default -1.
    EXPECT_EQ(rows[2].getID(), -1);
    EXPECT_EQ(rows[2].getOrderID(), -1);
    EXPECT_TRUE(rows[2].isModified());
}

// The order query shares its row element with the item query but fills other fields. The run
// number and status id come from the Max elements (4 and not 1, and 6), yet the status name comes
// from the plain element, Now and not Late. CustomerName is skipped, and StationStatusName is
// read, the reverse of an item row.
TEST_F(TqdClientQueryTest, OrderRowsReadTheMaximumElementsAndNotTheItemFields)
{
    body = "<r><OrdersForManufacturingOperation><RunNumber>1</RunNumber><MaxRunNumber>4</MaxRunNumber>"
           "<MaxManufacturingOperationStatusName>Late</MaxManufacturingOperationStatusName>"
           "<ManufacturingOperationStatusName>Now</ManufacturingOperationStatusName>"
           "<MaxManufacturingOperationStatusID>6</MaxManufacturingOperationStatusID>"
           "<CustomerName>ignored</CustomerName><StationStatusName>Busy</StationStatusName>"
           "</OrdersForManufacturingOperation></r>";
    const auto rows = TqdClientQuery(serviceUrl()).getOrdersForManufacturingOperation(2, 103);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].getRunNumber(), 4);
    EXPECT_EQ(rows[0].getManufacturingOperationStatusName(), "Now");
    EXPECT_EQ(rows[0].getManufacturingOperationStatusID(), 6);
    EXPECT_EQ(rows[0].getCustomerName(), L"");
    EXPECT_EQ(rows[0].getStationStatusName(), "Busy");
    body = "<r/>";
    EXPECT_TRUE(TqdClientQuery(serviceUrl()).getOrdersForManufacturingOperation(2, 103).empty());
}

TEST_F(TqdClientQueryTest, ReasonsAndMachinesNeedARow)
{
    // Both kinds of row sit in one answer, so each query must pick out its own and ignore the
    // other.
    body = "<r><OrderOnHoldReasons><OrderID>5</OrderID><OnHoldReasonName>Rescan</OnHoldReasonName>"
           "</OrderOnHoldReasons><Machines><MachineID>3</MachineID><Active>1</Active>"
           "<MachineName>Mill</MachineName></Machines></r>";
    const auto reasons = TqdClientQuery(serviceUrl()).getOrderOnHoldReasons(5, "true");
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_EQ(reasons[0].OrderID, 5);
    EXPECT_EQ(reasons[0].OnHoldReasonName, "Rescan");
    // Ids that the answer leaves out stay at -1.
    EXPECT_EQ(reasons[0].OnHoldDispositionID, -1);
    const auto machines = TqdClientQuery(serviceUrl()).getMachines("true", 3);
    ASSERT_EQ(machines.size(), 1u);
    EXPECT_EQ(machines[0].MachineID, 3);
    // Active is kept as a number, so 1 is stored as it is, unlike the flags of the item rows.
    EXPECT_EQ(machines[0].Active, 1);
    EXPECT_EQ(machines[0].MachineName, "Mill");
    EXPECT_EQ(machines[0].MachineTypeID, -1);
    // A root with no children and a root with only a foreign child must fail alike, since only the
    // expected element counts as a row.
    for (const std::string empty : {"<r/>", "<r><row/></r>"})
    {
        body = empty;
        EXPECT_EQ(messageOf([&] { TqdClientQuery(serviceUrl()).getOrderOnHoldReasons(5, "true"); }),
                  "Invalid server response - no reason found");
        EXPECT_EQ(messageOf([&] { TqdClientQuery(serviceUrl()).getMachines("true", 3); }),
                  "Invalid server response - no machine found");
    }
}

TEST_F(TqdClientQueryTest, UserLookupReadsTheLastUser)
{
    // With several User elements the last one decides, so jdoe replaces first.
    body = "<r><User><UserName>first</UserName></User>"
           "<User><UserName>jdoe</UserName><FirstName>J</FirstName><EMail>j@x</EMail><Other>o</Other></"
           "User></r>";
    const TqdClientUser user = TqdClientQuery(serviceUrl()).adUserNameLookup("jdoe");
    EXPECT_EQ(user.getUserName(), "jdoe");
    EXPECT_EQ(user.getFirstName(), "J");
    EXPECT_EQ(user.getLastName(), "");
    EXPECT_EQ(user.getEMail(), "j@x");
    // Element names are case-sensitive: a lower-case user is no User, and the lookup fails.
    body = "<r><user/></r>";
    EXPECT_EQ(messageOf([&] { TqdClientQuery(serviceUrl()).adUserNameLookup("jdoe"); }),
              "Invalid server response - no user info found");
    // The count taken here proves that the next lookup returns without sending a request.
    const std::size_t sent = server->requestCount();
    EXPECT_EQ(TqdClientQuery(serviceUrl()).adUserNameLookup("").getUserName(), "");
    EXPECT_EQ(server->requestCount(), sent);
}

// The check wants an element named boolean holding exactly the lower-case text true, which is
// stricter than the flags of item rows, where TRUE counts. Everything else listed here is a plain
// false and no exception.
TEST_F(TqdClientQueryTest, UserCheckIsTrueOnlyForBooleanTrue)
{
    const std::vector<std::pair<std::string, bool>> cases = {
        {"<boolean>true</boolean>", true},
        {"<boolean>True</boolean>", false},
        {"<boolean>1</boolean>", false},
        {"<int>true</int>", false},
    };
    for (const auto& [answerText, expected] : cases)
    {
        body = answerText;
        EXPECT_EQ(TqdClientQuery(serviceUrl()).checkTQDUser("jdoe"), expected) << answerText;
    }
}

} // namespace
} // namespace test
} // namespace KTV
