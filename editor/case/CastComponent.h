#pragma once
// A scanned cast of the case: a mesh file in millimetres placed with the scanner transform of the
// design data; and the creation of a cast of a kind from the case's scan files.

#include "editor/model/Component.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace brandel
{

class MirroredCastComponent;

// The kinds differ in identifier, side and the source of their transform. The destructor removes
// the local cache copy of the file (only a file inside the case's private cache folder).
class CastComponent : public Component
{
public:
    // Tooth number 0; a non-zero inInches scales the mesh by 25.4.
    CastComponent(Component* parent, const std::string& name, const CaseId& caseId,
                  const std::string& fileName, int inInches);
    ~CastComponent() override;

    // The surface read, in millimetres with its point normals; made once, by the constructor or
    // by a thread of its own (see createCastComponents), whose end this waits for. Rethrows what
    // that read threw.
    vtkSmartPointer<vtkPolyData> getOutput() override;
    // Bytes of the surface, each array once and not yet in counted (they are added); waits for
    // the surface as getOutput does.
    std::size_t byteSize(std::unordered_set<const void*>& counted) const;
    // Waits for the surface as getOutput does.
    void awaitSurface() const;
    // Loads the cast's placement into its matrix.
    virtual void getTransformToParent() = 0;
    virtual bool isUpper() const = 0;

    // The mirrored copy, created on first use below parent or, when null, below the cast's parent.
    MirroredCastComponent* getMirroredCast(Component* parent);
    // The mirrored copy made so far; null before the first getMirroredCast.
    MirroredCastComponent* findMirroredCast() const { return m_mirroredCast; }

    const std::string& getFileName() const { return m_fileName; }

protected:
    // Places the cast by the transformer record of the item (101 to 106); throws
    // std::runtime_error "ERROR: " + className + "::getTransformToParent got null value for
    // TransformerDAO. " and a line end without a DAO or for an all-zero record.
    void placeFromRecord(int item, const char* className);
    // The identity placement.
    void resetPlacement();

private:
    struct SurfaceRead;

    std::string m_fileName;
    vtkSmartPointer<vtkPolyData> m_output;
    // The read still running on its thread, or its failure; null when the constructor read it.
    std::unique_ptr<SurfaceRead> m_read;
    int m_inInches = 0;
    MirroredCastComponent* m_mirroredCast = nullptr;
};

// The new cast of kind (0, 1, 3 to 9) for the case number below parent, already placed; null when
// no scan file exists for the kind. With caching on (editor application, not legacy, not kind 9)
// the file is copied into the private cache folder and read from there. Throws when the cache
// cannot be written or the cast cannot be placed (the component then stays below parent).
CastComponent* createCastComponent(Component* parent, int kind, int caseNumber,
                                   const std::string& componentName);

// createCastComponent for each kind and component name in turn below parent (non-null); each
// entry null where no scan file exists for its kind. The first failure to find a source or to
// place a cast is thrown, the casts before it staying below parent. With "Multithreading/Enable"
// each surface is read on a thread of its own while the caller goes on; what asks for it waits
// (awaitCastSurfaces). Otherwise the files are read in turn and a failed read is thrown there.
std::vector<CastComponent*> createCastComponents(Component* parent,
                                                 const std::vector<std::pair<int, std::string>>& casts,
                                                 int caseNumber);

// Waits for the surfaces of the casts right below parent still being read; rethrows the first
// failure in the children's order.
void awaitCastSurfaces(Component* parent);

} // namespace brandel
