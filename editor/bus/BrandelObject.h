#pragma once
// Named base object of the editor framework.

#include <string>

namespace brandel
{

// Its name is its receiver name on the command bus; it never changes after construction.
class BrandelObject
{
public:
    explicit BrandelObject(const std::string& name) : m_name(name) {}
    virtual ~BrandelObject() = default;

    BrandelObject(const BrandelObject&) = delete;
    BrandelObject& operator=(const BrandelObject&) = delete;

    const std::string& getName() const { return m_name; }

private:
    const std::string m_name;
};

} // namespace brandel
