#include "platform/direct_output.h"

#include <QGuiApplication>

#include "platform/wayland_output.h"
#include "platform/x11_output.h"

namespace plavendo {

std::unique_ptr<DirectOutput> OpenDirectOutput(QWidget* widget, QPoint logicalOrigin,
                                               const QImage& pixels, QSize logicalCell) {
    // For comparing with the toolkit's own path, and a way out should a server mishandle it.
    if (qEnvironmentVariable("PLAVENDO_DIRECT_OUTPUT") == QLatin1String("0")) return nullptr;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return OpenX11Output(widget, logicalOrigin, pixels);
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return OpenWaylandOutput(widget, logicalOrigin, pixels, logicalCell);
    return nullptr;
}

}  // namespace plavendo
