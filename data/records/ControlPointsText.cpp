/*
 * Turns control point lists into text and back and compares them, for records that keep such
 * lists. Writing rounds to two decimals, so a list read back from its text can fail nearPoints
 * against the original: 1.234 returns as 1.23.
 */
#include "data/records/ControlPointsText.h"

#include "data/records/DataObject.h"
#include "data/records/RecordText.h"

namespace KTV
{
namespace detail
{

std::string controlPointsText(const std::vector<Point3>& points)
{
    std::string text;
    for (const Point3& p : points)
    {
        // Every point adds characters, so empty text means the first point, which gets no leading
        // blank.
        if (!text.empty())
            text += ' ';
        text += formatFixed(p.x, 2) + ' ' + formatFixed(p.y, 2) + ' ' + formatFixed(p.z, 2);
    }
    return text.empty() ? std::string("0.0") : text;
}

std::vector<Point3> parseControlPoints(const std::string& text)
{
    const std::vector<std::string> words = splitWords(text);
    std::vector<Point3> points;
    points.reserve(words.size() / 3);
    // Five words give one point: i = 3 fails since 3 + 2 is not below 5. Adding to i, not
    // subtracting from the unsigned size, keeps short lists from wrapping.
    for (std::size_t i = 0; i + 2 < words.size(); i += 3)
        points.emplace_back(parseNumber(words[i]), parseNumber(words[i + 1]), parseNumber(words[i + 2]));
    return points;
}

bool nearPoints(const std::vector<Point3>& a, const std::vector<Point3>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!near(a[i].x, b[i].x) || !near(a[i].y, b[i].y) || !near(a[i].z, b[i].z))
            return false;
    return true;
}

} // namespace detail
} // namespace KTV
