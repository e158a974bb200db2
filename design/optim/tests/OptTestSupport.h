/*
 * Gives the optimiser tests tables held in plain vectors and an optimiser that records what it is
 * asked. Numbers from the optimiser enter a table through setFromVector, which undoes the bounds
 * mapping and then the normalisers; getVector runs the same steps the other way. FunctionOptimizer
 * reads the resulting values when residual 0 is asked and answers the other indices from that
 * evaluation.
 */
#pragma once
// Small parameter tables and residual optimisers over plain functions, for the driver tests.

#include "design/optim/LMOptimizer.h"
#include "design/optim/Normalizer.h"
#include "design/optim/OptParamAdapter.h"
#include "design/optim/OptParameters.h"
#include "design/optim/ToothPartOptParameters.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace KTV
{
namespace test
{

// Sets the mapping method of this thread while it lives.
class ScopedMapping
{
public:
    // The old method is copied before the body overwrites it, so nested scopes unwind to the value
    // each one found.
    explicit ScopedMapping(const std::string& method) : m_previous(LMOptimizer::s_currentMappingMethod)
    {
        LMOptimizer::s_currentMappingMethod = method;
    }
    ~ScopedMapping() { LMOptimizer::s_currentMappingMethod = m_previous; }
    ScopedMapping(const ScopedMapping&) = delete;
    ScopedMapping& operator=(const ScopedMapping&) = delete;

private:
    std::string m_previous;
};

// A table of plain numbers with bounds, scales and a normaliser chain per value.
class VectorTable : public OptParameters
{
public:
    explicit VectorTable(std::vector<double> start, std::vector<OptParamBounds> bounds = {},
                         std::vector<double> scales = {})
        : values(std::move(start)), m_scales(std::move(scales)), m_chains(values.size())
    {
        m_count = static_cast<int>(values.size());
        // Without bounds every value gets default, unbounded ones. Bounds that are passed must
        // match the values one for one, since they are indexed without a check.
        m_bounds = bounds.empty() ? std::vector<OptParamBounds>(values.size()) : std::move(bounds);
        if (m_scales.empty())
            m_scales.assign(values.size(), 1.0);
    }

    void setFromVector(const double* x) override
    {
        for (size_t i = 0; i < values.size(); ++i)
        {
            // Reverse order of getVector: mapping first, then the normalisers from last to first.
            // With bounds 2 to 6 normalised and the box mapping, 0.5 stays 0.5 and becomes 2 + 0.5
            // * 4 = 4.
            double v = m_bounds[i].toReal(x[i]);
            for (auto c = m_chains[i].rbegin(); c != m_chains[i].rend(); ++c)
                v = c->backward(v);
            values[i] = v;
        }
    }
    int getVector(double* x) override
    {
        for (size_t i = 0; i < values.size(); ++i)
        {
            double v = values[i];
            for (const Normalizer& c : m_chains[i])
                v = c.forward(v);
            x[i] = m_bounds[i].toInternal(v);
        }
        return m_count;
    }
    double getScale(int i) override { return m_scales.at(static_cast<size_t>(i)); }
    void initNormalizers() override
    {
        for (size_t i = 0; i < values.size(); ++i)
            if (m_bounds[i].bounded)
            {
                // The normaliser must take the real range before the bounds are overwritten with 0
                // and 1. A second call therefore only appends a 0 to 1 normaliser, which changes
                // nothing.
                m_chains[i].emplace_back(m_bounds[i].lower, m_bounds[i].upper);
                m_bounds[i].lower = 0.0;
                m_bounds[i].upper = 1.0;
            }
    }

    // Has to stay declared before m_chains, whose initialiser reads its size.
    std::vector<double> values;

private:
    std::vector<double> m_scales;
    std::vector<std::vector<Normalizer>> m_chains;
};

// Residuals of a function of the table's values; keeps the values of every evaluation.
class FunctionOptimizer : public LMOptimizer
{
public:
    using Residuals = std::function<void(const std::vector<double>& values, std::vector<double>& residuals)>;

    FunctionOptimizer(const std::string& name, int functions, VectorTable* table, Residuals residuals)
        : LMOptimizer(name, functions, table), m_table(table), m_residuals(std::move(residuals)),
          m_current(static_cast<size_t>(functions))
    {
    }

    double evaluate(int i) override
    {
        // Index 0 starts a new evaluation and computes all residuals at once; other indices return
        // cached results. After the table changes, 0 must be asked first or the answers are stale.
        if (i == 0)
        {
            m_residuals(m_table->values, m_current);
            history.push_back(m_table->values);
        }
        calls.push_back(i);
        return m_current.at(static_cast<size_t>(i));
    }
    double boundCost(int j) override
    {
        // Recorded even when the cost is switched off, so tests can check the call order either
        // way.
        calls.push_back(1000 + j);
        return withBoundCost ? LMOptimizer::boundCost(j) : 0.0;
    }
    void plotCost(const std::string&) override {}
    void setAdjustment(bool after, int mode)
    {
        m_adjustAfterRun = after;
        m_adjustmentMode = mode;
    }

    std::vector<std::vector<double>> history;
    // Residual indices asked, bound costs as 1000 + index.
    std::vector<int> calls;
    bool withBoundCost = true;

private:
    VectorTable* m_table;
    Residuals m_residuals;
    std::vector<double> m_current;
};

struct NumberRow
{
    std::string name;
    OptParamBounds bounds;
    double value;
    std::string suffix = "Default";
};

// A kind table ("test") over plain numbers: every row once per tooth, numbers in that order.
class NumberTable : public ToothPartOptParameters
{
public:
    NumberTable(SnapshotMap* map, int tooth, std::vector<NumberRow> rows)
        : ToothPartOptParameters(map, tooth, 0, SetupOptions()), rows(std::move(rows))
    {
        // Sized before initialize, because the adapters keep pointers to the elements and a later
        // resize could leave them dangling. The extra tooth makes room for a single tooth beside
        // the map, so the tail may stay unused.
        numbers.resize(this->rows.size() * (map ? map->size() + 1 : 1));
        initialize(tooth);
    }
    std::string getKindName() override { return "test"; }
    void prepareTeeth() override {}
    void buildTable() override
    {
        size_t k = 0;
        for (int tooth : m_teeth)
            for (NumberRow& row : rows)
            {
                // The design value must be in place before addParameter, which can clamp or
                // replace it through the adapter.
                numbers[k] = row.value;
                addParameter(row.name, tooth, row.bounds, new OptParamAdapter(&numbers[k++]), 1.0,
                             row.suffix);
            }
    }

    std::vector<NumberRow> rows;
    std::vector<double> numbers;
};

} // namespace test
} // namespace KTV
