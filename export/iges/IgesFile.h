#pragma once
// Writes a list of IGES entities as one file.

#include <string>

namespace KTV
{

class IgesNode;
class IgesGlobalSection;

class IgesFile
{
public:
    // Results of write.
    enum Result
    {
        Written = 0,
        OutputNotWritten = 701,
        // Kept from the former temporary-file scheme; write no longer answers them.
        DirectoryTempNotCreated = 702,
        ParameterTempNotCreated = 703,
        ParameterTempNotReopened = 704,
        DirectoryTempNotReopened = 705,
        EntityFailed = -100
    };

    // Start, global, directory, parameter and terminate sections at path, in 80-column records
    // ending in CR LF. The sections are built in memory and the file is replaced whole through a
    // temporary beside it: on any failure path is left as it was. Without a global section one is
    // created for (path, units) and destroyed after a successful write; a section handed back is
    // the caller's to destroy. 0; 701 when the file cannot be written; -100 when an entity fails.
    // temporaryFolder and the suffix numbers named the former section files and are not used.
    static int write(const std::string& path, IgesNode* head, int units, IgesGlobalSection*& globalSection,
                     const std::string& temporaryFolder, int suffixA, int suffixB);
};

} // namespace KTV
