#pragma once
// Data access interface of the margin templates.

#include "data/access/DAO.h"
#include "data/catalogues/MarginTemplateItem.h"

#include <string>

namespace KTV
{

class Preference;

// Read only. Made by MarginTemplatesDAOFactory for a design pool; owned by the caller. Errors
// are thrown as MarginTemplatesDAOSysException.
class MarginTemplatesDAO : public DAO
{
public:
    using DAO::DAO;
    ~MarginTemplatesDAO() override;

    // The template of the kind (0 square, 2 round, 4 init, any other default) for the tooth; for
    // kind 4 with a preference, the one of the preference's margin width option. The default item
    // when there is none.
    virtual MarginTemplateItem read(int kind, int toothNumber, const Preference* preference) = 0;

    // The template type text of a kind and tooth ("square_11", "round_11", "init_11", "default_11").
    static std::string typeText(int kind, int toothNumber);
};

} // namespace KTV
