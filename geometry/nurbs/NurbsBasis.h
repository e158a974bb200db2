#pragma once
// B-spline numerics under every NURBS curve and surface: knot-span search, basis functions
// and their derivatives, knot-vector builders and algebra, chord-length parameters, the
// cubic fairing integrals and the Bezier form of one knot span. Free functions without
// state; safe on any thread.
//
// A knot vector U[0..m] is non-decreasing; for degree p there are n + 1 = m - p basis
// functions and the domain is [U[p], U[m - p]]. Knot equality, end snapping and the guarded
// denominators use 1e-6. Basis tables are Matrix<double> with checked access: an index
// beyond a table throws KTV::matrix_error "Matrix<T>::operator(): Index out of range!".

#include "geometry/transforms/Matrix.h"

#include <vector>

namespace KTV
{

class Point3;
class PointVector;

// ---- span search -------------------------------------------------------------------------

// Span i with U[i] <= u < U[i+1]; u >= U[m-p] gives m - p - 1. Parameters below U[p] (and NaN)
// give p.
int findSpan(double u, int p, const std::vector<double>& U);
// As findSpan, with u within 1e-6 of U[m-p] giving m - p - 1 and u within 1e-6 of U[0] giving
// p. Parameters below the domain give p, above it m - p - 1.
int findSpanSnapped(int p, const std::vector<double>& U, double u);

// ---- basis functions ---------------------------------------------------------------------

// N[0..p] = N_{span-p..span}(u), span = findSpanSnapped. Returns 1; returns 0 and touches
// neither N nor span when u lies outside [U[0], U[m]]. N needs p + 1 entries.
int computeBasisFunctions(int p, const std::vector<double>& U, double u, double* N, int& span);
// The same values for a span given by the caller; N grows to p + 1 entries when shorter.
// Returns 0, or -1 (nothing written) when span + p > m.
int computeBasisFunctions(int span, double u, int p, const std::vector<double>& U, std::vector<double>& N);

// D(k, j) = k-th derivative of N_{span-p+j}(u), k = 0..d, j = 0..p, span = findSpanSnapped.
// Rows above p become 0. D (at least (d + 1) x (p + 1)) is untouched when u lies outside
// [U[0], U[m]]. Divisions are not guarded.
void computeBasisDerivatives(int d, int p, const std::vector<double>& U, double u, Matrix<double>& D);
// The same for a given span, d <= p, every denominator of magnitude <= 1e-6 giving 0.
void computeBasisDerivatives(int d, double u, int span, int p, const std::vector<double>& U,
                             Matrix<double>& D);

// N_i(u) and its derivatives up to order d (orders above p are 0). side -1 takes the values
// from the right of u (except at the domain's end), side +1 from the left (except at its
// start); any other side, u outside [U[0], U[m]] or i outside the support give zeros.
void computeOneBasisDerivatives(int i, int d, int p, const std::vector<double>& U, double u, int side,
                                std::vector<double>& out);
// As above into d + 1 doubles of the caller.
void computeOneBasisDerivatives(int i, int d, int p, const std::vector<double>& U, double u, int side,
                                double* out);

// B(r, k) = binom(r, k) for k <= r on a square zero-filled table; an empty table throws.
void computeBinomialCoefficients(Matrix<double>& B);

// ---- knot vectors ------------------------------------------------------------------------

// Fill a vector already sized to m + 1: p + 1 zeros, p + 1 copies of x (1 in the first form),
// uniform steps x / (m - 2p) between.
void makeClampedUniformKnots(int p, std::vector<double>& U);
void makeClampedUniformKnots(int p, double x, std::vector<double>& U);
// Appends the n + 3 knots of a clamped degree-2 curve over the n control points: 0, 0, 0; for
// i = 1 .. n - 3 the polygon length from the first point to point i plus half the segment
// from point i to i + 1, divided by the total length L; then 1, 1, 1. Returns 0, or -1 with
// nothing appended for fewer than 3 points or L < 1e-6.
int makeChordLengthKnots(std::vector<double>& knots, const std::vector<Point3>& points);
// Clamped on [0, 1]; interior knots average overlapping windows of the parameters.
// U must already have its m + 1 entries.
void makeAveragedKnots(int p, const std::vector<double>& params, std::vector<double>& U);

// Multiset union (knots within 1e-6 matched one to one). Returns out.
std::vector<double>& mergeKnots(std::vector<double>& out, const std::vector<double>& A,
                                const std::vector<double>& B);
// The knots of A that B lacks; empty unless B is shorter than A. Returns out.
std::vector<double>& subtractKnots(std::vector<double>& out, const std::vector<double>& A,
                                   const std::vector<double>& B);
// Number of distinct interior knot values of a clamped vector.
int countInteriorKnots(int p, const std::vector<double>& U);
// U'[k] = U[0] + U[m] - U[m - k], in place; empty vectors stay.
void reverseKnots(std::vector<double>& U);
// Appends the reflected values of U to out.
void getReversedKnots(const std::vector<double>& U, std::vector<double>& out);
// Maps [U[0], U[m]] linearly onto [a, b]; empty vectors stay.
void rescaleKnots(std::vector<double>& U, double a, double b);

// ---- parameters --------------------------------------------------------------------------

// Chord-length parameters, normalised to [0, 1] when the total length exceeds 1e-6 (else the
// cumulative lengths). params is sized to the point count. An empty list throws
// std::runtime_error "No Points in getArchLengthParameterization()".
void getArchLengthParameterization(const PointVector& points, std::vector<double>& params, double& total);
void getArchLengthParameterization(const PointVector& points, std::vector<double>& params);

// ---- fairing (cubic basis functions on a domain ending at 1) -------------------------------

// Exact integral of N''_i N''_j; 0 without common support (j < i or j > i + 3).
double integrateSecondDerivativeProduct(int i, int j, const std::vector<double>& U);
// M(r, c) = integral of N''_{r+1} N''_c for r = 0..n-2, c = 0..n; M at least (n-1) x (n+1).
void computeFairingMatrix(int p, const std::vector<double>& U, Matrix<double>& M);

// ---- Bezier form of one span (degree <= 24, no heap) ---------------------------------------

// Homogeneous points are four doubles (w x, w y, w z, w). U points at the knot U[span - p]
// (entries 1..2p are the knots around the span); in holds the span's p + 1 control points,
// out receives its p + 1 Bezier points (out may equal in).
void extractBezierSegment(int p, const double* U, const double* in, double* out);
// ab = {a, b}, the span's end knots; Q the p + 1 Bezier points; out receives the homogeneous
// point at x and its derivatives, orders 0..d (orders above p zero).
void evaluateBezierDerivatives(int p, const double* ab, const double* Q, double x, int d, double* out);

} // namespace KTV
