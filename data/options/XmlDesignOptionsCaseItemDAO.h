#pragma once
// Case items of the design side from the plain case files.

#include "data/files/XmlCaseMixin.h"
#include "data/options/OptionCaseItemDAO.h"

namespace KTV
{

// Options and order items from the design-options records of the case files (the enciphered ones
// when the mixin says so); folder: the design manager's folder of the pool name.
class XmlDesignOptionsCaseItemDAO : public OptionCaseItemDAO, public XmlCaseMixin
{
public:
    explicit XmlDesignOptionsCaseItemDAO(const std::string& poolName);
    ~XmlDesignOptionsCaseItemDAO() override;

protected:
    std::vector<std::shared_ptr<CoOption>> readOptions(const std::string& caseNumber, int tooth) override;
    std::vector<CoItem> readOrderItems(int caseNumber, int tooth) override;
};

} // namespace KTV
