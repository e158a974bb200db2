#pragma once
// The parameter panel of conus overdentures: the cap's margin height and its two inclinations, and
// the tool bar. Made by the main window; GUI thread only.

#include "plugin/PelkoEditInterface.h"

namespace pelko
{

class PelkoConusAbutmentEditor : public PelkoEditInterface
{
public:
    // The main window receives the tool bar's actions.
    PelkoConusAbutmentEditor(QWidget* parent, QObject* mainWindow);
    ~PelkoConusAbutmentEditor() override;
};

} // namespace pelko
