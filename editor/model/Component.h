#pragma once
// Base of every component of a case's tree: name, case, tooth number and a transform relative to the
// parent.

#include "editor/base/CaseId.h"
#include "editor/model/TreeNode.h"
#include "geometry/transforms/XForm.h"

#include <vtkSmartPointer.h>

#include <string>

class vtkMatrix4x4;
class vtkPolyData;

namespace KTV
{
class Command;
}

namespace brandel
{

// A component is owned by its parent (or by the tree model when it is the root). Built, edited and
// destroyed on the GUI thread. Constructing the first component registers the dispatch that hands
// executed and undone commands to their target components.
class Component : public TreeNode<Component>
{
public:
    // Attaches to parent (when given) before anything else. Throws std::out_of_range when the tooth
    // number is outside 0 to 32; the node then leaves its parent again.
    Component(Component* parent, const std::string& name, const CaseId& caseId, int toothNumber);
    ~Component() override;

    // The name and tooth number of every node from the root down, separated by separator (none
    // before the root's).
    std::string describe(const std::string& separator) const override;
    virtual int getId() const = 0;
    // updateTransform, then the 16 elements of the local matrix into matrix (marked modified).
    virtual void getTransformMatrix(vtkMatrix4x4* matrix);
    virtual void updateTransform() {}
    virtual void handleEvent(KTV::Command& command);
    virtual void handleUndoEvent(KTV::Command& command);
    virtual vtkSmartPointer<vtkPolyData> getOutput() = 0;

    // Local transform (updateTransform first).
    KTV::XForm getTransform();
    // Parent's world transform times the local one, through every ancestor.
    KTV::XForm getWorldTransform();
    // Writes the elements that differ into the local matrix.
    void setTransform(const KTV::XForm& transform);
    // setTransform(getTransform() * change): the change acts in the component's own frame.
    void applyTransform(const KTV::XForm& change);
    void translate(const KTV::Vector3& offset);
    void translateX(double distance);
    void translateY(double distance);
    void translateZ(double distance);
    // Angles in degrees, about the own axes.
    void rotateX(double degrees);
    void rotateY(double degrees);
    void rotateZ(double degrees);
    // getOutput in world coordinates as a binary STL file; false when there is no surface or the
    // file cannot be written.
    bool writeWorldStl(const std::string& path);

    const CaseId& getCaseId() const { return m_caseId; }
    int getToothNumber() const { return m_toothNumber; }

protected:
    vtkMatrix4x4* getMatrix() const;

private:
    CaseId m_caseId;
    int m_toothNumber;
    vtkSmartPointer<vtkMatrix4x4> m_matrix;
};

} // namespace brandel
