// The direct output on Wayland. The toolkit, at each flush, finds the compositor still holding its
// last buffer and copies the whole window into another; and weston reads nothing from its
// clients while it draws a frame, so even a few whole-board buffers of our own are soon all held
// and the program waits for each frame. Here the board is a sub-surface of our own, and each cell
// over it a piece: a sub-surface of the board with a buffer the size of a cell. A move mostly
// trades two pieces' places (the panel and the empty cell); only a cell whose pixels no piece
// shows (a panel gaining or losing its frame) gets a new buffer, from batches made as the
// compositor holds more. So the program never waits for a frame, and each move is a few
// requests. A move's cells change together: the pieces' new places and buffers are applied at
// the board's commit that follows them. Nothing of ours takes input: clicks and the pointer reach
// the toolkit's window as before. Everything of ours (the bindings, the buffers' release events)
// lives on an event queue of its own, so the toolkit's queue is never dispatched here; the
// requests share its connection and so stay in order with its own.
#include "platform/wayland_output.h"

#include <linux/sockios.h>
#include <poll.h>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <QGuiApplication>
#include <QSysInfo>
#include <QWidget>
#include <QWindow>
#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

namespace plavendo {

namespace {

// A compositor that takes nothing in for this long is not drawing the window at all.
constexpr int kPatienceMs = 2000;
// Buffers of a size are made this many at a time, in memory of their own.
constexpr int kBatch = 32;
// Beyond this the output waits for the compositor to give buffers back rather than make more.
constexpr size_t kMostBytes = size_t{32} << 20;
// Pieces are looked for among the cells of a put this small (a move puts two); a larger put
// gives every cell new pixels.
constexpr size_t kMatchedCells = 4;
// What our requests take on the wire, header included: libwayland keeps unsent requests in a
// buffer of 4 KiB, and one that does not fit while the socket is full breaks the connection.
constexpr size_t kPositionBytes = 16, kShowBytes = 20 + 24 + 8, kCommitBytes = 8;
constexpr size_t kMostUnsent = 2048;

// The compositor's globals the output uses, and the event queue of ours they live on, bound at
// the first burst and kept until the program ends: in the versions bound, neither the registry
// nor wl_compositor nor wl_shm has a request that would free it in the compositor, so binding
// them at every burst would pile them up there.
struct Globals {
    wl_event_queue* queue = nullptr;
    wl_display* wrapper = nullptr;  // the display, with requests that make objects on our queue
    wl_registry* registry = nullptr;
    wl_compositor* compositor = nullptr;
    wl_subcompositor* subcompositor = nullptr;
    wl_shm* shm = nullptr;

    static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                       uint32_t version) {
        auto* self = static_cast<Globals*>(data);
        const auto bind = [&](const wl_interface* wanted, uint32_t atLeast) {
            return std::strcmp(interface, wanted->name) == 0 && version >= atLeast
                       ? wl_registry_bind(registry, name, wanted, atLeast)
                       : nullptr;
        };
        // Version 4 of the surface takes damage in buffer pixels.
        if (!self->compositor)
            self->compositor = static_cast<wl_compositor*>(bind(&wl_compositor_interface, 4));
        if (!self->subcompositor)
            self->subcompositor =
                static_cast<wl_subcompositor*>(bind(&wl_subcompositor_interface, 1));
        if (!self->shm) self->shm = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
    }
};

// Binds the globals of `display` into `globals`; whether it has them all.
bool Bind(wl_display* display, Globals& globals) {
    globals.queue = wl_display_create_queue(display);
    if (!globals.queue) return false;
    // The registry made on the wrapper comes to our queue from its first event on.
    globals.wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    if (!globals.wrapper) return false;
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(globals.wrapper), globals.queue);
    globals.registry = wl_display_get_registry(globals.wrapper);
    if (!globals.registry) return false;
    static const wl_registry_listener kRegistry = {&Globals::Global,
                                                   [](void*, wl_registry*, uint32_t) {}};
    wl_registry_add_listener(globals.registry, &kRegistry, &globals);
    return wl_display_roundtrip_queue(display, globals.queue) >= 0 && globals.compositor &&
           globals.subcompositor && globals.shm;
}

