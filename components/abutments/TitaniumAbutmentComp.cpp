/*
 * Loads the export offsets and the coating state of a titanium abutment and works out the channel
 * geometry for its export. A load through dbselect comes first: it replaces the default offsets
 * and narrows the interface diameter of a coated tooth. After that, handleEvent offers each
 * command to the titanium export before the general handling. getAsaExportGeometry stores nothing;
 * it reads the solid, the ASA model and the neighbouring crown afresh on each call.
 */
#include "components/abutments/TitaniumAbutmentComp.h"

#include "components/ProductExportRun.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/options/CoOption.h"
#include "data/options/CoOptionHelper.h"
#include "design/models/RotationAboutY.h"
#include "design/solids/ASA.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CementedCrownSolid.h"
#include "editor/bus/BrandelObject.h"
#include "editor/bus/TypeIds.h"
#include "export/abutment/TiExport.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/XForm.h"
#include "services/Config.h"

namespace KTV
{

TitaniumAbutmentComp::TitaniumAbutmentComp(const std::string& name, const brandel::CaseId& caseId, int tooth,
                                           bool healing)
    : AbutmentComp(name, caseId, tooth, healing)
{
    m_logger = std::make_shared<Logger>("morvane.zpr.components.titaniumabutmentcomp");
}

TitaniumAbutmentComp::~TitaniumAbutmentComp()
{
    for (brandel::BrandelObject* object : m_objects)
        delete object;
}

int TitaniumAbutmentComp::getId() const
{
    return getToothNumber();
}

void TitaniumAbutmentComp::handleEvent(Command& command)
{
    // The fallback names ToothPartComp directly, so a handler added to AbutmentComp would be
    // bypassed here.
    if (!detail::runProductExport<TiExport>(this, command))
        ToothPartComp::handleEvent(command);
}

void TitaniumAbutmentComp::dbselect(Command& command)
{
    ToothPartComp::dbselect(command);
    // Without loaded parameters the three offsets keep their initial values of 0.4, 2.0 and 2.0.
    if (m_parametersLoaded)
    {
        m_willeminDiameterOffset = Config::getDouble("Export", "WilleminDiameterOffset");
        m_willeminStartOffset = Config::getDouble("Export", "WilleminStartOffset");
        m_willeminOffsetFromTop = Config::getDouble("Export", "WilleminOffsetFromTop");
    }
    for (const auto& option : CoOptionHelper().read(getCaseItemId(), getToothNumber()))
    {
        if (!option || !option->isSunveil())
            continue;
        // The flag is set even when no case root is found; the interface diameter then stays as it
        // was.
        m_coating = true;
        if (const QuorvaneCaseComp* root = findQuorvaneCaseComp(this))
        {
            // The full thickness comes off the diameter, not twice the thickness: 4.0 with a
            // coating of 0.05 becomes 3.95.
            InterfaceParameters coated = m_interface;
            coated.interfaceDia -= root->getCoatingThickness();
            m_interface = coated;
        }
        // Stopping at the first match keeps a second such option from taking the thickness off
        // again.
        break;
    }
}

bool TitaniumAbutmentComp::isA(int typeId) const
{
    return typeId == TypeIds::TitaniumAbutmentComp || AbutmentComp::isA(typeId);
}

int TitaniumAbutmentComp::getTypeId() const
{
    return TypeIds::TitaniumAbutmentComp;
}

void TitaniumAbutmentComp::computeExportFrame()
{
    placeOnPoiForExport();
}

int TitaniumAbutmentComp::getExportId() const
{
    return m_exportId;
}

void TitaniumAbutmentComp::setExportId(int id)
{
    m_exportId = id;
}

void TitaniumAbutmentComp::getAsaExportGeometry(Point3& point, Vector3& direction, Point3& crownPoint)
{
    // All three outputs start at zero, so a caller gets zeros for whatever has no model behind it.
    point = Point3(0.0, 0.0, 0.0);
    direction = Vector3(0.0, 0.0, 0.0);
    crownPoint = Point3(0.0, 0.0, 0.0);
    TransformParameters neutral;
    const TransformParameters* t = getTransformParameters();
    if (!t)
        t = &neutral;
    // A default XForm fills the matrix first, so the inversion below has a defined input when
    // there is no solid.
    Transformer solid;
    XForm().toTransformer(solid);
    if (m_solid)
        m_solid->getTransform().toTransformer(solid);
    Transformer hex;
    rotationAboutY(t->getHexRotation(), hex);
    Transformer poi;
    makePoiTransform(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(), poi);
    // Export frame: the inverses of the solid's transform, the hex rotation and the POI frame.
    solid.invert();
    hex.invert();
    poi.invert();
    Transformer solidAndHex;
    solidAndHex.multiply(solid, hex);
    Transformer frame;
    frame.multiply(solidAndHex, poi);
    if (m_asa)
    {
        point = transformPoint(frame.m, m_asa->getBottomPoint());
        direction = transformVector(frame, m_asa->getBottomDirection());
    }
    // The unit, the crown, its solid and the outer channel may each be absent; crownPoint then
    // stays at the origin while the ASA values remain valid.
    auto* unit = dynamic_cast<ToothUnitComp*>(getParent());
    CementedCrownComp* crown = unit ? unit->getCementedCrown() : nullptr;
    CementedCrownSolid* crownSolid = crown ? crown->getSolid() : nullptr;
    if (crownSolid && crownSolid->outerChannel)
        crownPoint = transformPoint(frame.m, crownSolid->outerChannel->getCheckPoint());
}

double TitaniumAbutmentComp::getAsaChannelRadius()
{
    return m_asa ? m_asa->radius : 0.0;
}

} // namespace KTV
