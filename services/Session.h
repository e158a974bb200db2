#pragma once
// The process-wide settings session: owns the settings store and builds it on first use.

#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Style;
struct StyleEntry;

// How an option of the argument pass gives its property and value.
enum class OptionKind
{
    ResourceLine = 0,  // next argument is a whole "property: value" line
    SeparateValue = 1, // next argument is the value
    FixedValue = 2,    // the row's fixed value
    ArgumentValue = 3, // the argument itself is the value
    StickyValue = 4    // the value follows the option text inside the same argument
};

// One row of an option table; a table ends with the first row whose option is null.
struct OptionDesc
{
    const char* option;
    const char* property;
    OptionKind kind;
    const char* fixedValue;
};

// The built-in option table of the argument pass.
extern const OptionDesc defaultOptions[];

// Owns the settings store. Construction fills the store from, lowest rank first: the
// arguments, the built-in defaults table, the extra defaults, the stored settings records
// and "defaults.txt" of the public application folder; a later source replaces an earlier
// one. instance() and reset() must not overlap reads on other threads.
class Session
{
public:
    // The process-wide session, created on first use with the name "nofltksession" and the
    // installation's protected defaults (conf/secrets.txt) as extra defaults. Never null.
    // Other threads arriving while it is built wait until it is complete; reads made on the
    // building thread (by the settings record source) see the items loaded so far.
    static Session* instance();

    // Deletes the process-wide session, its store and every override; the next instance()
    // builds everything again.
    static void reset();

    // Builds and fills a store and makes this the process-wide session for the duration of
    // its life (call reset() first: an earlier process-wide session is not deleted). Options consumed by the
    // argument pass are removed from argc/argv in place. extraDefaults (may be null) is the caller's and must
    // outlive the construction. Throws std::exception("Session::badarg") on a malformed argument list.
    Session(const std::string& name, int& argc, char** argv, const OptionDesc* options,
            const StyleEntry* extraDefaults);
    virtual ~Session();

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Style* style() const { return m_style; }

    // The argument count and vector as given to the constructor, before options were taken.
    int argc() const { return m_argc; }
    char** argv() const { return m_argv.get(); }
    const std::string& name() const { return m_name; }

    // Logs format (one "%s") with argument at error level and throws std::exception
    // with the text "Session::badarg".
    [[noreturn]] void badarg(const char* format, const char* argument) const;

private:
    void parseArguments(int& argc, char** argv, const OptionDesc* options);
    void copyTable(const StyleEntry* table);

    int m_argc = 0;
    std::unique_ptr<char*[]> m_argv;
    std::string m_name;
    Style* m_style = nullptr;
    const StyleEntry* m_extraDefaults = nullptr;
};

} // namespace KTV
