// The direct output on Wayland (the toolkit's own Wayland platform).
#pragma once

#include "platform/direct_output.h"

namespace plavendo {

// Nothing unless the compositor offers sub-surfaces and shared memory, and the window's ratio is
// a whole number that the surface's own buffer scale already is.
std::unique_ptr<DirectOutput> OpenWaylandOutput(QWidget* widget, QPoint logicalOrigin,
                                                const QImage& pixels, QSize logicalCell);

}  // namespace plavendo
