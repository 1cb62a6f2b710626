// The device log's explanation of refused ports, and the permission line as
// an ordinary user gets it (run as the user "nobody" through runuser).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <pty.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "link/PortReport.h"
#include "serial/CComm.h"
#include "serial/PortLock.h"
#include "serial/PortPath.h"
#include "support/HelperCopy.h"

namespace {

// Serves as both switch and argument: the parent test sets it to the shared folder for its child
// process, and UnprivilegedHelper skips itself when it is unset.
const char* const HELPER_ENV = "FOTOTEVO3_PORT_HELPER";

// Sets only the kind and the device; fields that matter to some kinds, such as the group, lock
// holder or error number, are filled in by the caller.
PortFailure Failure(PortFailureKind kind, const char* device)
{
    PortFailure failure;
    failure.kind = kind;
    failure.device = device;
    return failure;
}

// Gives bytes that compare directly with the UTF-8 literals and that can be printed.
std::string Utf8(const wxString& text) { return text.utf8_string(); }

}  // namespace

TEST(PortReport, RefusalLines)
{
    PortFailure dialout = Failure(PortFailureKind::NO_PERMISSION, "/dev/ttyUSB0");
    dialout.group = "dialout";
    dialout.groupMayUse = true;
    PortFailure rootOnly = Failure(PortFailureKind::NO_PERMISSION, "/dev/ttyS0");
    // groupMayUse is left unset here, so the expected line names only the owner as having access,
    // although a group is known.
    rootOnly.group = "root";
    PortFailure locked = Failure(PortFailureKind::BUSY, "ports/com3 -> /dev/ttyUSB2");
    // With a holder and a lock file the line names both; the port 2 case below has neither and
    // expects the general busy text.
    locked.lockHolder = 4321;
    locked.lockFile = "/run/lock/LCK..ttyUSB2";
    PortFailure notTty = Failure(PortFailureKind::NOT_USABLE, "ports/com4 -> /dev/null");
    // The system's text for this number is what the line shows in its last brackets.
    notTty.error = ENOTTY;
    const struct {
        uint8_t port;
        PortFailure failure;
        const char* line;
    } cases[] = {
        {1, dialout,
         "port 1 (/dev/ttyUSB0): brak uprawnień do urządzenia; dostęp ma grupa dialout. Dodaj "
         "użytkownika do grupy poleceniem: sudo usermod -aG dialout $USER i zaloguj się ponownie."},
        {65, rootOnly,
         "port 65 (/dev/ttyS0): brak uprawnień do urządzenia; dostęp ma tylko jego właściciel."},
        {3, locked,
         "port 3 (ports/com3 -> /dev/ttyUSB2): port zajęty przez inny program (PID 4321, blokada "
         "/run/lock/LCK..ttyUSB2)."},
        {2, Failure(PortFailureKind::BUSY, "/dev/ttyUSB1"),
         "port 2 (/dev/ttyUSB1): port zajęty lub zablokowany przez inny program."},
        {66, Failure(PortFailureKind::IO_ERROR, "/dev/ttyS1"),
         "port 66 (/dev/ttyS1): błąd wejścia/wyjścia urządzenia."},
        {4, notTty,
         "port 4 (ports/com4 -> /dev/null): nie można użyć portu (Inappropriate ioctl for "
         "device)."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(RefusalLine(c.port, c.failure)), c.line);
}

// One line per refused port in port order, the latest reason of a port only;
// ports that do not exist say nothing; a new search starts empty.
TEST(PortReport, NotedRefusals)
{
    // The noted refusals outlive a single call, so the test empties them before and after its own.
    ClearPortRefusals();
    // Noted out of order on purpose: 66, 2, 1, 1 must come out as 1 and 66. Port 2 drops out as
    // NO_DEVICE, and BUSY replaces the earlier IO_ERROR of port 1.
    NotePortRefusal(66, Failure(PortFailureKind::IO_ERROR, "/dev/ttyS1"));
    NotePortRefusal(2, Failure(PortFailureKind::NO_DEVICE, "/dev/ttyUSB1"));
    NotePortRefusal(1, Failure(PortFailureKind::IO_ERROR, "/dev/ttyUSB0"));
    NotePortRefusal(1, Failure(PortFailureKind::BUSY, "/dev/ttyUSB0"));
    const std::vector<wxString> lines = PortRefusalLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Utf8(lines[0]),
              "port 1 (/dev/ttyUSB0): port zajęty lub zablokowany przez inny program.");
    EXPECT_EQ(Utf8(lines[1]), "port 66 (/dev/ttyS1): błąd wejścia/wyjścia urządzenia.");
    ClearPortRefusals();
    EXPECT_TRUE(PortRefusalLines().empty());
}

