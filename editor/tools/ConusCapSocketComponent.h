#pragma once
// The socket a conus cap is seated in on a conus abutment, and the export of the conus structure
// parts placed on the abutments.

#include "editor/model/ToolComponent.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class vtkPolyDataNormals;
class vtkTransform;
class vtkTransformPolyDataFilter;

namespace KTV
{
class Logger;
}

namespace brandel
{

// Named "ConusCapSocket", owned by the tooth's abutment. The template meshes are loaded once per
// process and not reloaded until forgotten; a load that failed is tried again at the next call. Files are
// written through a temporary and a rename; every failure throws std::runtime_error naming the file.
class ConusCapSocketComponent : public ToolComponent
{
public:
    // Throws std::runtime_error when the connection cavity model is missing.
    ConusCapSocketComponent(const std::string& name, const CaseId& caseId, int toothNumber, Component* parent,
                            Component* owner);
    ~ConusCapSocketComponent() override;

    // -1.
    int getId() const override;
    // The ZPRComponent identifier only.
    bool isA(int typeId) const override;
    // Places the cavity on the abutment at its facial cusp height.
    void buildGeometry() override;

    // Writes the per-tooth files of this socket's tooth into the case's export folder (made when
    // missing).
    void exportConusStructureFiles();
    // Throws for a refused "*ConusStructure*ExportFileList" or a missing, unreadable or empty template.
    static void loadConusStructureTemplates();
    // Drops the loaded templates: the next call loads them again. For tests, whose template
    // folders change from case to case.
    static void forgetConusStructureTemplates();
    // Merges each template's per-tooth files into its combined file; the per-tooth files are removed
    // only after every combined file is written, and all stay when a part cannot be read.
    static void combineConusStructureFiles(int caseNumber, std::vector<int> toothNumbers);

private:
    std::shared_ptr<KTV::Logger> m_logger;
    vtkSmartPointer<vtkPolyDataNormals> m_normals;
    vtkSmartPointer<vtkTransformPolyDataFilter> m_transformFilter;
    vtkSmartPointer<vtkTransform> m_transform;

    // Template name to mesh, filled once per process; not locked (GUI thread only).
    static std::map<std::string, vtkSmartPointer<vtkPolyData>> s_templates;
};

} // namespace brandel
