/*
 * Seats a cavity model on the abutment and exports the conus structure parts with the same
 * placement. The helpers in detail read and write STL, split the template list and set the
 * placement; other conus components use some of them too. An export goes in two stages that meet
 * on disk: exportConusStructureFiles writes one file per template for its tooth, and
 * combineConusStructureFiles later merges those files over the teeth and removes them. Both take
 * the template names from s_templates, so a changed list does not show until the templates are
 * forgotten.
 */
#include "editor/tools/ConusCapSocketComponent.h"

#include "components/teeth/ToothPartComp.h"
#include "data/records/AbutmentParameters.h"
#include "editor/bus/TypeIds.h"
#include "editor/tools/ConusStructureFiles_p.h"
#include "geometry/mesh/Stl.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/IndexTriple.h"
#include "geometry/vocabulary/Vector3.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/AtomicFiles.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <vtkAppendPolyData.h>
#include <vtkCellArray.h>
#include <vtkIdList.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataNormals.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <stdexcept>

namespace brandel
{

std::map<std::string, vtkSmartPointer<vtkPolyData>> ConusCapSocketComponent::s_templates;

namespace
{

bool s_templatesLoaded = false;

} // namespace

namespace detail
{

namespace testing
{
// Empty unless a test sets it; writeStlReplacing looks at it anew on each write.
std::function<void()> afterTempWrite;
} // namespace testing

// dynamic_cast turns a null owner into null, so no owner, an owner of another type and a part
// without a record all give 0.0, which leaves the model unshifted.
double ownerCuspHeight(Component* owner)
{
    auto* part = dynamic_cast<KTV::ToothPartComp*>(owner);
    const KTV::AbutmentParameters* record = part ? part->getAbutmentParameters() : nullptr;
    return record ? record->getCuspHeightFacial() : 0.0;
}

void placeOnAbutment(vtkTransform* transform, double height)
{
    // Without the reset each rebuild would add another turn and shift to the last one.
    transform->Identity();
    transform->RotateWXYZ(90.0, 1.0, 0.0, 0.0);
    // vtkTransform premultiplies by default, so points are shifted first and turned afterwards:
    // (x, y, z) ends at (x, -(z + height), y). With height 2 the model's origin lands at (0, -2,
    // 0).
    transform->Translate(0.0, 0.0, height);
}

// "A;B" gives A and B. An empty setting or a trailing ";" yields an empty name and throws, so a
// returned list has at least one name. Spaces are not trimmed and become part of the file name.
std::vector<std::string> conusExportTemplateNames()
{
    const std::string list = KTV::Config::getString("ConusStructure", "ExportFileList");
    std::vector<std::string> names;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = list.find(';', start);
        const std::string name =
            list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Names become file names in the lab's folders: nothing that leaves the folder.
        if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
            throw std::runtime_error("*ConusStructure*ExportFileList: refused template name \"" + name +
                                     "\" in \"" + list + "\"");
        names.push_back(name);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return names;
}

// Export and combine both build their folder here, which is how the second finds the files of the
// first.
std::string conusExportFolder(int caseNumber)
{
    return KTV::DataPaths::join(KTV::DataPaths::conusStructure(), std::to_string(caseNumber));
}

vtkSmartPointer<vtkPolyData> readStlMesh(const std::string& path)
{
    KTV::Stl stl;
    stl.readFile(path);
    vtkNew<vtkPoints> points;
    // The points keep the order of the STL reader, because the faces below refer to them by index.
    for (const KTV::XYZ& p : stl.getPoints())
        points->InsertNextPoint(p.x, p.y, p.z);
    vtkNew<vtkCellArray> cells;
    for (const KTV::IndexTriple& face : stl.getFaces())
    {
        const vtkIdType ids[3] = {face[0], face[1], face[2]};
        cells->InsertNextCell(3, ids);
    }
    auto mesh = vtkSmartPointer<vtkPolyData>::New();
    mesh->SetPoints(points);
    mesh->SetPolys(cells);
    return mesh;
}

// The format puts the facet count before the facets, and it is known only after the cells that are
// no triangles have been dropped. The facets are therefore collected first. Two triangles make 80
// + 4 + 2 * 50 = 184 bytes. A null mesh or one without polygons gives a file with count 0.
bool writeBinaryStl(vtkPolyData* mesh, std::ostream& out)
{
    const char header[80] = {};
    out.write(header, sizeof header);
    std::vector<std::array<float, 12>> facets;
    vtkCellArray* polys = mesh ? mesh->GetPolys() : nullptr;
    if (polys)
    {
        vtkNew<vtkIdList> ids;
        polys->InitTraversal();
        while (polys->GetNextCell(ids))
        {
            // Cells with another number of corners are skipped, not split, so a mesh with quads
            // must be triangulated before it comes here.
            if (ids->GetNumberOfIds() != 3)
                continue;
            double c[3][3];
            for (int k = 0; k < 3; ++k)
                mesh->GetPoint(ids->GetId(k), c[k]);
            // The normal follows the corner order by the right-hand rule: (0,0,0), (1,0,0),
            // (0,1,0) gives (0,0,1).
            KTV::Vector3 n =
                KTV::Vector3(c[1][0] - c[0][0], c[1][1] - c[0][1], c[1][2] - c[0][2])
                    .cross(KTV::Vector3(c[2][0] - c[0][0], c[2][1] - c[0][1], c[2][2] - c[0][2]));
            n.normalize();
            facets.push_back({float(n.x), float(n.y), float(n.z), float(c[0][0]), float(c[0][1]),
                              float(c[0][2]), float(c[1][0]), float(c[1][1]), float(c[1][2]), float(c[2][0]),
                              float(c[2][1]), float(c[2][2])});
        }
    }
    const std::uint32_t count = static_cast<std::uint32_t>(facets.size());
    out.write(reinterpret_cast<const char*>(&count), sizeof count);
    const char attribute[2] = {};
    for (const auto& facet : facets)
    {
        out.write(reinterpret_cast<const char*>(facet.data()), sizeof(float) * facet.size());
        out.write(attribute, sizeof attribute);
    }
    // One check at the end is enough, since a failed stream stays failed through the later writes.
    return static_cast<bool>(out);
}

void writeStlReplacing(vtkPolyData* mesh, const std::string& path)
{
    // replaceFileWith reports failure by its result and the error text; it is turned into an
    // exception here so that callers such as combineConusStructureFiles stop before they delete
    // anything.
    std::string error;
    if (!KTV::replaceFileWith(
            path, [&](std::ostream& out) { return writeBinaryStl(mesh, out); }, error,
            testing::afterTempWrite ? testing::afterTempWrite : std::function<void()>()))
        throw std::runtime_error("Cannot write conus structure file " + path + ": " + error);
}

} // namespace detail

ConusCapSocketComponent::ConusCapSocketComponent(const std::string& name, const CaseId& caseId,
                                                 int toothNumber, Component* parent, Component* owner)
    : ToolComponent{name, caseId, toothNumber, parent, owner},
      m_logger{std::make_shared<KTV::Logger>("morvane.zpr.components.ConusCapSocketComponent")}
{
    const std::string path =
        KTV::DataPaths::join(KTV::DataPaths::conusStructureTemplates(), "Connection-Cavity.stl");
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || error)
        throw std::runtime_error("Cannot find connection cavity model: " + path);
    const vtkSmartPointer<vtkPolyData> cavity = detail::readStlMesh(path);
    m_transform = vtkSmartPointer<vtkTransform>::New();
    // Placed already here, so m_transform is usable by an export that comes before the first
    // buildGeometry.
    detail::placeOnAbutment(m_transform, detail::ownerCuspHeight(getOwnerComponent()));
    m_transformFilter = vtkSmartPointer<vtkTransformPolyDataFilter>::New();
    m_transformFilter->SetInputData(cavity);
    m_transformFilter->SetTransform(m_transform);
    m_transformFilter->Update();
    m_normals = vtkSmartPointer<vtkPolyDataNormals>::New();
    // The cavity keeps its points and winding as read: no splitting at sharp edges, no
    // reorientation.
    m_normals->SplittingOff();
    m_normals->ConsistencyOff();
    m_normals->AutoOrientNormalsOff();
    m_normals->NonManifoldTraversalOff();
    m_normals->SetInputConnection(m_transformFilter->GetOutputPort());
    m_normals->Update();
}

