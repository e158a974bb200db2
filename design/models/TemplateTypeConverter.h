#pragma once
// Tables between tooth numbers, template types (1 central incisor ... 7 second and third molar, 0
// none) and quadrants (1-8 -> 0, 9-16 -> 1, 17-24 -> 3, 25-32 -> 2). A missing key is added with 0.

#include <map>

namespace KTV
{

class TemplateTypeConverter
{
public:
    TemplateTypeConverter();
    virtual ~TemplateTypeConverter();

    // The representative tooth of the template type in the quadrant of toothNumber.
    int toToothNumber(int templateType, int toothNumber);

    std::map<int, int> templateTypes;                  // tooth number -> template type
    std::map<int, int> quadrants;                      // tooth number -> quadrant
    std::map<int, std::map<int, int>> representatives; // template type -> quadrant -> tooth
};

bool isSecondMolar(int toothNumber);
bool isThirdMolar(int toothNumber);

} // namespace KTV
