#pragma once
// The five path-of-insertion values with a caller's code, for the export orientation.

namespace KTV
{

// The five values with the caller's integer code and the two working angles of the export
// orientation, both 0 after construction.
struct CodedPoiParameters
{
    CodedPoiParameters(double a_, double b_, double theta_, double phi_, double alpha_, int code_)
        : a(a_), b(b_), theta(theta_), phi(phi_), alpha(alpha_), code(static_cast<double>(code_)), step(0.0),
          accumulated(0.0)
    {
    }

    double a;
    double b;
    double theta;
    double phi;
    double alpha;
    double code;
    double step;
    double accumulated;
};

} // namespace KTV
