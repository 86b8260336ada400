// The direct output on Wayland: the cells go to a sub-surface of our own over the board, in
// shared-memory buffers of our own. The toolkit, at each flush, finds the compositor still
// holding its last buffer and copies the whole window into another; here each buffer lacks only
// the cells put since it was last shown, so a move copies a few cells, and the program waits
// only when the compositor holds every buffer. The sub-surface shows nothing but the board
// image, one buffer pixel to one device pixel of the window beneath, and takes no input: clicks
// and the pointer reach the toolkit's window as before. Everything of ours (the bindings and
// the buffers' release events) lives on an event queue of its own, so the toolkit's queue is
// never dispatched here; the requests share its connection and so stay in order with its own.
#include "platform/wayland_output.h"

#include <poll.h>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <QGuiApplication>
#include <QRegion>
#include <QSysInfo>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cerrno>
#include <cstring>

namespace plavendo {

namespace {

// Weston gives a buffer back once it has read the commit of the next, but reads nothing while
// it draws a frame: no number of buffers spans that (measured: three wait longer, eight or
// sixteen wait as long and copy more, each lacking more cells when it comes round).
constexpr int kBuffers = 4;
// A compositor that gives nothing back for this long is not drawing the window at all.
constexpr int kPatienceMs = 2000;

class WaylandOutput final : public DirectOutput {
public:
    WaylandOutput(wl_display* display, wl_surface* parent, QSize size, int scale, QPoint position)
        : display_(display), parent_(parent), size_(size), scale_(scale), position_(position) {}

    bool Open(const QImage& pixels) {
        queue_ = wl_display_create_queue(display_);
        if (!queue_) return false;
        // The registry made on the wrapper comes to our queue from its first event on.
        wrapper_ = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
        if (!wrapper_) return false;
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper_), queue_);
        registry_ = wl_display_get_registry(wrapper_);
        if (!registry_) return false;
        static const wl_registry_listener kRegistry = {&WaylandOutput::Global,
                                                       [](void*, wl_registry*, uint32_t) {}};
        wl_registry_add_listener(registry_, &kRegistry, this);
        if (wl_display_roundtrip_queue(display_, queue_) < 0) return false;
        if (!compositor_ || !subcompositor_ || !shm_) return false;
        if (!MakeBuffers()) return false;

        surface_ = wl_compositor_create_surface(compositor_);
        subsurface_ = wl_subcompositor_get_subsurface(subcompositor_, surface_, parent_);
        wl_subsurface_set_position(subsurface_, position_.x(), position_.y());
        // Each commit of ours is shown as it comes, not with the toolkit's next one.
        wl_subsurface_set_desync(subsurface_);
        wl_region* nowhere = wl_compositor_create_region(compositor_);
        wl_surface_set_input_region(surface_, nowhere);
        wl_region_destroy(nowhere);
        wl_surface_set_buffer_scale(surface_, scale_);

        Buffer& first = buffers_[0];
        Copy(pixels, QRect(QPoint(0, 0), size_), first);
        for (Buffer& b : buffers_)
            if (&b != &first) b.stale = QRect(QPoint(0, 0), size_);
        Show(first, QRect(QPoint(0, 0), size_));
        return !broken_;
    }

    // The toolkit has committed its repaint of the board by now, on the same connection: the
    // compositor takes it before the sub-surface goes, so the window never shows the board as
    // it was before the burst.
    ~WaylandOutput() override {
        if (surface_) {
            wl_surface_attach(surface_, nullptr, 0, 0);
            wl_surface_commit(surface_);
        }
        if (subsurface_) wl_subsurface_destroy(subsurface_);
        if (surface_) wl_surface_destroy(surface_);
        // The compositor keeps its own mapping of the memory for as long as it needs one.
        for (Buffer& b : buffers_)
            if (b.buffer) wl_buffer_destroy(b.buffer);
        if (memory_) munmap(memory_, MemoryBytes());
        if (shm_) wl_shm_destroy(shm_);
        if (subcompositor_) wl_subcompositor_destroy(subcompositor_);
        if (compositor_) wl_compositor_destroy(compositor_);
        if (registry_) wl_registry_destroy(registry_);
        if (wrapper_) wl_proxy_wrapper_destroy(wrapper_);
        if (!broken_) SendAll();
        // No proxy of ours is left to receive events; those already queued go with the queue.
        if (queue_) wl_event_queue_destroy(queue_);
    }

