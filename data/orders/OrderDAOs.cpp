// The order back ends: SQL Server, DB2 and the orders file.
#include "data/orders/CoDAOs.h"

#include "data/access/ConnectionManager.h"
#include "data/access/DAOSysException.h"
#include "data/access/PooledConnection.h"
#include "data/files/XmlDAO.h"
#include "data/options/CoOptionDAO.h"
#include "data/orders/Co.h"
#include "data/sql/SqlCatalogue.h"
#include "odbc/SQLException.h"
#include "services/Conversions.h"
#include "services/Logger.h"
#include "services/Trim.h"

#include <stdexcept>
#include <thread>

namespace KTV
{

namespace
{
// The position of a name is its CastItem index, and the text is part of column names and file
// keys: index 0 of the lower arch is "Uf_LowerAnalog". Reordering the list would put counts under
// the wrong item.
const char* const castNames[CastItem::kCount] = {
    "Analog",         "Cast",     "DiagModel", "DiagWaxUp",       "FixtureLevelIndex", "FLIScrew",
    "ImpressionTray", "ITCoping", "ITScrew",   "OcclusalBiteRim", "SoftTissue",        "VacuumStent"};

// Gives the SQL Server and DB2 classes one exception type for driver errors. As it never returns,
// the functions that call it last need no return after their catch block.
[[noreturn]] void rethrow(const odbc::SQLException& e)
{
    throw CoDAOSysException(std::string("SQLException: ") + e.what());
}

// A text shorter than count comes back whole, and an empty one stays empty, because substr from
// position 0 does not throw.
std::string firstCharacters(const std::string& text, std::size_t count)
{
    return text.substr(0, count);
}

// The counts of one arch read through a getter of a count index.
template <class Read>
CastItem castsOf(const CastItem& current, Read read, const std::vector<std::size_t>& indexes)
{
    // Starts from the current counts, so an index that is not listed keeps its value.
    CastItem casts = current;
    for (std::size_t index : indexes)
        casts.set(index, read(index));
    return casts;
}

// For sources that have a column or key for every count; DB2 passes a shorter list of its own.
std::vector<std::size_t> allCounts()
{
    std::vector<std::size_t> all;
    for (std::size_t i = 0; i < CastItem::kCount; ++i)
        all.push_back(i);
    return all;
}

// The statements of order creation and removal; every value is bound.
const char* const newRowPointer = "SELECT LEFT(CAST(newid() as char(64)), 36)";
// Only the row pointer is bound. The order number goes in as the fixed text 'TBD', so the row
// cannot be found by number afterwards, only by its pointer.
const char* const insertPlaceholder =
    "INSERT INTO co (type, co_num, cust_num, cust_seq, stat, whse, tax_code1, orig_site, RowPointer, "
    "Uf_billtochanged) VALUES ('R', 'TBD', 'NEW', 0, 'O', 'MAIN', 'NT', 'OZT', ?, 0)";
const char* const numberOfRow = "SELECT co_num FROM co WHERE RowPointer = ?";
// The three lines run as one batch: ARITHABORT is on for the delete and is switched off again
// before the pooled connection serves other work.
const char* const deleteOrder = "SET ARITHABORT ON\nDELETE FROM co WHERE co_num = ?\nSET ARITHABORT OFF";
} // namespace

// SQL Server ------------------------------------------------------------------------------------

MsSqlCoDAO::MsSqlCoDAO(const std::string& poolName)
    : CoDAO(poolName, BusinessConnectionManager::getInstance()),
      m_logger(std::make_shared<Logger>("morvane.data.mssqlcodao"))
{
}

// Balances the getInstance call made in the constructor.
MsSqlCoDAO::~MsSqlCoDAO()
{
    BusinessConnectionManager::releaseInstance();
}

// Returns a reference to one shared value, 3000 ms at first, so a caller can change the pause for
// all objects of the class. create and update sleep for this long while they hold their
// connection.
std::chrono::milliseconds& MsSqlCoDAO::settleTime()
{
    static std::chrono::milliseconds pause(3000);
    return pause;
}

// Creates the order in three steps: fetch a new row pointer, insert a placeholder row under it,
// then read back the number that row carries. Only the order number is set on the object; its
// other fields are not stored here, so update has to follow for them.
bool MsSqlCoDAO::create(CoPtr order)
{
    PooledConnection connection(m_pool, *m_logger);
    if (!connection)
        return false;
    try
    {
        std::string rowPointer;
        auto rows = connection->prepareStatement(newRowPointer)->executeQuery();
        if (rows->next())
            rowPointer = rows->getString(1);
        auto insert = connection->prepareStatement(insertPlaceholder);
        insert->setString(1, rowPointer);
        insert->executeUpdate();
        // The number is read only after the pause, which gives the database time to replace the
        // placeholder.
        std::this_thread::sleep_for(settleTime());
        auto select = connection->prepareStatement(numberOfRow);
        select->setString(1, rowPointer);
        auto number = select->executeQuery();
        // If no row has the pointer, the order object stays untouched.
        if (!number->next())
            return false;
        std::string coNum = number->getString(1);
        m_logger->debug("co_num: " + coNum);
        order->setCoNum(coNum);
        return true;
    }
    catch (const odbc::SQLException& e)
    {
        rethrow(e);
    }
}

// The string overload binds its argument as it is, so the number is padded with blanks before the
// call.
CoPtr MsSqlCoDAO::read(int caseNumber)
{
    return read(CoOptionDAO::blankPadded(caseNumber));
}

// Never returns null: an unknown order or a missing connection gives a blank Co. A caller can tell
// by the order number, which is filled only from a row.
CoPtr MsSqlCoDAO::read(const std::string& orderNumber)
{
    auto order = std::make_shared<Co>();
    PooledConnection connection(m_pool, *m_logger);
    if (!connection)
        return order;
    int count = 0;
    try
    {
        auto statement = connection->prepareStatement(SqlCatalogue::get("MsSqlCoDAO.read").text);
        statement->setString(1, orderNumber);
        auto rows = statement->executeQuery();
        while (rows->next())
        {
            // Counted before the lambda of the same name is declared further down; from there to
            // the end of the loop body, count means the lambda.
            ++count;
            Co& o = *order;
            o.setCoNum(rows->getString("co_num"));
            o.setType(rows->getString("type"));
            o.setCustNum(rows->getString("cust_num"));
            o.setCustSeq(rows->getInt("cust_seq"));
            o.setOrderByNum(rows->getString("Uf_OrderByNum"));
            o.setContact(rows->getString("contact"));
            o.setPhone(rows->getString("phone"));
            o.setGPCoNum(rows->getString("Uf_GPCoNum"));
            o.setStat(rows->getString("stat"));
            o.setArticulator(rows->getInt("Uf_Articulator"));
            o.setBiteReg(rows->getInt("Uf_BiteReg"));
            o.setIncomingNotes(rows->getString("Uf_IncomingNotes"));
            o.setMatrix(rows->getInt("Uf_Matrix"));
            o.setPhotos(rows->getInt("Uf_Photos"));
            o.setEmail(rows->getString("Uf_Email"));
            o.setTermsCode(rows->getString("terms_code"));
            o.setShipCode(rows->getString("ship_code"));
            o.setCharfld1(rows->getString("charfld1"));
            o.setCharfld2(rows->getString("charfld2"));
            o.setDatefld(rows->getString("datefld"));
            o.setCreditCompany(rows->getString("Uf_CreditCompany1"));
            o.setCreditName(rows->getString("Uf_CreditName1"));
            o.setCreditCard(rows->getString("Uf_CreditCard1"));
            o.setExpirationDate(rows->getString("Uf_ExpirationDate1"));
            o.setConfigDate(rows->getString("Uf_ConfigDate"));
            o.setShipNotice(rows->getString("Uf_ship_notice"));
            // Takes an arch name and returns a reader for that arch. With "Upper" and index 1 the
            // reader fetches the column "Uf_UpperCast".
            auto count = [&rows](const char* arch) {
                return [&rows, arch](std::size_t i)
                { return rows->getInt(std::string("Uf_") + arch + castNames[i]); };
            };
            o.setLowerCastItems(castsOf(o.getLowerCastItems(), count("Lower"), allCounts()));
            o.setUpperCastItems(castsOf(o.getUpperCastItems(), count("Upper"), allCounts()));
            o.setZimmerProduct(rows->getInt("Uf_ZimmerProduct") == 1);
            o.setSlsman(rows->getString("slsman"));
            o.setPricecode(rows->getString("pricecode"));
            o.setHoldNotVisibleToCustomer(rows->getInt("Uf_hold_not_visible_to_customer"));
            o.setHeldDate(rows->getString("Uf_helddate"));
        }
    }
    catch (const odbc::SQLException& e)
    {
        rethrow(e);
    }
    // Checked after the loop, so with several rows the fields have been overwritten by each in
    // turn, but the exception keeps that mixture from reaching the caller.
    if (count > 1)
        throw std::runtime_error("MsSqlCoDAO::read-- more than one record found");
    return order;
}

// The list is cleared before the connection is tested, so it never keeps numbers from an earlier
// call.
void MsSqlCoDAO::read(const std::string& status, std::vector<int>& caseNumbers)
{
    caseNumbers.clear();
    PooledConnection connection(m_pool, *m_logger);
    if (!connection)
        return;
    try
    {
        auto statement = connection->prepareStatement(SqlCatalogue::get("MsSqlCoDAO.readStatus").text);
        statement->setString(1, status);
        auto rows = statement->executeQuery();
        // The stored number is text and is turned into an int for the list.
        while (rows->next())
            caseNumbers.push_back(toInt(rows->getString("co_num")));
    }
    catch (const odbc::SQLException& e)
    {
        rethrow(e);
    }
}

// Writes the whole order in one statement and returns true only if exactly one row changed. The
// order must not be null, and its number must be in the stored form, since it is bound unpadded.
bool MsSqlCoDAO::update(CoPtr order)
{
    PooledConnection connection(m_pool, *m_logger);
    if (!connection)
        return false;
    bool result = false;
    try
    {
        auto s = connection->prepareStatement(SqlCatalogue::get("MsSqlCoDAO.update").text);
        const Co& o = *order;
        // Parameters are numbered from 1 and bound in the order of the SQL text. Adding, dropping
        // or moving a line here shifts all later ones, so the catalogue statement must change with
        // it.
        int i = 0;
        s->setString(++i, o.getType());
        s->setString(++i, o.getCustNum());
        s->setInt(++i, o.getCustSeq());
        s->setString(++i, o.getOrderByNum());
        // Contact is cut to 29 characters, phone to 24 and the two charfld texts to 19; the other
        // texts are bound in full.
        s->setString(++i, firstCharacters(o.getContact(), 29));
        s->setString(++i, firstCharacters(o.getPhone(), 24));
        s->setString(++i, o.getStat());
        s->setString(++i, o.getGPCoNum());
        s->setInt(++i, o.getArticulator());
        s->setInt(++i, o.getBiteReg());
        s->setString(++i, o.getIncomingNotes());
        s->setInt(++i, o.getMatrix());
        s->setInt(++i, o.getPhotos());
        s->setString(++i, o.getEmail());
        s->setString(++i, o.getTermsCode());
        s->setString(++i, o.getShipCode());
        s->setString(++i, firstCharacters(o.getCharfld1(), 19));
        s->setString(++i, firstCharacters(o.getCharfld2(), 19));
        s->setString(++i, o.getDatefld());
        s->setString(++i, o.getCreditCard());
        s->setString(++i, o.getCreditCompany());
        s->setString(++i, o.getCreditName());
        s->setString(++i, o.getExpirationDate());
        // The lower arch comes first, then the upper, each in index order. With twelve counts an
        // arch, they take parameters 24 to 35 and 36 to 47, and the Zimmer flag follows as 48.
        for (const CastItem& casts : {o.getLowerCastItems(), o.getUpperCastItems()})
            for (std::size_t c = 0; c < CastItem::kCount; ++c)
                s->setInt(++i, casts.get(c));
        s->setInt(++i, o.getZimmerProduct() ? 1 : 0);
        s->setString(++i, o.getSlsman());
        s->setString(++i, o.getPricecode());
        s->setString(++i, o.getConfigDate());
        s->setString(++i, o.getShipNotice());
        s->setString(++i, o.getCustPo());
        s->setString(++i, o.getHeldDate());
        // The order number comes last, after all the values to store.
        s->setString(++i, o.getCoNum());
        int count = s->executeUpdate();
        result = count == 1;
        // A count of 0 or of 2 and more is logged and reported as false; it does not raise an
        // exception.
        if (!result)
            m_logger->error("Update count is not one (1): " + std::to_string(count));
        // The pause also follows an update that returns false, so each call that reaches the
        // statement without an SQL error takes at least this long.
        std::this_thread::sleep_for(settleTime());
    }
    catch (const odbc::SQLException& e)
    {
        rethrow(e);
    }
    return result;
}

// True only when exactly one row was deleted. Unlike create and update it does not wait
// afterwards.
bool MsSqlCoDAO::destroy(CoPtr order)
{
    PooledConnection connection(m_pool, *m_logger);
    if (!connection)
        return false;
    try
    {
        auto statement = connection->prepareStatement(deleteOrder);
        statement->setString(1, order->getCoNum());
        return statement->executeUpdate() == 1;
    }
    catch (const odbc::SQLException& e)
    {
        rethrow(e);
    }
}

// DB2 -------------------------------------------------------------------------------------------

Db2CoDAO::Db2CoDAO(const std::string& poolName)
    : CoDAO(poolName, BusinessConnectionManager::getInstance()),
      m_logger(std::make_shared<Logger>("morvane.data.db2codao"))
{
}

// Balances the getInstance call made in the constructor.
Db2CoDAO::~Db2CoDAO()
{
    BusinessConnectionManager::releaseInstance();
}

// Orders are only read from DB2: create, update and destroy do nothing and report false, without
// taking a connection.
bool Db2CoDAO::create(CoPtr)
{
    return false;
}
bool Db2CoDAO::update(CoPtr)
{
    return false;
}
bool Db2CoDAO::destroy(CoPtr)
{
    return false;
}

// Pads with zeros where the SQL Server class pads with blanks; the string overload expects the
// padded form.
CoPtr Db2CoDAO::read(int caseNumber)
{
    return read(CoOptionDAO::zeroPadded(caseNumber));
}

// Gathers one order from four queries that all bind the same order number: header, item flags,
// e-mail and old number. The later queries run even if the header finds nothing, and each part
// without rows leaves its fields at their defaults.
CoPtr Db2CoDAO::read(const std::string& orderNumber)
{
    auto order = std::make_shared<Co>();
    PooledConnection connection(m_pool, *m_logger);
    if (!connection)
        return order;
    int heads = 0;
    try
    {
        // Each of the four statements takes the order number as parameter 1, so the lambda binds
        // it as well.
        auto prepare = [&connection, &orderNumber](const char* name)
        {
            auto statement = connection->prepareStatement(SqlCatalogue::getDb2(name).text);
            statement->setString(1, orderNumber);
            return statement;
        };
        auto head = prepare("Db2CoDAO.readHeader")->executeQuery();
        int count = 0;
        while (head->next())
        {
            ++count;
            order->setCoNum(head->getString("oaorno"));
            // The numeric status becomes the letter used for orders elsewhere: 65 gives "O", 66
            // and above give "C".
            order->setStat(head->getInt("oaorsl") < 66 ? "O" : "C");
        }
        // This leaves the try block past the handler, which catches SQLException only, so callers
        // see a std::runtime_error.
        if (count > 1)
            throw std::runtime_error("Db2CoDAO::read-- more than one record found");

        auto flags = prepare("Db2CoDAO.readItemFlags")->executeQuery();
        // Indexes 5, 7 and 8 (FLIScrew, ITCoping, ITScrew) have no column here. They are left out
        // so that no column is asked for them and their counts stay as they are.
        const std::vector<std::size_t> counted = {0, 1, 2, 3, 4, 6, 9, 10, 11};
        // With several flag rows the last one decides.
        while (flags->next())
        {
            order->setArticulator(flags->getInt("ZOARTZ"));
            order->setBiteReg(flags->getInt("ZOBITZ"));
            // The position in these two tables is the CastItem index, as in castNames, and every
            // index listed in counted needs a column name here.
            const char* lower[] = {"ZOLANZ", "ZOLCAZ", "ZOLMOZ", "ZOLWAZ", "ZOLFIZ", "",
                                   "ZOLIMZ", "",       "",       "ZOLOCZ", "ZOLSOZ", "ZOLVAZ"};
            const char* upper[] = {"ZOUANZ", "ZOUCAZ", "ZOUMOZ", "ZOUWAZ", "ZOUFIZ", "",
                                   "ZOUIMZ", "",       "",       "ZOUOCZ", "ZOUSOZ", "ZOUVAZ"};
            order->setLowerCastItems(castsOf(
                order->getLowerCastItems(), [&](std::size_t i) { return flags->getInt(lower[i]); }, counted));
            order->setMatrix(flags->getInt("ZOMATZ"));
            order->setPhotos(flags->getInt("ZOPHOZ"));
            order->setUpperCastItems(castsOf(
                order->getUpperCastItems(), [&](std::size_t i) { return flags->getInt(upper[i]); }, counted));
        }
        auto email = prepare("Db2CoDAO.readEmail")->executeQuery();
        // If more than one address is found, the last one is kept.
        while (email->next())
            order->setEmail(email->getString("ozemal"));
        auto old = prepare("Db2CoDAO.readOfno")->executeQuery();
        while (old->next())
        {
            ++heads;
            order->setGPCoNum(old->getString("oaofno"));
        }
    }
    catch (const odbc::SQLException& e)
    {
        rethrow(e);
    }
    // Tests the number of rows of the old-number query; the header rows were tested above with
    // their own counter.
    if (heads > 1)
        throw std::runtime_error("Db2CoDAO::read-- more than one record found");
    return order;
}

// The status argument is ignored: one fixed statement decides which orders are listed, whatever
// the caller asks for.
void Db2CoDAO::read(const std::string&, std::vector<int>& caseNumbers)
{
    caseNumbers.clear();
    PooledConnection connection(m_pool);
    // The connection is made without the logger, so the failure is logged here; the list is
    // already empty.
    if (!connection)
    {
        m_logger->info("Could not get connection.");
        return;
    }
    try
    {
        auto rows = connection->prepareStatement(SqlCatalogue::getDb2("Db2CoDAO.readOpenOrders").text)
                        ->executeQuery();
        while (rows->next())
            caseNumbers.push_back(toInt(rows->getString("oborno")));
    }
    catch (const odbc::SQLException& e)
    {
        rethrow(e);
    }
}

// Orders file -----------------------------------------------------------------------------------

XmlCoDAO::XmlCoDAO(const std::string& directory)
    : CoDAO(std::string(), nullptr), m_logger(std::make_shared<Logger>("morvane.data.xmlcodao"))
{
    setDirectory(directory);
    // The plain file is the default; the derived class turns the flag on after this constructor
    // has run.
    setEnciphered(false);
}

// Nothing to release here: the base class was given no connection manager.
XmlCoDAO::~XmlCoDAO() = default;

QmfCoDAO::QmfCoDAO(const std::string& directory) : XmlCoDAO(directory)
{
    // Has to come after the base constructor, which sets the flag to false. The file name is
    // worked out at each use, so the change takes effect for every later call.
    setEnciphered(true);
}

std::string XmlCoDAO::ordersFilePath() const
{
    return filePath(isEnciphered() ? "orders.qmf" : "orders.xml");
}

// Loads the file again on every call, so each operation starts from what is on disk. The pointer
// comes from getInstance and is not deleted by the methods here.
XmlDAO* XmlCoDAO::loadedFile() const
{
    XmlDAO* file = XmlDAO::getInstance(isEnciphered(), ordersFilePath().c_str());
    file->LoadFile();
    return file;
}

// Orders can be read and updated in the file, but create and destroy do nothing and report false.
bool XmlCoDAO::create(CoPtr)
{
    return false;
}
bool XmlCoDAO::destroy(CoPtr)
{
    return false;
}

// The ids in the file are matched as plain decimal text, so 123 is looked up as "123" without
// padding.
CoPtr XmlCoDAO::read(int caseNumber)
{
    return read(std::to_string(caseNumber));
}

// If several records have the id, the first one is used; the database classes raise an exception
// in that case.
CoPtr XmlCoDAO::read(const std::string& orderNumber)
{
    auto order = std::make_shared<Co>();
    std::vector<XmlValueMap> records;
    loadedFile()->getTableRecords(records, "orders", XmlValueMap{{"id", orderNumber}});
    if (records.empty())
    {
        // An order that is not in the file is reported with status "C" and no order number, so
        // callers that look only at the status treat it as closed.
        order->setStat("C");
        return order;
    }
    const XmlValueMap& r = records.front();
    // A missing key reads as an empty text. find is used because the map is const and operator[]
    // would need to insert.
    auto value = [&r](const std::string& key)
    {
        auto it = r.find(key);
        return it == r.end() ? std::string() : it->second;
    };
    order->setCoNum(value("id"));
    order->setType(value("type"));
    order->setStat(value("stat"));
    order->setArticulator(toInt(value("Uf_Articulator")));
    order->setBiteReg(toInt(value("Uf_BiteReg")));
    order->setCharfld1(value("patient"));
    order->setGPCoNum(value("old-case-number"));
    order->setContact(value("contact"));
    order->setHoldNotVisibleToCustomer(toInt(value("hold-not-visible-to-customer")));
    // The keys have the same form as the SQL Server columns, such as "Uf_LowerCast" for index 1.
    order->setLowerCastItems(castsOf(
        order->getLowerCastItems(),
        [&](std::size_t i) { return toInt(value(std::string("Uf_Lower") + castNames[i])); }, allCounts()));
    order->setUpperCastItems(castsOf(
        order->getUpperCastItems(),
        [&](std::size_t i) { return toInt(value(std::string("Uf_Upper") + castNames[i])); }, allCounts()));
    // Only the exact text "1" sets the flag; a missing key or other text leaves it false.
    order->setZimmerProduct(value("Uf_ZimmerProduct") == "1");
    return order;
}

// Lists the orders whose stat equals the status exactly, in the order the records are returned.
// The list is cleared first, so no match gives an empty one.
void XmlCoDAO::read(const std::string& status, std::vector<int>& caseNumbers)
{
    caseNumbers.clear();
    std::vector<XmlValueMap> records;
    loadedFile()->getTableRecords(records, "orders", XmlValueMap{{"stat", status}});
    for (const XmlValueMap& record : records)
    {
        auto it = record.find("id");
        caseNumbers.push_back(toInt(it == record.end() ? std::string() : it->second));
    }
}

// Replaces the record: the old one is deleted, the new one inserted and the file saved. The result
// is that of SaveFile.
bool XmlCoDAO::update(CoPtr order)
{
    XmlValueMap values = {
        {"id", order->getCoNum()},
        {"type", order->getType()},
        {"stat", order->getStat()},
        {"contact",
         order->getContact().size() >= 30 ? firstCharacters(order->getContact(), 29) : order->getContact()},
        {"patient", order->getCharfld1().size() >= 20 ? firstCharacters(order->getCharfld1(), 19)
                                                      : order->getCharfld1()},
        {"old-case-number", order->getGPCoNum()},
        {"hold-not-visible-to-customer", std::to_string(order->getHoldNotVisibleToCustomer())},
    };
    XmlDAO* file = loadedFile();
    // Exactly one record must have been deleted. With none or several the method returns before
    // anything is inserted or saved, so an update cannot add an order.
    if (file->deleteTableRecords("orders", XmlValueMap{{"id", trim(order->getCoNum(), " ", " ")}}) != 1)
        return false;
    file->insertTableRecord("orders", values);
    return file->SaveFile();
}

} // namespace KTV
