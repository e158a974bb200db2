#pragma once
// A complete cast-feature container for tests: every feature kind the file holds.

#include "design/features/Dfd2Features.h"

#include <memory>
#include <string>

namespace KTV
{
namespace test
{

// Upper cast: "ccs" frame, plane (GOOD, halfCast), occlusal plane, a 20-point arch, a 2 x 2
// restoration grid pair and a segmentation of three segments (teeth 7, 8, 9); one gap with
// teeth "8 " and neighbours 7 and 9 holding a full box (eight corners, all eleven lists, six
// grids, a margin, a sulcus and an extended sulcus, pseudo 2), soft tissue, one adjacent,
// one prepped (tooth 8), one contralateral tooth with its teeth grid, opposing teeth and a
// restoration. Lower cast: plane, opposing occlusal plane, arch, segmentation. Extra: one
// environment of type "t".
std::unique_ptr<Dfd2Features> buildDfd2Fixture(int caseId = 1234);

// buildDfd2Fixture written to path (the folders must exist); false when the write failed.
bool writeDfd2Fixture(const std::string& path, int caseId = 1234);

} // namespace test
} // namespace KTV
