#pragma once
// Order items of the design side in the enciphered case files.

#include "data/orders/XmlDesignOptionsCoItemDAO.h"

namespace KTV
{

// As XmlDesignOptionsCoItemDAO over the ".qmf" case files.
class QmfDesignOptionsCoItemDAO : public XmlDesignOptionsCoItemDAO
{
public:
    explicit QmfDesignOptionsCoItemDAO(const std::string& poolName);
};

} // namespace KTV
