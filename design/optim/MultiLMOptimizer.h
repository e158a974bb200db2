#pragma once
// Joins several optimisers into one least-squares problem: parameters and residuals concatenated,
// each evaluation delegated to the member that owns the index.

#include "design/optim/LMOptimizer.h"

#include <string>
#include <utility>
#include <vector>

namespace KTV
{

// Owns its members and its joined table (which owns the members' tables). Runs with its own name
// as settings section, start clock and time limit; the members' own are not read.
class MultiLMOptimizer : public LMOptimizer
{
public:
    explicit MultiLMOptimizer(const std::string& name);
    // Deletes the joined table and every member.
    ~MultiLMOptimizer() override;

    // The result block, then each member's printResult with the joined cost as its cost.
    void printResult() override;
    void printParameters() override;
    // Residual j of member k for the joined residual i.
    double evaluate(int i) override;
    double boundCost(int j) override;
    void logCost() override;
    void logPenalties() override;
    void applyParameters() override;
    void notifyObserver() override;
    void plotCost(const std::string& tag) override;
    void onCompletion() override;

    // Takes ownership of a fully set-up member (its residual count known), joins its table and
    // its residuals, then applies the parameters of every member.
    void add(LMOptimizer* member);
    const std::vector<LMOptimizer*>& getMembers() const { return m_members; }

private:
    std::vector<LMOptimizer*> m_members; // owned
    // Joined residual i -> (member index, residual index within the member).
    std::vector<std::pair<int, int>> m_residualMap;
    // Joined parameter j -> (member index, parameter index within the member's table).
    std::vector<std::pair<int, int>> m_boundMap;
};

} // namespace KTV
