/*
 * Shows a crown and colours it from per-point scalars. updateGeometry feeds the crown's output to
 * the mapper and the clip source, and updateColorMap chooses between articulator contacts and the
 * heat or texture map. Both paths write scalars onto the mapper's input and then install a colour
 * table on the plain and the clip mapper. The crown's distance-map flag controls repeated work: a
 * map is rebuilt while the flag is set, and drawing one clears it.
 */
#include "editor/scene/crown/CrownComponentView.h"

#include "components/crowns/CrownComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/occlusion/ContactList.h"
#include "design/occlusion/Excursion.h"
#include "design/occlusion/VADATA.h"
#include "design/occlusion/VirtArticulator.h"
#include "editor/bus/DesignFlags.h"
#include "editor/bus/TypeIds.h"
#include "editor/caseeditor/CaseEditor.h"
#include "editor/scene/crown/CrownMaps.h"
#include "services/Config.h"
#include "services/ConsoleLine.h"

#include <vtkActor.h>
#include <vtkColorTransferFunction.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <vector>

namespace brandel
{

CrownComponentView::CrownComponentView(Component* component, const std::string& name)
    : ClipComponentView(component, name), m_crown(dynamic_cast<KTV::CrownComp*>(component)),
      m_mapper(vtkPolyDataMapper::New())
{
    // The section decides which configured colours apply. The pontic test comes first, so a crown
    // that belongs to both families uses "Pontic"; a null crown uses "Crown".
    std::string section = "Crown";
    if (m_crown && m_crown->isA(KTV::TypeIds::PonticFamily))
        section = "Pontic";
    else if (m_crown && m_crown->isA(KTV::TypeIds::PreppedFamily))
        section = "Prepped";
    // The configured colours must be stored under their keys before the inactive one is looked up
    // as the starting colour.
    setColorByKey("Color.Active", KTV::Config::getColor(section, "Color.Active", ","));
    setColorByKey("Color.Inactive", KTV::Config::getColor(section, "Color.Inactive", ","));
    setColor(getColorByKey("Color.Inactive"));
    auto* actor = vtkActor::SafeDownCast(getProp());
    vtkProperty* property = actor->GetProperty();
    // Representation 1 is VTK's wireframe, so the line width applies to the mesh edges.
    property->SetRepresentation(1);
    property->SetLineWidth(0.5f);
    if (m_crown && m_crown->isAnatomical())
    {
        property->SetInterpolationToGouraud();
        property->SetSpecularColor(0.3, 0.1, 0.1);
        property->SetSpecular(0.1);
        property->SetSpecularPower(1.0);
    }
    actor->SetMapper(m_mapper);
    updateGeometry();
    // Set here as well because updateGeometry skips it when there is no crown or no output yet.
    setClipSource(m_mapper);
}

CrownComponentView::~CrownComponentView()
{
    // The clip source is restored first, while the mapper still exists; the actor then drops the
    // mapper before this view's reference goes.
    restoreSource();
    vtkActor::SafeDownCast(getProp())->SetMapper(nullptr);
    m_mapper->Delete();
}

// With custom morphing enabled, the morph point handles are synchronised before the ordinary
// update runs. A missing model or case editor just skips that step.
void CrownComponentView::update()
{
    auto* model = m_crown ? dynamic_cast<KTV::LSMCrown*>(m_crown->getModel()) : nullptr;
    if (model && model->customMorphingEnabled && m_caseEditor)
        m_caseEditor->syncMorphPointHandles(getSceneManager(), m_crown);
    ActorComponentView::update();
}

void CrownComponentView::updateColor()
{
    if (!m_crown)
        return;
    // Kept from before the colour change and put back as alpha, so switching between active and
    // inactive leaves the transparency alone.
    const double opacity = getOpacity();
    const bool active = crownmaps::unitNumberOf(m_crown) == KTV::activeToothNumber.load();
    Color color = getColorByKey(active ? "Color.Active" : "Color.Inactive");
    color.setAlpha(opacity);
    setColor(color);
}

void CrownComponentView::updateGeometry()
{
    if (!m_crown)
        return;
    vtkSmartPointer<vtkPolyData> surface = m_crown->getOutput();
    // A new mesh object needs a new clip source too, or clipping would go on with the old one. An
    // unchanged pointer skips both steps.
    if (surface.Get() != m_mapper->GetInput())
    {
        m_mapper->SetInputData(surface);
        setClipSource(m_mapper);
    }
}

// An articulator that is valid and has its colour map on takes precedence over the heat map.
// exists() is asked first, so the instance call with its null arguments is made only when an
// articulator is present.
void CrownComponentView::updateColorMap()
{
    KTV::VirtArticulator* articulator =
        KTV::VirtArticulator::exists()
            ? KTV::VirtArticulator::instance(nullptr, nullptr, nullptr, nullptr, nullptr, KTV::XForm(), false)
            : nullptr;
    if (articulator && articulator->valid && articulator->colorMapOn)
        updateArticulatorMap();
    else
        updateHeatMap();
}

void CrownComponentView::actorColor(double rgb[3])
{
    vtkActor::SafeDownCast(getProp())->GetProperty()->GetDiffuseColor(rgb);
}

// Gives both mappers the same table and its value range and turns scalar colouring on, so clipped
// and unclipped surfaces match.
void CrownComponentView::showTable(vtkColorTransferFunction* table)
{
    for (vtkPolyDataMapper* mapper : {m_mapper, getClipMapper()})
    {
        mapper->SetLookupTable(table);
        mapper->UseLookupTableScalarRangeOn();
        mapper->ScalarVisibilityOn();
    }
}

void CrownComponentView::buildThreeBandHeatMap(double red, double green, double yellow)
{
    double base[3];
    actorColor(base);
    const bool showYellow = crownmaps::readHeatMapSettings().showYellow;
    showTable(crownmaps::threeBandTable(red, green, yellow, showYellow, base));
}

void CrownComponentView::buildGradientHeatMap(double red, double yellow, double green, double cyan,
                                              double blue, double navy)
{
    double base[3];
    actorColor(base);
    showTable(crownmaps::gradientTable(red, yellow, green, cyan, blue, navy, base));
}

void CrownComponentView::buildTextureHeightMap()
{
    if (!m_crown)
        return;
    // The tint is passed on as a bare pointer, so fewer than three components would be read past
    // the end.
    const std::vector<double> tint = m_crown->getColorMapBaseColor();
    if (tint.size() < 3)
        return;
    double base[3];
    actorColor(base);
    showTable(crownmaps::textureHeightTable(tint.data(), base));
}

void CrownComponentView::buildArticulatorMap(bool upper, bool useBase)
{
    if (!KTV::VirtArticulator::exists())
        return;
    double base[3];
    actorColor(base);
    showTable(crownmaps::articulatorTable(upper, useBase, base));
}

// Handles two maps that share the "ColorMap" scalars and the distance-map flag. Texture editing
// comes first and does not depend on the active tooth; the heat map needs this crown to be the
// active one.
void CrownComponentView::updateHeatMap()
{
    if (!m_crown)
        return;
    auto* actor = vtkActor::SafeDownCast(getProp());
    vtkPolyData* surface = m_mapper->GetInput();
    const bool heatOn =
        crownmaps::unitNumberOf(m_crown) == KTV::activeToothNumber.load() && KTV::crownHeatMapShown.load();
    if (KTV::textureEditMode.load() >= 0 && m_crown->isDistanceMapValid())
    {
        // For an LSMCrown model the brush weights replace the distance map, so the values read
        // back below are the weights.
        if (auto* model = dynamic_cast<KTV::LSMCrown*>(m_crown->getModel()))
            m_crown->setDistanceMap(model->brushWeights);
        const std::vector<double> values = m_crown->getDistanceMapCopy();
        if (!values.empty())
        {
            crownmaps::writePointScalars(surface, "ColorMap", values);
            actor->GetProperty()->SetInterpolationToGouraud();
            // Clearing the flag also stops the heat-map branch below from overwriting the texture
            // scalars in the same call.
            m_crown->setDistanceMapValid(false);
            buildTextureHeightMap();
        }
    }
    if (heatOn && m_crown->isDistanceMapValid())
    {
        const std::vector<double> distances = m_crown->getDistanceMapCopy();
        if (!distances.empty())
        {
            crownmaps::writePointScalars(surface, "ColorMap", distances);
            actor->GetProperty()->SetInterpolationToGouraud();
            const crownmaps::HeatMapSettings settings = crownmaps::readHeatMapSettings();
            if (settings.isGradient())
                buildGradientHeatMap(settings.red, settings.yellow, settings.green, settings.cyan,
                                     settings.blue, settings.navy);
            else
                buildThreeBandHeatMap(settings.red, settings.green, settings.yellow);
            m_crown->setDistanceMapValid(false);
        }
    }
}

// Colours the crown by its contacts in the current excursion. Contacts are refreshed if needed,
// turned into one scalar per point, padded to the size of the mesh and shown through the
// articulator table. A return on the way leaves the previous colouring in place.
void CrownComponentView::updateArticulatorMap()
{
    if (!m_crown || !KTV::VirtArticulator::exists())
        return;
    KTV::VirtArticulator* articulator =
        KTV::VirtArticulator::instance(nullptr, nullptr, nullptr, nullptr, nullptr, KTV::XForm(), false);
    // The excursion number is used as an index further down, so anything outside 0 to 4 is turned
    // away here.
    if (!articulator || !articulator->valid || !articulator->data() || articulator->currentExcursion < 0 ||
        articulator->currentExcursion > 4)
        return;
    const int tooth = m_crown->getToothNumber();
    // Tooth 16 still counts as upper, tooth 17 as lower.
    const bool upper = tooth < 17;
    // A changed crown, or the first colouring after a build, is carried into the contacts first.
    if (articulator->crownRefreshPending || articulator->crownChanged(tooth))
    {
        // This has to run before the contacts are read, or they would describe the crown's earlier
        // shape.
        articulator->rigidUpdate(articulator->currentExcursion);
        articulator->crownRefreshPending = false;
    }
    KTV::Excursion& excursion =
        articulator->data()->excursions()[static_cast<std::size_t>(articulator->currentExcursion)];
    // The count starts at -1, so a lookup that leaves it untouched is recognised as having no
    // result. The crown is looked up under its tooth number plus 200: tooth 8 as 208.
    int vertexCount = -1;
    const std::vector<int> contacts = excursion.getObstructionContacts(tooth + 200, vertexCount);
    if (contacts.empty() || vertexCount == -1)
        return;
    // The third view flag marks the first colouring: the crown's own colour then stands for contact.
    const bool useBase = articulator->viewFlags[2];
    // Cleared only after contacts were found, so the returns above leave the first colouring still
    // to come.
    articulator->viewFlags[2] = false;
    std::vector<double> values;
    // The fourth view flag chooses the contacts of one step over those of the whole excursion.
    if (articulator->viewFlags[3])
    {
        // A step of 0 is accepted with any slider position. Otherwise the two must agree: step 3
        // with the slider at 5 writes the console line and keeps the old colours.
        if (excursion.currentStep != 0 && excursion.currentStep != articulator->sliderStep)
        {
            KTV::writeConsoleLine("OOOPS3 Icurrent=" + std::to_string(excursion.currentStep) +
                                  " sliderVal=" + std::to_string(articulator->sliderStep));
            return;
        }
        // A negative slider step becomes 0 first, since the conversion to unsigned would turn it
        // into a huge step.
        excursion.getCrownScalars(tooth, values, static_cast<unsigned>(std::max(0, articulator->sliderStep)));
    }
    else
    {
        KTV::markContactScalars(vertexCount, contacts, values);
    }
    vtkPolyData* surface = m_mapper->GetInput();
    if (!surface)
        return;
    // Points the values do not reach have no contact.
    if (values.size() < std::size_t(surface->GetNumberOfPoints()))
        values.resize(std::size_t(surface->GetNumberOfPoints()), double(FLT_MAX));
    crownmaps::writePointScalars(surface, "CrownColorMapVA", values);
    buildArticulatorMap(upper, useBase);
    // Contact scalars now colour the surface, so the distances are marked as used; updateHeatMap
    // draws again once the flag is set anew.
    m_crown->setDistanceMapValid(false);
}

} // namespace brandel