// The globals of the toolkit's connection, which it keeps for the program's life; nothing
// where the compositor lacks one (asked once).
const Globals* GlobalsOf(wl_display* display) {
    static wl_display* const boundOn = display;
    static Globals globals;
    static const bool complete = Bind(display, globals);
    return complete && display == boundOn ? &globals : nullptr;
}

class WaylandOutput final : public DirectOutput {
public:
    WaylandOutput(wl_display* display, const Globals& globals, wl_surface* parent, QSize size,
                  QSize cell, int scale, QPoint position)
        : display_(display),
          queue_(globals.queue),
          wrapper_(globals.wrapper),
          compositor_(globals.compositor),
          subcompositor_(globals.subcompositor),
          shm_(globals.shm),
          parent_(parent),
          size_(size),
          cell_(cell),
          scale_(scale),
          position_(position),
          columns_((size.width() + cell.width() - 1) / cell.width()),
          rows_((size.height() + cell.height() - 1) / cell.height()) {}

    bool Open(const QImage& pixels) {
        // The board as it is, under each cell until the cell is first put.
        board_ = MakeSurface(parent_, position_);
        // Each commit of the board is shown as it comes, not with the toolkit's next one.
        wl_subsurface_set_desync(board_.sub);
        // Each piece starts at its own cell, with no buffer: nothing of it shows yet. Its
        // commits wait for the board's, as sub-surfaces do unless told otherwise.
        for (int cell = 0; cell < columns_ * rows_; ++cell)
            pieces_.push_back({MakeSurface(board_.surface, CellRect(cell).topLeft() / scale_)});
        at_.resize(pieces_.size());
        std::iota(at_.begin(), at_.end(), 0);
        Buffer* whole = TakeBuffer(size_);
        if (!whole) return false;
        Show(board_.surface, pixels, QRect(QPoint(0, 0), size_), *whole);
        return SendAll();
    }

    // The toolkit has committed its repaint of the board by now, on the same connection: the
    // compositor takes it before our surfaces go, so the window never shows the board as it
    // was before the burst.
    ~WaylandOutput() override {
        // The burst ends once the compositor has every move, not when the last left.
        Settle();
        // Unmapping the board unmaps its pieces.
        if (board_.surface) {
            wl_surface_attach(board_.surface, nullptr, 0, 0);
            wl_surface_commit(board_.surface);
        }
        for (Piece& piece : pieces_) Destroy(piece.surface);
        Destroy(board_);
        // The compositor keeps its own mapping of the memory for as long as it needs one.
        for (const std::unique_ptr<Buffer>& b : buffers_) wl_buffer_destroy(b->buffer);
        for (const Memory& m : memory_) munmap(m.start, m.bytes);
        if (!broken_) SendAll();
        // Events still queued for what was destroyed here are dropped with it at the next
        // burst's dispatch.
    }

