#pragma once
// The alignment files of remotely scanned model casts in a case folder ("N-flo-8-9.stl").

#include <string>
#include <vector>

namespace brandel
{

// Entries split by their first tooth number: 1 to 16 upper, 17 to 32 lower, each in file order.
class FloAlignmentIndex
{
public:
    // Scans the case's folder.
    explicit FloAlignmentIndex(int caseNumber);

    // The entry position of an alignment component name ("FLOALIGN_UPPERCAST_0"), its side in
    // isUpper; -1 when the name is none.
    int findAlignment(const std::string& componentName, bool& isUpper) const;
    // The alignment cast name of an entry ("flo-8-9"); empty for a position out of range.
    std::string upperName(int position) const;
    std::string lowerName(int position) const;

private:
    std::vector<std::vector<int>> m_teethLists;
    std::vector<std::string> m_fileNames;
    std::vector<int> m_upperEntries;
    std::vector<int> m_lowerEntries;
};

} // namespace brandel
