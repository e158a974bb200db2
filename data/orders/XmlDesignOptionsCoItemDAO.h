#pragma once
// Order items of the design side in the plain case files.

#include "data/orders/XmlCaseCoItemDAO.h"

namespace KTV
{

// Records "design_options_coitem"; folder: the design manager's folder of the pool name.
class XmlDesignOptionsCoItemDAO : public XmlCaseCoItemDAO
{
public:
    explicit XmlDesignOptionsCoItemDAO(const std::string& poolName);
    ~XmlDesignOptionsCoItemDAO() override;
};

} // namespace KTV
