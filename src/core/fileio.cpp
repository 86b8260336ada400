// Whole-file reads and crash-safe writes over POSIX calls, kept to this one file of the core.
#include "fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "errors.h"

namespace plavendo {
Text SystemErrorText(int err) {
    switch (err) {
    case ENOENT:
        return Tr("files", "ファイルまたはフォルダーが見つかりません");
    case EACCES:
    case EPERM:
        return Tr("files", "アクセスが拒否されました");
    case ENOSPC:
        return Tr("files", "ディスクの空き容量が足りません");
    case EROFS:
        return Tr("files", "読み取り専用のドライブです");
    case EISDIR:
        return Tr("files", "ファイルではなくフォルダーです");
    case ENOTDIR:
        return Tr("files", "フォルダーではありません");
    case EFBIG:
        return Tr("files", "ファイルが大きすぎます");
    case ELOOP:
        return Tr("files", "シンボリックリンクをたどりきれません");
    default:
        return Tr("files", "入出力エラー (errno %1)").With(err);
    }
}

namespace {

// The path as the player typed or chose it; the quotes around it are the message's own.
std::string PathText(const std::filesystem::path& path) {
    const std::u8string u8 = path.u8string();
    return std::string(u8.begin(), u8.end());
}

[[noreturn]] void ThrowRead(const std::filesystem::path& path, int err) {
    throw IoError(Tr("files", "ファイル「%1」を読み込めません: %2")
                      .With(PathText(path))
                      .With(SystemErrorText(err)));
}

[[noreturn]] void ThrowWrite(const std::filesystem::path& path, int err) {
    throw IoError(Tr("files", "ファイル「%1」に書き込めません: %2")
                      .With(PathText(path))
                      .With(SystemErrorText(err)));
}

// Closes the descriptor on every path out of a function, so an exception cannot leak it.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Returns 0 or the errno of close, which can be the first report of a failed write.
    int Close() {
        if (fd_ < 0) return 0;
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Opens a new file beside the target. The name carries the process id so that two copies of
// the game never share one, and O_EXCL never reuses a file left over from a crash.
int OpenTemporary(const std::filesystem::path& target, mode_t mode, std::filesystem::path& tmp) {
    for (int attempt = 0;; ++attempt) {
        tmp = target;
        tmp += "." + std::to_string(::getpid()) + "." + std::to_string(attempt) + ".tmp";
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST || attempt >= 100) return fd;
    }
}

}  // namespace

std::vector<std::uint8_t> ReadFilePrefix(const std::filesystem::path& path, std::size_t maxBytes) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) ThrowRead(path, errno);

    std::vector<std::uint8_t> bytes(maxBytes);
    std::size_t got = 0;
    while (got < maxBytes) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, maxBytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ThrowRead(path, errno);
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

namespace {

// The file that path finally names, as open() would reach it: each link of a chain is followed,
// a relative one from the folder that holds it. Saving there keeps the links the player made.
std::filesystem::path FinalTarget(const std::filesystem::path& path) {
    std::filesystem::path target = path;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
        if (hops >= 40) ThrowWrite(path, ELOOP);  // the kernel's own limit
        std::error_code ec;
        const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
        if (ec) ThrowWrite(path, ec.value());
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
}

int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// The fallback where nothing can be swapped in: the new bytes are written over the old ones where
// they lie, never after a truncation, so that a write cut short leaves a file of the full length,
// old bytes behind the new ones, instead of a short file that would cost every value it held.
// A longer old file loses its tail only once the new bytes are on the disk; a crash before that
// leaves the tail behind them, which the loaders never read, since each reads only its prefix.
void WriteInPlace(const std::filesystem::path& path, const std::filesystem::path& target,
                  std::span<const std::uint8_t> bytes) {
    Fd fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
    if (fd.get() < 0) ThrowWrite(path, errno);
    int err = WriteAll(fd.get(), bytes);
    if (err == 0 && ::fsync(fd.get()) != 0) err = errno;
    struct stat st {};
    if (err == 0 && ::fstat(fd.get(), &st) == 0 && st.st_size > static_cast<off_t>(bytes.size())) {
        if (::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd.get()) != 0)
            err = errno;
    }
    if (const int closeErr = fd.Close(); err == 0) err = closeErr;
    if (err != 0) ThrowWrite(path, err);
}

// No new file may be made in the folder (or, in a sticky folder, the old one may not be
// replaced), though the file itself may be written.
bool FolderRefuses(int err) { return err == EACCES || err == EPERM || err == EROFS; }

}  // namespace

void WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path target = FinalTarget(path);
    // The new file keeps the permissions and, where we may give it, the owner of the one it
    // replaces; a file we may not write is refused as a plain overwrite would refuse it,
    // instead of being swapped out by rename.
    mode_t mode = 0666;
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing) {
        if (S_ISDIR(old.st_mode)) ThrowWrite(path, EISDIR);
        if (::access(target.c_str(), W_OK) != 0) ThrowWrite(path, errno);
        mode = old.st_mode & 07777;
    }

    std::filesystem::path tmp;
    Fd fd(OpenTemporary(target, mode, tmp));
    if (fd.get() < 0) {
        const int err = errno;
        if (!replacing || !FolderRefuses(err)) ThrowWrite(path, err);
        WriteInPlace(path, target, bytes);
        return;
    }

    int err = 0;
    if (replacing) {
        // Owner first: a change of owner clears set-id bits, which fchmod then puts back. Only
        // root may give a file to another user; anyone else's save makes the file theirs.
        (void)!::fchown(fd.get(), old.st_uid, old.st_gid);
        if (::fchmod(fd.get(), mode) != 0) err = errno;  // open() applied the umask
    }
    if (err == 0) err = WriteAll(fd.get(), bytes);
    if (err == 0 && ::fsync(fd.get()) != 0) err = errno;
    if (const int closeErr = fd.Close(); err == 0) err = closeErr;
    if (err == 0 && ::rename(tmp.c_str(), target.c_str()) != 0) {
        err = errno;
        if (replacing && FolderRefuses(err)) {
            ::unlink(tmp.c_str());
            WriteInPlace(path, target, bytes);
            return;
        }
    }
    if (err != 0) {
        ::unlink(tmp.c_str());
        ThrowWrite(path, err);
    }

    // Make the rename itself durable; the data are already safe, so a failure here is not fatal.
    const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
    if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

namespace {

bool AllDigits(std::string_view text, std::size_t most) {
    if (text.empty() || text.size() > most) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The writer's pid, when name is one that OpenTemporary gives: <name>.<pid>.<n>.tmp.
std::optional<long long> TemporaryFileWriter(std::string_view name) {
    constexpr std::string_view kSuffix = ".tmp";
    if (!name.ends_with(kSuffix)) return std::nullopt;
    name.remove_suffix(kSuffix.size());
    const std::size_t attemptDot = name.rfind('.');
    if (attemptDot == std::string_view::npos || !AllDigits(name.substr(attemptDot + 1), 3))
        return std::nullopt;
    name = name.substr(0, attemptDot);
    const std::size_t pidDot = name.rfind('.');
    if (pidDot == std::string_view::npos || pidDot == 0 || !AllDigits(name.substr(pidDot + 1), 10))
        return std::nullopt;
    return std::stoll(std::string(name.substr(pidDot + 1)));
}

// A lock file whose holder is gone. One that names no pid is a holder that was stopped between
// making it and writing its pid, or a file of something else; either is taken over once it is
// older than any holder takes to write a pid.
bool HolderGone(const std::filesystem::path& lockPath) {
    Fd fd(::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (fd.get() < 0) return false;  // gone already, or not ours to judge: the next try tells
    char text[24] = {};
    const ssize_t n = ::read(fd.get(), text, sizeof text - 1);
    std::string_view holder(text, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' '))
        holder.remove_suffix(1);
    if (AllDigits(holder, 10)) return !ProcessRunning(std::stoll(std::string(holder)));
    constexpr std::time_t kPidWriteSeconds = 10;
    struct stat st {};
    return ::fstat(fd.get(), &st) == 0 && std::time(nullptr) - st.st_mtime > kPidWriteSeconds;
}

}  // namespace

bool ProcessRunning(long long pid) {
    // 0 and negative values would name process groups to kill(); they are nobody's pid.
    if (pid <= 0 || pid > INT_MAX) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

void RemoveStaleTempFiles(const std::filesystem::path& folder) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::optional<long long> writer = TemporaryFileWriter(it->path().filename().native());
        if (!writer || ProcessRunning(*writer)) continue;
        std::error_code typeEc;
        if (it->symlink_status(typeEc).type() != std::filesystem::file_type::regular) continue;
        ::unlink(it->path().c_str());
    }
}

FileLock::FileLock(const std::filesystem::path& lockPath, const std::filesystem::path& forPath,
                   int waitMs)
    : lockPath_(lockPath) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    const std::string pid = std::to_string(::getpid()) + "\n";
    while (true) {
        const int fd = ::open(lockPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            Fd lock(fd);
            (void)WriteAll(
                fd, std::span(reinterpret_cast<const std::uint8_t*>(pid.data()), pid.size()));
            held_ = true;
            return;
        }
        if (errno == EINTR) continue;
        // A folder that takes no new file (or is not there) takes no other copy's lock either;
        // the write that follows reports whatever stands in its way.
        if (errno != EEXIST) return;
        if (HolderGone(lockPath) && ::unlink(lockPath.c_str()) == 0) continue;
        if (std::chrono::steady_clock::now() >= deadline) {
            throw IoError(
                Tr("files", "ファイル「%1」に書き込めません: ほかの Plavendo が使用中です")
                    .With(PathText(forPath)));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

FileLock::~FileLock() {
    if (held_) ::unlink(lockPath_.c_str());
}

}  // namespace plavendo
