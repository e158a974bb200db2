/*
 * Turns each drawing call into one line of text, appended to a list in call order, so a drawing
 * sequence can be compared without a graphics context. A line is the call's name followed by its
 * arguments, separated by single blanks. Nothing is checked on the way: a popName without its
 * pushName is recorded like any other call.
 */
#include "design/features/RecordingDrawSink.h"

#include <sstream>

namespace KTV
{

namespace
{

const char* primitiveName(DrawSink::Primitive primitive)
{
    switch (primitive)
    {
    case DrawSink::Primitive::Points:
        return "Points";
    case DrawSink::Primitive::Lines:
        return "Lines";
    case DrawSink::Primitive::LineStrip:
        return "LineStrip";
    case DrawSink::Primitive::LineLoop:
        return "LineLoop";
    case DrawSink::Primitive::Triangles:
        return "Triangles";
    case DrawSink::Primitive::Quads:
        return "Quads";
    }
    // Reached only for a value outside the enumerators; the recorded line is then "begin " with
    // nothing after the blank.
    return "";
}

const char* capabilityName(DrawSink::Capability capability)
{
    switch (capability)
    {
    case DrawSink::Capability::Lighting:
        return "Lighting";
    case DrawSink::Capability::CullFace:
        return "CullFace";
    case DrawSink::Capability::DepthTest:
        return "DepthTest";
    }
    return "";
}

std::string numbers(const char* name, std::initializer_list<double> values)
{
    // Default stream format: six significant digits without trailing zeros, so 1.0 becomes 1 and
    // 0.1234567 becomes 0.123457. Expected texts have to use this form.
    std::ostringstream out;
    out << name;
    for (double v : values)
        out << ' ' << v;
    return out.str();
}

} // namespace

void RecordingDrawSink::initNames()
{
    m_calls.emplace_back("initNames");
}

void RecordingDrawSink::pushName(int name)
{
    m_calls.push_back("pushName " + std::to_string(name));
}

void RecordingDrawSink::popName()
{
    m_calls.emplace_back("popName");
}

void RecordingDrawSink::loadName(int name)
{
    m_calls.push_back("loadName " + std::to_string(name));
}

void RecordingDrawSink::color(double r, double g, double b, double a)
{
    m_calls.push_back(numbers("color", {r, g, b, a}));
}

void RecordingDrawSink::pointSize(double size)
{
    m_calls.push_back(numbers("pointSize", {size}));
}

void RecordingDrawSink::savePointSize()
{
    m_calls.emplace_back("savePointSize");
}

void RecordingDrawSink::restorePointSize()
{
    m_calls.emplace_back("restorePointSize");
}

void RecordingDrawSink::enable(Capability capability)
{
    m_calls.push_back(std::string("enable ") + capabilityName(capability));
}

void RecordingDrawSink::disable(Capability capability)
{
    m_calls.push_back(std::string("disable ") + capabilityName(capability));
}

void RecordingDrawSink::begin(Primitive primitive)
{
    m_calls.push_back(std::string("begin ") + primitiveName(primitive));
}

void RecordingDrawSink::end()
{
    m_calls.emplace_back("end");
}

void RecordingDrawSink::normal(double x, double y, double z)
{
    m_calls.push_back(numbers("normal", {x, y, z}));
}

void RecordingDrawSink::vertex(double x, double y, double z)
{
    m_calls.push_back(numbers("vertex", {x, y, z}));
}

int RecordingDrawSink::count(const std::string& prefix) const
{
    int n = 0;
    // A line shorter than prefix does not match, and an empty prefix counts all lines. Prefixes do
    // not stop at words: "vertex 1" also counts "vertex 10 0 0".
    for (const std::string& call : m_calls)
        if (call.compare(0, prefix.size(), prefix) == 0)
            ++n;
    return n;
}

} // namespace KTV
