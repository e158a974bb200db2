#pragma once
// The parameter table of a joined optimiser: the members' tables one after another.

#include "design/optim/OptParameters.h"

#include <vector>

namespace KTV
{

// Owns the member tables (deleted with it); its own bounds list stays empty and the count is the
// sum of the members' counts. getBounds is never asked of a joined table.
class MultiOptParameters : public OptParameters
{
public:
    MultiOptParameters();
    // Deletes every member table.
    ~MultiOptParameters() override;

    // Each member gets the slice after the previous members' counts, in member order.
    void setFromVector(const double* values) override;
    int getVector(double* values) override;
    // Asks the member that holds i; throws std::runtime_error "Fail to get the scale of an
    // optimization parameter" beyond the joined count.
    double getScale(int i) override;
    void print(std::ostream& out) override;
    void read(std::istream& in) override;
    void initNormalizers() override;

    // Takes ownership of the table and adds its count to the joined count.
    void add(OptParameters* table);

private:
    std::vector<OptParameters*> m_members; // owned
};

} // namespace KTV
