#pragma once
// A named coordinate frame of a cast ("ccs").

#include "design/features/Feature.h"

#include <string>

namespace KTV
{

// The feature name is the text of fullName before its first ':' (empty without ':').
class FeatureXForm : public Feature
{
public:
    explicit FeatureXForm(const std::string& text = std::string());
    void draw(DrawSink& sink) const override;
    // xform = m * xform.
    void transform(const XForm& m) override;
    // A copy of xform.
    XForm getXForm() const;
    // Scales the translation column.
    int scale(double s) override;
    // The name, then four tab-separated rows and an empty line.
    void write(std::ostream& out) const override;

    std::string fullName;
    XForm xform;
};

} // namespace KTV
