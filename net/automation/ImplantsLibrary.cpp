/*
 * Loads implant profiles from an XML library and turns them into meshes. The file is read into
 * memory and parsed into a DOM; addImplant then stores the usable implants under their code, and
 * applyAngulatedAbutment afterwards removes those also listed as non-distal angulated abutments.
 * The two getters look up a code, close its profile to an outline that returns along y = 0 and
 * pass it to revolveProfile. An unreadable or wrongly structured file throws, whereas problems of
 * a single implant are written to the console.
 */
#include "net/automation/ImplantsLibrary.h"

#include "data/files/XmlPlatform.h"
#include "data/files/XmlText.h"
#include "kvtmesh/SimplexMesh.h"
#include "net/automation/ProfileGeometry.h"
#include "services/ConsoleLine.h"
#include "services/Constants.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>

#include <charconv>
#include <fstream>
#include <iterator>
#include <stdexcept>

XERCES_CPP_NAMESPACE_USE

namespace
{

const char* const unreadableLibrary =
    "Failed to load implants description:\nImplants library is absent or cannot be read.";
const char* const libraryWithoutImplants =
    "Failed to load implants description:\n Implants library is absent or cannot be read.";

// The file is read one byte per character: each XML character is taken back as one byte (names) or
// one wide character (codes).
std::string byteText(const XMLCh* text)
{
    std::string result;
    for (; text && *text; ++text)
        result.push_back(static_cast<char>(*text));
    return result;
}

// A character outside ASCII in a UTF-8 file becomes several wide characters: the bytes c3 bc give
// two. Codes passed to the getters must have the same form to be found.
std::wstring wideText(const XMLCh* text)
{
    std::wstring result;
    for (; text && *text; ++text)
        result.push_back(static_cast<wchar_t>(*text));
    return result;
}

// Keeps just the low byte of each character, which undoes wideText for codes taken from the file.
std::string narrow(const std::wstring& text)
{
    std::string result;
    for (wchar_t c : text)
        result.push_back(static_cast<char>(c));
    return result;
}

std::string attribute(const DOMElement& element, const char16_t* name)
{
    return byteText(element.getAttribute(name));
}

const DOMElement* childNamed(const DOMElement& parent, const std::string& name)
{
    for (const DOMElement* child = parent.getFirstElementChild(); child;
         child = child->getNextElementSibling())
    {
        if (byteText(child->getTagName()) == name)
            return child;
    }
    return nullptr;
}

bool endsWithDistal(const std::string& name)
{
    const std::string marker = narrow(KTV::distalMarker());
    // The length test has to come first: for a name shorter than the marker the unsigned
    // difference would wrap around and compare would throw.
    return name.size() >= marker.size() &&
           name.compare(name.size() - marker.size(), marker.size(), marker) == 0;
}

bool booleanText(const std::string& text)
{
    // Only the first character counts, so "yes", "True" and "1" are true, while " true" with a
    // leading blank is false.
    return !text.empty() && std::string("1TYty").find(text[0]) != std::string::npos;
}

int integerText(const std::string& text)
{
    std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos)
        return 0;
    // std::from_chars accepts a minus sign but no plus sign and no leading blanks, hence the
    // skipping. " +3mm" gives 3; text without a number, or a number too large for int, gives 0.
    if (text[start] == '+')
        ++start;
    int value = 0;
    const auto result = std::from_chars(text.data() + start, text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0;
}

KTV::ProfileSegment outlinePoint(double x, double y)
{
    KTV::ProfileSegment point;
    point.x = x;
    point.y = y;
    return point;
}

// Remembers that parsing met an error, so that load can refuse the document even if the parser
// returns one.
class ParseFailure : public DOMErrorHandler
{
public:
    bool handleError(const DOMError& error) override
    {
        // Returning true lets the parser go on after a warning; false stops it.
        if (error.getSeverity() == DOMError::DOM_SEVERITY_WARNING)
            return true;
        failed = true;
        return false;
    }
    bool failed = false;
};

// Releases both DOM objects on every way out of load, including the exceptions. The document needs
// its own release because load sets the parser to hand over its ownership.
struct ParsedDocument
{
    DOMLSParser* parser = nullptr;
    DOMDocument* document = nullptr;
    ~ParsedDocument()
    {
        if (document)
            document->release();
        if (parser)
            parser->release();
    }
};

} // namespace

