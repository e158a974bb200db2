#pragma once
// The upper and the lower arch in a common frame, stored with the design data and edited through
// the arch values of the front end.

#include "data/records/ArchParameters.h"
#include "editor/model/ZPRComponent.h"
#include "geometry/transforms/Matrix.h"

#include <functional>
#include <memory>

namespace boost
{
class mutex;
}

namespace KTV
{
class LSMCrown;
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

    ArchComponent* getUpperArch() const { return m_upperArch; }
    ArchComponent* getLowerArch() const { return m_lowerArch; }
    double getBridgeOffset() const { return m_bridgeOffset; }

    // Arch values of the front end. Rotations (degrees) and translations act incrementally in this
    // component's own frame, so they always read 0.0. The shape values read the upper arch model
    // and are written to both arch models; a coefficient index is 1 to 3.
    double getIncrementalValue() const { return 0.0; }
    double getCoefficient1() const { return getCoefficient(1); }
    double getCoefficient2() const { return getCoefficient(2); }
    double getCoefficient3() const { return getCoefficient(3); }
    double getTeethFlAngle() const;
    double getTeethHeight() const;
    double getTeethSharpness() const;
    void setCoefficient1(double value) { setCoefficient(1, value); }
    void setCoefficient2(double value) { setCoefficient(2, value); }
    void setCoefficient3(double value) { setCoefficient(3, value); }
    // Each record marks itself modified only when the value changes.
    void setTeethFlAngle(double value);
    void setTeethHeight(double value);
    void setTeethSharpness(double value);
    // Stores the offset and updates the crowns of both arches.
    void setBridgeOffset(double value);
    // Makes the upper arch's record and placement the reference the solver's arch rule compares
    // with; true when either differs from the previous reference (the record by its inequality, the
    // placement element by element, a reference never taken counting as different). The reference
    // is first taken when the records are loaded.
    bool replaceReference(const KTV::ArchParameters& parameters, const KTV::XForm& upperTransform);

private:
    double getCoefficient(std::size_t index) const;
    void setCoefficient(std::size_t index, double value);
    // Applies the edit to the parameter record of both arch models.
    void editBothRecords(const std::function<void(KTV::ArchParameters&)>& edit);
    // The lower arch for tooth numbers above 16, else the upper one.
    ArchComponent* archOf(int toothNumber) const;
    // Every crown model of the upper arch, then of the lower arch.
    void forEachCrown(const std::function<void(KTV::LSMCrown&)>& apply);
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
    KTV::ArchParameters m_referenceParameters;
    KTV::Matrix<double> m_referenceTransform;
};

} // namespace brandel