    void Put(const QImage& pixels, const QRect& deviceRect) override {
        const QRect rect = deviceRect & QRect(QPoint(0, 0), size_) & pixels.rect();
        if (rect.isEmpty() || broken_) return;
        std::vector<int> cells;
        for (int row = rect.top() / cell_.height(); row <= rect.bottom() / cell_.height(); ++row)
            for (int col = rect.left() / cell_.width(); col <= rect.right() / cell_.width(); ++col)
                cells.push_back(row * columns_ + col);
        // The pieces at these cells are handed out to them again. A piece that shows what a
        // cell is to show goes there as it is, its own cell's first; each cell left over takes
        // a piece left over, its own if it is, with a new buffer.
        std::vector<int> left(cells.size());
        for (size_t i = 0; i < cells.size(); ++i) left[i] = at_[static_cast<size_t>(cells[i])];
        std::vector<int> given(cells.size(), -1);
        if (cells.size() <= kMatchedCells)
            for (size_t i = 0; i < cells.size(); ++i)
                for (size_t k = 0; k < cells.size() && given[i] < 0; ++k) {
                    const size_t j = (i + k) % cells.size();
                    if (left[j] >= 0 && Shows(Of(left[j]), pixels, CellRect(cells[i])))
                        given[i] = std::exchange(left[j], -1);
                }
        for (size_t i = 0; i < cells.size(); ++i) {
            const bool fresh = given[i] < 0;
            if (fresh) {
                size_t j = i;
                while (left[j] < 0) j = (j + 1) % left.size();
                given[i] = std::exchange(left[j], -1);
            }
            Piece& piece = Of(given[i]);
            const QRect cell = CellRect(cells[i]);
            int& here = at_[static_cast<size_t>(cells[i])];
            if (std::exchange(here, given[i]) != given[i]) {
                wl_subsurface_set_position(piece.surface.sub, cell.x() / scale_, cell.y() / scale_);
                unsent_ += kPositionBytes;
            }
            if (fresh) {
                Buffer* b = TakeBuffer(cell.size());
                if (!b) return;
                Show(piece.surface.surface, pixels, cell, *b);
                piece.shown = b;
                unsent_ += kShowBytes;
            }
        }
        wl_surface_commit(board_.surface);
        unsent_ += kCommitBytes;
        // Each move leaves for the compositor at once, as a flush through the toolkit would,
        // unless the compositor has not read the last yet: then the moves wait together, each
        // its own commit, in the order made, and leave once it reads again or they fill half of
        // libwayland's buffer. Meanwhile they would only wait in the socket.
        if (unsent_ >= kMostUnsent || AllRead()) {
            unsent_ = 0;
            if (!SendAll()) broken_ = true;
        }
    }

private:
    struct Surface {
        wl_surface* surface = nullptr;
        wl_subsurface* sub = nullptr;
    };
    struct Buffer {
        wl_buffer* buffer = nullptr;
        unsigned char* pixels = nullptr;  // rows of its width, one after another
        QSize size;
        std::vector<Buffer*>* free = nullptr;  // where it goes back once the compositor lets go
    };
    struct Piece {
        Surface surface;
        Buffer* shown = nullptr;
    };
    struct Pool {
        QSize size;
        std::vector<Buffer*> free;
        int made = 0;
    };
    struct Memory {
        void* start;
        size_t bytes;
    };

    Piece& Of(int piece) { return pieces_[static_cast<size_t>(piece)]; }

    // A cell's rectangle of the image: whole cells from the top left, the last of a row or a
    // column cut to the image.
    QRect CellRect(int cell) const {
        return QRect(QPoint(cell % columns_ * cell_.width(), cell / columns_ * cell_.height()),
                     cell_) &
               QRect(QPoint(0, 0), size_);
    }

    // Whether the piece's buffer holds exactly `rect` of the image.
    static bool Shows(const Piece& piece, const QImage& pixels, const QRect& rect) {
        if (!piece.shown || piece.shown->size != rect.size()) return false;
        const size_t rowBytes = static_cast<size_t>(rect.width()) * 4;
        for (int y = 0; y < rect.height(); ++y)
            if (std::memcmp(piece.shown->pixels + static_cast<size_t>(y) * rowBytes,
                            pixels.constScanLine(rect.top() + y) + rect.left() * 4, rowBytes) != 0)
                return false;
        return true;
    }

    // A sub-surface of `parent` at `position` (in its logical pixels) that takes no input, shown
    // one buffer pixel to one device pixel.
    Surface MakeSurface(wl_surface* parent, QPoint position) {
        Surface s;
        s.surface = wl_compositor_create_surface(compositor_);
        s.sub = wl_subcompositor_get_subsurface(subcompositor_, s.surface, parent);
        wl_subsurface_set_position(s.sub, position.x(), position.y());
        wl_region* nowhere = wl_compositor_create_region(compositor_);
        wl_surface_set_input_region(s.surface, nowhere);
        wl_region_destroy(nowhere);
        wl_surface_set_buffer_scale(s.surface, scale_);
        return s;
    }

