/*
 * Resolves which interface, screw, blank and flo code belong to one tooth of a case. compute first
 * calls lookupInterface, which reloads the case and tooth items and fetches the interface record;
 * the id in that record then drives the screw, flo code and blank reads. The implant, screw and
 * blank reads go through function objects kept in one mutex-guarded set shared by the whole
 * process. During library load the code also registers itself with DetermineMaterial, which calls
 * back here for a tooth's interface id, while lookupInterface asks DetermineMaterial for the
 * zirconia answer.
 */
#include "data/material/ConfigureParameters.h"

#include "data/access/DAOSysException.h"
#include "data/catalogues/Blank.h"
#include "data/catalogues/InterfaceParametersDAOFactory.h"
#include "data/catalogues/ScrewData.h"
#include "data/material/CatalogueLookups.h"
#include "data/material/DetermineMaterial.h"
#include "data/material/InterfaceMaterialLookup.h"
#include "data/options/CaseItemHelper.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <stdexcept>

namespace KTV
{

namespace
{
// Made on first use: registrations from other files run during library load in any order.
std::mutex& lookupsMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Touch the returned reference only while holding lookupsMutex.
CatalogueLookups& registeredLookups()
{
    static CatalogueLookups lookups;
    return lookups;
}

// The curved-interface question of the material rules resolves the tooth's interface here.
int resolvedInterfaceId(int caseNumber, int tooth)
{
    ConfigureParameters configure(caseNumber, tooth, std::string());
    InterfaceParameters interface;
    ScrewData screw;
    Blank blank;
    // Passing no flo code pointer keeps a missing flo item from throwing into the material
    // question.
    configure.compute(interface, screw, blank, nullptr);
    return interface.interfaceId;
}

// Runs during library load; without it isCurvedInterface has no lookup to call and answers false.
const bool g_interfaceIdLookupRegistered = []
{
    DetermineMaterial::setInterfaceIdLookup(&resolvedInterfaceId);
    return true;
}();

// The emptiness test is needed because all_of is true for an empty range.
bool allDigits(const std::string& text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}
} // namespace

void setCatalogueLookups(const CatalogueLookups& lookups)
{
    std::lock_guard<std::mutex> lock(lookupsMutex());
    // Replaces the whole set, so a caller adding one read must start from catalogueLookups().
    registeredLookups() = lookups;
}

// Hands out a copy, so the reads run without the mutex and a later registration does not change a
// set already taken.
CatalogueLookups catalogueLookups()
{
    std::lock_guard<std::mutex> lock(lookupsMutex());
    return registeredLookups();
}

ConfigureParameters::ConfigureParameters(int caseNumber, int tooth, const std::string& poolName)
    : m_logger(std::make_shared<Logger>("morvane.data.configureparameters")), m_poolName(poolName)
{
    m_caseItem.setCoNum(std::to_string(caseNumber));
    m_toothItem.setCoNum(std::to_string(caseNumber));
    m_caseItem.setToothNumber(0);
    m_toothItem.setToothNumber(tooth);
}

ConfigureParameters::~ConfigureParameters() = default;

InterfaceParameters ConfigureParameters::lookupInterface()
{
    InterfaceParameters result;
    const int caseNumber = toInt(m_toothItem.getCoNum());
    const int tooth = m_toothItem.getToothNumber();
    // Asked before the try block, so an exception from the material rules leaves this method.
    const bool zirconia = DetermineMaterial(caseNumber, tooth).isZirconia();
    try
    {
        CaseItemHelper helper(m_poolName);
        m_caseItem = helper.read(caseNumber, 0);
        m_toothItem = helper.read(caseNumber, tooth);
        // Only logged: the read by interface id below may still find a record.
        if (m_toothItem.getImplantId() == -1)
            m_logger->info("No implant for tooth " + std::to_string(tooth) +
                           ": could be pontic or prepped tooth.");
        std::unique_ptr<InterfaceParametersDAO> dao(InterfaceParametersDAOFactory::getDAO(m_poolName));
        if (!dao)
            return result;
        if (Config::getBool("InterfaceParameter", "ByInterfaceId"))
            result = dao->read(m_toothItem.getInterfaceId());
        else
            result = dao->read(m_toothItem.getImplantId(), zirconia ? 1 : 0);
    }
    catch (const CaseItemDAOSysException& e)
    {
        m_logger->error(std::string("(ConfigureParameters::lookupInterface() ") + e.what() + "\n");
        return result;
    }
    catch (const InterfaceParametersDAOSysException& e)
    {
        m_logger->error(std::string("(ConfigureParameters::lookupInterface() ") + e.what() + "\n");
        return result;
    }
    // The implant id comes from the record just read, not from the case item.
    if (result.implantId > 0)
    {
        try
        {
            const CatalogueLookups lookups = catalogueLookups();
            ImplantTexts texts;
            // An empty std::function throws when called, hence the test before the call.
            if (lookups.implantData && lookups.implantData(m_poolName, result.implantId, texts))
            {
                result.implantDescription = texts.description;
                result.implantDescriptionHead = texts.head;
                result.implantDescriptionMiddle = texts.middle;
                result.implantDescriptionSize = texts.size;
                // A fixed length, not a catalogue value; without texts the record keeps the length
                // it was read with.
                result.implantLength = 10.0;
            }
        }
        catch (const ImplantDataDAOSysException& e)
        {
            m_logger->error(std::string("(ConfigureParameters::lookupInterface() ") + e.what() + "\n");
        }
    }
    return result;
}

void ConfigureParameters::compute(InterfaceParameters& interface, ScrewData& screw, Blank& blank,
                                  int* floCode)
{
    interface = lookupInterface();
    if (interface.interfaceId == -1)
        return;
    const CatalogueLookups lookups = catalogueLookups();
    try
    {
        int screwId = 0;
        int found = 0;
        // Without a cross-reference the screw id stays 0, and the screw read is still made with
        // it.
        if (lookups.screwOfInterface && lookups.screwOfInterface(m_poolName, interface.interfaceId, found))
            screwId = found;
        ScrewData screwRead;
        // Read into a local first, so a failed read leaves the caller's screw as it was.
        if (lookups.screwData && lookups.screwData(m_poolName, screwId, screwRead))
            screw = screwRead;

        std::string blankReference;
        if (std::unique_ptr<InterfaceMaterialLookup> materials = makeInterfaceMaterialLookup(m_poolName))
        {
            blankReference = materials->find(interface.interfaceId, "^BLN-(\\d{4})");
            if (floCode)
            {
                const std::string floReference = materials->find(interface.interfaceId, "^SCN-0(\\d{3})");
                // "SCN-0" has five characters, so "SCN-0123" yields "123" from position 5, and
                // substr would throw out_of_range on anything shorter. The runtime_error passes
                // all handlers below; by then the screw may be written, but the blank is not.
                if (floReference.size() < 5)
                    throw std::runtime_error(
                        "ConfigureParameters::compute: failure determining flo code for the "
                        "interface " +
                        std::to_string(interface.interfaceId) + " with the flo reference '" + floReference +
                        "' (this can be an instance of Issue 13519 - Clean up wrong zirconia "
                        "interface id data)");
                *floCode = toInt(floReference.substr(5, 3));
            }
        }
        // Four characters of prefix plus four digits make 8: "BLN-0123" passes and "0123" is
        // converted. An empty or differently shaped reference leaves the blank untouched.
        if (blankReference.size() == 8 && blankReference.compare(0, 4, "BLN-") == 0 &&
            allDigits(blankReference.substr(4)))
        {
            Blank blankRead;
            if (lookups.blank && lookups.blank(m_poolName, toInt(blankReference.substr(4)), blankRead))
                blank = blankRead;
        }
    }
    catch (const BlankDAOSysException& e)
    {
        m_logger->error(std::string("(ConfigureParameters::compute) ") + e.what() + "\n");
    }
    catch (const InterfaceMaterialXrefDAOSysException& e)
    {
        m_logger->error(std::string("(ConfigureParameters::compute) ") + e.what() + "\n");
    }
    catch (const InterfaceScrewXrefDAOSysException& e)
    {
        m_logger->error(std::string("(ConfigureParameters::compute) ") + e.what() + "\n");
    }
    catch (const ScrewDataDAOSysException& e)
    {
        m_logger->error(std::string("(ConfigureParameters::compute) ") + e.what() + "\n");
    }
}

} // namespace KTV