    void Put(const QImage& pixels, const QRect& deviceRect) override {
        const QRect rect = deviceRect & QRect(QPoint(0, 0), size_) & pixels.rect();
        if (rect.isEmpty() || broken_) return;
        Buffer* free = FreeBuffer();
        if (!free) return;
        Copy(pixels, free->stale | rect, *free);
        free->stale = QRegion();
        for (Buffer& b : buffers_)
            if (&b != free) b.stale |= rect;
        Show(*free, rect);
    }

private:
    struct Buffer {
        wl_buffer* buffer = nullptr;
        unsigned char* pixels = nullptr;
        bool held = false;  // by the compositor, from its attachment until its release
        QRegion stale;      // where it differs from the image as last put
        uint64_t shown = 0;
    };

    static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                       uint32_t version) {
        auto* self = static_cast<WaylandOutput*>(data);
        const auto bind = [&](const wl_interface* wanted, uint32_t atLeast) {
            return std::strcmp(interface, wanted->name) == 0 && version >= atLeast
                       ? wl_registry_bind(registry, name, wanted, atLeast)
                       : nullptr;
        };
        // Version 4 of the surface takes damage in buffer pixels.
        if (!self->compositor_)
            self->compositor_ = static_cast<wl_compositor*>(bind(&wl_compositor_interface, 4));
        if (!self->subcompositor_)
            self->subcompositor_ =
                static_cast<wl_subcompositor*>(bind(&wl_subcompositor_interface, 1));
        if (!self->shm_) self->shm_ = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
    }

    size_t Stride() const { return static_cast<size_t>(size_.width()) * 4; }
    size_t BufferBytes() const { return Stride() * static_cast<size_t>(size_.height()); }
    size_t MemoryBytes() const { return BufferBytes() * kBuffers; }

    bool MakeBuffers() {
        const int fd = memfd_create("plavendo-board", MFD_CLOEXEC);
        if (fd < 0) return false;
        void* memory = MAP_FAILED;
        if (ftruncate(fd, static_cast<off_t>(MemoryBytes())) == 0)
            memory = mmap(nullptr, MemoryBytes(), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (memory == MAP_FAILED) {
            close(fd);
            return false;
        }
        memory_ = static_cast<unsigned char*>(memory);
        // The request sends the descriptor; the pool lives on in the compositor as long as a
        // buffer made from it does.
        wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<int32_t>(MemoryBytes()));
        close(fd);
        static const wl_buffer_listener kRelease = {
            [](void* data, wl_buffer*) { static_cast<Buffer*>(data)->held = false; }};
        for (int i = 0; i < kBuffers; ++i) {
            Buffer& b = buffers_[static_cast<size_t>(i)];
            b.pixels = memory_ + static_cast<size_t>(i) * BufferBytes();
            // XRGB8888 is an RGB32 image's bytes on a little-endian host.
            b.buffer = wl_shm_pool_create_buffer(
                pool, static_cast<int32_t>(static_cast<size_t>(i) * BufferBytes()), size_.width(),
                size_.height(), static_cast<int32_t>(Stride()), WL_SHM_FORMAT_XRGB8888);
            wl_buffer_add_listener(b.buffer, &kRelease, &b);
        }
        wl_shm_pool_destroy(pool);
        return true;
    }

    void Copy(const QImage& pixels, const QRegion& region, Buffer& to) const {
        for (const QRect& r : region) {
            const size_t rowBytes = static_cast<size_t>(r.width()) * 4;
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::memcpy(to.pixels + static_cast<size_t>(y) * Stride() +
                                static_cast<size_t>(r.left()) * 4,
                            pixels.constScanLine(y) + r.left() * 4, rowBytes);
        }
    }

    // Each image leaves for the compositor at once, as a flush through the toolkit would.
    void Show(Buffer& b, const QRect& damage) {
        wl_surface_attach(surface_, b.buffer, 0, 0);
        wl_surface_damage_buffer(surface_, damage.x(), damage.y(), damage.width(), damage.height());
        wl_surface_commit(surface_);
        b.held = true;
        b.shown = ++shown_;
        if (!SendAll()) broken_ = true;
    }

    // Of the buffers the compositor has given back, the one shown last lacks the least.
    Buffer* FreeBuffer() {
        for (;;) {
            if (wl_display_dispatch_queue_pending(display_, queue_) < 0) break;
            Buffer* best = nullptr;
            for (Buffer& b : buffers_)
                if (!b.held && (!best || b.shown > best->shown)) best = &b;
            if (best) return best;
            if (!ReadEvents()) break;
        }
        // The compositor is gone or keeps every buffer: the toolkit's repaint at the end shows
        // the board as it is then.
        broken_ = true;
        return nullptr;
    }

    // Waits for events from the compositor and reads them into their queues: ours, and the
    // toolkit's, which its own thread dispatches.
    bool ReadEvents() {
        // Events that came in meanwhile (read by the toolkit's thread) may have freed a buffer.
        if (wl_display_prepare_read_queue(display_, queue_) != 0)
            return wl_display_dispatch_queue_pending(display_, queue_) >= 0;
        if (!SendAll()) {
            wl_display_cancel_read(display_);
            return false;
        }
        if (!WaitFor(POLLIN)) {
            wl_display_cancel_read(display_);
            return false;
        }
        return wl_display_read_events(display_) == 0;
    }

    bool SendAll() {
        while (wl_display_flush(display_) < 0)
            if (errno != EAGAIN || !WaitFor(POLLOUT)) return false;
        return true;
    }

    bool WaitFor(short events) {
        pollfd fd = {wl_display_get_fd(display_), events, 0};
        for (;;) {
            const int ready = poll(&fd, 1, kPatienceMs);
            if (ready > 0) return (fd.revents & events) != 0;
            if (ready == 0 || errno != EINTR) return false;
        }
    }

    wl_display* display_;
    wl_surface* parent_;
    QSize size_;       // of the image, in device pixels
    int scale_;        // device pixels to a logical one, the parent surface's buffer scale
    QPoint position_;  // of the image's top left on the parent surface, in logical pixels
    wl_event_queue* queue_ = nullptr;
    wl_display* wrapper_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_subcompositor* subcompositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    wl_surface* surface_ = nullptr;
    wl_subsurface* subsurface_ = nullptr;
    unsigned char* memory_ = nullptr;
    std::array<Buffer, kBuffers> buffers_;
    uint64_t shown_ = 0;
    bool broken_ = false;
};

}  // namespace

