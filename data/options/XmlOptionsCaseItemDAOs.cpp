// Case items of both sides from the plain and enciphered case files.
#include "data/options/CaseItemDAOs.h"
#include "data/options/CoOptionDAOs.h"
#include "data/orders/CoItemDAOs.h"

#include "data/orders/CoItem.h"

namespace KTV
{

namespace
{
using P = CoOptionPredicate;

template <class Xml, class Qmf> std::unique_ptr<Xml> make(const std::string& poolName, bool enciphered)
{
    if (enciphered)
        return std::make_unique<Qmf>(poolName);
    return std::make_unique<Xml>(poolName);
}
} // namespace

XmlBusinessOptionsCaseItemDAO::XmlBusinessOptionsCaseItemDAO(const std::string& poolName)
    : OptionCaseItemDAO(
          poolName,
          Family{{P::OnImplant, P::Interface, P::Parallel, P::Parvex, P::HealingAbutmentDiameter,
                  P::Neighbor2, P::Neighbor3, P::Zirconia, P::RemoteScan, P::ConnectionReference,
                  P::RemoteScanType, P::OstrelOrder},
                 "XmlBusinessOptionsCaseItemDAO::read(&pCoNum, int pTooth) - dynamic code; (*iter) could "
                 "be int/float/string",
                 false,
                 true,
                 true,
                 false},
          "morvane.data.xmlbusinessoptionscaseitemdao")
{
    setDirectory(businessPoolDirectory(poolName));
    setEnciphered(false);
}

XmlBusinessOptionsCaseItemDAO::~XmlBusinessOptionsCaseItemDAO() = default;

std::vector<std::shared_ptr<CoOption>>
XmlBusinessOptionsCaseItemDAO::readOptions(const std::string& caseNumber, int tooth)
{
    return make<XmlBusinessOptionsCoOptionDAO, QmfBusinessOptionsCoOptionDAO>(m_poolName, isEnciphered())
        ->read(caseNumber, tooth);
}

std::vector<CoItem> XmlBusinessOptionsCaseItemDAO::readOrderItems(int caseNumber, int tooth)
{
    return make<XmlBusinessOptionsCoItemDAO, QmfBusinessOptionsCoItemDAO>(m_poolName, isEnciphered())
        ->read(caseNumber, tooth);
}

QmfBusinessOptionsCaseItemDAO::QmfBusinessOptionsCaseItemDAO(const std::string& poolName)
    : XmlBusinessOptionsCaseItemDAO(poolName)
{
    setEnciphered(true);
}

XmlDesignOptionsCaseItemDAO::XmlDesignOptionsCaseItemDAO(const std::string& poolName)
    : OptionCaseItemDAO(
          poolName,
          Family{{P::OnImplant, P::Interface, P::Parallel, P::Parvex, P::HealingAbutmentDiameter,
                  P::Neighbor2, P::Neighbor3, P::Zirconia, P::RemoteScan, P::RemoteScanType, P::OstrelOrder},
                 "XmlDesignOptionsCaseItemDAO::read(&pCoNum, int pTooth) - dynamic code; (*iter) could "
                 "be int/float/string",
                 false,
                 true,
                 true,
                 false},
          "morvane.data.xmldesignoptionscaseitemdao")
{
    setDirectory(designPoolDirectory(poolName));
    setEnciphered(false);
}

XmlDesignOptionsCaseItemDAO::~XmlDesignOptionsCaseItemDAO() = default;

std::vector<std::shared_ptr<CoOption>> XmlDesignOptionsCaseItemDAO::readOptions(const std::string& caseNumber,
                                                                                int tooth)
{
    return make<XmlDesignOptionsCoOptionDAO, QmfDesignOptionsCoOptionDAO>(m_poolName, isEnciphered())
        ->read(caseNumber, tooth);
}

std::vector<CoItem> XmlDesignOptionsCaseItemDAO::readOrderItems(int caseNumber, int tooth)
{
    return make<XmlDesignOptionsCoItemDAO, QmfDesignOptionsCoItemDAO>(m_poolName, isEnciphered())
        ->read(caseNumber, tooth);
}

QmfDesignOptionsCaseItemDAO::QmfDesignOptionsCaseItemDAO(const std::string& poolName)
    : XmlDesignOptionsCaseItemDAO(poolName)
{
    setEnciphered(true);
}

} // namespace KTV
