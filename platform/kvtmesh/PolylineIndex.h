#pragma once

namespace kvt
{

/// A position on a polyline: the segment index and the position inside that segment, 0 at its start and
/// 1 at its end. Ordered by segment, then position.
class PolylineIndex
{
public:
    PolylineIndex() = default;
    PolylineIndex(unsigned int i_segment_index, double i_position_inside_segment)
        : m_segment_index(i_segment_index), m_position_inside_segment(i_position_inside_segment)
    {
    }

    unsigned int GetSegmentIndex() const { return m_segment_index; }
    double GetPositionInsideSegment() const { return m_position_inside_segment; }

    bool operator<(const PolylineIndex& i_other) const
    {
        return m_segment_index < i_other.m_segment_index ||
               (m_segment_index == i_other.m_segment_index &&
                m_position_inside_segment < i_other.m_position_inside_segment);
    }
    bool operator==(const PolylineIndex& i_other) const
    {
        return m_segment_index == i_other.m_segment_index &&
               m_position_inside_segment == i_other.m_position_inside_segment;
    }

private:
    unsigned int m_segment_index = 0;
    double m_position_inside_segment = 0.0;
};

} // namespace kvt
