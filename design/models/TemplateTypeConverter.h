#pragma once
// Tables between tooth numbers, template types (1 central incisor ... 7 second and third molar, 0
// none) and quadrants (1-8 -> 0, 9-16 -> 1, 17-24 -> 3, 25-32 -> 2). Filled once by the constructor
// and only read afterwards, so every crown thread may use the process-wide instance without a lock:
// a missing key answers 0 and is not inserted.

#include <map>

namespace KTV
{

class TemplateTypeConverter
{
public:
    TemplateTypeConverter();
    virtual ~TemplateTypeConverter();

    // The process-wide tables.
    static const TemplateTypeConverter& instance();

    // The template type of the tooth; 0 for a number without a class.
    int templateTypeOf(int toothNumber) const;
    // The quadrant of the tooth; 0 for a number outside 1-32.
    int quadrantOf(int toothNumber) const;
    // toothNumber when its template type is templateType, else the representative tooth of the
    // template type in the quadrant of toothNumber (0 when there is none).
    int toToothNumber(int templateType, int toothNumber) const;

    std::map<int, int> templateTypes;                  // tooth number -> template type
    std::map<int, int> quadrants;                      // tooth number -> quadrant
    std::map<int, std::map<int, int>> representatives; // template type -> quadrant -> tooth
};

bool isSecondMolar(int toothNumber);
bool isThirdMolar(int toothNumber);

} // namespace KTV
