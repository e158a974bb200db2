#pragma once
// The built-in catalogue of the 50 inspection items and the conversions between item names and
// ids.

#include <string>
#include <vector>

namespace KTV
{

// One row of the catalogue: the item id (the key used everywhere else), its name (the key of
// the criteria catalogue and the report storage), display group and label, decimals shown, and
// whether the user may hide it.
struct InspectionItemRow
{
    int id;
    const char* name;
    const char* group;
    const char* label;
    int decimals;
    bool hideable;
};

// The 50 rows in catalogue order (rows 30 to 37 carry ids 34 to 37, then 30 to 33).
const std::vector<InspectionItemRow>& inspectionItemCatalogue();

// The id of the first row whose name equals the text, ASCII letter case ignored; 50 when none.
int inspectionItemId(const std::string& name);
// The name of the row with the id; empty when no row has it.
std::string inspectionItemName(int id);

} // namespace KTV
