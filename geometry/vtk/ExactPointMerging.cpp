/*
 * Runs an STL reader with a point locator that finds coincident points through a hash table of
 * point ids. InitPointInsertion chooses the mode for a run: float points use the table, while for
 * other types the calls pass on to vtkMergePoints. An insertion hashes the three floats, probes
 * slot by slot and either returns the id it finds or appends the point and stores the new id. The
 * table holds no coordinates, so it has meaning only together with the vtkPoints given to
 * InitPointInsertion, which must come before the inserts.
 */
#include "geometry/vtk/ExactPointMerging.h"

#include <vtkFloatArray.h>
#include <vtkMergePoints.h>
#include <vtkObjectFactory.h>
#include <vtkPoints.h>
#include <vtkSTLReader.h>
#include <vtkSmartPointer.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace KTV
{
namespace
{

// vtkMergePoints with the insertion of float points answered from an open-addressing table of
// point ids keyed by the coordinates' bits (-0 taken as 0); other point types go to the base class.
class HashedMergePoints : public vtkMergePoints
{
public:
    static HashedMergePoints* New();
    vtkTypeMacro(HashedMergePoints, vtkMergePoints);

    int InitPointInsertion(vtkPoints* points, const double bounds[6]) override
    {
        return InitPointInsertion(points, bounds, 0);
    }
    int InitPointInsertion(vtkPoints* points, const double bounds[6], vtkIdType estimate) override
    {
        m_slots.clear();
        m_hashed = points && points->GetDataType() == VTK_FLOAT;
        if (!m_hashed)
            return vtkMergePoints::InitPointInsertion(points, bounds, estimate);
        if (this->Points != points)
        {
            if (this->Points)
                this->Points->UnRegister(this);
            this->Points = points;
            this->Points->Register(this);
        }
        this->InsertionPointId = 0;
        // The caller's estimate, or the room it allocated for the merged points.
        const vtkIdType room = std::max(estimate, points->GetData()->GetSize() / 3);
        // A power of two, so that size - 1 works as a bit mask, and at least twice the expected
        // points: room 1000 asks for 2000 slots and gets 2048.
        std::size_t capacity = 1024;
        while (capacity < 2 * std::size_t(room > 0 ? room : 0))
            capacity *= 2;
        m_slots.assign(capacity, -1);
        return 1;
    }

    int InsertUniquePoint(const double x[3], vtkIdType& id) override
    {
        if (!m_hashed)
            return vtkMergePoints::InsertUniquePoint(x, id);
        const float f[3] = {float(x[0]), float(x[1]), float(x[2])};
        // NaN differs from itself. Such a point gets an id but no slot, as no lookup could ever
        // match it.
        if (!(f[0] == f[0] && f[1] == f[1] && f[2] == f[2]))
        {
            id = append(x);
            return 1;
        }
        const std::size_t mask = m_slots.size() - 1;
        // Fetched before append, which may move the array; the pointer is not used after that, and
        // grow fetches its own.
        const float* stored = floats();
        // Linear probing, wrapping at the end. It stops because at least half the slots are empty.
        for (std::size_t s = hashOf(f) & mask;; s = (s + 1) & mask)
        {
            const vtkIdType at = m_slots[s];
            if (at < 0)
            {
                id = append(x);
                m_slots[s] = id;
                // With 1024 slots the 513th point triggers the doubling. NaN points count here
                // too, which just makes it come earlier.
                if (2 * std::size_t(this->InsertionPointId) > m_slots.size())
                    grow();
                return 1;
            }
            const float* p = stored + 3 * std::size_t(at);
            if (p[0] == f[0] && p[1] == f[1] && p[2] == f[2])
            {
                id = at;
                return 0;
            }
        }
    }

    vtkIdType IsInsertedPoint(const double x[3]) override
    {
        if (!m_hashed)
            return vtkMergePoints::IsInsertedPoint(x);
        const float f[3] = {float(x[0]), float(x[1]), float(x[2])};
        // A freed table has size 0, for which the mask would have every bit set and the probe
        // would read out of bounds.
        if (m_slots.empty() || !(f[0] == f[0] && f[1] == f[1] && f[2] == f[2]))
            return -1;
        const std::size_t mask = m_slots.size() - 1;
        const float* stored = floats();
        for (std::size_t s = hashOf(f) & mask;; s = (s + 1) & mask)
        {
            const vtkIdType at = m_slots[s];
            if (at < 0)
                return -1;
            const float* p = stored + 3 * std::size_t(at);
            if (p[0] == f[0] && p[1] == f[1] && p[2] == f[2])
                return at;
        }
    }
    using vtkMergePoints::IsInsertedPoint;

    void FreeSearchStructure() override
    {
        std::vector<vtkIdType>().swap(m_slots);
        vtkMergePoints::FreeSearchStructure();
    }

private:
    static std::uint64_t bitsOf(float v)
    {
        // -0 equals 0 in the comparisons but has other bits, so both must hash alike or they could
        // land in different slots and not merge.
        if (v == 0.0f)
            v = 0.0f;
        std::uint32_t u;
        std::memcpy(&u, &v, sizeof u);
        return u;
    }
    static std::uint64_t hashOf(const float* f)
    {
        std::uint64_t h = bitsOf(f[0]) * 0x9E3779B97F4A7C15ull;
        h ^= bitsOf(f[1]) * 0xC2B2AE3D27D4EB4Full;
        h ^= h >> 29;
        h ^= bitsOf(f[2]) * 0x165667B19E3779F9ull;
        // Folds the high bits into the low ones, which are what the mask keeps.
        return h ^ (h >> 32);
    }
    const float* floats() const
    {
        // The cast holds only while m_hashed is true, that is, for VTK_FLOAT points.
        return static_cast<vtkFloatArray*>(this->Points->GetData())->GetPointer(0);
    }
    vtkIdType append(const double x[3])
    {
        this->Points->InsertPoint(this->InsertionPointId, x);
        return this->InsertionPointId++;
    }
    // Twice the slots, every stored point placed again.
    void grow()
    {
        std::vector<vtkIdType> slots(2 * m_slots.size(), -1);
        const std::size_t mask = slots.size() - 1;
        const float* stored = floats();
        for (const vtkIdType at : m_slots)
        {
            if (at < 0)
                continue;
            std::size_t s = hashOf(stored + 3 * std::size_t(at)) & mask;
            // Stored points are distinct, so the first empty slot will do without comparing
            // coordinates.
            while (slots[s] >= 0)
                s = (s + 1) & mask;
            slots[s] = at;
        }
        m_slots.swap(slots);
    }

    std::vector<vtkIdType> m_slots;
    bool m_hashed = false;
};

vtkStandardNewMacro(HashedMergePoints);

} // namespace

void updateMergingExactly(vtkSTLReader& reader)
{
    // The locator stays: setting another one would make the next update downstream read again.
    reader.MergingOn();
    reader.SetLocator(vtkSmartPointer<HashedMergePoints>::New());
    reader.Update();
}

} // namespace KTV
