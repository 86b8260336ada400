// The direct output on X11 (the toolkit's xcb platform, XWayland included).
#pragma once

#include "platform/direct_output.h"

namespace plavendo {

// Nothing unless the server has MIT-SHM 1.2 and the window takes RGB32 pixels as they are.
std::unique_ptr<DirectOutput> OpenX11Output(QWidget* widget, QPoint logicalOrigin,
                                            const QImage& pixels);

}  // namespace plavendo
