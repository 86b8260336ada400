// Linked into every window test: the run keeps the solver's tables in a cache folder of its own,
// made empty before main and removed at exit, so that no test binary reads tables another run
// (or another binary running beside it) left, and none writes into the home folder.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

class FreshCache {
public:
    FreshCache() {
        std::string path =
            (std::filesystem::temp_directory_path() / "plavendo-cache-XXXXXX").string();
        if (::mkdtemp(path.data()) == nullptr) return;  // the environment's cache, then
        folder_ = path;
        ::setenv("XDG_CACHE_HOME", folder_.c_str(), 1);
    }

    ~FreshCache() {
        if (folder_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    FreshCache(const FreshCache&) = delete;
    FreshCache& operator=(const FreshCache&) = delete;

private:
    std::string folder_;
};

const FreshCache freshCache;

}  // namespace
