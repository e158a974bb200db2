// The business- and design-options classes of the case files.
#include "data/options/CoOptionDAOs.h"
#include "data/options/XmlBusinessCoOption.h"
#include "data/options/XmlDesignCoOption.h"

namespace KTV
{

XmlBusinessOptionsCoOptionDAO::XmlBusinessOptionsCoOptionDAO(const std::string& poolName)
    : XmlCaseCoOptionDAO(poolName,
                         Family{"ccg_business_options_co_options", "XmlBusinessOptionsCoOptionDAO",
                                "morvane.data.xmlbusinessoptionscooptiondao", false,
                                [] { return std::make_shared<XmlBusinessCoOption>(); }},
                         businessPoolDirectory(poolName))
{
}

XmlBusinessOptionsCoOptionDAO::~XmlBusinessOptionsCoOptionDAO() = default;

QmfBusinessOptionsCoOptionDAO::QmfBusinessOptionsCoOptionDAO(const std::string& poolName)
    : XmlBusinessOptionsCoOptionDAO(poolName)
{
    setEnciphered(true);
}

XmlDesignOptionsCoOptionDAO::XmlDesignOptionsCoOptionDAO(const std::string& poolName)
    : XmlCaseCoOptionDAO(poolName,
                         Family{"ccg_design_options_co_options", "XmlDesignOptionsCoOptionDAO",
                                "morvane.data.xmldesignoptionscooptiondao", true,
                                [] { return std::make_shared<XmlDesignCoOption>(); }},
                         designPoolDirectory(poolName))
{
}

XmlDesignOptionsCoOptionDAO::~XmlDesignOptionsCoOptionDAO() = default;

QmfDesignOptionsCoOptionDAO::QmfDesignOptionsCoOptionDAO(const std::string& poolName)
    : XmlDesignOptionsCoOptionDAO(poolName)
{
    setEnciphered(true);
}

} // namespace KTV
