// libFuzzer entry: the text readers. The first byte chooses the reader (point lists, transform
// files, control points, the bracketed list reader, margin and crown record dumps, Properties,
// the settings text form), the rest is its input.

#include "data/access/ArrayString.h"
#include "data/records/ControlPointsText.h"
#include "data/records/CrownParameters.h"
#include "data/records/MarginParameters.h"
#include "geometry/transforms/Matrix.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Properties.h"
#include "services/Style.h"
#include "services/kernel/TransformFile.h"

#include "FuzzMemoryFile.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

// Runs one reader per call on objects built for that call: the input is copied into a string for
// readers that take text and wrapped in a stream for those that take one. A std::runtime_error
// counts as a reader refusing bad input, while another type of exception leaves the function and
// ends the run as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::istringstream text(input);
    try
    {
        switch (data[0] % 9)
        {
        case 0:
        case 1:
        {
            KTV::PointVector points;
            // The flag is true for remainder 1 only: a first byte of 10 gives 10 % 9 = 1, while 9
            // gives 0.
            points.read(text, data[0] % 9 == 1);
            break;
        }
        case 2:
        {
            // This reader takes a path, so the bytes go through a memory file, again without the
            // selector byte.
            FuzzMemoryFile file(data + 1, size - 1);
            KTV::Matrix<double> m(4, 4);
            if (file.ok())
                KTV::readTransformFile(file.path(), m);
            break;
        }
        case 3:
            KTV::detail::parseControlPoints(input);
            break;
        case 4:
        {
            KTV::ArrayString list;
            // Stopping at an empty list keeps a read that succeeds but yields nothing from
            // repeating.
            while (text >> list && !list.empty())
                list.clear();
            break;
        }
        case 5:
        {
            KTV::MarginParameters margin;
            text >> margin;
            break;
        }
        case 6:
        {
            KTV::CrownParameters crown;
            text >> crown;
            break;
        }
        case 7:
        {
            KTV::Properties properties;
            properties.load(text);
            break;
        }
        default:
        {
            KTV::Style style;
            style.parseText(input);
            break;
        }
        }
    }
    catch (const std::runtime_error&)
    {
    }
    return 0;
}
