/*
 * Loads the preferences of a tooth and gives its base surface a fixed lead-in instead of one read
 * from a record. For the two suprastructure connector materials, dbselect also fetches the
 * connection reference, the interface, screw and blank data and the connector library. It finishes
 * with setAbutmentModels, which pushes the parameters and the case-wide mesh settings into the
 * base surface. Preference access errors are logged and end the load early.
 */
#include "components/abutments/NullAbutmentComp.h"

#include "components/outputs/QuorvaneCaseComp.h"
#include "data/access/DAOSysException.h"
#include "data/material/ConfigureParameters.h"
#include "data/material/DetermineMaterial.h"
#include "data/options/BusinessOptionsCaseItemDAOFactory.h"
#include "data/settings/PreferenceDAO.h"
#include "data/settings/PreferenceDAOFactory.h"
#include "design/models/BaseSurface.h"
#include "editor/bus/TypeIds.h"
#include "net/automation/ImplantsLibrary.h"
#include "services/DataPaths.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace KTV
{

NullAbutmentComp::NullAbutmentComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : AbutmentComp(name, caseId, tooth, false)
{
    m_logger = std::make_shared<Logger>("morvane.zpr.components.nullabutmentcomp");
}

NullAbutmentComp::~NullAbutmentComp()
{
    // The library is held by a raw pointer that this class owns; it is null unless a connector
    // case loaded one.
    delete m_connectorLibrary;
}

int NullAbutmentComp::getId() const
{
    return getToothNumber();
}

void NullAbutmentComp::handleEvent(Command& command)
{
    // Calls ToothPartComp directly, so event handling in AbutmentComp is bypassed.
    ToothPartComp::handleEvent(command);
}

void NullAbutmentComp::dbselect(Command&)
{
    try
    {
        std::unique_ptr<PreferenceDAO> dao(PreferenceDAOFactory::getDAO(""));
        if (!dao)
        {
            m_logger->error("(AbutmentComp::dbselect) Can't access database.");
            return;
        }
        const int caseItem = getCaseItemId();
        const int tooth = getToothNumber();
        m_preference.assign(dao->read(caseItem, tooth));
        m_healingDiameter = 5.0;
        // An empty key counts as no stored preference. The defaults must be filled in before the
        // copy below, so that both preference members agree.
        if (m_preference.getPrefKey().empty())
            m_preference.setDefaults(tooth);
        // No design note is applied here: the design-note preference is the order's.
        m_notesPreference.assign(m_preference);
        DetermineMaterial material(getCaseIdNumber(), tooth);
        if (material.isQuorvaneSuprastructureImplantConnector() ||
            material.isQuorvaneSuprastructureAbutmentConnector())
        {
            std::unique_ptr<CaseItemDAO> items(BusinessOptionsCaseItemDAOFactory::getDAO(""));
            if (items)
                m_connectorItem = items->read(caseItem, tooth).getConnectionReference();
            ConfigureParameters(caseItem, tooth, "").compute(m_interface, m_screw, m_blank);
            const std::string path = DataPaths::join(DataPaths::templates(), "library-CSRD.xml");
            delete m_connectorLibrary;
            // Cleared before the new load because the constructor can throw; a stale pointer would
            // otherwise be deleted again by the destructor or the next dbselect.
            m_connectorLibrary = nullptr;
            try
            {
                m_connectorLibrary = new ::ImplantsLibrary(std::wstring(path.begin(), path.end()));
            }
            catch (const std::runtime_error& e)
            {
                // A missing or broken library leaves the case without connector meshes, not unopened.
                m_logger->error("(NullAbutmentComp::dbselect) " + path + ": " + e.what());
            }
        }
        // Reached for every material, even when the connector library failed to load.
        setAbutmentModels();
    }
    catch (const PreferenceDAOSysException& e)
    {
        m_logger->error("(AbutmentComp::dbselect) ");
        m_logger->error(e.what());
    }
}

void NullAbutmentComp::revalidate() {}

bool NullAbutmentComp::isA(int typeId) const
{
    // Also answers to the types AbutmentComp accepts, so a search for those finds this component
    // too.
    return typeId == TypeIds::NullAbutmentComp || AbutmentComp::isA(typeId);
}

int NullAbutmentComp::getTypeId() const
{
    return TypeIds::NullAbutmentComp;
}

void NullAbutmentComp::setAbutmentModels()
{
    if (!m_baseSurface)
        return;
    m_baseSurface->setAbutmentParameters(m_params);
    const QuorvaneCaseComp* root = findQuorvaneCaseComp(this);
    // Without a case component above, the model's own value is used, so the assignment below
    // changes nothing and the lead-in still gets a tolerance.
    const double tolerance = root ? root->getBaseSurfaceTolerance() : m_baseSurface->minEmergenceHeight;
    // The cone, shoulder and tissue-cone constants have no member on the model.
    m_baseSurface->minEmergenceHeight = tolerance;
    // At least three profiles are kept: a setting of 1 becomes 3, while 16 stays 16.
    if (root)
        m_baseSurface->meshProfileCount = std::max(3, root->getNumBaseProfiles());
    m_baseSurface->leadIn = LeadIn(2.0, 2.0, 0.01, 2.0, 0.0);
    // Must follow the assignment, which replaces the whole lead-in and would discard anything set
    // earlier.
    m_baseSurface->leadIn.setMissingLeadIn(tolerance);
}

} // namespace KTV
