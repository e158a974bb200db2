/*
 * Adds three levels to log4cxx and resolves level names, standard and added, to level objects. A
 * static initialiser registers the class object while the library loads; lookups through that
 * object forward to the static toLevel, which falls back to DEBUG for unknown names. Each getter
 * returns the same shared object on every call.
 */
#include "services/CustomLevels.h"

namespace log4cxx
{

namespace
{
// Case-insensitive comparison of a name with an upper-case ASCII candidate.
bool sameName(const LogString& name, const char* candidate)
{
    // Runs over the length of name without checking that of candidate, so both must be equally
    // long; the switch on the size in toLevel sees to that.
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        const auto c = name[i];
        const auto upper = static_cast<unsigned char>(candidate[i]);
        // Adding 32 turns an upper-case ASCII letter into its lower-case form, "D" (68) into "d"
        // (100); digits, as in "DEBUG2", must match exactly.
        if (c != static_cast<logchar>(upper) &&
            c != static_cast<logchar>(upper >= 'A' && upper <= 'Z' ? upper + 32 : upper))
            return false;
    }
    return true;
}
} // namespace

LogString CustomLevels::ClassCustomLevels::getName() const
{
    return LOG4CXX_STR("CustomLevels");
}

LevelPtr CustomLevels::ClassCustomLevels::toLevel(const LogString& name) const
{
    return CustomLevels::toLevel(name, Level::getDebug());
}

LevelPtr CustomLevels::ClassCustomLevels::toLevel(int value) const
{
    return Level::toLevel(value);
}

const LevelPtr& CustomLevels::getDebug2()
{
    static const LevelPtr level = std::make_shared<Level>(DEBUG2_INT, LOG4CXX_STR("DEBUG2"), 7);
    return level;
}

const LevelPtr& CustomLevels::getDebug3()
{
    static const LevelPtr level = std::make_shared<Level>(DEBUG3_INT, LOG4CXX_STR("DEBUG3"), 7);
    return level;
}

const LevelPtr& CustomLevels::getDebug4()
{
    static const LevelPtr level = std::make_shared<Level>(DEBUG4_INT, LOG4CXX_STR("DEBUG4"), 7);
    return level;
}

LevelPtr CustomLevels::toLevel(const LogString& name)
{
    return toLevel(name, Level::getDebug());
}

LevelPtr CustomLevels::toLevel(const LogString& name, const LevelPtr& defaultLevel)
{
    switch (name.size())
    {
    case 3:
        if (sameName(name, "OFF"))
            return Level::getOff();
        if (sameName(name, "ALL"))
            return Level::getAll();
        break;
    case 4:
        if (sameName(name, "INFO"))
            return Level::getInfo();
        if (sameName(name, "WARN"))
            return Level::getWarn();
        break;
    case 5:
        if (sameName(name, "DEBUG"))
            return Level::getDebug();
        if (sameName(name, "TRACE"))
            return Level::getTrace();
        if (sameName(name, "ERROR"))
            return Level::getError();
        if (sameName(name, "FATAL"))
            return Level::getFatal();
        break;
    case 6:
        if (sameName(name, "DEBUG2"))
            return getDebug2();
        if (sameName(name, "DEBUG3"))
            return getDebug3();
        if (sameName(name, "DEBUG4"))
            return getDebug4();
        break;
    default:
        break;
    }
    return defaultLevel;
}

const helpers::Class& CustomLevels::getStaticClass()
{
    // A function-local static is built on first use, so the registration at load finds the object
    // whatever the order of static initialisers.
    static ClassCustomLevels theClass;
    return theClass;
}

bool CustomLevels::registerClass()
{
    // The static result makes the registration run once; later calls return the outcome of the
    // first.
    static const bool registered = helpers::Class::registerClass(getStaticClass());
    return registered;
}

namespace
{
// Registers the class object while the library loads, before any configuration is read.
const bool customLevelsRegistered = CustomLevels::registerClass();
} // namespace

} // namespace log4cxx
