#pragma once
// Export image views of abutments.

#include "export/views/ExportView.h"

#include <future>
#include <iosfwd>
#include <string>

namespace KTV
{

// Renders the abutment solid (or the healing model) placed by its POI off screen at 1200 x 1200
// with the label "FACIAL SIDE" and writes the JPEG to the file or the stream. Needs an X display.
// Each view class gives its description.
class AbutmentImageViewBase : public ExportView
{
protected:
    AbutmentImageViewBase(const std::string& name, brandel::Component* component,
                          const ExportViewDescription& description);

public:
    // Waits for a picture still being written.
    ~AbutmentImageViewBase() override;

    // With mayFinishLater the picture is written on the pictures' thread (finishRun answers).
    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    bool finishRun() override;

private:
    // One render; the JPEG goes to the file at path or to out.
    bool render(const std::string* path, std::ostream* out);

    std::future<bool> m_picture;
};

} // namespace KTV