    static void Destroy(Surface& s) {
        if (s.sub) wl_subsurface_destroy(s.sub);
        if (s.surface) wl_surface_destroy(s.surface);
        s = Surface();
    }

    // `rect` of the image into `b`, which `surface` then shows.
    static void Show(wl_surface* surface, const QImage& pixels, const QRect& rect, Buffer& b) {
        const size_t rowBytes = static_cast<size_t>(rect.width()) * 4;
        for (int y = 0; y < rect.height(); ++y)
            std::memcpy(b.pixels + static_cast<size_t>(y) * rowBytes,
                        pixels.constScanLine(rect.top() + y) + rect.left() * 4, rowBytes);
        wl_surface_attach(surface, b.buffer, 0, 0);
        wl_surface_damage_buffer(surface, 0, 0, rect.width(), rect.height());
        wl_surface_commit(surface);
    }

    // A buffer of `size` that the compositor does not hold: one it gave back, a new one while
    // there is memory for more, or else the first it gives back.
    Buffer* TakeBuffer(QSize size) {
        Pool& pool = PoolOf(size);
        if (wl_display_dispatch_queue_pending(display_, queue_) < 0) broken_ = true;
        while (!broken_ && pool.free.empty())
            if (!MakeBuffers(pool) &&
                (!ReadEvents() || wl_display_dispatch_queue_pending(display_, queue_) < 0))
                broken_ = true;
        // The compositor is gone or keeps every buffer: the toolkit's repaint at the end shows
        // the board as it is then.
        if (broken_) return nullptr;
        Buffer* b = pool.free.back();
        pool.free.pop_back();
        return b;
    }

    Pool& PoolOf(QSize size) {
        for (Pool& p : pools_)
            if (p.size == size) return p;
        pools_.push_back({size, {}, 0});
        return pools_.back();
    }

    bool MakeBuffers(Pool& pool) {
        const size_t bytes =
            static_cast<size_t>(pool.size.width()) * 4 * static_cast<size_t>(pool.size.height());
        // The whole board is made once; cells in batches.
        const int count = pool.size == size_ ? 1 : kBatch;
        const size_t total = bytes * static_cast<size_t>(count);
        // Past the limit, a size still gets its first buffers: none would ever come back.
        if (bytes_ + total > kMostBytes && pool.made > 0) return false;
        const int fd = memfd_create("plavendo-board", MFD_CLOEXEC);
        if (fd < 0) return false;
        void* memory = MAP_FAILED;
        if (ftruncate(fd, static_cast<off_t>(total)) == 0)
            memory = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (memory == MAP_FAILED) {
            close(fd);
            return false;
        }
        memory_.push_back({memory, total});
        bytes_ += total;
        // The request sends the descriptor; the pool lives on in the compositor as long as a
        // buffer made from it does.
        wl_shm_pool* shmPool = wl_shm_create_pool(shm_, fd, static_cast<int32_t>(total));
        close(fd);
        static const wl_buffer_listener kRelease = {[](void* data, wl_buffer*) {
            auto* b = static_cast<Buffer*>(data);
            b->free->push_back(b);
        }};
        for (int i = 0; i < count; ++i) {
            auto b = std::make_unique<Buffer>();
            const size_t offset = static_cast<size_t>(i) * bytes;
            b->pixels = static_cast<unsigned char*>(memory) + offset;
            b->size = pool.size;
            b->free = &pool.free;
            // XRGB8888 is an RGB32 image's bytes on a little-endian host.
            b->buffer = wl_shm_pool_create_buffer(shmPool, static_cast<int32_t>(offset),
                                                  pool.size.width(), pool.size.height(),
                                                  pool.size.width() * 4, WL_SHM_FORMAT_XRGB8888);
            wl_buffer_add_listener(b->buffer, &kRelease, b.get());
            pool.free.push_back(b.get());
            buffers_.push_back(std::move(b));
        }
        pool.made += count;
        wl_shm_pool_destroy(shmPool);
        // The batch's requests are far more than a move's: they leave now, however the socket.
        unsent_ = 0;
        return SendAll();
    }

