#pragma once
// Tooth numbers 1 to 32 and the two-digit ISO 3950 numbers of the ERP rows.

namespace KTV
{

// 1-8 give 18 down to 11, 9-16 give 21 up to 28, 17-24 give 38 down to 31, 25-32 give 41 up to
// 48; -1 for any other tooth.
int toothToIso(int tooth);
// The tooth of an ISO number whose tens digit is 1 to 4 and units digit 1 to 8; -1 otherwise
// (negative numbers included).
int isoToTooth(int iso);

} // namespace KTV
