#pragma once
// The neighbour entries of a case tooth's order options, per tooth number.

#include "geometry/transforms/XForm.h"

#include <map>
#include <memory>

namespace KTV
{

class Logger;

struct NeighborInfo
{
    int tooth = 0;
    int value = 0; // the option's value, 100 for an implant entry
    XForm transform;
};

class NeighborMap : public std::map<int, NeighborInfo>
{
public:
    virtual ~NeighborMap() = default;

    // The kind code of the tooth's entry; 0 when the tooth has none.
    int getKind(int tooth) const;
};

class NeighborLoader
{
public:
    NeighborLoader();
    virtual ~NeighborLoader();

    // Adds the neighbour entries of the case tooth's options to the map; always true.
    bool load(int caseToothId, bool includeImplants);

    // Read or copied by the callers after a load.
    NeighborMap neighborMap;

private:
    int m_caseToothId = -1;
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
