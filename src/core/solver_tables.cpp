// The pattern databases: which tiles each one covers, the backward search that fills it, the
// stored copy on disk and the tables object that keeps them for the run.
#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "fileio.h"
#include "solver.h"
#include "solver_internal.h"

namespace plavendo {
namespace solver_detail {

namespace {

// Bumped whenever the partition, the search or the stored layout changes, so an old file is
// rebuilt rather than trusted.
constexpr std::uint32_t kFormatVersion = 1;
constexpr std::array<char, 8> kMagic = {'P', 'L', 'V', 'S', 'O', 'L', 'V', 'E'};
constexpr std::uint8_t kUnset = 0xFF;

// Which pattern a home belongs to. 3 × 3 has one pattern of all eight tiles, an exact table.
int GroupOf(int x, int y, int nx, int ny, int ex, int ey) {
    const int cells = nx * ny;
    if (cells <= 9) return 0;
    // 4 × 3 and 3 × 4: two 2 × 2 blocks and the far line, four tiles a pattern; their tables
    // build in milliseconds, so a large board's remainder never waits.
    if (cells == 12) return nx == 4 ? (y == 2 ? 2 : x < 2 ? 0 : 1) : (x == 2 ? 2 : y < 2 ? 0 : 1);
    // 5 × 3 and 3 × 5: one pattern per long line; six-tile blocks would search faster but take
    // seconds to build.
    if (cells == 15) return nx == 5 ? y : x;
    // 4 × 4: two blocks of 2 × 3 and a strip along the edge that holds the empty home (the bottom
    // row for an inner home), so the strip loses the tile the empty cell replaces and the blocks
    // stay whole, mirror images that share one table.
    if (ey == 0 || ey == 3 || (ex != 0 && ex != 3)) {
        const int strip = ey == 0 ? 0 : 3;
        if (y == strip) return 2;
        return x < 2 ? 0 : 1;
    }
    if (x == ex) return 2;
    return y < 2 ? 0 : 1;
}

std::uint64_t Fnv1a(std::span<const std::uint8_t> bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (const std::uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutU64(std::vector<std::uint8_t>& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint64_t GetLe(std::span<const std::uint8_t> bytes, std::size_t at, int width) {
    std::uint64_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | bytes[at + static_cast<std::size_t>(i)];
    return v;
}

// The header every stored set starts with; equal headers mean the same plan of tables.
std::vector<std::uint8_t> Header(int nx, int ny, int emptyHome,
                                 const std::vector<PatternDb>& plan) {
    std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
    PutU32(out, kFormatVersion);
    PutU32(out, static_cast<std::uint32_t>(nx));
    PutU32(out, static_cast<std::uint32_t>(ny));
    PutU32(out, static_cast<std::uint32_t>(emptyHome));
    PutU32(out, static_cast<std::uint32_t>(plan.size()));
    for (const auto& db : plan) {
        PutU32(out, static_cast<std::uint32_t>(db.tiles.size()));
        for (const int t : db.tiles) out.push_back(static_cast<std::uint8_t>(t));
        PutU32(out, static_cast<std::uint32_t>(db.source));
        PutU64(out, db.source >= 0 ? 0 : PatternSize(nx * ny, static_cast<int>(db.tiles.size())));
    }
    return out;
}

std::uint32_t Occupancy(const std::vector<int>& cells) {
    std::uint32_t mask = 0;
    for (const int c : cells) mask |= 1u << c;
    return mask;
}

// The cells reached from start without entering a blocked one.
std::uint32_t Region(int nx, int ny, int start, std::uint32_t blocked) {
    std::uint32_t region = 1u << start;
    std::vector<int> todo{start};
    while (!todo.empty()) {
        const int c = todo.back();
        todo.pop_back();
        const int x = c % nx;
        const int y = c / nx;
        const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& [px, py] : next) {
            if (px < 0 || px >= nx || py < 0 || py >= ny) continue;
            const int d = py * nx + px;
            if ((blocked >> d & 1u) || (region >> d & 1u)) continue;
            region |= 1u << d;
            todo.push_back(d);
        }
    }
    return region;
}

// The board's symmetries other than the identity, as cell maps: the flips and the half turn,
// and on a square the four that turn it on its side.
std::vector<std::vector<int>> Symmetries(int nx, int ny) {
    std::vector<std::vector<int>> maps;
    const auto add = [&](auto f) {
        std::vector<int> m(static_cast<std::size_t>(nx * ny));
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x) m[y * nx + x] = f(x, y);
        maps.push_back(std::move(m));
    };
    add([&](int x, int y) { return y * nx + (nx - 1 - x); });
    add([&](int x, int y) { return (ny - 1 - y) * nx + x; });
    add([&](int x, int y) { return (ny - 1 - y) * nx + (nx - 1 - x); });
    if (nx == ny) {
        const int n = nx;
        add([&](int x, int y) { return x * n + y; });
        add([&](int x, int y) { return (n - 1 - x) * n + (n - 1 - y); });
        add([&](int x, int y) { return x * n + (n - 1 - y); });
        add([&](int x, int y) { return (n - 1 - x) * n + y; });
    }
    return maps;
}

// By the bits from..to-1, least significant digit first, in digits of at most 8 bits. Always an
// even number of passes, so the sorted entries end in v's own buffer: the three buffers of the
// search keep their roles, and only two of them grow by push_back, which is what bounds the
// build's peak memory.
void RadixSort(std::vector<std::uint64_t>& v, std::vector<std::uint64_t>& scratch, int from,
               int to) {
    scratch.resize(v.size());
    int passes = (to - from + 7) / 8;
    passes += passes % 2;
    const int digit = (to - from + passes - 1) / passes;
    const std::uint64_t mask = (std::uint64_t{1} << digit) - 1;
    for (int shift = from; shift < to; shift += digit) {
        std::array<std::size_t, 257> start{};
        for (const std::uint64_t x : v) ++start[(x >> shift & mask) + 1];
        for (std::size_t d = 0; d < mask + 1; ++d) start[d + 1] += start[d];
        for (const std::uint64_t x : v) scratch[start[x >> shift & mask]++] = x;
        v.swap(scratch);
    }
}

}  // namespace

std::size_t PatternSet::Bytes() const {
    std::size_t bytes = mirror.size() * sizeof(int);
    for (const auto& db : dbs)
        bytes += db.dist.size() + (db.tiles.size() + db.cellMap.size()) * sizeof(int);
    return bytes;
}

std::vector<std::vector<int>> Partition(int nx, int ny, int emptyHome) {
    const int ex = emptyHome % nx;
    const int ey = emptyHome / nx;
    std::vector<std::vector<int>> groups(3);
    for (int y = 0; y < ny; ++y) {
        for (int x = 0; x < nx; ++x) {
            const int home = y * nx + x;
            if (home != emptyHome) groups[GroupOf(x, y, nx, ny, ex, ey)].push_back(home);
        }
    }
    std::erase_if(groups, [](const std::vector<int>& g) { return g.empty(); });
    return groups;
}

std::vector<PatternDb> PlanPatterns(int nx, int ny, int emptyHome) {
    std::vector<PatternDb> dbs;
    const auto symmetries = Symmetries(nx, ny);
    for (auto& tiles : Partition(nx, ny, emptyHome)) {
        PatternDb db;
        db.tiles = std::move(tiles);
        for (int h = 0; h < static_cast<int>(dbs.size()) && db.source < 0; ++h) {
            const PatternDb& other = dbs[h];
            if (other.source >= 0 || other.tiles.size() != db.tiles.size()) continue;
            for (const auto& m : symmetries) {
                // This pattern's search is the other's seen through m when m takes its tiles onto
                // the other's and its start region onto the other's start region.
                std::vector<int> order;
                for (const int t : other.tiles) {
                    const int mine = static_cast<int>(std::find(m.begin(), m.end(), t) - m.begin());
                    if (std::find(db.tiles.begin(), db.tiles.end(), mine) == db.tiles.end()) break;
                    order.push_back(mine);
                }
                if (order.size() != other.tiles.size()) continue;
                const std::uint32_t mineStart = Region(nx, ny, emptyHome, Occupancy(db.tiles));
                const std::uint32_t otherStart = Region(nx, ny, emptyHome, Occupancy(other.tiles));
                std::uint32_t mapped = 0;
                for (int c = 0; c < nx * ny; ++c)
                    if (mineStart >> c & 1u) mapped |= 1u << m[c];
                if (mapped != otherStart) continue;
                db.tiles = order;
                db.source = h;
                db.cellMap = m;
                break;
            }
        }
        dbs.push_back(std::move(db));
    }
    return dbs;
}

std::vector<int> Mirror(int nx, int ny, int emptyHome) {
    // Only a square has a mirror that maps moves to moves and can keep a home in place; 3 × 3's
    // table is exact and needs none.
    if (nx != ny || nx * ny <= 9) return {};
    const int n = nx;
    const int ex = emptyHome % n;
    const int ey = emptyHome / n;
    std::vector<int> mirror(static_cast<std::size_t>(n * n));
    if (ex == ey) {
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) mirror[y * n + x] = x * n + y;
    } else if (ex + ey == n - 1) {
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) mirror[y * n + x] = (n - 1 - x) * n + (n - 1 - y);
    } else {
        return {};
    }
    return mirror;
}

std::size_t PatternSize(int n, int k) {
    std::size_t size = 1;
    for (int i = 0; i < k; ++i) size *= static_cast<std::size_t>(n - i);
    return size;
}

std::vector<std::uint8_t> BuildPattern(int nx, int ny, const std::vector<int>& tiles, int emptyHome,
                                       const Interrupt& stop) {
    const int n = nx * ny;
    const int k = static_cast<int>(tiles.size());
    const std::uint32_t all = n == 32 ? ~0u : (1u << n) - 1u;
    std::uint32_t notFirstColumn = 0;
    std::uint32_t notLastColumn = 0;
    for (int c = 0; c < n; ++c) {
        if (c % nx != 0) notFirstColumn |= 1u << c;
        if (c % nx != nx - 1) notLastColumn |= 1u << c;
    }
    // The cells the empty cell reaches from `start` without moving a pattern tile.
    const auto flood = [&](int start, std::uint32_t blocked) {
        const std::uint32_t open = all & ~blocked;
        std::uint32_t region = 1u << start;
        for (;;) {
            const std::uint32_t grown =
                (region | ((region << 1) & notFirstColumn) | ((region >> 1) & notLastColumn) |
                 (region << nx) | (region >> nx)) &
                open;
            if (grown == region) return region;
            region = grown;
        }
    };
    // The cells next to each cell, as a mask.
    std::array<std::uint32_t, 16> neighbours{};
    for (int c = 0; c < n; ++c) {
        if (c % nx > 0) neighbours[c] |= 1u << (c - 1);
        if (c % nx < nx - 1) neighbours[c] |= 1u << (c + 1);
        if (c >= nx) neighbours[c] |= 1u << (c - nx);
        if (c + nx < n) neighbours[c] |= 1u << (c + nx);
    }

    const std::size_t size = PatternSize(n, k);
    // PatternIndex's place values: what one step of each tile's rank is worth.
    std::array<std::size_t, 16> weight{};
    for (int i = 0; i < k; ++i) weight[i] = PatternSize(n - i - 1, k - i - 1);
    std::vector<std::uint8_t> dist(size, kUnset);
    // The empty-cell regions already reached for each placing; a region is reached whole.
    std::vector<std::uint16_t> reached(size, 0);

    // A frontier entry: 4 bits per tile's cell, the first tile's highest, above the 16 bits of
    // the empty cell's region, kept so it is not flooded again. Sorted by the cells, the entries
    // are in the order of their indices, so the tables are read and written nearly in sequence.
    const auto pack = [k](const int* cells, std::uint32_t region) {
        std::uint64_t v = 0;
        for (int i = 0; i < k; ++i) v = (v << 4) | static_cast<std::uint64_t>(cells[i]);
        return (v << 16) | region;
    };
    const int keyBits = 16 + 4 * k;
    std::vector<std::uint64_t> scratch;
    std::array<int, 16> cells{};
    std::uint32_t atHome = 0;
    for (int i = 0; i < k; ++i) {
        cells[i] = tiles[i];
        atHome |= 1u << tiles[i];
    }
    const std::size_t home = PatternIndex(cells.data(), k, n);
    dist[home] = 0;
    reached[home] = static_cast<std::uint16_t>(flood(emptyHome, atHome));
    std::vector<std::uint64_t> frontier{pack(cells.data(), reached[home])};
    std::vector<std::uint64_t> next;
    // In batches: every move of a batch is listed and its entry in `reached` fetched ahead, so
    // the scattered reads overlap instead of waiting one by one.
    constexpr std::size_t kBatch = 64;
    // A step of the table's search, of the empty cell among the pattern's tiles: not a move of
    // the game.
    struct PatternStep {
        std::uint64_t packed;  // the placing after the move, region bits clear
        std::uint32_t index;
        std::uint16_t occupied;
        std::uint8_t empty;
    };
    // An entry has at most four moves from each cell of its region.
    std::vector<PatternStep> moves(kBatch * 64);

    for (int depth = 0; !frontier.empty(); ++depth) {
        next.clear();
        for (std::size_t first = 0; first < frontier.size(); first += kBatch) {
            PollCancel(stop);
            std::size_t count = 0;
            const std::size_t last = std::min(frontier.size(), first + kBatch);
            for (std::size_t e = first; e < last; ++e) {
                const std::uint64_t entry = frontier[e];
                std::array<int, 16> slotAt;  // read only at the tiles' cells
                std::uint32_t occupied = 0;
                for (int i = 0; i < k; ++i) {
                    cells[i] = static_cast<int>(entry >> (16 + 4 * (k - 1 - i)) & 15u);
                    slotAt[cells[i]] = i;
                    occupied |= 1u << cells[i];
                }
                // The index of a move differs from this placing's in the moved tile's rank and
                // in the ranks of later tiles it passes, which is cheaper than ranking anew.
                std::array<std::size_t, 16> rank;  // read only for the k tiles
                std::size_t base = 0;
                for (int i = 0; i < k; ++i) {
                    int r = cells[i];
                    for (int j = 0; j < i; ++j) r -= cells[j] < cells[i] ? 1 : 0;
                    rank[i] = static_cast<std::size_t>(r);
                    base = base * static_cast<std::size_t>(n - i) + rank[i];
                }
                const std::uint64_t placing = entry & ~std::uint64_t{0xFFFF};
                for (std::uint32_t region = static_cast<std::uint32_t>(entry & 0xFFFF); region != 0;
                     region &= region - 1) {
                    const int b = __builtin_ctz(region);
                    for (std::uint32_t beside = neighbours[b] & occupied; beside != 0;
                         beside &= beside - 1) {
                        const int c = __builtin_ctz(beside);
                        const int slot = slotAt[c];
                        int r = b;
                        for (int j = 0; j < slot; ++j) r -= cells[j] < b ? 1 : 0;
                        std::size_t index =
                            base + (static_cast<std::size_t>(r) - rank[slot]) * weight[slot];
                        const int lo = std::min(b, c);
                        const int hi = std::max(b, c);
                        for (int j = slot + 1; j < k; ++j) {
                            if (cells[j] > lo && cells[j] < hi) {
                                if (b < c)
                                    index -= weight[j];
                                else
                                    index += weight[j];
                            }
                        }
                        PatternStep m;
                        m.index = static_cast<std::uint32_t>(index);
                        m.empty = static_cast<std::uint8_t>(c);
                        m.occupied = static_cast<std::uint16_t>(occupied ^ (1u << c) ^ (1u << b));
                        const int shift = 16 + 4 * (k - 1 - slot);
                        m.packed = (placing & ~(std::uint64_t{15} << shift)) |
                                   (static_cast<std::uint64_t>(b) << shift);
                        __builtin_prefetch(&reached[m.index], 1);
                        moves[count++] = m;
                    }
                }
            }
            for (std::size_t i = 0; i < count; ++i) {
                const PatternStep& m = moves[i];
                if (reached[m.index] >> m.empty & 1u) continue;
                const std::uint32_t region = flood(m.empty, m.occupied);
                // A placing no region had reached yet is first met at this depth.
                if (reached[m.index] == 0) dist[m.index] = static_cast<std::uint8_t>(depth + 1);
                reached[m.index] |= static_cast<std::uint16_t>(region);
                next.push_back(m.packed | region);
            }
        }
        frontier.swap(next);
        RadixSort(frontier, scratch, 16, keyBits);
    }
    return dist;
}

PatternSet BuildPatternSet(int nx, int ny, int emptyHome, const Interrupt& stop) {
    PatternSet set;
    set.nx = nx;
    set.ny = ny;
    set.emptyHome = emptyHome;
    set.mirror = Mirror(nx, ny, emptyHome);
    set.dbs = PlanPatterns(nx, ny, emptyHome);
    for (auto& db : set.dbs)
        if (db.source < 0) db.dist = BuildPattern(nx, ny, db.tiles, emptyHome, stop);
    return set;
}

std::vector<std::uint8_t> EncodePatternSet(const PatternSet& set) {
    std::vector<std::uint8_t> out = Header(set.nx, set.ny, set.emptyHome, set.dbs);
    for (const auto& db : set.dbs) out.insert(out.end(), db.dist.begin(), db.dist.end());
    PutU64(out, Fnv1a(out));
    return out;
}

std::size_t StoredSize(int nx, int ny, int emptyHome) {
    const std::vector<PatternDb> plan = PlanPatterns(nx, ny, emptyHome);
    std::size_t size = Header(nx, ny, emptyHome, plan).size() + 8;
    for (const auto& db : plan)
        if (db.source < 0) size += PatternSize(nx * ny, static_cast<int>(db.tiles.size()));
    return size;
}

std::optional<PatternSet> DecodePatternSet(std::span<const std::uint8_t> bytes, int nx, int ny,
                                           int emptyHome) {
    std::vector<PatternDb> plan = PlanPatterns(nx, ny, emptyHome);
    const std::vector<std::uint8_t> header = Header(nx, ny, emptyHome, plan);
    const std::size_t expected = StoredSize(nx, ny, emptyHome);
    if (bytes.size() != expected) return std::nullopt;
    if (!std::equal(header.begin(), header.end(), bytes.begin())) return std::nullopt;
    if (Fnv1a(bytes.first(expected - 8)) != GetLe(bytes, expected - 8, 8)) return std::nullopt;

    PatternSet set;
    set.nx = nx;
    set.ny = ny;
    set.emptyHome = emptyHome;
    set.mirror = Mirror(nx, ny, emptyHome);
    set.dbs = std::move(plan);
    std::size_t at = header.size();
    for (auto& db : set.dbs) {
        if (db.source >= 0) continue;
        const std::size_t size = PatternSize(nx * ny, static_cast<int>(db.tiles.size()));
        db.dist.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
        // Every placing is reachable, so a hole means the file was not written by this build.
        for (const std::uint8_t d : db.dist)
            if (d == kUnset) return std::nullopt;
        at += size;
    }
    return set;
}

}  // namespace solver_detail

