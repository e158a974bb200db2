#pragma once
// The conus structure files of the tool components: template names, placement on the abutment,
// STL read and write. Private to editor/tools and its tests.

#include <vtkSmartPointer.h>

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

class vtkPolyData;
class vtkTransform;

namespace KTV
{
class TriangleMesh;
}

namespace brandel
{
class Component;

namespace detail
{

// cusp_height_facial of the owner's tooth unit abutment record (mm); 0 without one.
double ownerCuspHeight(Component* owner);
// Identity, then 90 degrees about x, then (0, 0, height) in the turned frame.
void placeOnAbutment(vtkTransform* transform, double height);
// The names of "*ConusStructure*ExportFileList" split at ";". Throws std::runtime_error naming
// the setting for an empty name or one that would leave the folder ("/", "\", ".", "..").
std::vector<std::string> conusExportTemplateNames();
// The data root's "ConusStructure" folder of the case.
std::string conusExportFolder(int caseNumber);
// The triangles of a binary STL file. Throws std::runtime_error starting with the path for a file
// that is missing, unreadable or holds no facet.
vtkSmartPointer<vtkPolyData> readStlMesh(const std::string& path);
// The mesh's triangles as binary STL (zero header, facet normals from the corners); false when the
// stream fails.
bool writeBinaryStl(vtkPolyData* mesh, std::ostream& out);
// Writes through a temporary beside path and a rename; throws std::runtime_error naming the file.
void writeStlReplacing(vtkPolyData* mesh, const std::string& path);

// One band of the conus cap: two rings of the same segment count (radius, height in mm).
struct ConusCapBand
{
    double firstRadius, firstHeight, secondRadius, secondHeight;
};
// The cap's bands for the abutment height, the vertical clearance, the offset (0 the cap, else the
// range) and the full taper angle (degrees); the short profile (range only) keeps bands 1, 2, 8, 9.
std::vector<ConusCapBand> conusCapBands(double height, double clearance, double offset, double taperDegrees,
                                        bool shortProfile);
// 2 x segments points and triangles, the rings joined pairwise and closed.
void addCapBand(KTV::TriangleMesh& mesh, const ConusCapBand& band, unsigned int segments);

namespace testing
{
// Runs once a temporary is complete, before its rename (tests interrupt a write by throwing).
extern std::function<void()> afterTempWrite;
} // namespace testing

} // namespace detail
} // namespace brandel
