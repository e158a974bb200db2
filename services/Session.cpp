#include "services/Session.h"

#include "services/DataPaths.h"
#include "services/DefaultSettings.h"
#include "services/Logger.h"
#include "services/ProtectedDefaults.h"
#include "services/Style.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace KTV
{

const OptionDesc defaultOptions[] = {
    {"-background", "*background", OptionKind::SeparateValue, nullptr},
    {"-bg", "*background", OptionKind::SeparateValue, nullptr},
    {"-dbuf", "*double_buffered", OptionKind::FixedValue, "on"},
    {"-display", "*display", OptionKind::SeparateValue, nullptr},
    {"-dpi", "*dpi", OptionKind::SeparateValue, nullptr},
    {"-fg", "*foreground", OptionKind::SeparateValue, nullptr},
    {"-flat", "*flat", OptionKind::SeparateValue, nullptr},
    {"-fn", "*font", OptionKind::SeparateValue, nullptr},
    {"-font", "*font", OptionKind::SeparateValue, nullptr},
    {"-foreground", "*foreground", OptionKind::SeparateValue, nullptr},
    {"-geometry", "*geometry", OptionKind::SeparateValue, nullptr},
    {"-iconic", "*iconic", OptionKind::FixedValue, "on"},
    {"-ini", "*ini", OptionKind::SeparateValue, nullptr},
    {"-lcf", "*lcf", OptionKind::SeparateValue, nullptr},
    {"-m", "*modelpath", OptionKind::SeparateValue, nullptr},
    {"-monochrome", "*gui", OptionKind::FixedValue, "monochrome"},
    {"-motif", "*gui", OptionKind::FixedValue, "Motif"},
    {"-name", "*name", OptionKind::SeparateValue, nullptr},
    {"-nodbuf", "*double_buffered", OptionKind::FixedValue, "off"},
    {"-noshape", "*shaped_windows", OptionKind::FixedValue, "off"},
    {"-openlook", "*gui", OptionKind::FixedValue, "OpenLook"},
    {"-reverse", "*reverseVideo", OptionKind::FixedValue, "on"},
    {"-rv", "*reverseVideo", OptionKind::FixedValue, "on"},
    {"-shape", "*shaped_windows", OptionKind::FixedValue, "on"},
    {"-smotif", "*gui", OptionKind::FixedValue, "SGIMotif"},
    {"-synchronous", "*synchronous", OptionKind::FixedValue, "on"},
    {"+synchronous", "*synchronous", OptionKind::FixedValue, "off"},
    {"-t", "*templatepath", OptionKind::SeparateValue, nullptr},
    {"-title", "*title", OptionKind::SeparateValue, nullptr},
    {"-visual", "*visual", OptionKind::SeparateValue, nullptr},
    {"-visual_id", "*visual_id", OptionKind::SeparateValue, nullptr},
    {"-xrm", nullptr, OptionKind::ResourceLine, nullptr},
    {nullptr, nullptr, OptionKind::ResourceLine, nullptr},
};

namespace
{

std::atomic<Session*> g_current{nullptr};
// True once instance() has finished building g_current. Until then other threads wait on the
// creation lock, while reads on the building thread itself see the store filled so far.
std::atomic<bool> g_complete{false};

std::recursive_mutex& creationMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

const Logger& logger()
{
    static const Logger logger("morvane.views.session");
    return logger;
}

// Extra defaults of the process-wide session; refilled only while no session exists.
std::vector<StyleEntry>& protectedDefaults()
{
    static std::vector<StyleEntry> table;
    return table;
}

} // namespace

Session* Session::instance()
{
    if (g_complete.load(std::memory_order_acquire))
        return g_current.load(std::memory_order_acquire);
    std::lock_guard<std::recursive_mutex> lock(creationMutex());
    Session* current = g_current.load(std::memory_order_acquire);
    if (current)
        return current;

    std::vector<StyleEntry>& extra = protectedDefaults();
    extra = loadProtectedDefaults(protectedDefaultsPath());
    extra.push_back(StyleEntry{});

    static char name[] = "nofltksession";
    static char* arguments[] = {name, nullptr};
    int count = 1;
    current = new Session(name, count, arguments, nullptr, extra.data());
    g_complete.store(true, std::memory_order_release);
    return current;
}

void Session::reset()
{
    std::lock_guard<std::recursive_mutex> lock(creationMutex());
    g_complete.store(false, std::memory_order_release);
    delete g_current.load(std::memory_order_acquire);
}

Session::Session(const std::string& name, int& argc, char** argv, const OptionDesc* options,
                 const StyleEntry* extraDefaults)
    : m_argc(argc), m_argv(new char*[static_cast<std::size_t>(argc) + 1]), m_name(name), m_style(new Style()),
      m_extraDefaults(extraDefaults)
{
    g_current.store(this, std::memory_order_release);
    try
    {
        for (int i = 0; i < argc; ++i)
            m_argv[i] = argv[i];
        m_argv[argc] = nullptr;
        m_style->addRef();

        if (options)
            parseArguments(argc, argv, options);
        parseArguments(argc, argv, defaultOptions);

        for (const StyleDefault* row = defaultSettings; row->key && row->key[0] != '\0'; ++row)
            m_style->set(row->key, row->value);
        copyTable(m_extraDefaults);
        m_style->loadSettingsRecords();

        const std::string path = DataPaths::join(DataPaths::defaults(true), "defaults.txt");
        logger().debug("Load configuration from: " + path);
        m_style->loadFile(path);
    }
    catch (...)
    {
        Session* self = this;
        g_current.compare_exchange_strong(self, nullptr);
        delete m_style;
        m_style = nullptr;
        throw;
    }
}

Session::~Session()
{
    Session* self = this;
    if (g_current.compare_exchange_strong(self, nullptr))
        g_complete.store(false, std::memory_order_release);
    delete m_style;
}

void Session::copyTable(const StyleEntry* table)
{
    if (!table)
        return;
    for (const StyleEntry* row = table; !row->key.empty(); ++row)
        m_style->set(row->key, row->value);
}

void Session::badarg(const char* format, const char* argument) const
{
    const int length = std::snprintf(nullptr, 0, format, argument);
    std::string message(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0)
        std::snprintf(&message[0], message.size() + 1, format, argument);
    logger().error(message);
    throw std::runtime_error("Session::badarg");
}

void Session::parseArguments(int& argc, char** argv, const OptionDesc* options)
{
    std::vector<char*> kept;
    kept.reserve(static_cast<std::size_t>(argc));
    if (argc > 0)
        kept.push_back(argv[0]);
    bool consumed = false;

    for (int i = 1; i < argc; ++i)
    {
        const char* argument = argv[i];
        const std::size_t argumentLength = std::strlen(argument);
        bool matched = false;
        for (const OptionDesc* row = options; row->option; ++row)
        {
            const std::size_t optionLength = std::strlen(row->option);
            const bool exact = argumentLength == optionLength && std::strcmp(argument, row->option) == 0;
            const bool sticky = row->kind == OptionKind::StickyValue && argumentLength > optionLength &&
                                std::strncmp(argument, row->option, optionLength) == 0;
            if (!exact && !sticky)
                continue;

            std::string property;
            std::string value;
            switch (row->kind)
            {
            case OptionKind::ResourceLine:
            {
                if (i + 1 >= argc)
                    badarg("missing property after '%s'", argument);
                const char* line = argv[++i];
                const char* colon = std::strchr(line, ':');
                if (!colon)
                    badarg("missing ':' in '%s'", line);
                property.assign(line, colon);
                value.assign(colon + 1);
                break;
            }
            case OptionKind::SeparateValue:
                if (i + 1 >= argc)
                    badarg("missing value after '%s'", argument);
                property = row->property;
                value = argv[++i];
                break;
            case OptionKind::FixedValue:
                property = row->property;
                value = row->fixedValue ? row->fixedValue : "";
                break;
            case OptionKind::ArgumentValue:
                property = row->property;
                value = argument;
                break;
            case OptionKind::StickyValue:
                if (exact)
                    badarg("missing value in '%s'", argument);
                property = row->property;
                value.assign(argument + optionLength);
                break;
            }
            m_style->set(property, value);
            matched = true;
            consumed = true;
            break;
        }
        if (!matched)
            kept.push_back(argv[i]);
    }

    if (!consumed)
        return;
    for (std::size_t k = 0; k < kept.size(); ++k)
        argv[k] = kept[k];
    argc = static_cast<int>(kept.size());
    argv[argc] = nullptr;
}

} // namespace KTV
