#pragma once
// One record of an XML data file: its identifier and its named values.

#include <map>
#include <string>

namespace KTV
{

// The identifier is the text of the record's "_XML_RECORD_UUID_" parameter (empty when it has
// none); parameters map field names to value texts. A plain value.
class XmlRecord
{
public:
    using Parameters = std::map<std::string, std::string>;

    const std::string& getId() const { return m_id; }
    void setId(const std::string& id) { m_id = id; }
    const Parameters& getParameters() const { return m_parameters; }
    Parameters& getParameters() { return m_parameters; }

private:
    std::string m_id;
    Parameters m_parameters;
};

namespace detail
{

// The value of a record's parameter; empty when the record lacks it.
inline std::string parameter(const XmlRecord& record, const std::string& name)
{
    auto it = record.getParameters().find(name);
    return it == record.getParameters().end() ? std::string() : it->second;
}

} // namespace detail

} // namespace KTV
