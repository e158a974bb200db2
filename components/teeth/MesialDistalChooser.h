#pragma once
// Maps a mesial/distal pair of values onto the left and right sides of a tooth.

namespace KTV
{

class MesialDistalChooser
{
public:
    MesialDistalChooser(double mesial, double distal) : m_mesial(mesial), m_distal(distal) {}

    // Teeth 1-8 and 17-24: left mesial, right distal; 9-16 and 25-32 the other way round. Other
    // numbers throw std::invalid_argument "MesialDistalChooser::compute()-- tooth number not valid."
    // and leave the outputs unchanged.
    void compute(int tooth, double& left, double& right) const;

private:
    double m_mesial;
    double m_distal;
};

} // namespace KTV
