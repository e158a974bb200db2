#pragma once
// Second base of every file-back-end data access object: the case data folder and the case files
// in it.

#include "data/orders/CaseToothIndex.h"

#include <string>
#include <vector>

namespace KTV
{

class Logger;
class XmlCaseDAO;
class XmlFileProxy;

// Holds the data folder of the object's pool and whether its case files are enciphered (".qmf")
// or plain (".xml"). Names and lists the case files and looks case-tooth ids up through the
// case-tooth index objects of the same form; reads and writes no document itself, except the
// scan behind maxCaseToothId. Lives inside its data access object; not thread-safe (the case
// file store it shares is not locked).
class XmlCaseMixin
{
public:
    XmlCaseMixin() = default;
    virtual ~XmlCaseMixin();

    virtual bool isEnciphered() const { return m_enciphered; }
    virtual void setEnciphered(bool enciphered) { m_enciphered = enciphered; }

    const std::string& getDirectory() const { return m_directory; }
    void setDirectory(const std::string& directory) { m_directory = directory; }

    // The decimal digits of the number, then ".qmf" or ".xml" ("0.xml", "104233.qmf").
    std::string caseFileName(unsigned int caseNumber) const;
    // The folder joined with caseFileName of the number taken as unsigned 32-bit.
    std::string caseFilePath(int caseNumber) const;
    // The folder joined with a name of the caller's choosing.
    std::string filePath(const std::string& name) const;
    // The case's file from the case file store, not loaded.
    XmlCaseDAO* caseFile(int caseNumber) const;
    // The case's file, loaded; null (logged as detail::loadLogged does) when it cannot be read.
    XmlCaseDAO* loadCaseFile(int caseNumber, const Logger& logger) const;
    // Case numbers of the case files of this form in the folder, in the file system's order; empty
    // when the folder does not exist. File-system errors while walking it are thrown. Inside an
    // open CaseFileSaveScope the folder is walked once per scope.
    std::vector<int> listCaseFiles() const;
    // The name ends exactly in this form's extension and the rest is a whole 32-bit integer with an
    // optional sign ("+9.xml" is case 9, "12.XML" and "7.xml.xml" are no case files).
    bool isCaseFile(const std::string& fileName) const;
    // The highest case-tooth id stored in any case file of the folder, -1 when there is none.
    // Remembered per folder until a case file of it changes on disk or an id is created here.
    int maxCaseToothId() const;
    // The case-tooth id of a case and tooth through the index object of this form on the pool
    // name; created when missing unless findOnly. -1 when there is none.
    int getCaseToothId(const std::string& poolName, const std::string& caseNumber, int tooth,
                       bool findOnly) const;
    int getCaseToothId(const std::string& poolName, int caseNumber, int tooth, bool findOnly) const;
    // The index record of an id; all fields -1 when no case file holds it.
    CaseToothIndex getCaseToothIndex(const std::string& poolName, int caseToothId) const;

    // Forgets the remembered highest id of a folder (after an id was written there).
    static void forgetMaxCaseToothId(const std::string& directory);

protected:
    // The folder configured for the pool name in the business or the design manager; empty when
    // there is none.
    static std::string businessPoolDirectory(const std::string& poolName);
    static std::string designPoolDirectory(const std::string& poolName);

private:
    // listCaseFiles from the folder itself.
    std::vector<int> walkCaseFiles() const;

    std::string m_directory;
    bool m_enciphered = false;
};

namespace detail
{
// The folder and the name joined by "/" unless the folder is empty or ends in "/" or the name
// starts with one.
std::string joinPath(const std::string& folder, const std::string& name);
} // namespace detail

namespace detail
{

// The load steps of the file back ends; each logs "Could not load file: <path>" when it fails.
// The file's document, loaded; false when it cannot be read.
bool loadLogged(XmlFileProxy& file, const Logger& logger);
// Loaded, or made new when the file does not exist yet; false when an existing file cannot be read.
bool loadOrStart(XmlFileProxy& file, const Logger& logger);
// Loaded; false when it cannot be (not logged while an earlier document stays).
bool loadExisting(XmlFileProxy& file, const Logger& logger);
// Saves the file; false, with the error "Could not save file: <path>", when the save fails.
bool saveLogged(XmlFileProxy& file, const Logger& logger);

} // namespace detail

} // namespace KTV
