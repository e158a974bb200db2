#pragma once
// The record operations a fuzz input of a data file goes through (shared by the plain and the
// enciphered entries). Only the input's own file, in memory, is read; nothing is written.

#include "data/files/XmlFileProxy.h"

#include "FuzzMemoryFile.h"

#include <xercesc/dom/DOMElement.hpp>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <vector>

namespace fuzz
{

class DataFile : public KTV::XmlFileProxy
{
public:
    DataFile(bool enciphered, const std::string& path)
        : XmlFileProxy(enciphered, path.c_str(), "4567cdef89ab0123", "ba98321076543fed")
    {
    }
    const char* getDocumentTypeName() const override { return "QUORVANE_CASE_XML"; }
    const char* getDocumentElementName() const override { return "QUORVANE_CASE_XML_2_4"; }
};

inline void runRecordOperations(bool enciphered, const std::uint8_t* data, std::size_t size)
{
    FuzzMemoryFile file(data, size);
    if (!file.ok())
        return;
    DataFile proxy(enciphered, file.path());
    if (!proxy.LoadFile())
        return;
    // Records by name and tooth, as the back ends reach them.
    std::map<std::string, std::vector<int>> names;
    for (KTV::XmlFileProxy::Element* tooth : proxy.findTeeth(-1))
        for (KTV::XmlFileProxy::Element* record : proxy.findElements("RECORD", tooth))
        {
            std::map<std::string, std::string> attributes;
            proxy.FindAttributes(record, attributes);
            names[attributes["name"]].push_back(proxy.getToothNumber(tooth));
        }
    proxy.getMaxCaseToothId();
    int budget = 16;
    for (const auto& [name, teeth] : names)
        for (int tooth : teeth)
        {
            if (--budget < 0)
                break;
            for (const KTV::XmlRecord& record : proxy.getRecordsBySeq(tooth, name, -1))
                proxy.updateRecord(record.getId(), {{"Uf_seq", "7"}, {"fuzz", "1"}});
            proxy.getMaxSeq(tooth, name);
            proxy.getAllRecords(name);
            proxy.deleteRecords(tooth, name, 7);
            proxy.insertRecord(tooth, name, {{"Uf_seq", "8"}});
            proxy.deleteRecordsByName(tooth, name);
        }
    for (KTV::XmlFileProxy::Element* table : proxy.findElements("TABLE", nullptr))
    {
        std::map<std::string, std::string> attributes;
        proxy.FindAttributes(table, attributes);
        std::vector<std::map<std::string, std::string>> rows;
        proxy.getTableRecords(rows, attributes["name"], {});
        proxy.getTableRecordsByValue(rows, attributes["name"], "k", "");
        proxy.deleteTableRecords(attributes["name"], {{"k", "v"}});
        proxy.insertTableRecord(attributes["name"], {{"k", "v"}});
        if (--budget < 0)
            break;
    }
    // Serializes; the write itself fails, there being no folder for a temporary beside the input.
    proxy.SaveFile();
}

} // namespace fuzz
