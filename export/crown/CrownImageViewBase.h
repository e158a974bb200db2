#pragma once
// Crown image views.

#include "export/views/ExportView.h"

#include <future>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// The shared steps of the family; each view class gives its description.
class CrownImageViewBase : public ExportView
{
protected:
    CrownImageViewBase(const std::string& name, brandel::Component* component,
                       const ExportViewDescription& description);

public:
    // Waits for a picture still being written.
    ~CrownImageViewBase() override;

    // With mayFinishLater the picture is written on the pictures' thread (finishRun answers).
    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    bool finishRun() override;

private:
    std::future<bool> m_picture;
};

} // namespace KTV
