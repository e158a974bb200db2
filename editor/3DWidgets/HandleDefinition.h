#pragma once
// One handle of a handle widget: the design value it drives, its axis and its direction.

namespace brandel
{

// Passed by value to HandleWidget::addHandle.
struct HandleDefinition
{
    // The design value driven by the handle; its meaning belongs to the widget class.
    int id = 0;
    // The local axis of the drag: 0 x, 1 y, 2 z of the component frame.
    int axis = 0;
    // +1 or -1: the sign of the displacement and the sense of the axis for view-dependent hiding.
    int direction = 1;
};

} // namespace brandel
