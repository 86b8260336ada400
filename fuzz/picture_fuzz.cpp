// Fuzz target: the panel set builder's picture load on any file bytes, for any board size.
#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <cstdint>

#include "core/geometry.h"
#include "fuzz/fuzz_check.h"
#include "ui/image.h"

using namespace plavendo;
using plavendo::fuzz::Require;

namespace {
// Never destroyed: at exit Qt's own statics are gone before ours, and the process ends anyway.
QGuiApplication* app = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = new QGuiApplication(*argc, *argv);  // finds the image format plugins
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte picks the board, so small pictures meet every size from 3 × 3 to 10 × 10.
    const int nx = 3 + data[0] % 8;
    const int ny = 3 + data[0] / 8 % 8;
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1),
                                               static_cast<qsizetype>(size - 1));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    const std::optional<QImage> picture = ReadPicture(file, nx, ny);
    if (!picture) return 0;

    Require(!picture->isNull() && picture->format() == QImage::Format_RGB32,
            "not an RGB32 picture");
    const int w = picture->width(), h = picture->height();
    Require(w >= nx && h >= ny, "a picture smaller than the board was accepted");
    Require(std::int64_t{w} * h * 4 <= std::int64_t{256} * 1024 * 1024, "a picture over the limit");
    // What MakePanels then does with it: each panel has pixels and the board lies in the picture.
    const int panel = PicturePanelSize(w, h, nx, ny);
    Require(panel >= 1 && panel * nx <= w && panel * ny <= h, "panels do not fit the picture");
    const Point at = CropOffset(w, h, nx * panel, ny * panel);
    Require(at.x <= 0 && at.y <= 0 && at.x + w >= nx * panel && at.y + h >= ny * panel,
            "the board is not covered by the picture");
    return 0;
}
