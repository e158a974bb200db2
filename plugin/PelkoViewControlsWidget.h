#pragma once
// The small view-control 3D view of the view controls panel; keeps itself square.

#include "plugin/PelkoViewWidget.h"

namespace pelko
{

class PelkoViewControlsWidget : public PelkoViewWidget
{
    Q_OBJECT

public:
    explicit PelkoViewControlsWidget(QWidget* parent);

    // The width.
    int heightForWidth(int w) const override;
};

} // namespace pelko
