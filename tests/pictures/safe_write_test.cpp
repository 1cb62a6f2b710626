// WriteFileSafely: the whole file or nothing. Each failure is a real one of
// the system (a folder that has gone away, a full or read-only file system,
// a folder an unprivileged user may not write); an existing file survives
// it, no temporary file stays behind, and the cause is the system's text.
#include <gtest/gtest.h>

#include <fstream>
#include <pwd.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/log.h>

#include "pictures/SafeWrite.h"
#include "pictures/ScratchMount.h"

namespace {

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void Write(const std::string& path, const std::string& bytes, mode_t mode = 0644)
{
    std::ofstream(path, std::ios::binary) << bytes;
    chmod(path.c_str(), mode);
}

mode_t ModeOf(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Bytes that cover every value, of any length.
std::string Pattern(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

bool SafeWrite(const std::string& path, const std::string& bytes, wxString& cause)
{
    return WriteFileSafely(wxString::FromUTF8(path), bytes.data(), bytes.size(), cause);
}

std::string Cause(int error)
{
    return wxSysErrorMsgStr(error).utf8_string();
}

class SafeWriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char templ[] = "/tmp/fototevo3-safewrite-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        folder = templ;
    }

    void TearDown() override
    {
        if (std::system(("rm -rf '" + folder + "'").c_str()) != 0)
            ADD_FAILURE() << "cannot remove " << folder;
    }

    std::string folder;
};

TEST_F(SafeWriteTest, NewFileHoldsExactlyTheBytes)
{
    const mode_t mask = umask(022);
    umask(mask);
    for (const size_t size : {size_t{0}, size_t{1}, size_t{4096}, size_t{300000}}) {
        const std::string path = folder + "/new-" + std::to_string(size) + ".bin";
        const std::string bytes = Pattern(size);
        wxString cause = "untouched";
        ASSERT_TRUE(SafeWrite(path, bytes, cause)) << cause.utf8_string();
        EXPECT_EQ(cause, "untouched");
        EXPECT_TRUE(Read(path) == bytes) << size;
        EXPECT_EQ(ModeOf(path), 0666 & ~mask);  // as a plain create gives
    }
    EXPECT_EQ(NamesIn(folder).size(), 4u);  // no temporary file left
}

// A shorter file replaces a longer one completely (nothing of the old tail),
// and a replaced file keeps its permission bits.
TEST_F(SafeWriteTest, ReplacedFileIsWholeAndKeepsItsMode)
{
    const std::string path = folder + "/photo.jpg";
    Write(path, Pattern(5000), 0640);
    wxString cause;
    ASSERT_TRUE(SafeWrite(path, "short", cause));
    EXPECT_EQ(Read(path), "short");
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(NamesIn(folder), std::set<std::string>{"photo.jpg"});

    // Root replacing another user's file leaves it that user's.
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() == 0 && nobody) {
        ASSERT_EQ(chown(path.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        ASSERT_TRUE(SafeWrite(path, "again", cause));
        struct stat info;
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, nobody->pw_uid);
        EXPECT_EQ(info.st_gid, nobody->pw_gid);
        EXPECT_EQ(ModeOf(path), 0640u);
    }
}

// A symbolic link stays a link; the file it names gets the bytes.
TEST_F(SafeWriteTest, LinkStaysALink)
{
    mkdir((folder + "/real").c_str(), 0755);
    Write(folder + "/real/target.png", "old");
    ASSERT_EQ(symlink("real/target.png", (folder + "/link.png").c_str()), 0);
    wxString cause;
    ASSERT_TRUE(SafeWrite(folder + "/link.png", "new bytes", cause));
    struct stat info;
    ASSERT_EQ(lstat((folder + "/link.png").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(Read(folder + "/real/target.png"), "new bytes");
    EXPECT_EQ(NamesIn(folder + "/real"), std::set<std::string>{"target.png"});
}

// The temporary name is built from the target's: a name near the longest
// allowed must still be writable.
TEST_F(SafeWriteTest, LongestNameStillWorks)
{
    const std::string path = folder + "/" + std::string(250, 'n') + ".bmp";
    wxString cause;
    ASSERT_TRUE(SafeWrite(path, "bytes", cause)) << cause.utf8_string();
    EXPECT_EQ(Read(path), "bytes");
    EXPECT_EQ(NamesIn(folder).size(), 1u);
}

TEST_F(SafeWriteTest, FolderThatHasGoneAway)
{
    const std::string gone = folder + "/gone";
    mkdir(gone.c_str(), 0755);
    rmdir(gone.c_str());
    wxString cause;
    EXPECT_FALSE(SafeWrite(gone + "/IMG00001.jpg", "bytes", cause));
    EXPECT_EQ(cause.utf8_string(), Cause(ENOENT));
    EXPECT_TRUE(NamesIn(folder).empty());
}

// A folder standing where the file should go: the rename is refused, the
// folder and its contents stay, the temporary file goes.
TEST_F(SafeWriteTest, FolderInThePlaceOfTheFile)
{
    const std::string path = folder + "/IMG.bmp";
    mkdir(path.c_str(), 0755);
    Write(path + "/inside", "kept");
    wxString cause;
    EXPECT_FALSE(SafeWrite(path, "bytes", cause));
    EXPECT_EQ(cause.utf8_string(), Cause(EISDIR));
    EXPECT_EQ(Read(path + "/inside"), "kept");
    EXPECT_EQ(NamesIn(folder), std::set<std::string>{"IMG.bmp"});
}

// A full file system: the old file survives a replace that does not fit, no
// temporary file stays, and once there is room the same write succeeds.
TEST_F(SafeWriteTest, FullFileSystemKeepsTheExistingFile)
{
    ScratchMount disk("size=64k");
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    const std::string path = disk.Path() + "/IMG00001.jpg";
    Write(path, "the old picture");
    wxString cause;
    EXPECT_FALSE(SafeWrite(path, Pattern(100000), cause));
    EXPECT_EQ(cause.utf8_string(), Cause(ENOSPC));
    EXPECT_EQ(Read(path), "the old picture");
    EXPECT_EQ(NamesIn(disk.Path()), std::set<std::string>{"IMG00001.jpg"});

    // Filled to the last page, even a small new file has no room.
    ASSERT_TRUE(disk.Fill());
    cause.clear();
    EXPECT_FALSE(SafeWrite(disk.Path() + "/NEW.bmp", Pattern(5000), cause));
    EXPECT_EQ(cause.utf8_string(), Cause(ENOSPC));
    EXPECT_EQ(NamesIn(disk.Path()), (std::set<std::string>{"IMG00001.jpg", "filler"}));

    unlink((disk.Path() + "/filler").c_str());
    EXPECT_TRUE(SafeWrite(path, Pattern(40000), cause));
    EXPECT_TRUE(Read(path) == Pattern(40000));
}

TEST_F(SafeWriteTest, ReadOnlyFileSystemKeepsTheExistingFile)
{
    ScratchMount disk("size=64k");
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    const std::string path = disk.Path() + "/tevoset.ini";
    Write(path, ">com 3\n");
    ASSERT_TRUE(disk.MakeReadOnly());
    wxString cause;
    EXPECT_FALSE(SafeWrite(path, ">com 4\n", cause));
    EXPECT_EQ(cause.utf8_string(), Cause(EROFS));
    EXPECT_EQ(Read(path), ">com 3\n");
}

// Permission bits are ignored for root, so the write runs in a child process
// that has become the unprivileged user "nobody". The folder and the file in
// it belong to root and are not writable for others. A file the user may not
// write is not replaced either where the folder is open to everyone.
TEST_F(SafeWriteTest, FolderNotWritableForTheUser)
{
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() != 0 || !nobody)
        GTEST_SKIP() << "needs root to become the user nobody";
    chmod(folder.c_str(), 0755);
    const std::string existing = folder + "/IMG00001.jpg";
    Write(existing, "the old picture", 0644);
    const std::string open = folder + "/open";
    mkdir(open.c_str(), 0777);
    chmod(open.c_str(), 0777);
    const std::string protectedFile = open + "/IMG00002.jpg";
    Write(protectedFile, "protected", 0644);

    int answer[2];
    ASSERT_EQ(pipe(answer), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(answer[0]);
        std::string report;
        if (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) {
            report = "cannot become nobody";
        } else {
            for (const std::string& path : {existing, folder + "/NEW.jpg", protectedFile}) {
                wxString cause;
                report += SafeWrite(path, "new", cause) ? "written" : cause.utf8_string();
                report += "\n";
            }
        }
        (void)!write(answer[1], report.data(), report.size());
        _exit(0);
    }
    close(answer[1]);
    std::string report;
    char chunk[256];
    for (ssize_t n; (n = read(answer[0], chunk, sizeof chunk)) > 0;)
        report.append(chunk, static_cast<size_t>(n));
    close(answer[0]);
    int status = 0;
    waitpid(child, &status, 0);

    EXPECT_EQ(report, Cause(EACCES) + "\n" + Cause(EACCES) + "\n" + Cause(EACCES) + "\n");
    EXPECT_EQ(Read(existing), "the old picture");
    EXPECT_EQ(Read(protectedFile), "protected");
    EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"IMG00001.jpg", "open"}));
    EXPECT_EQ(NamesIn(open), std::set<std::string>{"IMG00002.jpg"});
}

}  // namespace

