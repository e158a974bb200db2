/*
 * Builds a cylinder mesh with a VTK source and sizes it from the interface data of the tooth's
 * case item. Construction already yields a drawable mesh with the default radius. dbselect later
 * replaces only the radius and regenerates the same source, whose output getOutput hands out.
 */
#include "components/abutments/ImplantCylinderComp.h"

#include "data/catalogues/InterfaceParametersDAOFactory.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/options/BusinessOptionsCaseItemDAOFactory.h"
#include "editor/bus/TypeIds.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <vtkCylinderSource.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <memory>
#include <stdexcept>

namespace KTV
{

namespace
{

const Logger& logger()
{
    static const Logger instance("morvane.zpr.components.implantcylindercomp");
    return instance;
}

} // namespace

// The cylinder source; set up at construction.
struct ImplantCylinderComp::Impl
{
    vtkSmartPointer<vtkCylinderSource> cylinder = vtkSmartPointer<vtkCylinderSource>::New();
};

ImplantCylinderComp::ImplantCylinderComp(const std::string& name, const brandel::CaseId& caseId, int tooth,
                                         brandel::Component*)
    : brandel::ZPRComponent(name, caseId, tooth, nullptr), m_impl(std::make_unique<Impl>()),
      m_labelPosition(0.0, 0.0, 0.0)
{
    // The offset must match the one dbselect subtracts: tooth 14 is stored as 614 and read back as
    // 14.
    setData(tooth + 600);
    m_impl->cylinder->SetHeight(m_height);
    m_impl->cylinder->SetRadius(m_radius);
    m_impl->cylinder->SetResolution(20);
    // VTK runs the cylinder along y about its centre, so a height of 40 spans y from -20 to 20.
    m_impl->cylinder->SetCenter(0.0, 0.0, 0.0);
    // getOutput does not run the source itself, so each change of size has to be followed by an
    // update.
    m_impl->cylinder->Update();
}

ImplantCylinderComp::~ImplantCylinderComp() = default;

int ImplantCylinderComp::getId() const
{
    return getToothNumber() + 600;
}

vtkSmartPointer<vtkPolyData> ImplantCylinderComp::getOutput()
{
    return m_impl->cylinder->GetOutput();
}

void ImplantCylinderComp::dbselect(Command&)
{
    const int tooth = int(getData()) - 600;
    std::unique_ptr<TransformerDAO> transformers(TransformerDAOFactory::getDAO(""));
    if (!transformers)
        throw std::runtime_error("--ImplantCylinderComp::dbselect() Can't access database.");
    // The transformer is read only to prove that one exists; its values are not used. Both throws
    // come before the radius is touched.
    if (transformers->read(getCaseItemId(), tooth) == Transformer())
        throw std::runtime_error("--ImplantCylinderComp::dbselect() Transformer not found.");

    std::unique_ptr<CaseItemDAO> caseItems(BusinessOptionsCaseItemDAOFactory::getDAO(""));
    std::unique_ptr<InterfaceParametersDAO> interfaces(InterfaceParametersDAOFactory::getDAO(""));
    if (!caseItems || !interfaces)
    {
        logger().error(
            "(ImplantCylinderComp::dbselect) no case item or interface data access; the radius stays " +
            std::to_string(m_radius));
        return;
    }
    const CaseItem item = caseItems->read(getCaseItemId(), tooth);
    // The configuration picks the lookup key: the interface id alone, or the implant id with 1 for
    // zirconia and 0 otherwise.
    const InterfaceParameters interface =
        Config::getBool("InterfaceParameter", "ByInterfaceId")
            ? interfaces->read(item.getInterfaceId())
            : interfaces->read(item.getImplantId(), item.getZirconia() ? 1 : 0);
    // The record holds a diameter, so 4.5 gives a radius of 2.25.
    m_radius = interface.interfaceDia / 2.0;
    m_impl->cylinder->SetRadius(m_radius);
    m_impl->cylinder->Update();
}

bool ImplantCylinderComp::isA(int typeId) const
{
    return typeId == TypeIds::ImplantCylinderComp;
}

ImplantCylinderComp* ImplantCylinderComp::clone() const
{
    // The copy starts with the default radius and needs its own dbselect; the caller receives a
    // raw pointer to it.
    return new ImplantCylinderComp(getName(), getCaseId(), getToothNumber(), nullptr);
}

int ImplantCylinderComp::getTypeId() const
{
    return TypeIds::ImplantCylinderComp;
}

} // namespace KTV
