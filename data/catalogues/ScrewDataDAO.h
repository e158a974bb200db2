#pragma once
// Data access interface of the screw catalogue.

#include "data/access/DAO.h"
#include "data/catalogues/ScrewData.h"

#include <vector>

namespace KTV
{

// Made by ScrewDataDAOFactory; owned and deleted by the caller. Errors raise
// ScrewDataDAOSysException.
class ScrewDataDAO : public DAO
{
public:
    using DAO::DAO;
    ~ScrewDataDAO() override;

    // True when stored.
    virtual bool create(const std::vector<ScrewData>& screws) = 0;
    // The defaults (id -1, head 2.0 x 2.0) when not found.
    virtual ScrewData read(int screwId) = 0;
    // Appends every screw.
    virtual void readAll(std::vector<ScrewData>& screws) = 0;
};

} // namespace KTV
