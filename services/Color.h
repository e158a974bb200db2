#pragma once
// Named RGBA colour of the scene and tool components.

#include <string>

namespace brandel
{

// Red, green, blue and alpha as doubles, nominally 0 to 1, with a display name.
// A plain value type; copying copies every field.
class Color
{
public:
    Color() = default;
    Color(double red, double green, double blue, double alpha, std::string name)
        : m_red(red), m_green(green), m_blue(blue), m_alpha(alpha), m_name(std::move(name))
    {
    }

    double red() const { return m_red; }
    double green() const { return m_green; }
    double blue() const { return m_blue; }
    double alpha() const { return m_alpha; }
    const std::string& name() const { return m_name; }

    void setRed(double value) { m_red = value; }
    void setGreen(double value) { m_green = value; }
    void setBlue(double value) { m_blue = value; }
    void setAlpha(double value) { m_alpha = value; }
    void setName(const std::string& name) { m_name = name; }

private:
    double m_red = 0.0;
    double m_green = 0.0;
    double m_blue = 0.0;
    double m_alpha = 1.0;
    std::string m_name;
};

} // namespace brandel
