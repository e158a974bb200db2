#pragma once
// Workflow status of a conus structure case, kept as marker files in the case's folder.

#include <string>

namespace KTV
{

// The folder is the conus structure data folder with the case number appended. At most one
// marker ("status." and a name) lies in it.
class ConusStructureStatus
{
public:
    explicit ConusStructureStatus(int caseNumber);

    // A file-system entry of that name exists in the folder (unreadable entries count as absent).
    bool exists(const std::string& fileName) const;
    // The case's structure mesh, "<case>-ConusStructure.stl".
    bool hasStructureFile() const;
    bool isReadyForAbutmentDesign() const;
    bool isReadyForStructureDesign() const;
    // Deletes every regular file named "status." and anything, then creates the named empty
    // file. File-system errors of the walk or a deletion reach the caller (std::filesystem's
    // filesystem_error); the new marker is then not created. Returns false when it could not be
    // created.
    bool setStatus(const std::string& fileName);
    bool setReadyForStructureDesign();

    const std::string& getFolder() const { return m_folder; }

private:
    int m_caseId;
    std::string m_folder;
};

} // namespace KTV
