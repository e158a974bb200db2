#pragma once
// A backslash-separated file path split into its parts.

#include <string>

namespace KTV
{

class CPath
{
public:
    explicit CPath(const char* path);
    virtual ~CPath();

    // True when the file opens for reading.
    bool exists() const;

    const std::string& getPath() const { return m_path; }
    const std::string& getDirectory() const { return m_directory; }
    const std::string& getParentName() const { return m_parentName; }
    const std::string& getFileName() const { return m_fileName; }
    const std::string& getBaseName() const { return m_baseName; }
    const std::string& getExtension() const { return m_extension; }
    bool hasDirectory() const { return m_hasDirectory; }

private:
    std::string m_path;
    std::string m_directory;
    std::string m_parentName;
    std::string m_fileName;
    std::string m_baseName;
    std::string m_extension;
    bool m_hasDirectory = false;
};

} // namespace KTV