std::unique_ptr<DirectOutput> OpenWaylandOutput(QWidget* widget, QPoint logicalOrigin,
                                                const QImage& pixels) {
    QWidget* top = widget->window();
    QWindow* window = top->windowHandle();
    if (!window || !window->handle() || !window->isExposed() || pixels.isNull() ||
        pixels.format() != QImage::Format_RGB32 || QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return nullptr;
    // One buffer pixel to one device pixel only at the window's own ratio, a whole number that
    // is the buffer scale of the toolkit's surface (no scaling of the toolkit's own on top),
    // so that the surface's coordinates are the window's logical ones.
    const double ratio = pixels.devicePixelRatio();
    const int scale = qRound(ratio);
    if (scale < 1 || ratio != scale || window->devicePixelRatio() != ratio ||
        window->handle()->devicePixelRatio() != ratio || pixels.width() % scale != 0 ||
        pixels.height() % scale != 0)
        return nullptr;
    // A sub-surface is not cut to its parent: the board must lie within the window.
    const QRect board(widget->mapTo(top, logicalOrigin), pixels.size() / scale);
    if (!top->rect().contains(board)) return nullptr;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native) return nullptr;
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    auto* parent = static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window));
    if (!display || !parent) return nullptr;
    // The toolkit draws its decorations in the same surface, around the window's contents.
    const QMargins frame = window->frameMargins();
    auto output = std::make_unique<WaylandOutput>(
        display, parent, pixels.size(), scale, board.topLeft() + QPoint(frame.left(), frame.top()));
    if (!output->Open(pixels)) return nullptr;
    // The compositor places a new sub-surface with its parent's next state: a flush of the
    // toolkit's that changes nothing (a pixel of the board, as it is) sends one.
    widget->repaint(QRect(logicalOrigin, QSize(1, 1)));
    return output;
}

}  // namespace plavendo
