#pragma once
// Second base of tree components that carry a list of pointer-sized inputs.

#include <cstdint>
#include <vector>

namespace KTV
{

class DataCompMixin
{
public:
    virtual ~DataCompMixin() = default;

    void addInput(std::intptr_t value) { m_inputs.push_back(value); }
    // index < the number of inputs.
    std::intptr_t getInput(int index) const { return m_inputs[static_cast<std::size_t>(index)]; }
    // At least one input.
    std::intptr_t getFirstInput() const { return m_inputs.front(); }
    std::size_t inputCount() const { return m_inputs.size(); }

private:
    std::vector<std::intptr_t> m_inputs;
};

} // namespace KTV
