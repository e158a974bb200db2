#include "services/kernel/KernelConstants.h"

#include "geometry/transforms/Rotation.h"

namespace KTV
{

const XForm& mirrorTransform()
{
    static const XForm mirror(
        Rotation(Vector3(-1.0, 0.0, 0.0), Vector3(0.0, 1.0, 0.0), Vector3(0.0, 0.0, 1.0)),
        Triplet(0.0, 0.0, 0.0), Triplet(1.0, 1.0, 1.0));
    return mirror;
}

const Matrix<double>& identityTransform()
{
    static const Matrix<double> identity = []
    {
        Matrix<double> m(4, 4);
        m.setIdentity();
        return m;
    }();
    return identity;
}

} // namespace KTV
