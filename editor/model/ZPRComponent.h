#pragma once
// Base of the domain components: output surface, placement transform, record hooks and type tests.

#include "editor/model/Component.h"
#include "geometry/transforms/XForm.h"

#include <cstddef>
#include <cstdint>
#include <unordered_set>

namespace brandel
{

// Reacts to the select and save commands that reach it; subclasses load and store their records in
// the hooks and answer their own type identifiers in isA.
class ZPRComponent : public Component
{
public:
    ZPRComponent(const std::string& name, const CaseId& caseId, int toothNumber, Component* parent);
    ~ZPRComponent() override;

    // Select: dbselect then updateGeometry; save: dbupdate; anything else: nothing.
    void handleEvent(KTV::Command& command) override;
    // The output surface; null until a subclass sets one.
    vtkSmartPointer<vtkPolyData> getOutput() override;
    // Bytes of the stored output surface not yet in counted (its arrays are added); builds nothing.
    std::size_t outputByteSize(std::unordered_set<const void*>& counted) const;
    virtual void dbselect(KTV::Command& command);
    virtual void updateGeometry() {}
    virtual void refresh() {}
    virtual void dbinsert() {}
    virtual void dbupdate() {}
    virtual void revalidate() {}
    virtual int getNumber() const { return 0; }
    virtual ZPRComponent* findByNumber(int number);
    // True for the identifier of this class; subclasses add their own.
    virtual bool isA(int typeId) const;
    // Destroys the component (it leaves this node); null is ignored.
    virtual void deleteChild(Component* child);
    // Attaches as the last child; null is ignored.
    virtual void addChild(Component* child);
    virtual int getCaseItemId() const { return getCaseId().id; }
    // A record pointer or a number set by the creator.
    virtual std::intptr_t getData() const { return m_data; }
    virtual KTV::XForm getXForm() const { return m_xform; }
    virtual void setXForm(KTV::XForm xform);

    void setData(std::intptr_t data) { m_data = data; }

protected:
    void setOutput(vtkSmartPointer<vtkPolyData> output);

private:
    vtkSmartPointer<vtkPolyData> m_output;
    KTV::XForm m_xform;
    std::intptr_t m_data = 0;
};

} // namespace brandel
