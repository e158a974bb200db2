// Registers the catalogue families with the hooks through which the records reach them. Runs
// when the library loads, after the hooks' own state in this library is initialised.
#include "data/catalogues/BlankDAOFactory.h"
#include "data/catalogues/ImplantDataDAOFactory.h"
#include "data/catalogues/InterfaceMaterialXrefDAOFactory.h"
#include "data/catalogues/InterfaceScrewXrefDAOFactory.h"
#include "data/catalogues/MarginTemplatesSingleton.h"
#include "data/catalogues/ScrewDataDAOFactory.h"
#include "data/material/CatalogueLookups.h"
#include "data/material/InterfaceMaterialLookup.h"

#include <memory>

namespace KTV
{
namespace
{
// Owns one access object for its whole life, so repeated calls of find reuse it. The functions in
// catalogueFamilies differ in that they make a new object for each call.
class CrossReferenceLookup : public InterfaceMaterialLookup
{
public:
    explicit CrossReferenceLookup(InterfaceMaterialXrefDAO* dao) : m_dao(dao) {}
    std::string find(int interfaceId, const std::string& pattern) override
    {
        return m_dao->findMaterialItem(interfaceId, pattern);
    }

private:
    std::unique_ptr<InterfaceMaterialXrefDAO> m_dao;
};

std::unique_ptr<InterfaceMaterialLookup> makeCrossReferenceLookup(const std::string& poolName)
{
    // The factory hands over ownership through a raw pointer, which the lookup's unique_ptr takes.
    // Without a back end for the pool the result is null, so the caller has to check it.
    InterfaceMaterialXrefDAO* dao = InterfaceMaterialXrefDAOFactory::getDAO(poolName);
    return dao ? std::make_unique<CrossReferenceLookup>(dao) : nullptr;
}

CatalogueLookups catalogueFamilies()
{
    // The four functions share one contract: false leaves the output argument untouched and means
    // that the pool has no access object. True means only that the catalogue was asked, not that a
    // record was found. Exceptions from the access object pass through to the caller.
    CatalogueLookups lookups;
    lookups.implantData = [](const std::string& poolName, int implantId, ImplantTexts& texts)
    {
        std::unique_ptr<ImplantDataDAO> dao(ImplantDataDAOFactory::getDAO(poolName));
        if (!dao)
            return false;
        const ImplantData implant = dao->read(implantId);
        texts = {implant.description, implant.manufacturer, implant.system, implant.diameter};
        return true;
    };
    lookups.screwOfInterface = [](const std::string& poolName, int interfaceId, int& screwId)
    {
        std::unique_ptr<InterfaceScrewXrefDAO> dao(InterfaceScrewXrefDAOFactory::getDAO(poolName));
        if (!dao)
            return false;
        // An interface without a screw still answers true, with screwId -1: the mock gives 644 for
        // interface 4 and -1 for interface 5.
        screwId = dao->read(interfaceId);
        return true;
    };
    lookups.screwData = [](const std::string& poolName, int screwId, ScrewData& screw)
    {
        std::unique_ptr<ScrewDataDAO> dao(ScrewDataDAOFactory::getDAO(poolName));
        if (!dao)
            return false;
        screw = dao->read(screwId);
        return true;
    };
    lookups.blank = [](const std::string& poolName, int blankNumber, Blank& blank)
    {
        std::unique_ptr<BlankDAO> dao(BlankDAOFactory::getDAO(poolName));
        if (!dao)
            return false;
        blank = dao->findBlank(blankNumber);
        return true;
    };
    return lookups;
}

const bool g_registered = []
{
    setCatalogueLookups(catalogueFamilies());
    setInterfaceMaterialLookupFactory(&makeCrossReferenceLookup);
    // Hands over a function instead of the object, so the singleton is built when the function is
    // first called, not by this registration.
    setMarginTemplateSource([]() -> MarginTemplateSource&
                            { return MarginTemplatesSingleton::getInstance(); });
    return true;
}();
} // namespace
} // namespace KTV
