#pragma once
// Base of the STL export views.

#include "export/views/ExportView.h"
#include "geometry/vocabulary/Point3.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class AbutmentComp;
class AbutmentParameters;
class CementedCrownComp;
class Logger;
class TriangleMesh;

// Concrete STL views write their file in definition and give body an empty answer.
class ExportStlView : public ExportView
{
public:
    // Type identifier of the base itself.
    ExportStlView(const std::string& name, brandel::Component* component);
    ~ExportStlView() override;

    bool body(std::ostream& out) override = 0;
    // Its own identifier, else ExportView's answer.
    bool isA(int typeId) const override;

    // Merges the cap solid of the view's abutment (rings of ringSamples points) into out: 0 on
    // success, -1 when the component is no abutment, else the disc triangulation's code.
    int buildCapMesh(TriangleMesh& out, int ringSamples);
    // Appends the base that leads from the ring points down to a disc of the implant interface's
    // diameter: 0 on success.
    int buildFixtureBase(TriangleMesh& mesh, const std::vector<Point3>& ringPoints, AbutmentComp* abutment);
    // The crown's inner abutment parameters with the shoulders widened by lateralGap and the
    // occlusal values lowered by occlusalGap; -1 without abutment or crown.
    int computeFixtureAbutmentParameters(AbutmentComp* abutment, CementedCrownComp* crown, double lateralGap,
                                         double occlusalGap, AbutmentParameters& parameters);

    // True when mesh, as a single-precision STL file holds it (checkWrittenClosure), is a closed,
    // manifold solid wound outward without degenerate triangles. Otherwise logs an ERROR naming
    // path's file, the open-loop and non-manifold edge counts, the degenerate triangles (when there
    // are), the largest loop's edge count and centroid (mm, the mesh's frame) and the volume, and
    // answers false: the caller writes no file.
    bool isWritableSolid(const TriangleMesh& mesh, const std::string& path) const;
    // Welds mesh in place for its single-precision file (weldForSinglePrecision: corners the
    // closure check welds at 1e-4 mm become one point, collapsed triangles go), then answers as
    // isWritableSolid: the mesh the caller then writes is the one checked.
    bool readyWritableSolid(TriangleMesh& mesh, const std::string& path) const;

    // Waits for the STL file a run left to its writer (see writeStlFile) and answers for it.
    bool finishRun() override;

protected:
    ExportStlView(const std::string& name, brandel::Component* component,
                  const ExportViewDescription& description);

    // Writes mesh to path as STL through vtkPolyToolComp (fileType 1 ASCII, else binary); when
    // checkSolid, a copy welded as readyWritableSolid welds it, refused when it is no closed solid
    // (see isWritableSolid). Logs failed at ERROR when the writer failed, written at INFO when the
    // file was written (when not empty), both to logger (the view's logger when null); true when it
    // was. With mayFinishLater the check and the write run on a thread of their own and the answer
    // is true: finishRun answers (and logs) for the file, written from a copy of mesh.
    bool writeStlFile(const TriangleMesh& mesh, const std::string& path, int fileType, bool checkSolid,
                      const std::string& failed, const std::string& written,
                      std::shared_ptr<Logger> logger = nullptr);

    std::shared_ptr<Logger> m_logger;

public:
    // 1 ASCII STL, any other value binary; set by the product writer.
    int stlFileType = 0;

private:
    struct PendingWrite;
    struct WriteAnswer;
    // Answers for a write that ran: logs as writeStlFile does, true when written.
    bool answerWrite(const PendingWrite& pending, const WriteAnswer& answer);
    std::unique_ptr<PendingWrite> m_pending;
};

// The debug text of a built mesh: label, vertex count, then "#triangles = " and the triangle count.
std::string meshCounts(const char* label, const TriangleMesh& mesh);

} // namespace KTV
