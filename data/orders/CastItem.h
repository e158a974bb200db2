#pragma once
// The cast-related items an order carries for one arch.

#include "data/records/DataObject.h"

#include <array>
#include <string>

namespace KTV
{

// Twelve counts of one arch of an order (upper or lower), 0 in a new record. Their columns are
// "Uf_Upper" or "Uf_Lower" followed by the names of kColumnSuffixes (such as "Uf_LowerDiagWaxUp").
class CastItem : public DataObject
{
public:
    static constexpr std::size_t kCount = 12;
    static constexpr const char* kColumnSuffixes[kCount] = {
        "Analog",         "Cast",     "DiagModel", "DiagWaxUp",       "FixtureLevelIndex", "FLIScrew",
        "ImpressionTray", "ITCoping", "ITScrew",   "OcclusalBiteRim", "SoftTissue",        "VacuumStent"};

    KTV_RECORD_FIELD(int, Analog, m_values[0])
    KTV_RECORD_FIELD(int, Cast, m_values[1])
    KTV_RECORD_FIELD(int, DiagModel, m_values[2])
    KTV_RECORD_FIELD(int, DiagWaxUp, m_values[3])
    KTV_RECORD_FIELD(int, FixtureLevelIndex, m_values[4])
    KTV_RECORD_FIELD(int, FLIScrew, m_values[5])
    KTV_RECORD_FIELD(int, ImpressionTray, m_values[6])
    KTV_RECORD_FIELD(int, ITCoping, m_values[7])
    KTV_RECORD_FIELD(int, ITScrew, m_values[8])
    KTV_RECORD_FIELD(int, OcclusalBiteRim, m_values[9])
    KTV_RECORD_FIELD(int, SoftTissue, m_values[10])
    KTV_RECORD_FIELD(int, VacuumStent, m_values[11])

public:
    // The count at an index of kColumnSuffixes; std::out_of_range past the end.
    int get(std::size_t index) const { return m_values.at(index); }
    void set(std::size_t index, int value) { change(m_values.at(index), value); }

private:
    std::array<int, kCount> m_values{};
};

// Compares the twelve counts (not the modified flag).
inline bool operator==(const CastItem& a, const CastItem& b)
{
    for (std::size_t i = 0; i < CastItem::kCount; ++i)
        if (a.get(i) != b.get(i))
            return false;
    return true;
}
inline bool operator!=(const CastItem& a, const CastItem& b)
{
    return !(a == b);
}

} // namespace KTV
