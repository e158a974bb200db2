#pragma once
// Order options of the business options (the workflow server's vocabulary) in the plain case files.

#include "data/options/XmlCaseCoOptionDAO.h"

namespace KTV
{

// Records "ccg_business_options_co_options"; folder: the business manager's folder of the pool name. Hands
// out XmlBusinessCoOption records.
class XmlBusinessOptionsCoOptionDAO : public XmlCaseCoOptionDAO
{
public:
    explicit XmlBusinessOptionsCoOptionDAO(const std::string& poolName);
    ~XmlBusinessOptionsCoOptionDAO() override;
};

} // namespace KTV
