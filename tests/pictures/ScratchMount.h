// Real file-system failures for the tests of saving: a small tmpfs mounted
// on a fresh folder for the object's life, which can be filled up (writes
// then fail with ENOSPC) or made read-only (EROFS). Mounting needs root
// (CAP_SYS_ADMIN), which the test script and CI have; elsewhere Mounted() is
// false and the test skips with Why().
#pragma once

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

class ScratchMount {
public:
    // `options` as for mount -o, e.g. "size=64k".
    explicit ScratchMount(const char* options = "size=64k")
    {
        char folder[] = "/tmp/fototevo3-mount-XXXXXX";
        if (!mkdtemp(folder)) {
            why_ = std::string("mkdtemp: ") + strerror(errno);
            return;
        }
        path_ = folder;
        if (mount("tmpfs", folder, "tmpfs", MS_NOSUID | MS_NODEV, options) == 0)
            mounted_ = true;
        else
            why_ = std::string("cannot mount a tmpfs here (") + strerror(errno) + ")";
    }

    ~ScratchMount()
    {
        if (mounted_)
            umount2(path_.c_str(), MNT_DETACH);
        if (!path_.empty())
            rmdir(path_.c_str());
    }

    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    const std::string& Path() const { return path_; }

    // Fills the free space with a file `name` of zeros until the file system
    // refuses more; true when it ended on ENOSPC.
    bool Fill(const std::string& name = "filler")
    {
        const int fd = open((path_ + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        static const char zeros[4096] = {};
        int error = 0;
        for (;;) {
            if (write(fd, zeros, sizeof zeros) < 0) {
                error = errno;
                break;
            }
        }
        close(fd);
        return error == ENOSPC;
    }

    bool MakeReadOnly()
    {
        return mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                     nullptr) == 0;
    }

private:
    std::string path_;
    std::string why_;
    bool mounted_ = false;
};

// The names in a folder, without "." and "..": a temporary file left behind
// by a failed write shows up here.
inline std::set<std::string> NamesIn(const std::string& folder)
{
    std::set<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.insert(name);
        }
        closedir(dir);
    }
    return names;
}
