#pragma once
// A tab widget without a visible tab bar; the main window switches its pages in code.

#include <QTabWidget>

namespace pelko
{

class HiddenTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit HiddenTabWidget(QWidget* parent);
};

} // namespace pelko
