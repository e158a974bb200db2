#pragma once
// The extra debug levels DEBUG2 (8000), DEBUG3 (7000) and DEBUG4 (6000) between log4cxx's
// DEBUG and TRACE, registered under the class name "CustomLevels" so that a configuration
// can name them as "DEBUG2#CustomLevels". Include only where log4cxx is used directly.

#include <log4cxx/level.h>

namespace log4cxx
{

// Static members only. The level objects are created on first use (safe against concurrent
// first calls) and live until the process ends.
class CustomLevels
{
public:
    enum
    {
        DEBUG2_INT = 8000,
        DEBUG3_INT = 7000,
        DEBUG4_INT = 6000
    };

    // The class object log4cxx finds by the name "CustomLevels" when it reads a level
    // written "NAME#CustomLevels". Integers convert as for the standard levels only.
    class ClassCustomLevels : public Level::LevelClass
    {
    public:
        LogString getName() const override;
        LevelPtr toLevel(const LogString& name) const override;
        LevelPtr toLevel(int value) const override;
    };

    static const LevelPtr& getDebug2();
    static const LevelPtr& getDebug3();
    static const LevelPtr& getDebug4();

    // Level of a name of any letter case: OFF, ALL, INFO, WARN, DEBUG, TRACE, ERROR, FATAL,
    // DEBUG2, DEBUG3, DEBUG4; DEBUG (or the given default) for any other name.
    static LevelPtr toLevel(const LogString& name);
    static LevelPtr toLevel(const LogString& name, const LevelPtr& defaultLevel);

    // The class object, registered with log4cxx's class registry (done once at load; calling
    // it again is harmless).
    static const helpers::Class& getStaticClass();
    static bool registerClass();

    CustomLevels() = delete;
};

} // namespace log4cxx
