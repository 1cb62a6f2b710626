#include "pictures/SafeWrite.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/log.h>

namespace {

// Longest part of the target's name kept in the temporary name: with the
// dot, the tag and ".tmp" added it stays below NAME_MAX (255 bytes).
constexpr size_t TEMP_NAME_KEPT = 200;
constexpr int TEMP_NAME_TRIES = 100;

bool Fail(int error, wxString& cause)
{
    cause = wxSysErrorMsgStr(error);
    if (cause.empty())  // a caller tells a failure by its cause: never leave it empty
        cause = wxString::Format("errno %d", error);
    return false;
}

// The file a write to `target` should replace: the file a symbolic link
// points to (so that the link survives the rename), else `target` itself.
std::string ReplacedFile(const std::string& target)
{
    struct stat info;
    if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return target;
    char* resolved = realpath(target.c_str(), nullptr);
    if (!resolved)
        return target;  // a dangling link is replaced as a plain create would
    std::string file(resolved);
    free(resolved);
    return file;
}

// Opens a new temporary file beside `target`; -1 with errno set when none
// can be created.
int OpenTemporary(const std::string& target, std::string& temporary)
{
    static std::atomic<unsigned> calls{0};
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    for (int attempt = 0; attempt < TEMP_NAME_TRIES; ++attempt) {
        char tag[40];
        snprintf(tag, sizeof tag, ".%lx-%x.tmp", static_cast<unsigned long>(getpid()), ++calls);
        temporary = folder + "/." + name.substr(0, TEMP_NAME_KEPT) + tag;
        // 0666 less the umask, as for a file created directly.
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, const unsigned char* bytes, size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// After the rename: makes the new directory entry durable. Best effort, the
// file itself is already complete.
void SyncFolderOf(const std::string& file)
{
    const size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash + 1);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

bool WriteFileSafely(const wxString& path, const void* bytes, size_t size, wxString& cause)
{
    // The name in the file system's encoding; none when it cannot be written there.
    const wxCharBuffer native = path.fn_str();
    if (!native.data() || !*native.data())
        return Fail(path.empty() ? ENOENT : EILSEQ, cause);
    const std::string target = ReplacedFile(native.data());

    // A file the user may not write stays protected, as it was when files
    // were rewritten in place: the rename would need only the folder's
    // permission.
    struct stat existing;
    const bool replacing = stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    if (replacing && access(target.c_str(), W_OK) != 0 && errno == EACCES)
        return Fail(EACCES, cause);

    std::string temporary;
    const int fd = OpenTemporary(target, temporary);
    if (fd < 0)
        return Fail(errno, cause);

    // Any failure from here on: the target is untouched, the temporary goes.
    auto abandon = [&](int error) {
        close(fd);
        unlink(temporary.c_str());
        return Fail(error, cause);
    };
    if (!WriteAll(fd, static_cast<const unsigned char*>(bytes), size))
        return abandon(errno);
    if (replacing) {
        // The replaced file's owner, group and permissions, as far as this
        // user may give them: root keeps any owner, another user at most a
        // group of its own. Set-user and set-group bits are not carried over,
        // as a write into the old file would have cleared them.
        if (fchown(fd, existing.st_uid, existing.st_gid) != 0 &&
            fchown(fd, static_cast<uid_t>(-1), existing.st_gid) != 0) {
            // The new file stays the user's own.
        }
        fchmod(fd, existing.st_mode & 01777);
    }
    // Some file systems report a lack of space only when the data is flushed.
    if (fsync(fd) != 0 && errno != EINVAL)
        return abandon(errno);
    if (close(fd) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return Fail(error, cause);
    }
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return Fail(error, cause);
    }
    SyncFolderOf(target);
    return true;
}

namespace {

// Moves `temporary` to `target` unless `target` exists: the kernel's
// no-replace rename where the file system has it, else a hard link (also
// atomic), else a rename after a check (file systems without links).
int MoveIntoPlaceWithoutReplacing(const std::string& temporary, const std::string& target)
{
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (link(temporary.c_str(), target.c_str()) == 0) {
        unlink(temporary.c_str());
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP)
        return errno;
    struct stat existing;
    if (lstat(target.c_str(), &existing) == 0)
        return EEXIST;
    return rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
}

}  // namespace

int WriteNewFileSafely(const std::string& path, const void* bytes, size_t size,
                       const std::function<void()>& bytesTaken)
{
    if (path.empty())
        return ENOENT;
    struct stat existing;
    if (lstat(path.c_str(), &existing) == 0)
        return EEXIST;
    std::string temporary;
    const int fd = OpenTemporary(path, temporary);
    if (fd < 0)
        return errno;
    auto abandon = [&](int error) {
        close(fd);
        unlink(temporary.c_str());
        return error;
    };
    const bool wrote = WriteAll(fd, static_cast<const unsigned char*>(bytes), size);
    const int writeError = errno;
    if (bytesTaken)
        bytesTaken();
    if (!wrote)
        return abandon(writeError);
    if (fsync(fd) != 0 && errno != EINVAL)
        return abandon(errno);
    struct stat written;
    if (fstat(fd, &written) != 0 || written.st_size != static_cast<off_t>(size))
        return abandon(EIO);
    if (close(fd) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return error;
    }
    const int moved = MoveIntoPlaceWithoutReplacing(temporary, path);
    if (moved != 0) {
        unlink(temporary.c_str());
        return moved;
    }
    SyncFolderOf(path);
    return 0;
}
