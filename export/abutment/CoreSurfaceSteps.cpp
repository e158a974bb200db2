/*
 * Prepares the core surface mesh for export: it archives the old file, reads the coordinate
 * system, takes the solid's mesh without the counterbore cut and places it. A caller runs prepare
 * first, then turnForJaw on the placed mesh, and keeps the CoreSurfaceRun alive until it is done
 * with the solid, because the destructor restores the cut.
 */
#include "export/abutment/CoreSurfaceSteps.h"

#include "components/abutments/AbutmentComp.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/material/RemoteScanType.h"
#include "design/solids/AbutmentSolid.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace KTV
{

namespace detail
{

// Tooth 8 takes (1, 2, 3) to (1, 3, -2) and tooth 20 takes it to (1, -3, 2).
Transformer jawQuarterTurnTransform(int tooth)
{
    Transformer turn;
    for (int i = 0; i < 4; ++i)
        turn.m[5 * i] = 1.0;
    if (tooth < 1 || tooth > 32)
        return turn;
    const double sign = tooth <= 16 ? 1.0 : -1.0;
    turn.m[5] = 0.0;
    turn.m[6] = sign;
    turn.m[9] = -sign;
    turn.m[10] = 0.0;
    return turn;
}

// All zeros is what a default Transformer holds, so a failed lookup falls back to the POI
// transform.
Transformer placementWithStored(const Transformer& stored, const Transformer& poi, bool caseTransform)
{
    const bool none =
        std::all_of(std::begin(stored.m), std::end(stored.m), [](double v) { return v == 0.0; });
    if (none || !caseTransform)
        return poi;
    Transformer placed;
    placed.multiply(stored, poi);
    return placed;
}

} // namespace detail

bool prepareOutputFolder(const std::string& path, const Logger& logger, const char* missingMessage)
{
    const std::string folder = DataPath::parentDirectory(path);
    if (DataPath::ensureDirectory(folder, true) != 0)
    {
        logger.error(missingMessage);
        return false;
    }
    DataPath::backupFile(path, folder);
    return true;
}

CoreSurfaceRun::CoreSurfaceRun(AbutmentComp& abutment, const Logger& logger)
    : m_abutment(abutment), m_logger(logger)
{
}

CoreSurfaceRun::~CoreSurfaceRun()
{
    // The flag is set only after the solid was found, so getSolid is not asked for a missing one.
    if (m_restoreCut)
        m_abutment.getSolid()->setCBoreCutEnabled(true);
}

bool CoreSurfaceRun::prepare(const std::string& path, const CoreSurfaceMessages& messages)
{
    if (!prepareOutputFolder(path, m_logger, messages.folderMissing))
        return false;

    std::string system = "Local";
    try
    {
        system = Config::getString("Export", "CoreSurfModelCS");
    }
    catch (const ConfigItemNotFound&)
    {
        m_logger.error(messages.systemMissing);
    }
    std::transform(system.begin(), system.end(), system.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (system == "global")
    {
        caseTransform = true;
        // The scanner matters only in the global system; in any other the jaw is not turned.
        jawRotation = RemoteScanType(m_abutment.getCaseItemId()).isITero();
    }

    Transformer stored;
    if (std::unique_ptr<TransformerDAO> dao{TransformerDAOFactory::getDAO("")})
        stored = dao->read(m_abutment.getCaseItemId(), m_abutment.getToothNumber());
    const Transformer placement =
        detail::placementWithStored(stored, m_abutment.getExportMatrix(1), caseTransform);

    AbutmentSolid* solid = m_abutment.getSolid();
    if (!solid)
    {
        m_logger.error(messages.invalidSolid);
        return false;
    }
    // Only a cut that was on is switched off and noted, so a solid without one is left as it was.
    if (solid->resolution.cutEnabled)
    {
        m_restoreCut = true;
        solid->setCBoreCutEnabled(false);
    }
    const AbutmentSolidResolutionParameters resolution = solid->resolution;
    if (const std::shared_ptr<const TriangleMesh> built = solid->getMeshAtResolution(resolution))
        mesh = *built;
    solid->update();
    if (!solid->valid)
    {
        m_logger.error(messages.invalidSolid);
        return false;
    }
    // Placed last: after a false result mesh may be empty or unplaced and must not be used.
    mesh.transform(placement);
    return true;
}

void CoreSurfaceRun::turnForJaw(TriangleMesh& target) const
{
    if (jawRotation)
        target.transform(detail::jawQuarterTurnTransform(m_abutment.getToothNumber()));
}

} // namespace KTV
