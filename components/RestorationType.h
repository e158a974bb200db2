#pragma once
// The restoration type of a tooth.

namespace KTV
{

// 1 any other restoration, 2 screw-retained crown, 3 conus overdenture, 4 conus bridge,
// 5 cement-retained crown.
enum RestorationType : int
{
};

} // namespace KTV