ImplantsLibrary::ImplantsLibrary(const std::wstring& path)
{
    load(path);
}

ImplantsLibrary::~ImplantsLibrary() = default;

void ImplantsLibrary::load(const std::wstring& path)
{
    // The guard looks at the stored implants, so a new attempt is possible after a load that
    // stored nothing.
    if (!m_implants.empty())
    {
        KTV::writeConsoleLine("WARNING: Attempt to load implants library. Implants Library already loaded.");
        return;
    }
    std::ifstream in(narrow(path), std::ios::binary);
    if (!in)
        throw std::runtime_error(unreadableLibrary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw std::runtime_error(unreadableLibrary);

    KTV::startXmlPlatform();
    // Declared outside the try block because the document is still walked after it. The error
    // handler and the security manager live only inside that block, so the parser must not parse
    // again later.
    ParsedDocument parsed;
    try
    {
        DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(u"LS");
        if (!implementation)
            throw std::runtime_error(unreadableLibrary);
        parsed.parser = implementation->createLSParser(DOMImplementationLS::MODE_SYNCHRONOUS, nullptr);
        DOMConfiguration* config = parsed.parser->getDomConfig();
        config->setParameter(XMLUni::fgDOMNamespaces, false);
        config->setParameter(XMLUni::fgXercesSchema, false);
        SecurityManager security;
        KTV::configureSafeXmlParser(*config, security);
        ParseFailure errors;
        config->setParameter(XMLUni::fgDOMErrorHandler, static_cast<DOMErrorHandler*>(&errors));
        // Makes the document the caller's property; otherwise the parser would free it and
        // ParsedDocument would release it a second time.
        config->setParameter(XMLUni::fgXercesUserAdoptsDOMDocument, true);
        // The source reads straight from bytes without taking ownership (false), so bytes must
        // stay unchanged until parsing is over.
        MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(),
                                 "library-CSRD.xml", false);
        // One character per byte, whatever the file declares.
        source.setEncoding(u"ISO-8859-1");
        // False again, because source is a local object that the wrapper must not delete.
        Wrapper4InputSource input(&source, false);
        try
        {
            parsed.document = parsed.parser->parse(&input);
        }
        catch (const DOMLSException&)
        {
            parsed.document = nullptr;
        }
        if (!parsed.document || errors.failed)
            throw std::runtime_error(unreadableLibrary);
    }
    catch (const XMLException&)
    {
        throw std::runtime_error(unreadableLibrary);
    }
    catch (const DOMException&)
    {
        throw std::runtime_error(unreadableLibrary);
    }

    const DOMElement* root = parsed.document->getDocumentElement();
    if (!root || byteText(root->getTagName()) != "ulmacad")
        throw std::runtime_error(unreadableLibrary);
    const DOMElement* implants = childNamed(*root, "implants");
    if (!implants)
        throw std::runtime_error(libraryWithoutImplants);
    for (const DOMElement* child = implants->getFirstElementChild(); child;
         child = child->getNextElementSibling())
    {
        if (byteText(child->getTagName()) == "implant")
            addImplant(*child);
    }
    // Has to run after the implants were added, since it removes entries from the map and would
    // find none earlier. The section may be missing.
    if (const DOMElement* angulated = childNamed(*root, "angulated_abutments"))
    {
        for (const DOMElement* child = angulated->getFirstElementChild(); child;
             child = child->getNextElementSibling())
        {
            if (byteText(child->getTagName()) == "angulated_abutment")
                applyAngulatedAbutment(*child);
        }
    }
}

void ImplantsLibrary::addImplant(const DOMElement& i_implant)
{
    Implant implant;
    implant.name = attribute(i_implant, u"name");
    const std::wstring code = wideText(i_implant.getAttribute(u"m3_id"));
    if (endsWithDistal(implant.name))
    {
        KTV::writeConsoleLine("WARNING: Implants Library: Skipping distal implant: " + implant.name);
        return;
    }
    const DOMElement* segments = childNamed(i_implant, "segments");
    if (!segments)
    {
        KTV::writeConsoleLine("ERROR: Implants Library: XML format segments is empty.");
        return;
    }
    KTV::readProfileSegments(*segments, implant.profile);
    // An empty profile is only reported: the implant is still stored, and both getters then answer
    // with an empty mesh. Missing segments or a missing external tag, in contrast, keep it out
    // altogether.
    if (implant.profile.empty())
        KTV::writeConsoleLine("ERROR: Implant " + narrow(code) + " - " + implant.name + " profile is empty");
    const DOMElement* external = childNamed(i_implant, "external");
    if (!external)
    {
        KTV::writeConsoleLine("ERROR: Implants Library: external segments tag is empty.");
        return;
    }
    // One-based number of the profile point where the outer surface starts. Unreadable text gives
    // 0, which getImplantSurface refuses.
    implant.external = integerText(byteText(external->getTextContent()));
    m_implants.emplace(code, std::move(implant));
}