ConusCapSocketComponent::~ConusCapSocketComponent() = default;

int ConusCapSocketComponent::getId() const
{
    return -1;
}

bool ConusCapSocketComponent::isA(int typeId) const
{
    return typeId == KTV::TypeIds::ZPRComponent;
}

void ConusCapSocketComponent::buildGeometry()
{
    // Moving the transform first makes the filter behind m_normals out of date, so the update
    // delivers the new placement.
    detail::placeOnAbutment(m_transform, detail::ownerCuspHeight(getOwnerComponent()));
    m_normals->Update();
    setOutput(m_normals->GetOutput());
}

void ConusCapSocketComponent::exportConusStructureFiles()
{
    const std::string folder = detail::conusExportFolder(getCaseId().id);
    m_logger->info("Exporting conus structure files to " + folder);
    // Loaded before the folder is made, so a refused list or a bad template leaves no empty case
    // folder behind.
    loadConusStructureTemplates();
    std::filesystem::create_directories(folder);
    auto* owner = dynamic_cast<ZPRComponent*>(getOwnerComponent());
    // This number goes into the file names and must be among the toothNumbers given to
    // combineConusStructureFiles for the part to be merged.
    const int tooth = owner ? owner->getNumber() : getToothNumber();
    KTV::XForm socket;
    // m_transform is as the constructor or the last buildGeometry left it; a changed cusp height
    // reaches the export through a rebuild.
    vtkMatrixToXForm(m_transform->GetMatrix(), socket);
    // Joins the socket's placement on the abutment with the owner's world transform, so parts of
    // different teeth can later be merged without moving them. An owner that is no ZPRComponent
    // leaves a default XForm in its place.
    const KTV::XForm placement = (owner ? owner->getWorldTransform() : KTV::XForm()) * socket;
    vtkNew<vtkMatrix4x4> matrix;
    KTV::xformToVtkMatrix(placement, matrix);
    vtkNew<vtkTransform> transform;
    transform->SetMatrix(matrix);
    for (const auto& [name, mesh] : s_templates)
    {
        vtkNew<vtkTransformPolyDataFilter> filter;
        filter->SetInputData(mesh);
        filter->SetTransform(transform);
        filter->Update();
        // Template "Post" of tooth 14 becomes "Post-14.stl", the name combineConusStructureFiles
        // rebuilds.
        detail::writeStlReplacing(filter->GetOutput(),
                                  KTV::DataPaths::join(folder, name + "-" + std::to_string(tooth) + ".stl"));
    }
}

