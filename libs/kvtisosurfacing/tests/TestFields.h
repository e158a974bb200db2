#pragma once

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <Eigen/Core>

#include "kvtfields/Clonable.h"
#include "kvtfields/IScalarField.h"

namespace kvt {
namespace test_fields {

/// Signed distance to a sphere (negative inside) that counts its evaluations in a counter shared by
/// its clones.
class SphereField : public Clonable<IScalarField<3>, SphereField> {
public:
  SphereField(const Eigen::Vector3d& i_centre, double i_radius)
      : m_centre(i_centre), m_radius(i_radius), mp_count(std::make_shared<std::atomic<long>>(0)) {}
  long GetCount() const { return *mp_count; }

private:
  double Evaluate_(const Eigen::Vector3d& i_point) const override {
    ++*mp_count;
    return (i_point - m_centre).norm() - m_radius;
  }
  EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override {
    ++*mp_count;
    const Eigen::Vector3d d = i_point - m_centre;
    return {d.norm() - m_radius, d.norm() > 0 ? Eigen::Vector3d(d.normalized()) : Eigen::Vector3d::Zero()};
  }

  Eigen::Vector3d m_centre;
  double m_radius;
  std::shared_ptr<std::atomic<long>> mp_count;
};

/// The smaller of two sphere distances, recording every point it is evaluated at.
class TwoSpheresField : public Clonable<IScalarField<3>, TwoSpheresField> {
public:
  TwoSpheresField(const Eigen::Vector3d& i_a, double i_ra, const Eigen::Vector3d& i_b, double i_rb)
      : m_a(i_a), m_b(i_b), m_ra(i_ra), m_rb(i_rb), mp_points(std::make_shared<Points>()) {}
  std::vector<Eigen::Vector3d> GetPoints() const {
    std::lock_guard<std::mutex> lock(mp_points->mutex);
    return mp_points->points;
  }

private:
  struct Points {
    std::mutex mutex;
    std::vector<Eigen::Vector3d> points;
  };
  double Evaluate_(const Eigen::Vector3d& i_point) const override {
    {
      std::lock_guard<std::mutex> lock(mp_points->mutex);
      mp_points->points.push_back(i_point);
    }
    return std::min((i_point - m_a).norm() - m_ra, (i_point - m_b).norm() - m_rb);
  }
  EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override {
    const double a = (i_point - m_a).norm() - m_ra;
    const double b = (i_point - m_b).norm() - m_rb;
    const Eigen::Vector3d d = a < b ? Eigen::Vector3d(i_point - m_a) : Eigen::Vector3d(i_point - m_b);
    return {Evaluate_(i_point), d.normalized()};
  }

  Eigen::Vector3d m_a, m_b;
  double m_ra, m_rb;
  std::shared_ptr<Points> mp_points;
};

/// The affine field n . p - d (a plane), with its constant gradient.
class PlaneField : public Clonable<IScalarField<3>, PlaneField> {
public:
  PlaneField(const Eigen::Vector3d& i_normal, double i_offset) : m_normal(i_normal), m_offset(i_offset) {}

private:
  EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override {
    return {m_normal.dot(i_point) - m_offset, m_normal};
  }
  Eigen::Vector3d m_normal;
  double m_offset;
};

} // namespace test_fields
} // namespace kvt

namespace kvt {
namespace test_fields {

/// The largest of up to three plane distances n . p - d: a convex region with a flat face (one plane),
/// a crease (two) or a corner (three); the gradient is the active plane's normal.
class MaxOfPlanesField : public Clonable<IScalarField<3>, MaxOfPlanesField> {
public:
  explicit MaxOfPlanesField(std::vector<std::pair<Eigen::Vector3d, double>> i_planes)
      : m_planes(std::move(i_planes)) {}

private:
  EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override {
    EvaluationAndGradient<3> best{-std::numeric_limits<double>::infinity(), Eigen::Vector3d::Zero()};
    for (const auto& [normal, offset] : m_planes) {
      const double value = normal.dot(i_point) - offset;
      if (value > best.evaluation) {
        best = {value, normal};
      }
    }
    return best;
  }
  std::vector<std::pair<Eigen::Vector3d, double>> m_planes;
};

/// A field that is NaN everywhere.
class NanField : public Clonable<IScalarField<3>, NanField> {
  EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d&) const override {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, Eigen::Vector3d::Constant(nan)};
  }
};

} // namespace test_fields
} // namespace kvt
