/*
 * Checks the tooth number before writing either output, then assigns the pair by quadrant: tooth 8
 * has mesial left, tooth 9 distal left.
 */
#include "components/teeth/MesialDistalChooser.h"

#include <stdexcept>

namespace KTV
{

void MesialDistalChooser::compute(int tooth, double& left, double& right) const
{
    if (tooth < 1 || tooth > 32)
        throw std::invalid_argument("MesialDistalChooser::compute()-- tooth number not valid.");
    const bool mesialLeft = tooth <= 8 || (tooth >= 17 && tooth <= 24);
    left = mesialLeft ? m_mesial : m_distal;
    right = mesialLeft ? m_distal : m_mesial;
}

} // namespace KTV
