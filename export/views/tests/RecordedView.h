#pragma once
// A view of a real class whose own file writing is replaced: definition records the path it is
// given, body writes the view's name into the stream (test helper for the writers' tables).

#include <ostream>
#include <string>
#include <vector>

namespace KTV::test
{

// The paths handed to definition, in order; the test clears it.
inline std::vector<std::string>& recordedPaths()
{
    static std::vector<std::string> paths;
    return paths;
}

template <class View> class Recorded : public View
{
public:
    using View::View;
    bool definition(std::string path) override
    {
        recordedPaths().push_back(path);
        return true;
    }
    bool body(std::ostream& out) override
    {
        out << this->getName();
        return true;
    }
};

} // namespace KTV::test
