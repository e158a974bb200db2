// The initialisation mode texts.
#include "design/crowninit/InitializationMode.h"

#include <gtest/gtest.h>

#include <sstream>

namespace KTV
{
namespace
{

// Numbers without a text of their own, such as 7 and -1, still print the prefix.
TEST(InitializationMode, TextsByNumber)
{
    const std::pair<int, const char*> cases[] = {
        {0, "[Mode]: Not using restoration..."},
        {1, "[Mode]: Using restoration..."},
        {2, "[Mode]: Fitting occlusal area using restoration..."},
        {3, "[Mode]: Fitting occlusal area using opposing teeth..."},
        {12, "[Mode]: Using mirrored cast..."},
        {13, "[Mode]: Fitting occlusal area using mirrored cast..."},
        {7, "[Mode]: "},
        {-1, "[Mode]: "},
    };
    for (const auto& [number, text] : cases)
    {
        std::ostringstream out;
        // The bar closes the output, so that a stray character or line end after the text would
        // show: mode 7 has to give exactly "[Mode]: |".
        out << static_cast<InitializationMode>(number) << '|';
        EXPECT_EQ(out.str(), std::string(text) + "|") << number;
    }
}

} // namespace
} // namespace KTV
