#pragma once
// A processing component with an ordered list of integer inputs.

#include "components/Component.h"

#include <cstdint>
#include <vector>

namespace KTV
{

class DataComp : public Component
{
public:
    void addInput(std::int32_t value) { m_inputs.push_back(value); }
    // index < the number of inputs.
    std::int32_t getInput(int index) const { return m_inputs[static_cast<std::size_t>(index)]; }
    // At least one input.
    std::int32_t getFirstInput() const { return m_inputs.front(); }
    std::size_t inputCount() const { return m_inputs.size(); }

private:
    std::vector<std::int32_t> m_inputs;
};

} // namespace KTV
