#pragma once
// Order items of the business side in the enciphered case files.

#include "data/orders/XmlBusinessOptionsCoItemDAO.h"

namespace KTV
{

// As XmlBusinessOptionsCoItemDAO over the ".qmf" case files.
class QmfBusinessOptionsCoItemDAO : public XmlBusinessOptionsCoItemDAO
{
public:
    explicit QmfBusinessOptionsCoItemDAO(const std::string& poolName);
};

} // namespace KTV
