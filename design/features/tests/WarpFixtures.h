#pragma once
// The multithreading switch for a scope and a point line for the warp tests (test helper).

#include "design/features/CObj3D.h"
#include "services/Config.h"

#include <string>

namespace KTV::test
{

// Sets the "Multithreading" "Enable" setting for the scope.
class ScopedThreading
{
public:
    explicit ScopedThreading(bool on) : m_previous(Config::getString("Multithreading", "Enable"))
    {
        Config::overrideItem("Multithreading", "Enable", on ? "yes" : "no");
    }
    ~ScopedThreading() { Config::overrideItem("Multithreading", "Enable", m_previous); }
    ScopedThreading(const ScopedThreading&) = delete;
    ScopedThreading& operator=(const ScopedThreading&) = delete;

private:
    std::string m_previous;
};

// n points along a slanted zigzag.
inline CObj3D line(int n)
{
    CObj3D o;
    for (int i = 0; i < n; ++i)
        o.addPoint(Point3(0.01 * i, 0.02 * (i % 7), -0.03 * (i % 5)));
    return o;
}

} // namespace KTV::test
