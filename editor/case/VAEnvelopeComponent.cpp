/*
 * Turns the articulator's per-tooth envelope surfaces into one drawable mesh in case coordinates.
 * Events and updateEnvelope() both end in buildGeometry(), which reads the shared articulator and
 * refills m_output. Without an articulator that holds data, the previous mesh stays as it was.
 */
#include "editor/case/VAEnvelopeComponent.h"

#include "design/occlusion/VADATA.h"
#include "design/occlusion/VADATALoader.h"
#include "design/occlusion/VirtArticulator.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/ConsoleLine.h"

#include <vtkPolyData.h>

#include <vector>

namespace brandel
{

VAEnvelopeComponent::VAEnvelopeComponent(const std::string& name, const CaseId& caseId, Component* parent)
    : ZPRComponent(name, caseId, 0, parent), m_output(vtkSmartPointer<vtkPolyData>::New())
{
}

VAEnvelopeComponent::~VAEnvelopeComponent() = default;

int VAEnvelopeComponent::getId() const
{
    return -1;
}

void VAEnvelopeComponent::handleEvent(KTV::Command&)
{
    buildGeometry();
}

vtkSmartPointer<vtkPolyData> VAEnvelopeComponent::getOutput()
{
    return m_output;
}

void VAEnvelopeComponent::buildGeometry()
{
    // The exists() test comes first because the same argument list is what VAFrameComponent uses
    // to create an empty articulator; drawing must not create one.
    KTV::VirtArticulator* articulator =
        KTV::VirtArticulator::exists()
            ? KTV::VirtArticulator::instance(nullptr, nullptr, nullptr, nullptr, nullptr, KTV::XForm(), false)
            : nullptr;
    KTV::VADATA* data = articulator && articulator->valid ? articulator->data() : nullptr;
    if (!data)
        return;
    // Working coordinates into case coordinates.
    const KTV::XForm toCase = KTV::detail::inverseXForm(data->caseToWork());
    std::vector<KTV::PointMatrix> grids;
    for (const auto& envelope : data->toothEnvelopes())
    {
        // Teeth without an envelope, or with one of no rows, add no grid.
        if (!envelope || envelope->surface().rows() == 0)
            continue;
        // The points are transformed in a copy, so the articulator's own surface keeps its working
        // coordinates.
        KTV::PointMatrix grid(envelope->surface());
        for (unsigned i = 0; i < grid.rows(); ++i)
            for (unsigned j = 0; j < grid.cols(); ++j)
                grid.getPoint(i, j) = toCase.transformPoint(grid.getPoint(i, j));
        grids.push_back(grid);
    }
    // Emptied first, so an earlier mesh does not remain when no grid was collected.
    m_output->Initialize();
    KTV::pointMatricesToPolyData(grids, {}, false, m_output);
}

void VAEnvelopeComponent::updateEnvelope()
{
    KTV::writeConsoleLine("update one envelope");
    buildGeometry();
}

} // namespace brandel
