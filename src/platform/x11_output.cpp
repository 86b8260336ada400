// The direct output on X11: the cells are copied into shared memory of our own and put on the
// window with MIT-SHM requests on the toolkit's own connection, so they are ordered with its
// drawing. The memory is two halves used in turn; a half is written again only once the server
// has answered a request sent after the last image that came from it, so the program never
// waits for a single image, only (rarely) for a whole half.
#include "platform/x11_output.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QSysInfo>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstring>
#include <optional>

namespace plavendo {

namespace {

template <typename T>
struct FreeReply {
    void operator()(T* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply<T>>;

xcb_visualtype_t* FindVisual(const xcb_setup_t* setup, xcb_visualid_t id, uint8_t* depth) {
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens))
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem;
             xcb_depth_next(&depths))
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
                 xcb_visualtype_next(&visuals))
                if (visuals.data->visual_id == id) {
                    *depth = depths.data->depth;
                    return visuals.data;
                }
    return nullptr;
}

uint8_t BitsPerPixel(const xcb_setup_t* setup, uint8_t depth) {
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem;
         xcb_format_next(&formats))
        if (formats.data->depth == depth) return formats.data->bits_per_pixel;
    return 0;
}

// Whether the window takes an RGB32 image's bytes as they are: 32 bits a pixel, red, green
// and blue where the image keeps them, in the host's byte order.
bool TakesRgb32(xcb_connection_t* c, xcb_window_t window, uint8_t* depth) {
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    if (!attributes) return false;
    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_visualtype_t* visual = FindVisual(setup, attributes->visual, depth);
    const bool hostLsbFirst = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    return visual && visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
           visual->red_mask == 0xff0000 && visual->green_mask == 0x00ff00 &&
           visual->blue_mask == 0x0000ff && (*depth == 24 || *depth == 32) &&
           BitsPerPixel(setup, *depth) == 32 &&
           (setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) == hostLsbFirst;
}

// MIT-SHM 1.2 or later, which takes the memory as a file descriptor.
bool HasShmFd(xcb_connection_t* c) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_shm_id);
    if (!extension || !extension->present) return false;
    const Reply<xcb_shm_query_version_reply_t> version(
        xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr));
    return version && (version->major_version > 1 ||
                       (version->major_version == 1 && version->minor_version >= 2));
}

class X11Output final : public DirectOutput {
public:
    X11Output(xcb_connection_t* c, xcb_window_t window, uint8_t depth, QPoint origin, size_t half)
        : c_(c), window_(window), depth_(depth), origin_(origin), half_(half) {}

    bool Open() {
        const int fd = memfd_create("plavendo-board", MFD_CLOEXEC);
        if (fd < 0) return false;
        if (ftruncate(fd, static_cast<off_t>(2 * half_)) != 0) {
            close(fd);
            return false;
        }
        void* memory = mmap(nullptr, 2 * half_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (memory == MAP_FAILED) {
            close(fd);
            return false;
        }
        memory_ = static_cast<unsigned char*>(memory);
        segment_ = xcb_generate_id(c_);
        // The request takes the descriptor and closes it once sent.
        const Reply<xcb_generic_error_t> error(
            xcb_request_check(c_, xcb_shm_attach_fd_checked(c_, segment_, fd, /*read_only=*/1)));
        if (error) {
            segment_ = 0;
            return false;
        }
        gc_ = xcb_generate_id(c_);
        const uint32_t noExposures = 0;
        xcb_create_gc(c_, gc_, window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
        return true;
    }

    ~X11Output() override {
        if (segment_) {
            // The server must have read every image before the memory goes.
            WaitFor(pending_[0]);
            WaitFor(pending_[1]);
            std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
            xcb_shm_detach(c_, segment_);
        }
        if (gc_) xcb_free_gc(c_, gc_);
        xcb_flush(c_);
        if (memory_) munmap(memory_, 2 * half_);
    }

    void Put(const QImage& pixels, const QRect& deviceRect) override {
        const QRect rect = deviceRect & pixels.rect();
        if (rect.isEmpty()) return;
        const size_t rowBytes = static_cast<size_t>(rect.width()) * 4;
        const size_t bytes = rowBytes * static_cast<size_t>(rect.height());
        if (bytes > half_) return;  // never: a half holds the whole image
        if (used_ + bytes > half_) NextHalf();
        unsigned char* to = memory_ + current_ * half_ + used_;
        for (int y = 0; y < rect.height(); ++y)
            std::memcpy(to + y * rowBytes, pixels.constScanLine(rect.top() + y) + rect.left() * 4,
                        rowBytes);
        xcb_shm_put_image(
            c_, window_, gc_, static_cast<uint16_t>(rect.width()),
            static_cast<uint16_t>(rect.height()), 0, 0, static_cast<uint16_t>(rect.width()),
            static_cast<uint16_t>(rect.height()), static_cast<int16_t>(origin_.x() + rect.left()),
            static_cast<int16_t>(origin_.y() + rect.top()), depth_, XCB_IMAGE_FORMAT_Z_PIXMAP,
            /*send_event=*/0, segment_, static_cast<uint32_t>(current_ * half_ + used_));
        // Each image leaves for the server at once, as a flush through the toolkit would.
        xcb_flush(c_);
        used_ += bytes;
    }

private:
    // The server answers requests in order: once this one is answered, it has read every image
    // of the half that was sent before it.
    void NextHalf() {
        pending_[current_] = xcb_get_input_focus(c_);
        current_ = 1 - current_;
        WaitFor(pending_[current_]);
        used_ = 0;
    }

    void WaitFor(std::optional<xcb_get_input_focus_cookie_t>& cookie) {
        if (cookie) std::free(xcb_get_input_focus_reply(c_, *std::exchange(cookie, {}), nullptr));
    }

    xcb_connection_t* c_;
    xcb_window_t window_;
    uint8_t depth_;
    QPoint origin_;  // where the image's top left falls in the window, in device pixels
    size_t half_;
    unsigned char* memory_ = nullptr;
    xcb_shm_seg_t segment_ = 0;
    xcb_gcontext_t gc_ = 0;
    int current_ = 0;
    size_t used_ = 0;
    std::optional<xcb_get_input_focus_cookie_t> pending_[2];
};

}  // namespace

std::unique_ptr<DirectOutput> OpenX11Output(QWidget* widget, QPoint logicalOrigin,
                                            const QImage& pixels) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QWidget* top = widget->window();
    if (!x11 || !x11->connection() || !top->windowHandle() || pixels.isNull() ||
        pixels.format() != QImage::Format_RGB32)
        return nullptr;
    // The toolkit draws the image one device pixel to one only where its origin falls on a
    // device pixel of the window, and only at the window's own ratio.
    const double ratio = pixels.devicePixelRatio();
    if (top->windowHandle()->devicePixelRatio() != ratio) return nullptr;
    const QPointF origin = QPointF(widget->mapTo(top, logicalOrigin)) * ratio;
    const QPoint device = origin.toPoint();
    if (std::abs(origin.x() - device.x()) > 1e-9 || std::abs(origin.y() - device.y()) > 1e-9)
        return nullptr;
    xcb_connection_t* c = x11->connection();
    const auto window = static_cast<xcb_window_t>(top->winId());
    uint8_t depth = 0;
    if (!TakesRgb32(c, window, &depth) || !HasShmFd(c)) return nullptr;
    auto output = std::make_unique<X11Output>(c, window, depth, device,
                                              static_cast<size_t>(pixels.sizeInBytes()));
    if (!output->Open()) return nullptr;
    return output;
}

}  // namespace plavendo
