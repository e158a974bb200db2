/*
 * Finds the transform that best lays one point list over another, pairing points by index.
 * computeRigidTransform takes the rotation from the dominant eigenvector of a 4 x 4 matrix and
 * reports failure through its return value alone. The similarity path runs through fitSimilarity,
 * which solves for the map from a to b, and computeSimilarityTransform, which inverts that result
 * to map b to a. Exceptions derived from std::exception that arise on this second path are logged
 * and turned into a failure value.
 */
#include "geometry/transforms/PointRegistration.h"

#include "geometry/transforms/Quaternion.h"
#include "geometry/transforms/XForm.h"
#include "services/Logger.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace KTV
{

namespace
{

const Logger& registrationLogger()
{
    // Created on the first call and then shared by the functions here.
    static const Logger logger("morvane.lib.gltools.utility");
    return logger;
}

std::string matrixText(const Matrix<double>& m)
{
    std::ostringstream text;
    // The classic locale keeps the decimal point and omits digit grouping, whatever the global
    // locale is.
    text.imbue(std::locale::classic());
    for (unsigned i = 0; i < m.rows(); ++i)
    {
        for (unsigned j = 0; j < m.cols(); ++j)
            text << (j == 0 ? "" : " ") << m(i, j);
        text << '\n';
    }
    return text.str();
}

void debugMatrix(const char* name, const Matrix<double>& m)
{
    const Logger& logger = registrationLogger();
    // The matrix is formatted only when debug output is on, which spares normal runs the cost of
    // printing whole point lists.
    if (logger.isDebugEnabled())
        logger.debug(std::string(name) + " =\n" + matrixText(m));
}

Point3 centroid(const std::vector<Point3>& points)
{
    double sum[3] = {0.0, 0.0, 0.0};
    for (const Point3& p : points)
        for (int i = 0; i < 3; ++i)
            sum[i] += p[i];
    // An empty list would divide by zero; computeRigidTransform rejects fewer than three points
    // before calling this.
    const double n = static_cast<double>(points.size());
    return Point3(sum[0] / n, sum[1] / n, sum[2] / n);
}

// 3 x n matrix whose column k is points[k].
Matrix<double> columns(const std::vector<Point3>& points)
{
    Matrix<double> m(3, static_cast<unsigned>(points.size()));
    for (unsigned k = 0; k < m.cols(); ++k)
        for (unsigned i = 0; i < 3; ++i)
            m(i, k) = points[k][static_cast<int>(i)];
    return m;
}

} // namespace

bool computeRigidTransform(const std::vector<Point3>& a, const std::vector<Point3>& b, XForm& out)
{
    const std::size_t n = a.size();
    if (n < 3 || b.size() < 3 || b.size() != n)
        return false;
    const Point3 ca = centroid(a);
    const Point3 cb = centroid(b);

    Matrix<double> M(3, 3);
    // Rows of M follow b and columns follow a. This order makes the quaternion below turn b onto
    // a; swapping it would yield the opposite rotation.
    for (std::size_t k = 0; k < n; ++k)
        for (unsigned i = 0; i < 3; ++i)
            for (unsigned j = 0; j < 3; ++j)
                M(i, j) += (b[k][static_cast<int>(i)] - cb[static_cast<int>(i)]) *
                           (a[k][static_cast<int>(j)] - ca[static_cast<int>(j)]);
    M *= 1.0 / static_cast<double>(n);

    const Matrix<double> Mt = transpose(M);
    const Matrix<double> A = M - Mt;
    const double delta[3] = {A(1, 2), A(2, 0), A(0, 1)};
    const double tr = M.trace();
    Matrix<double> P = M + Mt;
    for (unsigned i = 0; i < 3; ++i)
        P(i, i) -= tr;

    // N is symmetric, and its quadratic form in a unit quaternion measures how well the turned b
    // agrees with a. Its eigenvector for the largest eigenvalue is therefore the best rotation,
    // with the scalar part in row 0.
    Matrix<double> N(4, 4);
    N(0, 0) = tr;
    for (unsigned i = 0; i < 3; ++i)
    {
        N(0, i + 1) = delta[i];
        N(i + 1, 0) = delta[i];
        for (unsigned j = 0; j < 3; ++j)
            N(i + 1, j + 1) = P(i, j);
    }
    // The inverse itself is discarded; it is computed for the exception that a singular N raises.
    // If all points of one list coincide, M and N are zero and the function ends here with out
    // unwritten.
    try
    {
        (void)!N;
    }
    catch (const matrix_error&)
    {
        return false;
    }

    Matrix<double> values;
    Matrix<double> vectors;
    N.eigen(values, vectors);
    double largest = -3.4028234663852886e38;
    unsigned best = 0;
    for (unsigned i = 0; i < values.rows(); ++i)
        if (values(i, 0) > largest)
        {
            largest = values(i, 0);
            best = i;
        }
    // The eigenvector stores w first, whereas the constructor takes it last.
    const Quaternion q(vectors(1, best), vectors(2, best), vectors(3, best), vectors(0, best));

    Point3 r = cb;
    q.rotate(r);
    // Dividing by the squared length makes the result independent of the eigenvector's scale: at
    // length 2 the entries of R are four times too large and norm2 is 4. rotate allows for the
    // length as well, so r matches this matrix.
    const double norm2 = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
    const double w = q.w, x = q.x, y = q.y, z = q.z;
    const double R[3][3] = {{norm2 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                            {2 * (x * y + w * z), norm2 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                            {2 * (x * z - w * y), 2 * (y * z + w * x), norm2 - 2 * (x * x + y * y)}};
    for (unsigned i = 0; i < 3; ++i)
    {
        for (unsigned j = 0; j < 3; ++j)
            out(i, j) = R[i][j] / norm2;
        // The translation carries the turned centroid of b onto the centroid of a.
        out(i, 3) = ca[static_cast<int>(i)] - r[static_cast<int>(i)];
    }
    return true;
}

bool fitSimilarity(const std::vector<Point3>& a, const std::vector<Point3>& b, Matrix<double>& R,
                   Matrix<double>& t, double& scale)
{
    const Logger& logger = registrationLogger();
    try
    {
        // A length mismatch leaves R and t as they were; a later failure may leave them
        // overwritten.
        if (a.size() != b.size())
            throw std::invalid_argument("Number of corresponding points does not match");
        R = Matrix<double>(3, 3);
        t = Matrix<double>(3, 1);
        const unsigned n = static_cast<unsigned>(a.size());
        const Matrix<double> A = columns(a);
        const Matrix<double> B = columns(b);
        debugMatrix("A", A);
        debugMatrix("B", B);

        Matrix<double> ones(n, 1);
        for (unsigned k = 0; k < n; ++k)
            ones(k, 0) = 1.0;
        const Matrix<double> muA = (A * ones) / static_cast<double>(n);
        const Matrix<double> muB = (B * ones) / static_cast<double>(n);
        // Multiplying the mean by a row of ones repeats it in n columns, so the subtraction
        // centres all points at once.
        const Matrix<double> A0 = A - muA * transpose(ones);
        const Matrix<double> B0 = B - muB * transpose(ones);

        const Matrix<double> H = A0 * transpose(B0);
        Matrix<double> U;
        Matrix<double> W;
        Matrix<double> V;
        H.svd(U, W, V);
        if ((V * transpose(U)).Det() < 0.0)
        {
            // A reflection fits better than any rotation (noisy or nearly planar sets): flip the
            // axis of the smallest singular value so that R stays a rotation.
            unsigned smallest = 0;
            for (unsigned i = 1; i < W.rows(); ++i)
                if (W(i, i) < W(smallest, smallest))
                    smallest = i;
            for (unsigned i = 0; i < V.rows(); ++i)
                V(i, smallest) = -V(i, smallest);
        }
        // With H = U W V^T, this product turns the centred a towards the centred b. It must follow
        // the sign change in V above.
        R = V * transpose(U);

        const double sigma = (transpose(B0) * B0).trace();
        // This is the least-squares scale for that fixed R: the sum of b_k . R a_k over the sum of
        // |b_k|^2, both centred. If b is a at half size, the ratio is (1/2) / (1/4) = 2.
        scale = (R * A0 * transpose(B0)).trace() / sigma;
        t = scale * muB - R * muA;
        debugMatrix("R", R);
        return true;
    }
    catch (const std::exception& e)
    {
        logger.error(e.what());
        return false;
    }
}

double computeSimilarityTransform(const std::vector<Point3>& a, const std::vector<Point3>& b, XForm& out)
{
    const Logger& logger = registrationLogger();
    try
    {
        if (a.size() != b.size())
            throw std::invalid_argument("Number of corresponding points does not match");
        Matrix<double> R;
        Matrix<double> t;
        double scale = 0.0;
        if (!fitSimilarity(a, b, R, t, scale))
            return -1.0;
        const Matrix<double> Rt = transpose(R);
        // Solving s b = R a + t for a gives a = s R^T b - R^T t. The scale therefore multiplies
        // the rotation block but not this shift.
        const Matrix<double> shift = -(Rt * t);
        // out is first written here, after the fit has succeeded, so a failed fit leaves it
        // unchanged.
        out.setIdentity();
        for (unsigned i = 0; i < 3; ++i)
        {
            for (unsigned j = 0; j < 3; ++j)
                out(i, j) = scale * Rt(i, j);
            out(i, 3) = shift(i, 0);
        }
        debugMatrix("M", out);
        return scale;
    }
    catch (const std::exception& e)
    {
        logger.error(e.what());
        return -1.0;
    }
}

} // namespace KTV