void ImplantsLibrary::applyAngulatedAbutment(const DOMElement& i_abutment)
{
    const std::string name = attribute(i_abutment, u"name");
    const DOMElement* distal = childNamed(i_abutment, "distal");
    // An abutment counts as distal by its name or by its distal element. Such an entry leaves the
    // implants alone, while any other removes what is stored under its code.
    if (endsWithDistal(name) || (distal && booleanText(byteText(distal->getTextContent()))))
    {
        KTV::writeConsoleLine("WARNING: Implants Library: Skipping distal implant: " + name);
        return;
    }
    m_implants.erase(wideText(i_abutment.getAttribute(u"m3_id")));
}

std::shared_ptr<ImplantsLibrary::Mesh> ImplantsLibrary::getImplantSurface(const std::wstring& m3Id)
{
    const auto range = m_implants.equal_range(m3Id);
    // An unknown code gives null, but a known implant without a usable outer surface gives an
    // empty mesh, so callers can tell the two apart.
    if (range.first == range.second)
        return nullptr;
    // Takes the last entry stored under the code, whereas getImplantCutter takes the first.
    const Implant& implant = std::prev(range.second)->second;
    const std::vector<KTV::ProfileSegment>& profile = implant.profile;
    if (profile.empty() || implant.external < 1 || implant.external > static_cast<int>(profile.size()))
    {
        KTV::writeConsoleLine("ERROR: Implant " + narrow(m3Id) + " - " + implant.name +
                              ": no outer surface (profile of " + std::to_string(profile.size()) +
                              " points, external " + std::to_string(implant.external) + ")");
        return std::make_shared<Mesh>();
    }
    // Drops the points before the outer surface and closes the rest. With five points and external
    // 3 the outline is P3, P4, P5, P1, then (P1.x, 0), (P3.x, 0) and back to P3.
    std::vector<KTV::ProfileSegment> outline(profile.begin() + (implant.external - 1), profile.end());
    // A copy, because the following push_back calls may move the elements and would leave a
    // reference dangling.
    const KTV::ProfileSegment start = outline.front();
    outline.push_back(outlinePoint(profile.front().x, profile.front().y));
    outline.push_back(outlinePoint(profile.front().x, 0.0));
    outline.push_back(outlinePoint(start.x, 0.0));
    outline.push_back(outlinePoint(start.x, start.y));
    KTV::writeConsoleLine("Adding implant: " + narrow(m3Id) + " name " + implant.name);
    return KTV::revolveProfile(outline);
}

std::shared_ptr<ImplantsLibrary::Mesh> ImplantsLibrary::getImplantCutter(const std::wstring& m3Id)
{
    const auto found = m_implants.lower_bound(m3Id);
    // lower_bound may stop at the next greater code, so the key has to be compared. Unlike
    // getImplantSurface, an unknown code gives an empty mesh here, not null.
    if (found == m_implants.end() || found->first != m3Id || found->second.profile.empty())
        return std::make_shared<Mesh>();
    std::vector<KTV::ProfileSegment> outline = found->second.profile;
    const KTV::ProfileSegment first = outline.front();
    const KTV::ProfileSegment last = outline.back();
    // Lengthens the profile by 30 beyond both ends and closes it. A profile from (0, 2) to (10, 3)
    // goes on with (40, 3), (40, 0), (-30, 0), (-30, 2) and ends at (0, 2).
    outline.push_back(outlinePoint(last.x + 30.0, last.y));
    outline.push_back(outlinePoint(last.x + 30.0, 0.0));
    outline.push_back(outlinePoint(first.x - 30.0, 0.0));
    outline.push_back(outlinePoint(first.x - 30.0, first.y));
    outline.push_back(outlinePoint(first.x, first.y));
    return KTV::revolveProfile(outline);
}
