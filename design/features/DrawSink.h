#pragma once
// Receiver of the immediate-mode drawing sequence of the triangle objects and cast features.

#include <string>
#include <vector>

namespace KTV
{

// The drawable objects describe themselves as a sequence of OpenGL-style calls (names for
// picking, colours, primitives, vertices, state switches). A render back end turns the
// sequence into its own primitives; RecordingDrawSink keeps it as text. Not thread-safe.
class DrawSink
{
public:
    enum class Primitive
    {
        Points,
        Lines,
        LineStrip,
        LineLoop,
        Triangles,
        Quads
    };
    enum class Capability
    {
        Lighting,
        CullFace,
        DepthTest
    };

    virtual ~DrawSink() = default;

    virtual void initNames() = 0;
    virtual void pushName(int name) = 0;
    virtual void popName() = 0;
    virtual void loadName(int name) = 0;
    virtual void color(double r, double g, double b, double a) = 0;
    virtual void pointSize(double size) = 0;
    // The point size before the next pointSize call, restored by restorePointSize.
    virtual void savePointSize() = 0;
    virtual void restorePointSize() = 0;
    virtual void enable(Capability capability) = 0;
    virtual void disable(Capability capability) = 0;
    virtual void begin(Primitive primitive) = 0;
    virtual void end() = 0;
    virtual void normal(double x, double y, double z) = 0;
    virtual void vertex(double x, double y, double z) = 0;
};

} // namespace KTV