// The import's write never replaces: a name that exists (a file, a folder, a
// link even when it dangles) is refused and stays as it was; a new file
// holds exactly its bytes; a full file system leaves nothing behind.
TEST_F(SafeWriteTest, NewFileWriteNeverReplacesAndLeavesNothingOnFailure)
{
    const std::string bytes = Pattern(30000);
    EXPECT_EQ(WriteNewFileSafely(folder + "/NEW.JPG", bytes.data(), bytes.size()), 0);
    EXPECT_TRUE(Read(folder + "/NEW.JPG") == bytes);

    Write(folder + "/OLD.JPG", "kept");
    mkdir((folder + "/DIR.JPG").c_str(), 0755);
    ASSERT_EQ(symlink((folder + "/nowhere").c_str(), (folder + "/LINK.JPG").c_str()), 0);
    for (const char* taken : {"/OLD.JPG", "/DIR.JPG", "/LINK.JPG", "/NEW.JPG"})
        EXPECT_EQ(WriteNewFileSafely(folder + taken, bytes.data(), bytes.size()), EEXIST) << taken;
    EXPECT_EQ(Read(folder + "/OLD.JPG"), "kept");
    EXPECT_TRUE(Read(folder + "/NEW.JPG") == bytes);
    EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"DIR.JPG", "LINK.JPG", "NEW.JPG", "OLD.JPG"}));

    ScratchMount disk("size=64k");
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    const std::string big = Pattern(100000);
    bool freed = false;
    EXPECT_EQ(WriteNewFileSafely(disk.Path() + "/BIG.JPG", big.data(), big.size(), [&] { freed = true; }),
              ENOSPC);
    EXPECT_TRUE(freed);  // the caller's bytes are given back on failure too
    EXPECT_TRUE(NamesIn(disk.Path()).empty());
}
