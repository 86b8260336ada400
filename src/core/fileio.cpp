// Whole-file reads and crash-safe writes over POSIX calls, kept to this one file of the core.
#include "fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "errors.h"

namespace plavendo {
std::string SystemErrorText(int err) {
    switch (err) {
        case ENOENT: return "ファイルまたはフォルダーが見つかりません";
        case EACCES:
        case EPERM: return "アクセスが拒否されました";
        case ENOSPC: return "ディスクの空き容量が足りません";
        case EROFS: return "読み取り専用のドライブです";
        case EISDIR: return "ファイルではなくフォルダーです";
        case ENOTDIR: return "フォルダーではありません";
        case EFBIG: return "ファイルが大きすぎます";
        default: return "入出力エラー (errno " + std::to_string(err) + ")";
    }
}

namespace {

std::string Quoted(const std::filesystem::path& path) {
    const std::u8string u8 = path.u8string();
    return "「" + std::string(u8.begin(), u8.end()) + "」";
}

[[noreturn]] void ThrowRead(const std::filesystem::path& path, int err) {
    throw IoError("ファイル" + Quoted(path) + "を読み込めません: " + SystemErrorText(err));
}

[[noreturn]] void ThrowWrite(const std::filesystem::path& path, int err) {
    throw IoError("ファイル" + Quoted(path) + "に書き込めません: " + SystemErrorText(err));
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

void WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // The new file keeps the permissions of the one it replaces, and a file we may not write
    // is refused as a plain overwrite would refuse it, instead of being swapped out by rename.
    mode_t mode = 0666;
    struct stat old {};
    const bool replacing = ::stat(path.c_str(), &old) == 0;
    if (replacing) {
        if (S_ISDIR(old.st_mode)) ThrowWrite(path, EISDIR);
        if (::access(path.c_str(), W_OK) != 0) ThrowWrite(path, errno);
        mode = old.st_mode & 07777;
    }

    std::filesystem::path tmp;
    Fd fd(OpenTemporary(path, mode, tmp));
    if (fd.get() < 0) ThrowWrite(path, errno);

    int err = 0;
    if (replacing && ::fchmod(fd.get(), mode) != 0) err = errno;  // open() applied the umask
    std::size_t done = 0;
    while (err == 0 && done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) err = errno;
        else done += static_cast<std::size_t>(n);
    }
    if (err == 0 && ::fsync(fd.get()) != 0) err = errno;
    if (const int closeErr = fd.Close(); err == 0) err = closeErr;
    if (err == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(tmp.c_str());
        ThrowWrite(path, err);
    }

    // Make the rename itself durable; the data are already safe, so a failure here is not fatal.
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
    if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

}  // namespace plavendo
