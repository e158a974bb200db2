#pragma once
// Placement of a parametric crown object: a translation and three rotation angles.

namespace KTV
{

class XForm;

class XFormParameters
{
public:
    XFormParameters();
    virtual ~XFormParameters();

    // Rotation (a, b, c), translation (x, y, z), scale (1, 1, 1).
    XForm getXForm() const;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
};

} // namespace KTV
