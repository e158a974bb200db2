#include "services/kernel/VectorHelpers.h"

#include <locale>
#include <sstream>

namespace KTV
{

Vector3 perpendicularComponent(Vector3 direction, Vector3 vector)
{
    // Unchecked: a zero direction divides by zero.
    const double length = direction.length();
    const Vector3 unit(direction.x / length, direction.y / length, direction.z / length);
    const double along = unit.dot(vector);
    return Vector3(vector.x - along * unit.x, vector.y - along * unit.y, vector.z - along * unit.z);
}

std::string tripletText(const Triplet& t)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "(" << t.x << ", " << t.y << ", " << t.z << ")";
    return out.str();
}

} // namespace KTV
