#pragma once
// The core surface placement shared by the core surface and core lab model views (internal to
// export/abutment).

#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Point3.h"

#include <string>

namespace KTV
{

class AbutmentComp;
class Logger;

// The texts a view logs for the shared steps.
struct CoreSurfaceMessages
{
    const char* folderMissing;
    const char* systemMissing;
    const char* invalidSolid;
};

// One run of the shared steps: prepare makes the folder and archives the old file, reads the
// coordinate system and the stored case transform, and leaves the solid's mesh at its resolution,
// without counterbore cut, placed by the placement transform. The destructor switches the cut back
// on when it was on.
class CoreSurfaceRun
{
public:
    CoreSurfaceRun(AbutmentComp& abutment, const Logger& logger);
    ~CoreSurfaceRun();
    CoreSurfaceRun(const CoreSurfaceRun&) = delete;
    CoreSurfaceRun& operator=(const CoreSurfaceRun&) = delete;

    // False after the message when the folder cannot be made or the solid is not valid.
    bool prepare(const std::string& path, const CoreSurfaceMessages& messages);
    // The jaw's quarter turn of the abutment's tooth, when the case was scanned with "iTero".
    void turnForJaw(TriangleMesh& target) const;

    TriangleMesh mesh;
    // The coordinate system reads "global" (any letter case).
    bool caseTransform = false;
    // Global and scanned with an "iTero" scanner.
    bool jawRotation = false;

private:
    AbutmentComp& m_abutment;
    const Logger& m_logger;
    bool m_restoreCut = false;
};

// Makes sure the folder of path exists (created when missing) and moves an existing file at path
// into its "archive" subfolder; false after logging missingMessage when the folder cannot be made.
bool prepareOutputFolder(const std::string& path, const Logger& logger, const char* missingMessage);

namespace detail
{
// The rows of the quarter turn about x of the tooth's jaw: (x, z, -y) for teeth 1 to 16, (x, -z, y)
// for 17 to 32, the identity otherwise.
Transformer jawQuarterTurnTransform(int tooth);
// The stored transform times the POI transform, or the POI transform when none is stored (all
// sixteen values zero) or the case transform is not used.
Transformer placementWithStored(const Transformer& stored, const Transformer& poi, bool caseTransform);
} // namespace detail

} // namespace KTV
