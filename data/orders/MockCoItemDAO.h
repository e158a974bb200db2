#pragma once
// Order items of mock pools.

#include "data/orders/CoItemDAO.h"

namespace KTV
{

// Every read gives one item: order "100", tooth 10, item "PRI-1000", case-tooth id 23456.
class MockCoItemDAO : public CoItemDAO
{
public:
    MockCoItemDAO();
    ~MockCoItemDAO() override;

    std::vector<CoItem> read(int caseNumber, int tooth) override;
    std::vector<CoItem> read(int caseNumber) override;
};

} // namespace KTV
