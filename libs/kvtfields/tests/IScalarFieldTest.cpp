/*
 * Checks what the scalar field interface and the Clonable base give to a class that implements
 * only EvaluateWithGradient_. Two small fields stand in for real ones, in three and two
 * dimensions. They show that Evaluate falls back on the combined result, that clones keep the
 * concrete type and its state, and that the interface can neither slice by assignment nor skip the
 * concrete destructor.
 */
#include "kvtfields/IScalarField.h"

#include <memory>

#include <gtest/gtest.h>

#include "kvtfields/Clonable.h"

namespace {

// Overrides only EvaluateWithGradient_; counts live instances to show which destructor runs.
class CountingPlaneField : public kvt::Clonable<kvt::IScalarField<3>, CountingPlaneField> {
public:
  explicit CountingPlaneField(const Eigen::Vector3d& i_normal) : m_normal(i_normal) { ++mg_alive; }
  // Clones come into being here, so the copy has to be counted too; otherwise destroying one would
  // lower mg_alive without a matching increase.
  CountingPlaneField(const CountingPlaneField& i_other) : Clonable(i_other), m_normal(i_other.m_normal) {
    ++mg_alive;
  }
  ~CountingPlaneField() override { --mg_alive; }
  static int mg_alive;

private:
  kvt::EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override {
    // The offset keeps the value apart from the bare dot product: normal (0, 1, 0) at (0, 2, 0)
    // gives 2.25.
    return {m_normal.dot(i_point) + 0.25, m_normal};
  }
  Eigen::Vector3d m_normal;
};
int CountingPlaneField::mg_alive = 0;

class Circle2D : public kvt::Clonable<kvt::IScalarField<2>, Circle2D> {
  kvt::EvaluationAndGradient<2> EvaluateWithGradient_(const Eigen::Vector2d& i_point) const override {
    return {i_point.norm() - 1.0, i_point.normalized()};
  }
};

TEST(IScalarField, DefaultEvaluateReturnsTheValueOfEvaluateWithGradient) {
  const CountingPlaneField field(Eigen::Vector3d(1, -2, 0.5));
  const kvt::IScalarField<3>& as_interface = field;
  for (const auto& p : {Eigen::Vector3d(0, 0, 0), Eigen::Vector3d(1.5, -3, 7), Eigen::Vector3d(-1e6, 2, 3)}) {
    EXPECT_EQ(as_interface.Evaluate(p), as_interface.EvaluateWithGradient(p).evaluation);
  }
  const Circle2D circle;
  const kvt::IScalarField<2>& circle_interface = circle;
  // (3, 4) has norm 5, so the distance to the unit circle is 4.
  EXPECT_EQ(circle_interface.Evaluate(Eigen::Vector2d(3, 4)), 4.0);
}

TEST(IScalarField, CloneThroughTheInterfaceIsTheConcreteClassAndOutlivesItsSource) {
  std::unique_ptr<kvt::IScalarField<3>> clone;
  {
    const CountingPlaneField source(Eigen::Vector3d(0, 1, 0));
    const kvt::IScalarField<3>& as_interface = source;
    clone = as_interface.Clone();
    EXPECT_NE(dynamic_cast<CountingPlaneField*>(clone.get()), nullptr);
    EXPECT_EQ(clone->Evaluate(Eigen::Vector3d(0, 2, 0)), source.Evaluate(Eigen::Vector3d(0, 2, 0)));
  }
  EXPECT_EQ(clone->Evaluate(Eigen::Vector3d(0, 2, 0)), 2.25);
  // Called on the concrete type, Clone returns a pointer to that type, so no cast of the result is
  // needed.
  const std::unique_ptr<CountingPlaneField> typed = static_cast<const CountingPlaneField&>(*clone).Clone();
  EXPECT_EQ(typed->Evaluate(Eigen::Vector3d(0, -1, 0)), -0.75);
}

TEST(IScalarField, AssignmentThroughInterfaceReferencesChangesNeitherField) {
  CountingPlaneField a(Eigen::Vector3d(1, 0, 0));
  CountingPlaneField b(Eigen::Vector3d(0, 0, 1));
  kvt::IScalarField<3>& ra = a;
  const kvt::IScalarField<3>& rb = b;
  // Only the interface part is assigned and the normals stay put: a still gives 1 + 0.25 at (1, 0,
  // 0), and b gives 0 + 0.25.
  ra = rb;
  EXPECT_EQ(a.Evaluate(Eigen::Vector3d(1, 0, 0)), 1.25);
  EXPECT_EQ(b.Evaluate(Eigen::Vector3d(1, 0, 0)), 0.25);
}

TEST(IScalarField, DestroyingACloneThroughTheInterfaceRunsTheConcreteDestructor) {
  // Counting from the current level keeps the test independent of instances alive elsewhere.
  const int before = CountingPlaneField::mg_alive;
  {
    const CountingPlaneField source(Eigen::Vector3d(1, 0, 0));
    std::unique_ptr<kvt::IScalarField<3>> clone = static_cast<const kvt::IScalarField<3>&>(source).Clone();
    // The source and its clone are both alive here; the clone is then deleted through an interface
    // pointer.
    EXPECT_EQ(CountingPlaneField::mg_alive, before + 2);
  }
  EXPECT_EQ(CountingPlaneField::mg_alive, before);
}

} // namespace
