#pragma once
// Data access interface of the milling blank catalogue.

#include "data/access/DAO.h"
#include "data/catalogues/Blank.h"

#include <string>

namespace KTV
{

// Made by BlankDAOFactory; owned and deleted by the caller. A blank that is not found comes back
// with the defaults (id -1). Errors raise BlankDAOSysException.
class BlankDAO : public DAO
{
public:
    using DAO::DAO;
    ~BlankDAO() override;

    virtual Blank findBlank(int blankId) = 0;
    // The blank of a material item code ("BLN-0009").
    virtual Blank readBlank(const std::string& item) = 0;
};

// True when the code is exactly 8 characters beginning "BLN-": blankId then gets the last four
// read as a decimal number (0 when they are none, so "BLN-abcd" gives 0). Otherwise false and
// blankId is left alone.
bool blankIdFromItem(const std::string& item, int& blankId);

} // namespace KTV