// One entry per (shape, empty home): its set once made, and whether a caller is making it now.
// The maker works without the lock; the others wait on `changed` and keep watching their own
// flags, and when the maker gives up, the next of them takes the work over.
struct SolverTables::Cache {
    struct Entry {
        std::shared_ptr<const solver_detail::PatternSet> set;
        bool making = false;
    };
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::map<std::array<int, 3>, Entry> entries;
    std::size_t waiting = 0;
};

SolverTables::SolverTables(std::filesystem::path cacheDir)
    : cacheDir_(std::move(cacheDir)), cache_(std::make_unique<Cache>()) {}

SolverTables::~SolverTables() = default;

std::size_t SolverTables::Bytes() const {
    const std::lock_guard lock(cache_->mutex);
    std::size_t bytes = 0;
    for (const auto& [key, entry] : cache_->entries)
        if (entry.set) bytes += entry.set->Bytes();
    return bytes;
}

std::size_t SolverTables::Waiting() const {
    const std::lock_guard lock(cache_->mutex);
    return cache_->waiting;
}

std::shared_ptr<const solver_detail::PatternSet> SolverTables::Get(
    int nx, int ny, int emptyHome, const std::atomic<bool>* cancel,
    std::chrono::steady_clock::time_point deadline) {
    using namespace solver_detail;
    const Interrupt stop(cancel, deadline);
    const std::array<int, 3> key{nx, ny, emptyHome};
    {
        std::unique_lock lock(cache_->mutex);
        for (;;) {
            Cache::Entry& entry = cache_->entries[key];
            if (entry.set) return entry.set;
            if (!entry.making) {
                entry.making = true;
                break;
            }
            // Woken when the maker is done or gives up, and every little while to see the flag.
            ++cache_->waiting;
            cache_->changed.wait_for(lock, std::chrono::milliseconds(10));
            --cache_->waiting;
            PollCancel(stop);
        }
    }

    const auto giveUp = [this, &key] {
        {
            const std::lock_guard lock(cache_->mutex);
            cache_->entries[key].making = false;
        }
        cache_->changed.notify_all();
    };
    std::filesystem::path file;
    if (!cacheDir_.empty()) {
        file = cacheDir_ / ("solver-" + std::to_string(nx) + "x" + std::to_string(ny) + "-" +
                            std::to_string(emptyHome) + ".tables");
    }
    std::optional<PatternSet> set;
    bool built = false;
    try {
        if (beforeBuild) beforeBuild(nx, ny, emptyHome, cancel);
        if (!file.empty()) {
            // A cache that cannot be read, or holds anything but the right tables, only costs
            // time. Its size is known before a byte is read: a file of any other size is never
            // read, however large it claims to be, and is made again.
            try {
                const std::size_t expected = StoredSize(nx, ny, emptyHome);
                std::error_code ec;
                const auto size = std::filesystem::file_size(file, ec);
                if (!ec && size == expected)
                    set = DecodePatternSet(ReadFilePrefix(file, expected), nx, ny, emptyHome);
            } catch (const PlavendoError&) {
            }
        }
        if (!set) {
            set = BuildPatternSet(nx, ny, emptyHome, stop);
            built = true;
        }
    } catch (...) {
        giveUp();
        throw;
    }
    auto shared = std::make_shared<const PatternSet>(std::move(*set));
    {
        const std::lock_guard lock(cache_->mutex);
        Cache::Entry& entry = cache_->entries[key];
        entry.set = shared;
        entry.making = false;
    }
    cache_->changed.notify_all();
    // The waiters have their set already; only this caller waits for the disk.
    if (built && !file.empty()) {
        try {
            std::error_code ec;
            std::filesystem::create_directories(cacheDir_, ec);
            // A write killed before its rename left megabytes behind; they go before more come.
            RemoveStaleTempFiles(cacheDir_);
            WriteFileAtomic(file, EncodePatternSet(*shared));
        } catch (const PlavendoError&) {
        }
    }
    return shared;
}

std::filesystem::path DefaultSolverCacheDir() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && *xdg != '\0')
        return std::filesystem::path(xdg) / "plavendo";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".cache" / "plavendo";
    return {};
}

}  // namespace plavendo
