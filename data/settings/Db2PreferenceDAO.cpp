/*
 * Reads the preferences of one case tooth from Db2, where each preference is a row of attribute
 * code and value rather than a column. The numbered read turns the case number into an order
 * reference and the tooth into its ISO number, then feeds each row to a helper that sets the
 * matching field of one record. The remaining operations touch no database and return fixed
 * results.
 */
#include "data/settings/PreferenceDAOs.h"

#include "data/access/ConnectionManager.h"
#include "data/access/DAOSysException.h"
#include "data/access/PooledConnection.h"
#include "data/orders/IsoToothNumbers.h"
#include "data/orders/OrderNumberText.h"
#include "data/sql/SqlCatalogue.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include "odbc/SQLException.h"

namespace KTV
{

namespace detail
{

// Sets the one field that the attribute code names. Unknown codes are ignored, so additional
// attributes in the table do no harm and the other fields keep their values.
void applyPreferenceAttribute(Preference& p, const std::string& attribute, const std::string& value)
{
    const std::string blanks(10, ' ');
    // Flags are compared with their full padded text, a "1" and 14 blanks, 15 characters in all. A
    // bare "1" counts as false.
    const bool one = value == "1" + std::string(14, ' ');
    // A valid attribute is exactly 15 characters: a five-letter code and ten blanks, as in "SGDIS"
    // followed by the padding. A trimmed attribute is therefore ignored.
    if (attribute.size() != 15 || attribute.compare(5, 10, blanks) != 0)
        return;
    const std::string code = attribute.substr(0, 5);
    if (code == "CHMFR")
        p.setBlendedCore(one);
    else if (code == "HABUD")
        p.setOrderValue(toDouble(value));
    else if (code == "SGDIS")
        p.setDistalDepth(toDouble(value));
    else if (code == "SGFAC")
        p.setFacialDepth(toDouble(value));
    else if (code == "SGLIN")
        p.setLingualDepth(toDouble(value));
    else if (code == "SGMES")
        p.setMesialDepth(toDouble(value));
    else if (code == "HFIDT")
        p.setHeightFromImplantDistal(toDouble(value));
    else if (code == "HFIFL")
        p.setHeightFromImplantFacial(toDouble(value));
    else if (code == "HFILN")
        p.setHeightFromImplantLingual(toDouble(value));
    else if (code == "HFIML")
        p.setHeightFromImplantMesial(toDouble(value));
    else if (code == "MRGHO")
        p.setMarginHeightOption(toInt(value));
    else if (code == "MRGWO")
        p.setMarginWidthOption(toInt(value));
    else if (code == "RTSRF")
        p.setRetentionSurface(one);
}

} // namespace detail

Db2PreferenceDAO::Db2PreferenceDAO(const std::string& poolName)
    : PreferenceDAO(poolName, BusinessConnectionManager::getInstance()),
      m_logger(std::make_shared<Logger>("morvane.data.db2preferencedao"))
{
}

Db2PreferenceDAO::~Db2PreferenceDAO()
{
    // Pairs with the getInstance call in the constructor, so each object must be destroyed for the
    // two to stay balanced.
    BusinessConnectionManager::releaseInstance();
}

bool Db2PreferenceDAO::create(const std::vector<Preference>&)
{
    return false;
}

Preference Db2PreferenceDAO::create(int, int, const Preference&)
{
    return Preference();
}

Preference Db2PreferenceDAO::read(const std::string&, int)
{
    return Preference();
}

Preference Db2PreferenceDAO::read(int caseNumber, int toothNumber)
{
    Preference result;
    PooledConnection connection(getPool());
    if (!connection)
    {
        // A missing connection is only logged; the caller gets the same default record as for a
        // tooth without rows.
        m_logger->info("Could not get connection.");
        return result;
    }
    const SqlStatement statement = SqlCatalogue::getDb2("Db2PreferenceDAO.read");
    const std::string reference = toOrderReference(caseNumber);
    try
    {
        auto prepared = connection->prepareStatement(statement.text);
        prepared->setString(1, reference);
        prepared->setInt(2, toothToIso(toothNumber));
        auto rows = prepared->executeQuery();
        bool any = false;
        while (rows->next())
        {
            any = true;
            const std::string attribute = rows->getString("attribute");
            const int type = rows->getInt("type");
            std::string value;
            // The type column tells which column holds the value. Numbers are fetched as text too,
            // since the helper does the conversion; with another type the value stays empty.
            if (type == 1)
                value = rows->getString("alphanumeric");
            else if (type == 2)
                value = rows->getString("numeric");
            detail::applyPreferenceAttribute(result, attribute, value);
        }
        // Key, key type and label are set only when a row was found, so a record without them
        // means nothing was stored. The label uses the tooth number as passed in, not the ISO
        // number used in the query.
        if (any)
        {
            result.setPrefKey(reference);
            result.setPrefKeyType("C");
            result.setType("Tooth #" + std::to_string(toothNumber));
        }
    }
    catch (const odbc::SQLException& e)
    {
        // Database errors reach callers as the family's own exception type, and the partly filled
        // record is dropped.
        throw PreferenceDAOSysException(std::string("SQLException: ") + e.what());
    }
    return result;
}

int Db2PreferenceDAO::destroy(const std::string&)
{
    return 0;
}

} // namespace KTV
