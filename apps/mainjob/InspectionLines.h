#pragma once
// The run's account of the editor's virtual inspection: one line per tooth of the opened case.

#include <set>
#include <string>
#include <vector>

namespace brandel
{
class CaseEditor;
}

namespace KTV
{
class InspectionResult;
}

namespace KTV::mainjob
{

// "tooth T <overall status>" and, when it is not Passed, the items behind it: a Failed tooth its
// failed items with value, unit and limits ("AbutmentHeight 6.9 mm (limits 3.5-3.7)", "at least",
// "at most" where one side has no limit, "limits in conflict: at least A, at most B" for a minimum
// above the maximum), an Unmeasurable or Unachievable one those items by name; a result whose run
// ended with a message "tooth T not inspected: <message>". Values and limits with the item's
// decimals, in mm, degrees, ratio or 1/mm (the emergence profile's curvature); disabled items are
// left out.
std::string inspectionLine(int tooth, const KTV::InspectionResult& result);

// The teeth with an implant of their own, as the open case's order items give them.
std::set<int> implantTeeth(const brandel::CaseEditor& editor);

// One line for each tooth of the open case, lowest number first, as the case's inspection report
// holds its result; a tooth the report has no result for is "tooth T not inspected: <why>" (a
// pontic, no report, no result).
std::vector<std::string> inspectionLines(const brandel::CaseEditor& editor);

// The count of the lines' outcomes: "P of N teeth passed, F failed", then the other outcomes that
// occur ("1 accepted", "2 unmeasurable", "1 not inspected", ...).
std::string inspectionTally(const std::vector<std::string>& lines);

} // namespace KTV::mainjob
