#include "kvtmesh/MeshLayer.h"

namespace kvt
{

MeshLayer::~MeshLayer() = default;

} // namespace kvt
