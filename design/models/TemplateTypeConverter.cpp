/*
 * Fills three lookup tables from one small table of representative teeth and answers queries from
 * them. toToothNumber combines the other two queries: it compares the tooth's type and, if that
 * differs, looks up the representative in the tooth's quadrant.
 */
#include "design/models/TemplateTypeConverter.h"

namespace KTV
{

namespace
{

int lookup(const std::map<int, int>& table, int key)
{
    const auto it = table.find(key);
    return it == table.end() ? 0 : it->second;
}

// Template type, then the tooth numbers of quadrants 0, 1, 2 and 3.
constexpr int kRepresentatives[7][5] = {{7, 2, 15, 31, 18}, {6, 3, 14, 30, 19}, {5, 4, 13, 29, 20},
                                        {4, 5, 12, 28, 21}, {3, 6, 11, 27, 22}, {2, 7, 10, 26, 23},
                                        {1, 8, 9, 25, 24}};

} // namespace

TemplateTypeConverter::TemplateTypeConverter()
{
    for (int tooth = 1; tooth <= 32; ++tooth)
    {
        // The quadrant numbers are not in tooth order: 17-24 is 3 and 25-32 is 2. They must agree
        // with the column order of kRepresentatives.
        quadrants[tooth] = tooth <= 8 ? 0 : tooth <= 16 ? 1 : tooth <= 24 ? 3 : 2;
        templateTypes[tooth] = 0;
    }
    for (const auto& row : kRepresentatives)
        for (int quadrant = 0; quadrant < 4; ++quadrant)
        {
            const int tooth = row[quadrant + 1];
            representatives[row[0]][quadrant] = tooth;
            templateTypes[tooth] = row[0];
        }
    // Third molars share the second molars' template.
    for (int tooth : {1, 16, 17, 32})
        templateTypes[tooth] = 7;
}

TemplateTypeConverter::~TemplateTypeConverter() = default;

const TemplateTypeConverter& TemplateTypeConverter::instance()
{
    static const TemplateTypeConverter converter;
    return converter;
}

int TemplateTypeConverter::templateTypeOf(int toothNumber) const
{
    return lookup(templateTypes, toothNumber);
}

int TemplateTypeConverter::quadrantOf(int toothNumber) const
{
    return lookup(quadrants, toothNumber);
}

// Type 6 for tooth 20 gives 19, the representative in quadrant 3. Tooth 1 already has type 7 and
// is returned itself, not as 2. A number outside 1-32 counts as type 0 in quadrant 0, so type 6
// for 99 gives 3, while type 0 gives 99 back.
int TemplateTypeConverter::toToothNumber(int templateType, int toothNumber) const
{
    if (templateTypeOf(toothNumber) == templateType)
        return toothNumber;
    const auto it = representatives.find(templateType);
    return it == representatives.end() ? 0 : lookup(it->second, quadrantOf(toothNumber));
}

bool isSecondMolar(int toothNumber)
{
    return toothNumber == 2 || toothNumber == 15 || toothNumber == 18 || toothNumber == 31;
}

bool isThirdMolar(int toothNumber)
{
    return toothNumber == 1 || toothNumber == 16 || toothNumber == 17 || toothNumber == 32;
}

} // namespace KTV
