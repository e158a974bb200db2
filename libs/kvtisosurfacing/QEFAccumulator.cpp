/*
 * Folds each new plane into a small triangular factor, so memory stays fixed however many planes
 * are added. Solving and error evaluation work from that factor, and the solution also uses the
 * mean of the added points.
 */
#include "kvtisosurfacing/QEFAccumulator.h"

#include <cmath>

#include <Eigen/Jacobi>

#include "kvtmath3d/PseudoInverse.h"

namespace kvt {
namespace Isosurfacing {

QEFAccumulator::QEFAccumulator()
    : R(Eigen::Matrix<double, 5, 4>::Zero()), pointSum(Eigen::Vector3d::Zero()), pointCount(0) {}

bool QEFAccumulator::AddPlane(const Eigen::Vector3d& i_point, const Eigen::Vector3d& i_normal) {
  pointSum += i_point;
  ++pointCount;
  if (i_normal.hasNaN()) {
    return false;
  }
  R.row(4) << i_normal.transpose(), i_normal.dot(i_point);
  for (int k = 0; k < 4; ++k) {
    // Working up from the scratch row 4 clears column k below the diagonal; the columns before k
    // are already zero in both rows.
    for (int r = 4; r > k; --r) {
      if (R(r, k) != 0.0) {
        Eigen::JacobiRotation<double> rotation;
        rotation.makeGivens(R(r - 1, k), R(r, k));
        if (!(rotation.c() == 1.0 && rotation.s() == 0.0)) {
          R.applyOnTheLeft(r - 1, r, rotation.adjoint());
        }
      }
    }
  }
  return true;
}

QEFSolution QEFAccumulator::Solve(double i_tolerance) const {
  const Eigen::Matrix3d a = R.topLeftCorner<3, 3>();
  const Eigen::Vector3d b = R.block<3, 1>(0, 3);
  const Eigen::Matrix3d ata = a.transpose() * a;
  const Eigen::Vector3d atb = a.transpose() * b;
  const Eigen::Vector3d mass = pointSum / static_cast<double>(pointCount);
  const PseudoInverseData inverse = CalculatePseudoInverse(ata, i_tolerance);
  // Solving for the offset from the mass point leaves directions without a constraint at the mass
  // point's coordinate.
  return {mass + inverse.pseudo_inverse * (atb - ata * mass), inverse.rank};
}

double QEFAccumulator::CalculateError(const Eigen::Vector3d& i_point) const {
  const Eigen::Matrix3d a = R.topLeftCorner<3, 3>();
  const Eigen::Vector3d b = R.block<3, 1>(0, 3);
  // R(3, 3) is the part of the residual that no point can remove.
  return (a * i_point - b).squaredNorm() + R(3, 3) * R(3, 3);
}

} // namespace Isosurfacing
} // namespace kvt
