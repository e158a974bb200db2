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
    // Start, global, directory, parameter and terminate sections at path. Without a global section
    // one is created for (path, units) and destroyed after a successful write; a section handed
    // back is the caller's to destroy. The directory and parameter data go through temporary files
    // in temporaryFolder (the working directory when empty) named with the suffix numbers (-1:
    // none). 0, or an error code.
    static int write(const std::string& path, IgesNode* head, int units, IgesGlobalSection*& globalSection,
                     const std::string& temporaryFolder, int suffixA, int suffixB);
};

} // namespace KTV
