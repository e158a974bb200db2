#pragma once
// Drawing sequence kept as text, for tests and diagnostics.

#include "design/features/DrawSink.h"

#include <string>
#include <vector>

namespace KTV
{

// Keeps every call as one line of text ("begin Triangles", "vertex 0 1 2", "color 1 1 0 1").
class RecordingDrawSink : public DrawSink
{
public:
    void initNames() override;
    void pushName(int name) override;
    void popName() override;
    void loadName(int name) override;
    void color(double r, double g, double b, double a) override;
    void pointSize(double size) override;
    void savePointSize() override;
    void restorePointSize() override;
    void enable(Capability capability) override;
    void disable(Capability capability) override;
    void begin(Primitive primitive) override;
    void end() override;
    void normal(double x, double y, double z) override;
    void vertex(double x, double y, double z) override;

    const std::vector<std::string>& calls() const { return m_calls; }
    // Number of recorded lines that start with prefix.
    int count(const std::string& prefix) const;

private:
    std::vector<std::string> m_calls;
};

} // namespace KTV
