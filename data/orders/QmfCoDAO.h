#pragma once
// Orders in the enciphered orders file ("orders.qmf") of a data folder.

#include "data/orders/XmlCoDAO.h"

namespace KTV
{

// As XmlCoDAO over "orders.qmf".
class QmfCoDAO : public XmlCoDAO
{
public:
    explicit QmfCoDAO(const std::string& directory);
};

} // namespace KTV