// Root may open any device, so the opening runs in a helper: this program
// again, as the user "nobody", on two pseudo-terminals: port 1 belongs to the
// group dialout (mode 0660), port 2 to root only (0600, like a built-in port).
TEST(PortReport, PermissionLineForAnOrdinaryUser)
{
    const passwd* nobody = getpwnam("nobody");
    const group* dialout = getgrnam("dialout");
    // Changing the owner and switching user both need root, and the dialout entry is dereferenced
    // below.
    if (geteuid() != 0 || !nobody || !dialout || access("/usr/sbin/runuser", X_OK) != 0)
        GTEST_SKIP() << "needs root, the user nobody, the group dialout and runuser";
    const std::string folder = MakeSharedFolder("fototevo3-ports");
    ASSERT_FALSE(folder.empty());
    std::filesystem::create_directory(folder + "/ports");
    int masters[2], slaves[2];
    const struct {
        gid_t group;
        mode_t mode;
    } devices[2] = {{dialout->gr_gid, 0660}, {0, 0600}};
    // Both ends stay open until the helper has finished, because a pseudo-terminal's device node
    // goes away with its master. Index 0 becomes ports/com1, index 1 ports/com2.
    for (int i = 0; i < 2; ++i) {
        char name[256];
        ASSERT_EQ(openpty(&masters[i], &slaves[i], name, nullptr, nullptr), 0);
        ASSERT_EQ(chown(name, 0, devices[i].group), 0);
        ASSERT_EQ(chmod(name, devices[i].mode), 0);
        std::filesystem::create_symlink(name, folder + "/ports/com" + std::to_string(i + 1));
    }

    const std::string program = CopyOfThisProgram(folder);
    ASSERT_FALSE(program.empty());
    const std::string out = folder + "/helper.out";
    // env -i leaves the helper only the variables listed here. The redirection is opened by the
    // calling shell, still as root, so nobody needs no right to create the output file.
    const std::string command = "/usr/sbin/runuser -u nobody -- env -i PATH=/usr/bin:/bin " +
                                SanitizerOptionsFor(folder) + HELPER_ENV + "='" + folder + "' '" +
                                program + "' --gtest_filter=PortReport.UnprivilegedHelper >'" +
                                out + "' 2>&1";
    // Returns only after the helper has ended, so its output is complete when read.
    const int status = std::system(command.c_str());
    std::ifstream in(out);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (int i = 0; i < 2; ++i) {
        close(masters[i]);
        close(slaves[i]);
    }
    std::filesystem::remove_all(folder);

    // A skipped helper would also exit with 0, so the text checks below are what show that both
    // ports were tried.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
    EXPECT_NE(
        said.find("brak uprawnień do urządzenia; dostęp ma grupa dialout. Dodaj użytkownika do "
                  "grupy poleceniem: sudo usermod -aG dialout $USER i zaloguj się ponownie."),
        std::string::npos)
        << said;
    // The pseudo-terminal's number differs from run to run, so only the start of its path is
    // compared.
    EXPECT_NE(said.find("port 2 (ports/com2 -> /dev/pts/"), std::string::npos) << said;
    EXPECT_NE(said.find("brak uprawnień do urządzenia; dostęp ma tylko jego właściciel."),
              std::string::npos)
        << said;
}

// The helper's part: runs only inside the process started above.
TEST(PortReport, UnprivilegedHelper)
{
    const char* folder = getenv(HELPER_ENV);
    if (!folder)
        GTEST_SKIP()
            << "the helper of PermissionLineForAnOrdinaryUser, run by it as the user nobody";
    // Root would pass the permission checks whatever the modes are, and the refusals below would
    // not occur.
    ASSERT_NE(geteuid(), 0u);
    // The links are looked up as ports/comN relative to the working folder.
    ASSERT_EQ(chdir(folder), 0);
    // Set before the first Open, so that the machine's own lock files play no part in the result.
    SetLockFolder(std::string(folder) + "/lock");
    SetDeviceFolder(folder);  // nothing of the machine's /dev
    for (uint8_t port : {1, 2}) {
        PortFailure failure;
        EXPECT_FALSE(CComm().Open(port, 9600, 8, 0, 0, FLOW_NONE, &failure));
        EXPECT_EQ(failure.kind, PortFailureKind::NO_PERMISSION);
        // Standard output is the way back to the parent test, which searches the captured text for
        // these lines.
        std::printf("%s\n", Utf8(RefusalLine(port, failure)).c_str());
    }
}
