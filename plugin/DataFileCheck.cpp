#include "plugin/DataFileCheck_p.h"

#include "data/files/Crypto.h"
#include "data/files/XmlFileProxy.h"

namespace pelko
{
namespace detail
{
namespace
{

// A proxy of its own, never the data layer's cached one, so the check caches nothing.
class CheckedFile : public KTV::XmlFileProxy
{
public:
    explicit CheckedFile(const std::string& path)
        : XmlFileProxy(true, path.c_str(), KTV::getCipherKeyText(), KTV::getCipherIvText())
    {
    }
    const char* getDocumentTypeName() const override { return "QUORVANE_CASE_XML"; }
    const char* getDocumentElementName() const override { return "QUORVANE_CASE_XML_2_4"; }
};

} // namespace

bool dataLayerReads(const std::string& path)
{
    try
    {
        CheckedFile file(path);
        return file.LoadFile();
    }
    catch (const std::exception&)
    {
        return false;
    }
}

} // namespace detail
} // namespace pelko
