#pragma once
// Data access interface of the implant catalogue.

#include "data/access/DAO.h"
#include "data/catalogues/ImplantData.h"

#include <string>
#include <vector>

namespace KTV
{

// Made by ImplantDataDAOFactory; owned and deleted by the caller. A record that is not found
// comes back with id -1. Database errors raise ImplantDataDAOSysException.
class ImplantDataDAO : public DAO
{
public:
    using DAO::DAO;
    ~ImplantDataDAO() override;

    virtual void create(const std::vector<ImplantData>& implants) = 0;
    virtual ImplantData find(const std::string& manufacturer, const std::string& system,
                             const std::string& diameter) = 0;
    virtual ImplantData readByDescription(const std::string& description) = 0;
    virtual ImplantData read(int implantId) = 0;
    // Appends every implant.
    virtual void readAll(std::vector<ImplantData>& implants) = 0;
};

} // namespace KTV
