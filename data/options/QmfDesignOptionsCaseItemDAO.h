#pragma once
// Case items of the design side from the enciphered case files.

#include "data/options/XmlDesignOptionsCaseItemDAO.h"

namespace KTV
{

// As XmlDesignOptionsCaseItemDAO over the ".qmf" case files.
class QmfDesignOptionsCaseItemDAO : public XmlDesignOptionsCaseItemDAO
{
public:
    explicit QmfDesignOptionsCaseItemDAO(const std::string& poolName);
};

} // namespace KTV
