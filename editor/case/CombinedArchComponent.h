#pragma once
// The upper and the lower arch in a common frame, stored with the design data and edited through
// the arch values of the front end.

#include "editor/model/ZPRComponent.h"

#include <memory>

namespace boost
{
class mutex;
}

namespace KTV
{
class Point3;
class UpdateExpressionArchCmd;
} // namespace KTV

namespace brandel
{

class ACMComponent;
class ArchComponent;

// Named "Arch", tooth number 0. Constructed with mode 0 it is ready: only then does it compute the
// common frame, synchronise the arch transforms and update the crowns.
class CombinedArchComponent : public ZPRComponent
{
public:
    // Creates both arches (107 and 108) as children.
    CombinedArchComponent(Component* parent, const CaseId& caseId, int mode);
    ~CombinedArchComponent() override;

    int getId() const override;
    void handleEvent(KTV::Command& command) override;
    void handleUndoEvent(KTV::Command& command) override;
    // Null.
    vtkSmartPointer<vtkPolyData> getOutput() override;
    void dbinsert() override;
    void dbupdate() override;
    void revalidate() override;
    bool isA(int typeId) const override;
    virtual int getTypeId() const;
    using ZPRComponent::dbselect;
    virtual void dbselect();
    virtual void notifySolver();

    // This component's local transform times the upper (lower) arch's.
    KTV::XForm getUpperArchTransform();
    KTV::XForm getLowerArchTransform();
    // The lower arch's crown for tooth numbers above 16, else the upper arch's.
    ACMComponent* getCrownComponent(int toothNumber);
    // A crown model's control point, placed by the crown model and the arch's local transform.
    void getCrownPoint(KTV::Point3& point, int toothNumber, int index);
    void setArchTransforms(const KTV::XForm& upper, const KTV::XForm& lower);
    void updateArches();
    void setCrownOptionA(char option);
    void setCrownOptionB(int option);

private:
    void recomputeFrame();
    void syncArchXForms();
    void updateCrowns();
    void applyArchCommand(const KTV::UpdateExpressionArchCmd& command);

    ArchComponent* m_upperArch = nullptr;
    ArchComponent* m_lowerArch = nullptr;
    bool m_ready = false;
    bool m_isNew = true;
    std::unique_ptr<boost::mutex> m_lock;
    char m_crownOptionA = 0;
    int m_crownOptionB = 1;
    double m_bridgeOffset = 0.0;
};

} // namespace brandel
