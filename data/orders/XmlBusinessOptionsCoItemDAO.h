#pragma once
// Order items of the business side in the plain case files.

#include "data/orders/XmlCaseCoItemDAO.h"

namespace KTV
{

// Records "business_options_coitem"; folder: the business manager's folder of the pool name.
class XmlBusinessOptionsCoItemDAO : public XmlCaseCoItemDAO
{
public:
    explicit XmlBusinessOptionsCoItemDAO(const std::string& poolName);
    ~XmlBusinessOptionsCoItemDAO() override;
};

} // namespace KTV
