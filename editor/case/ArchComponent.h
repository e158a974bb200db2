#pragma once
// One dental arch as a statistical arch model, with an anatomical crown component per tooth and a
// crown connector component between neighbouring crowns.

#include "editor/model/ZPRComponent.h"
#include "geometry/transforms/XForm.h"

#include <memory>
#include <vector>

namespace KTV
{
class Arch;
class CrownConnector;
class Logger;
class Point3;
class Vector3;
} // namespace KTV

namespace brandel
{

class ACMComponent;
class CrownConnectorComponent;

// "UpperArch" (107) or "LowerArch" (108), tooth number 0, child of the combined arch. archXForm
// is the placement stored in the design data, apart from the base's transform.
class ArchComponent : public ZPRComponent
{
public:
    // Builds the arch model (owned, deleted by the destructor) with a neighbour loader of the case and the
    // mode, then the children.
    ArchComponent(Component* parent, int archId, const CaseId& caseId, int mode);
    ~ArchComponent() override;

    int getId() const override;
    void handleEvent(KTV::Command& command) override;
    // Null.
    vtkSmartPointer<vtkPolyData> getOutput() override;
    void dbinsert() override;
    void dbupdate() override;
    bool isA(int typeId) const override;
    virtual int getTypeId() const;
    using ZPRComponent::dbselect;
    virtual void dbselect();
    virtual void notifySolver();

    // The first crown child with that tooth number (after updating the arch model); null if none.
    ACMComponent* getCrownComponent(int toothNumber);
    std::vector<ACMComponent*> getCrownComponents();
    // The connector child holding that connector model; null if none.
    CrownConnectorComponent* getConnectorComponent(const KTV::CrownConnector* connector);
    // Updates the arch model, then gives every child this arch's local transform.
    void updateChildren();
    // Midpoint of the two central incisors' incisal control points, placed by archXForm.
    KTV::Point3 getCentralPoint();
    // The arch's frame from its central incisors and first molars; normalised when asked. Without
    // one of those crowns (WARN) the outputs are left as they were.
    void computeArchFrame(KTV::Vector3& x, KTV::Vector3& y, KTV::Vector3& z, KTV::Point3& origin,
                          bool normalise);
    // True when the arch model holds the four frame crowns; logs a WARN otherwise.
    bool hasFrameTeeth();

    KTV::Arch* getArchModel() const { return m_archModel; }
    const KTV::XForm& getArchXForm() const { return m_archXForm; }
    void setArchXForm(const KTV::XForm& transform) { m_archXForm = transform; }

private:
    // Runs a record step; an arch DAO failure is logged as two ERROR lines and raised again.
    template <class Step> void guarded(const char* operation, Step&& step);
    // Version, operation and site of the arch record before it is stored.
    void stampParameters();
    void logStored(const char* what);
    // A crown model's control point placed by archXForm times the crown's placement.
    KTV::Point3 placedControlPoint(int toothNumber, int index);

    KTV::Arch* m_archModel = nullptr; // owned
    std::shared_ptr<KTV::Logger> m_logger;
    bool m_isNew = true;
    KTV::XForm m_archXForm;
};

} // namespace brandel