    // Waits until the compositor has taken in everything sent so far.
    void Settle() {
        if (broken_) return;
        bool done = false;
        static const wl_callback_listener kDone = {[](void* data, wl_callback* callback, uint32_t) {
            *static_cast<bool*>(data) = true;
            wl_callback_destroy(callback);
        }};
        wl_callback_add_listener(wl_display_sync(wrapper_), &kDone, &done);
        while (!done && !broken_)
            if (!ReadEvents() || wl_display_dispatch_queue_pending(display_, queue_) < 0)
                broken_ = true;
    }

    // Waits for events from the compositor and reads them into their queues: ours, and the
    // toolkit's, which its own thread dispatches.
    bool ReadEvents() {
        // Events that came in meanwhile (read by the toolkit's thread) may be what we wait for.
        if (wl_display_prepare_read_queue(display_, queue_) != 0) return true;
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

    // Whether the compositor has read every byte we sent.
    bool AllRead() const {
        int unread = 0;
        return ioctl(wl_display_get_fd(display_), SIOCOUTQ, &unread) == 0 && unread == 0;
    }

    bool SendAll() {
        while (wl_display_flush(display_) < 0)
            if (errno != EAGAIN || !WaitFor(POLLOUT)) return false;
        return true;
    }

    bool WaitFor(short events) const {
        pollfd fd = {wl_display_get_fd(display_), events, 0};
        for (;;) {
            const int ready = poll(&fd, 1, kPatienceMs);
            if (ready > 0) return (fd.revents & events) != 0;
            if (ready == 0 || errno != EINTR) return false;
        }
    }

    wl_display* display_;
    wl_event_queue* queue_;
    wl_display* wrapper_;
    wl_compositor* compositor_;
    wl_subcompositor* subcompositor_;
    wl_shm* shm_;
    wl_surface* parent_;
    QSize size_;       // of the image, in device pixels
    QSize cell_;       // in device pixels
    int scale_;        // device pixels to a logical one, the parent surface's buffer scale
    QPoint position_;  // of the image's top left on the parent surface, in logical pixels
    int columns_, rows_;
    Surface board_;
    std::vector<Piece> pieces_;
    std::vector<int> at_;     // the piece at each cell
    std::deque<Pool> pools_;  // a deque, so that buffers can point at their pool's free list
    std::vector<std::unique_ptr<Buffer>> buffers_;
    std::vector<Memory> memory_;
    size_t bytes_ = 0;
    size_t unsent_ = 0;  // bytes of our requests not yet flushed
    bool broken_ = false;
};

}  // namespace

std::unique_ptr<DirectOutput> OpenWaylandOutput(QWidget* widget, QPoint logicalOrigin,
                                                const QImage& pixels, QSize logicalCell) {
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
    const QSize cell = logicalCell.isEmpty() ? pixels.size() : logicalCell * scale;
    const Globals* globals = GlobalsOf(display);
    if (!globals) return nullptr;
    auto output = std::make_unique<WaylandOutput>(
        display, *globals, parent, pixels.size(), cell.boundedTo(pixels.size()), scale,
        board.topLeft() + QPoint(frame.left(), frame.top()));
    if (!output->Open(pixels)) return nullptr;
    // The compositor places a new sub-surface with its parent's next state: a flush of the
    // toolkit's that changes nothing (a pixel of the board, as it is) sends one.
    widget->repaint(QRect(logicalOrigin, QSize(1, 1)));
    return output;
}

}  // namespace plavendo
