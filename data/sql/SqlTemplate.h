#pragma once
// A statement text with named placeholders written "__NAME__".

#include <map>
#include <string>

namespace KTV
{

// Values are put in as they are: callers give only checked identifiers (see Db2LibraryResolver),
// never outside data, which is always bound as a statement parameter. Lives for one preparation.
class SqlTemplate
{
public:
    explicit SqlTemplate(std::string text);

    // Stores or replaces the value of a placeholder name.
    void set(const std::string& name, const std::string& value);
    // The text with every "__name__" of a set name replaced, names taken in ascending order,
    // each search going on after the value just put in; unset placeholders stay.
    std::string getText();

private:
    void expand();

    std::string m_template;
    std::string m_expanded;
    bool m_dirty = true;
    std::map<std::string, std::string> m_values;
};

} // namespace KTV
