// Google Benchmark over the core: the generator, the 10 x 10 shuffle, the solved test, and the
// three files encoded, decoded, written and read.
#include <benchmark/benchmark.h>
#include <optional>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/data.h"
#include "core/formats.h"
#include "core/puzzle.h"
#include "core/random.h"
#include "core/startup.h"

namespace plavendo {
namespace {

// A data folder of its own, so the file benchmarks never touch a player's files.
struct ScratchDir {
    std::filesystem::path path;
    ScratchDir() {
        // mkdtemp overwrites the trailing X characters in place, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/plavendo-bench-XXXXXX";
        const char* made = mkdtemp(pattern);
        // Without a folder of its own, dataDir would keep its earlier value and the saves could
        // land there, so the run ends here.
        if (made == nullptr) std::abort();
        path = made;
        // The save and load calls take no folder argument; this global is what points them here.
        dataDir = path.string();
    }
    ~ScratchDir() {
        // With an error_code, remove_all reports a failure through it and does not throw, which
        // matters in a destructor, where an escaping exception ends the process.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The folder is made on the first call, so a run filtered to the in-memory benchmarks creates
// none. Later calls share it, and it is removed when statics are destroyed at exit.
ScratchDir& Scratch() {
    static ScratchDir dir;
    return dir;
}

// SetDefaults comes first so that it cannot undo the three assignments after it.
void TenByTen() {
    SetDefaults();
    setting.NX = 10;
    setting.NY = 10;
    setting.shuffle = false;  // the shown shuffle is timed on the real window by run.sh
}

// The position the benchmarks shuffle and test.
Board board;
// ResetBoard is given only the board, so each reset must be paired with emptyPos = {10, 10}, the
// bottom right cell counted from 1.
TCellHome emptyPos;

void BM_NextInt(benchmark::State& state) {
    // The library may call this function several times with growing iteration counts; a fixed seed
    // gives each call the same draws.
    rnd.SetSeed(0);
    for (auto _ : state) benchmark::DoNotOptimize(rnd.NextInt(4));
}
BENCHMARK(BM_NextInt);

void BM_Shuffle10x10(benchmark::State& state) {
    TenByTen();
    // Seeded once, outside the loop: the iterations shuffle differently, but the sequence repeats
    // from one run to the next.
    rnd.SetSeed(0);
    for (auto _ : state) {
        // The reset is inside the timed loop, so its cost is part of the figure.
        ResetBoard(board, 10, 10);
        emptyPos = {10, 10};
        Shuffle(board, emptyPos, {10, 10}, rnd, nullptr);
        benchmark::DoNotOptimize(board);
    }
    state.counters["moves"] = static_cast<double>(ShuffleMoveCount({10, 10}));
    // kIsRate divides the total moves by the elapsed time and kInvert turns that over, giving
    // seconds per move: N moves in T seconds show as T / N.
    state.counters["per_move"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * ShuffleMoveCount({10, 10}),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Shuffle10x10)->Unit(benchmark::kMicrosecond);

// Solved: the test walks every cell; shuffled: it stops at the first wrong cell.
void BM_IsComplete(benchmark::State& state) {
    TenByTen();
    ResetBoard(board, 10, 10);
    emptyPos = {10, 10};
    if (state.range(0) != 0) {
        rnd.SetSeed(0);
        Shuffle(board, emptyPos, {10, 10}, rnd, nullptr);
    }
    for (auto _ : state) benchmark::DoNotOptimize(IsComplete(board, {10, 10}));
}
BENCHMARK(BM_IsComplete)->Arg(0)->Arg(1)->ArgNames({"shuffled"});

void BM_EncodeSetting(benchmark::State& state) {
    SetDefaults();
    for (auto _ : state) benchmark::DoNotOptimize(EncodeSetting(setting));
}
BENCHMARK(BM_EncodeSetting);

void BM_DecodeSetting(benchmark::State& state) {
    SetDefaults();
    // Encoded once before the loop, so that only decoding is timed.
    const SettingBytes bytes = EncodeSetting(setting);
    for (auto _ : state) benchmark::DoNotOptimize(DecodeSetting(bytes));
}
BENCHMARK(BM_DecodeSetting);

// The fixed seed gives the encode, decode and file benchmarks the same game. The call also
// overwrites the shared setting, board, emptyPos and rnd.
SavedGame ShuffledGame() {
    TenByTen();
    ResetBoard(board, 10, 10);
    emptyPos = {10, 10};
    rnd.SetSeed(0);
    Shuffle(board, emptyPos, {10, 10}, rnd, nullptr);
    return SavedGame{setting.NX, setting.NY, board, emptyPos, 42};
}

void BM_EncodeGame(benchmark::State& state) {
    const SavedGame game = ShuffledGame();
    for (auto _ : state) benchmark::DoNotOptimize(EncodeGame(game));
}
BENCHMARK(BM_EncodeGame);

void BM_DecodeGame(benchmark::State& state) {
    const GameBytes bytes = EncodeGame(ShuffledGame());
    for (auto _ : state) benchmark::DoNotOptimize(DecodeGame(bytes));
}
BENCHMARK(BM_DecodeGame);

void BM_EncodeScore(benchmark::State& state) {
    for (int i = 0; i < 64; ++i) hiScore.entries[static_cast<std::size_t>(i)] = 100 + i;
    for (auto _ : state) benchmark::DoNotOptimize(EncodeScore(hiScore));
}
BENCHMARK(BM_EncodeScore);

void BM_DecodeScore(benchmark::State& state) {
    for (int i = 0; i < 64; ++i) hiScore.entries[static_cast<std::size_t>(i)] = 100 + i;
    const ScoreBytes bytes = EncodeScore(hiScore);
    HiScore out;
    for (auto _ : state) benchmark::DoNotOptimize(DecodeScore(bytes, out));
}
BENCHMARK(BM_DecodeScore);

// Writing goes through a temporary file and a rename, so these are dominated by the file system.
void BM_SaveSetting(benchmark::State& state) {
    Scratch();
    SetDefaults();
    for (auto _ : state) SaveSetting();
}
BENCHMARK(BM_SaveSetting)->Unit(benchmark::kMicrosecond);

void BM_LoadSetting(benchmark::State& state) {
    Scratch();
    SetDefaults();
    setting.NX = 7;
    SaveSetting();
    for (auto _ : state) {
        // Cleared before each load, so a load that changes nothing leaves 0 and fails the check
        // for 7 after the loop.
        setting.NX = 0;
        LoadSetting();
        benchmark::DoNotOptimize(setting);
    }
    if (setting.NX != 7) state.SkipWithError("the settings read back differ");
}
BENCHMARK(BM_LoadSetting)->Unit(benchmark::kMicrosecond);

void BM_SaveGame(benchmark::State& state) {
    Scratch();
    const SavedGame game = ShuffledGame();
    for (auto _ : state) SaveGame(game);
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

void BM_LoadGame(benchmark::State& state) {
    Scratch();
    const SavedGame saved = ShuffledGame();
    SaveGame(saved);
    std::optional<SavedGame> loaded;
    for (auto _ : state) {
        loaded = LoadGame();
        benchmark::DoNotOptimize(loaded);
    }
    // Checked once, after timing ends, on the last game loaded; an empty result counts as a
    // failure too.
    if (!loaded || !(loaded->board == saved.board))
        state.SkipWithError("the game read back differs");
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);

void BM_SaveHiScore(benchmark::State& state) {
    Scratch();
    for (auto _ : state) SaveHiScore();
}
BENCHMARK(BM_SaveHiScore)->Unit(benchmark::kMicrosecond);

void BM_LoadHiScore(benchmark::State& state) {
    Scratch();
    for (int i = 0; i < 64; ++i) hiScore.entries[static_cast<std::size_t>(i)] = 100 + i;
    SaveHiScore();
    for (auto _ : state) {
        LoadHiScore();
        benchmark::DoNotOptimize(hiScore);
    }
    // The last entry was filled with 100 + 63 = 163.
    if (hiScore.entries[63] != 163) state.SkipWithError("the table read back differs");
}
BENCHMARK(BM_LoadHiScore)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace plavendo

BENCHMARK_MAIN();
