#pragma once
// Rows of chosen records per tooth, one per record kind; -1 means none.

#include <array>
#include <map>

namespace KTV
{

class RecordSelection
{
public:
    // Positions in a tooth's row list.
    enum Kind
    {
        AbutmentParameters = 0,
        MarginParameters = 1,
        CrownParameters = 2,
        ConusAbutmentParameters = 3,
        CrownOffsetParameters = 4,
        Restoration = 5,
        UnitTransform = 6,
        CrownTransform = 7,
        Transformer = 8,
        CrownBottomParameters = 9,
        KindCount = 10
    };
    using Rows = std::array<int, KindCount>;

    // Replaces the tooth's rows.
    void set(int tooth, const Rows& rows) { m_rows[tooth] = rows; }
    // Sets one row of the tooth; the others of a new tooth are -1.
    void set(int tooth, Kind kind, int row);
    bool has(int tooth) const { return m_rows.count(tooth) != 0; }
    // The row of the tooth and kind; -1 for a missing tooth or a kind outside the ten.
    int row(int tooth, int kind) const;

private:
    std::map<int, Rows> m_rows;
};

} // namespace KTV
