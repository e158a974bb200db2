#pragma once
// The implants library: the outer profiles of the supported implants read from "library-CSRD.xml"
// and revolved into meshes.

#include "net/automation/ProfileSegment.h"

#include <xercesc/util/XercesDefs.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace kvt
{
template <unsigned D, unsigned N, typename Scalar> class SimplexMesh;
} // namespace kvt

// Implants are keyed by their ERP item code (m3_id); several entries may share a code, kept in
// insertion order. Created, loaded and queried by one component at a time.
class ImplantsLibrary
{
public:
    using Mesh = kvt::SimplexMesh<2, 3, float>;

    struct Implant
    {
        std::string name;
        std::vector<KTV::ProfileSegment> profile;
        // 1-based number of the first profile point of the outer surface.
        int external = 0;
    };

    // Loads the file.
    explicit ImplantsLibrary(const std::wstring& path);
    virtual ~ImplantsLibrary();

    // Throws std::runtime_error "Failed to load implants description:\nImplants library is absent or
    // cannot be read." for a missing or unreadable file or a wrong document element. A second load
    // only warns.
    void load(const std::wstring& path);
    // The revolved outer surface of the last entry of the code; null when the code is unknown, an empty
    // mesh (and an ERROR line naming the code) for an empty profile or `external` outside 1 .. count.
    std::shared_ptr<Mesh> getImplantSurface(const std::wstring& m3Id);
    // The revolved cutter body (the profile extended 30 units past both ends) of the first entry of
    // the code; an empty mesh for an unknown code or an empty profile.
    std::shared_ptr<Mesh> getImplantCutter(const std::wstring& m3Id);

private:
    // One `implant` element: stored, or skipped with its console line.
    void addImplant(const XERCES_CPP_NAMESPACE::DOMElement& i_implant);
    // One `angulated_abutment` element: a distal one only warns, another removes its code's entries.
    void applyAngulatedAbutment(const XERCES_CPP_NAMESPACE::DOMElement& i_abutment);

    std::multimap<std::wstring, Implant> m_implants;
};
