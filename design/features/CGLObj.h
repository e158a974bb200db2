#pragma once
// Base of every drawable object: a picking name, two texts and a colour.

#include <string>

namespace KTV
{

// Each default-constructed object takes the next selection name of a process-wide counter
// that starts at 300; a copy keeps the name of the object it copies, so an object and its
// copies are picked as one.
class CGLObj
{
public:
    CGLObj();
    CGLObj(const CGLObj& other) = default;
    CGLObj& operator=(const CGLObj& other) = default;
    virtual ~CGLObj();

    // Picking (selection) name.
    int glName;
    // Kind of the object ("obj3d" for a plain triangle object).
    std::string id;
    // Display name; the cast features use it as their feature name.
    std::string name;
    // RGBA, 0..1.
    double color[4];
    bool enabled;
};

} // namespace KTV