void ConusCapSocketComponent::loadConusStructureTemplates()
{
    if (s_templatesLoaded)
        return;
    std::map<std::string, vtkSmartPointer<vtkPolyData>> loaded;
    // A name listed twice is read twice but keeps one map entry, so it is exported once.
    for (const std::string& name : detail::conusExportTemplateNames())
        loaded[name] = detail::readStlMesh(
            KTV::DataPaths::join(KTV::DataPaths::conusStructureTemplates(), name + ".stl"));
    // Only a complete set is kept: a failed load is tried again at the next call.
    s_templates = loaded;
    s_templatesLoaded = true;
}

void ConusCapSocketComponent::forgetConusStructureTemplates()
{
    // Map and flag go together: with the flag left true the next load would return at once and the
    // export would write nothing.
    s_templates.clear();
    s_templatesLoaded = false;
}

// Needs the per-tooth files of each listed tooth on disk. Templates A and B with teeth 14 and 15
// read A-14 and A-15 into A-combined, then B-14 and B-15 into B-combined, and at the end remove
// the four parts.
void ConusCapSocketComponent::combineConusStructureFiles(int caseNumber, std::vector<int> toothNumbers)
{
    // Without teeth there is nothing to combine, and no template is needed.
    if (toothNumbers.empty())
        return;
    // Just the template names are used here; the geometry comes from the exported files.
    loadConusStructureTemplates();
    const std::string folder = detail::conusExportFolder(caseNumber);
    std::vector<std::string> parts;
    for (const auto& entry : s_templates)
    {
        const std::string& name = entry.first;
        vtkNew<vtkAppendPolyData> append;
        for (int tooth : toothNumbers)
        {
            const std::string part =
                KTV::DataPaths::join(folder, name + "-" + std::to_string(tooth) + ".stl");
            append->AddInputData(detail::readStlMesh(part));
            // A tooth listed twice is merged twice and its part noted twice; the second remove
            // finds no file and returns false without throwing.
            parts.push_back(part);
        }
        append->Update();
        detail::writeStlReplacing(append->GetOutput(), KTV::DataPaths::join(folder, name + "-combined.stl"));
    }
    // The parts go only once every combined file is in place.
    for (const std::string& part : parts)
        std::filesystem::remove(part);
}

} // namespace brandel
