#pragma once
// Piecewise cubic interpolation of y(x) through samples, with slopes chosen locally from the
// neighbouring secants (no overshoot at steps, straight runs reproduced exactly). Height and
// width profiles along a parameter; the periodic form closes profiles over an angle.

#include <vector>

namespace KTV
{

// Construct, call computeCoefficients once, then evaluate. On interval i (x_i <= x < x_i+1)
// with s = x - x_i the value is y_i + b_i s + c_i s^2 + d_i s^3. Abscissae must increase.
// A periodic spline whose first and last ordinates differ by more than 1e-6 acts as a
// non-periodic one.
class CubicSpline
{
public:
    // periodic: any non-zero value asks for the periodic form.
    CubicSpline(const std::vector<double>& x, const std::vector<double>& y, int periodic);
    // Copies count values of each array (none for count < 1).
    CubicSpline(const double* x, const double* y, int count, int periodic);

    // 0, or 1 for fewer than 5 samples (coefficients left as they were). An abscissa list
    // whose size differs from the ordinates' is replaced by 0, 1, ..., n - 1.
    int computeCoefficients();

    // 0 on success with value and derivative written; otherwise they are untouched and the
    // result is 2 when the coefficients do not match the samples (not computed), 1 for fewer
    // than 4 samples, 4 for x outside [x_0, x_n-1] of a non-periodic spline. A periodic spline
    // first wraps x into its range.
    int evaluate(const double& x, double& value, double& derivative) const;
    // The value of evaluate, or 0 when it fails.
    double getValue(const double& x) const;

    bool isPeriodic() const { return m_periodic; }
    const std::vector<double>& getX() const { return m_x; }
    const std::vector<double>& getY() const { return m_y; }
    // Coefficients of the n - 1 intervals.
    const std::vector<double>& getB() const { return m_b; }
    const std::vector<double>& getC() const { return m_c; }
    const std::vector<double>& getD() const { return m_d; }

private:
    bool m_periodic;
    std::vector<double> m_x;
    std::vector<double> m_y;
    std::vector<double> m_b;
    std::vector<double> m_c;
    std::vector<double> m_d;
};

} // namespace KTV
