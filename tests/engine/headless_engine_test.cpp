// The camera engine without a window: linked with the toolkit's base library
// alone and run with no display, it drives the simulated camera (the
// tevo3-sim tool, a process of its own) through the same operations as the
// window, and tells a recording view what it has to say. Guards against an
// engine step that still needs a window, a wake-up that never comes in the
// console loop, and a view call that is missing or says something else than
// the camera holds.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/log.h>

#include "command/CardImport.h"
#include "command/TransferCancel.h"
#include "command/TrybPolecen.h"
#include "engine/CameraEngine.h"
#include "engine/ConsoleLoop.h"
#include "engine/OperationGate.h"
#include "link/CameraView.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "pictures/CardListing.h"
#include "pictures/PictureState.h"
#include "serial/PortLock.h"
#include "serial/PortPath.h"
#include "serial/ReceiveThread.h"
#include "pictures/ScratchMount.h"
#include "support/RecordingView.h"
#include "support/SimProcess.h"
#include "support/TimeBounds.h"

namespace fs = std::filesystem;

// Test failures print the engine's texts readably.
void PrintTo(const wxString& text, std::ostream* out) { *out << '"' << text.utf8_string() << '"'; }

namespace {

// How long one operation may take before the test calls it stuck: far above
// what it needs, the machine is shared and the sanitizer builds are slow.
constexpr int OPERATION_MS = Bound(20000);
constexpr int SIM_SPEED = 7;  // 115200 bit/s
const char* const SIM_ALIAS = "HEADLESS";

// ---- The view -------------------------------------------------------------

// ---- The card on disk --------------------------------------------------------

// One entry as a line to compare: a folder by its name, a file by its name,
// size, date and time.
std::string EntryLine(const CardEntry& entry)
{
    if (entry.kind == KIND_FOLDER)
        return "K " + entry.name;
    return "P " + entry.name + " " + std::to_string(entry.size) + " " + entry.date + " " +
           entry.time;
}

// The entries of the card folder `cardFolder` ("/DCIM/") as the files on
// disk say, sorted.
std::vector<std::string> DiskEntries(const std::string& cardRoot, const std::string& cardFolder)
{
    std::vector<std::string> out;
    for (const fs::directory_entry& e : fs::directory_iterator(cardRoot + cardFolder)) {
        CardEntry entry;
        entry.name = e.path().filename().string();
        if (e.is_directory()) {
            entry.kind = KIND_FOLDER;
            entry.name += "/";
        } else {
            struct stat st {};
            stat(e.path().c_str(), &st);
            entry.size = st.st_size;
            std::tm local{};
            localtime_r(&st.st_mtime, &local);
            local.tm_sec -= local.tm_sec % 2;  // the card's times count in two-second steps
            char date[16], time[16];
            std::strftime(date, sizeof date, "%Y-%m-%d", &local);
            std::strftime(time, sizeof time, "%H:%M:%S", &local);
            entry.date = date;
            entry.time = time;
        }
        out.push_back(EntryLine(entry));
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> EntryLines(const std::vector<CardEntry>& entries)
{
    std::vector<std::string> out;
    for (const CardEntry& e : entries)
        out.push_back(EntryLine(e));
    return out;
}

std::vector<std::string> Sorted(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

// ---- The fixture ----------------------------------------------------------------

class HeadlessEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        char templ[] = "/tmp/fototevo3-headless-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        folder_ = templ;
        for (const char* sub : {"/links", "/dev", "/lock"})
            fs::create_directory(folder_ + sub);
        // The camera is ports/com1 of the link folder; no search reaches the
        // machine's own ports or lock files.
        linkFolder = folder_ + "/links";
        SetPortLinkFolder(linkFolder);
        SetDeviceFolder(folder_ + "/dev");
        SetLockFolder(folder_ + "/lock");
        cardRoot = folder_ + "/card";
        const std::string made = RunTool({FOTOTEVO3_SIM_TOOL, "--make-card", cardRoot});
        ASSERT_EQ(made, cardRoot + "\n");
    }

    void TearDown() override
    {
        if (engine)
            engine->Stop();
        engine.reset();
        sim.Stop();
        SetLockFolder("");
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Starts the camera with `faults` (tevo3-sim options) and the engine, and
    // searches as the window does with a remembered port and speed: the
    // search connects on its first step and reads the camera's identity.
    void Connect(const std::vector<std::string>& faults = {})
    {
        std::vector<std::string> args = {
            "--link-dir", linkFolder, "--port",  "1",
            "--card",     cardRoot,   "--speed", std::to_string(SIM_SPEED),
            "--alias",    SIM_ALIAS};
        args.insert(args.end(), faults.begin(), faults.end());
        ASSERT_TRUE(sim.Start(args, folder_ + "/traffic.log", linkFolder + "/ports/com1"));
        engine = std::make_unique<CameraEngine>(view);
        serialState.portNumber = 1;
        serialState.speedIndex = SIM_SPEED;
        ProceduryOgolne().StartDeviceSearch();
        ASSERT_TRUE(Until([&] { return !view.identities.empty() && Idle(); })) << Calls();
    }

    // Shows the photo page, as the window's FOTO button does, and waits for
    // its settings.
    void ShowPhotoPage()
    {
        const size_t before = view.photoSettings.size();
        ProceduryOgolne().OnPhotoPageShown(1);
        ASSERT_TRUE(Until([&] { return view.photoSettings.size() > before && Idle(); })) << Calls();
    }

    static bool Until(const std::function<bool()>& done, int ms = OPERATION_MS)
    {
        return RunEngineUntil(done, ms);
    }

    // Connected, no list running.
    static bool Idle() { return RequestListIdle() && linkState.connectionState == STATE_IDLE; }

    std::string Calls() const
    {
        std::string text = "view calls:\n";
        for (const std::string& line : view.lines)
            text += "  " + line + "\n";
        return text;
    }

    std::string linkFolder;  // ports/com1 there is the camera
    std::string cardRoot;    // the card the camera serves
    RecordingView view;      // outlives the engine
    std::unique_ptr<CameraEngine> engine;
    SimProcess sim;

private:
    // Runs `argv` to its end and returns what it printed.
    static std::string RunTool(const std::vector<std::string>& argv)
    {
        std::string command;
        for (const std::string& a : argv)
            command += "'" + a + "' ";
        std::string out;
        if (FILE* p = popen(command.c_str(), "r")) {
            char buffer[256];
            while (fgets(buffer, sizeof buffer, p))
                out += buffer;
            pclose(p);
        }
        return out;
    }

    std::string folder_;
};

// The local date now, "yyyy-mm-dd".
std::string Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    return date;
}

// True when `text` is `prefix` followed by the local date `before` or by
// today's (a test may run over midnight).
bool StartsWithDate(const std::string& text, const std::string& prefix, const std::string& before)
{
    return text.rfind(prefix + before, 0) == 0 || text.rfind(prefix + Today(), 0) == 0;
}

}  // namespace

// The search, the identity, the clock refresh, the clock sync, an alias
// change and the photo settings, each told to the view as the window is told.
TEST_F(HeadlessEngine, ConnectsReadsTheCameraAndChangesItsSettings)
{
    ASSERT_NO_FATAL_FAILURE(Connect());

    // The remembered port and speed connect at once: every trial names them,
    // and the connection names the camera's device behind the port link.
    ASSERT_GE(view.Find("SearchTrial"), 0) << Calls();
    for (const std::string& line : view.lines) {
        if (line.rfind("SearchTrial", 0) == 0) {
            EXPECT_EQ(line, "SearchTrial 1 115200");
        }
    }
    const int device = view.Find("PortDevice " + linkFolder + "/ports/com1 -> " + sim.DevicePath());
    ASSERT_GE(device, 0) << Calls();
    EXPECT_LT(device, view.Find("Identity")) << Calls();

    ASSERT_EQ(view.identities.size(), 1u);
    const DeviceIdentity& identity = view.identities[0];
    EXPECT_EQ(identity.alias, SIM_ALIAS);
    EXPECT_EQ(identity.firmware, "TEVO3 v2.14 (2009-05-11)");
    EXPECT_EQ(identity.deviceNumber, "30415");
    ASSERT_EQ(identity.uartSpeedIndex, SIM_SPEED);
    ASSERT_LT(size_t(SIM_SPEED), identity.uartSpeeds.size());
    EXPECT_TRUE(identity.uartSpeeds[SIM_SPEED].Contains("115200"))
        << identity.uartSpeeds[SIM_SPEED];
    EXPECT_TRUE(view.asked.empty());

    // The settings page is in front: the clock is read within its refresh.
    const std::string before = Today();
    ASSERT_TRUE(Until([&] { return view.Find("Clock ") >= 0; })) << Calls();
    const std::string clock = view.lines[view.Find("Clock ")];
    EXPECT_TRUE(StartsWithDate(clock, "Clock ", before)) << clock;

    // The clock sync writes the computer's time and date and says so.
    StartWhenListEnds(WAITING_CLOCK_SYNC);
    ASSERT_TRUE(Until([&] { return view.WasAsked(MSG_CLOCK_SYNCHRONISED) && Idle(); })) << Calls();
    const std::vector<std::string> sent = sim.Requests();
    const auto timeWrite = std::find_if(
        sent.begin(), sent.end(), [](const std::string& r) { return r.rfind("AT$S230=", 0) == 0; });
    ASSERT_NE(timeWrite, sent.end());
    ASSERT_NE(timeWrite + 1, sent.end());
    EXPECT_TRUE(StartsWithDate(timeWrite[1], "AT$S231=", before)) << timeWrite[1];

    // An alias change reaches the camera, and the identity tells the new one.
    ChangeAliasWhenListEnds("RENAMED");
    ASSERT_TRUE(Until([&] { return view.WasAsked(MSG_ALIAS_CHANGED) && Idle(); })) << Calls();
    EXPECT_EQ(view.identities.back().alias, "RENAMED");
    const std::vector<std::string> afterAlias = sim.Requests();
    EXPECT_NE(std::find(afterAlias.begin(), afterAlias.end(), "AT$C=RENAMED\\r"), afterAlias.end());
    EXPECT_EQ(view.CodesAsked(),
              (std::vector<unsigned>{MSG_CLOCK_SYNCHRONISED, MSG_ALIAS_CHANGED}));

    // The photo page reads the camera's modes, flag labels and levels.
    const int cleared = int(view.lines.size());
    ASSERT_NO_FATAL_FAILURE(ShowPhotoPage());
    EXPECT_EQ(view.Find("PhotoSettingsCleared", cleared) + 1, view.Find("PhotoSettings 1", cleared))
        << Calls();
    const PhotoSettingsValues& photo = view.photoSettings.back();
    EXPECT_EQ(photo.modes.size(), 3u);
    ASSERT_FALSE(photo.modes.empty());
    EXPECT_TRUE(photo.modes[0].Contains("Normal")) << photo.modes[0];
    // The camera's underscores are shown as blanks.
    const std::vector<std::pair<int, wxString>> labels = {
        {1, "Auto AE"}, {2, "Flash"}, {3, "Mirror"}, {5, "Night mode"}};
    EXPECT_EQ(photo.flagLabels, labels);
    struct Level {
        const char* name;
        RegisterLevel got;
        int32_t min, max, value;
    };
    for (const Level& l :
         {Level{"brightness", photo.brightness, 0, 255, 128},
          Level{"contrast", photo.contrast, 0, 63, 32}, Level{"colour", photo.colour, 0, 15, 8}}) {
        EXPECT_EQ(l.got.min, l.min) << l.name;
        EXPECT_EQ(l.got.max, l.max) << l.name;
        EXPECT_EQ(l.got.value, l.value) << l.name;
    }
}

// The root and a sub-folder listed, then a file fetched: the listing model and
// the view's entries are the card's files, the buffer the file's bytes.
TEST_F(HeadlessEngine, ListsTheCardAndFetchesAFileAsItIsOnTheCard)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_NO_FATAL_FAILURE(ShowPhotoPage());

    for (const std::string folder : {"/", "/DCIM/"}) {
        SCOPED_TRACE(folder);
        const std::string ended = "CardListingEnded " + folder + " 1";
        const size_t addedBefore = view.added.size();
        TrybPolecen().ListCardFolder(folder);
        ASSERT_TRUE(Until([&] { return view.Count(ended) == 1 && Idle(); })) << Calls();

        const CardFolder* listed = cardListing.Folder(folder);
        ASSERT_NE(listed, nullptr);
        EXPECT_TRUE(listed->listed);
        EXPECT_EQ(Sorted(EntryLines(listed->entries)), DiskEntries(cardRoot, folder));
        for (const CardEntry& e : listed->entries)
            EXPECT_EQ(e.path, folder + e.name);
        // The view was told of the same entries, in the same order.
        std::vector<CardEntry> told;
        for (size_t i = addedBefore; i < view.added.size(); ++i) {
            EXPECT_EQ(view.added[i].first, folder);
            told.push_back(view.added[i].second);
        }
        EXPECT_EQ(EntryLines(told), EntryLines(listed->entries));
    }

    const std::string file = ReadFile(cardRoot + "/DCIM/IMG00001.JPG");
    ASSERT_GT(file.size(), 2000u);  // several packets
    const int begun = int(view.lines.size());
    TrybPolecen().FetchCardFile("/DCIM/IMG00001.JPG", RAW_IMPORT_NONE);
    ASSERT_TRUE(Until([&] { return view.Find("FileArrived", begun) >= 0 && Idle(); })) << Calls();

    EXPECT_EQ(view.Find("TransferBegun 0", begun), begun);
    EXPECT_GE(view.Find("TransferSizeKnown " + std::to_string(file.size()), begun), 0) << Calls();
    ASSERT_EQ(view.ended.size(), 1u);
    EXPECT_EQ(view.ended[0].outcome, TransferOutcome::Done);
    EXPECT_EQ(view.ended[0].received, int64_t(file.size()));
    ASSERT_NE(pictureState.pictureData, nullptr);
    ASSERT_EQ(pictureState.bufferSize, int32_t(file.size()));
    EXPECT_TRUE(std::equal(file.begin(), file.end(), pictureState.pictureData.get(),
                           [](char a, uint8_t b) { return uint8_t(a) == b; }));
    EXPECT_EQ(ZmienneStatyczne::bufferFileName, "IMG00001.JPG");
    EXPECT_TRUE(view.asked.empty()) << Calls();
}

// The camera refuses the first alias write and leaves the second unanswered:
// the refusal is reported and the camera's alias put back; the silence is
// asked about, and Yes lets the change finish.
TEST_F(HeadlessEngine, RefusedAndUnansweredAliasWritesAreAskedAbout)
{
    ASSERT_NO_FATAL_FAILURE(Connect({"--error", "AT$C=:7:1", "--ignore", "AT$C=:1"}));

    const int refusedFrom = int(view.lines.size());
    ChangeAliasWhenListEnds("REFUSED");
    ASSERT_TRUE(Until([&] { return view.WasAsked(MSG_DEVICE_ERROR) && Idle(); })) << Calls();
    ASSERT_EQ(view.CodesAsked(), std::vector<unsigned>{MSG_DEVICE_ERROR});
    EXPECT_TRUE(view.asked[0].extra.Contains("7")) << view.asked[0].extra;
    EXPECT_GT(view.Find("Alias " + std::string(SIM_ALIAS), refusedFrom), 0) << Calls();
    EXPECT_EQ(ZmienneStatyczne::aliasText, SIM_ALIAS);

    view.answers[MSG_NO_RESPONSE_RETRY] = ANSWER_YES;
    ChangeAliasWhenListEnds("SILENT");
    ASSERT_TRUE(Until([&] { return view.WasAsked(MSG_ALIAS_CHANGED) && Idle(); })) << Calls();
    EXPECT_EQ(view.CodesAsked(1),
              (std::vector<unsigned>{MSG_NO_RESPONSE_RETRY, MSG_ALIAS_CHANGED}));
    // The silent write is not sent again: the escape's "OK" leads to "ATO".
    const std::vector<std::string> sent = sim.Requests();
    const auto silent = std::find(sent.begin(), sent.end(), "AT$C=SILENT\\r");
    ASSERT_NE(silent, sent.end());
    EXPECT_EQ(std::vector<std::string>(silent, std::min(silent + 3, sent.end())),
              (std::vector<std::string>{"AT$C=SILENT\\r", "+++", "ATO\\r"}));
}

// The camera goes away after two packets of a download: the transfer ends
// interrupted with what had arrived, the connection is dropped, and the user
// is told of the loss (no retry question for a camera that is gone).
TEST_F(HeadlessEngine, CameraVanishingMidDownloadEndsTheTransferAndTheConnection)
{
    constexpr int PACKET = 500;
    ASSERT_NO_FATAL_FAILURE(
        Connect({"--packet", std::to_string(PACKET), "--disappear-after", "2"}));
    ASSERT_NO_FATAL_FAILURE(ShowPhotoPage());
    const std::string file = ReadFile(cardRoot + "/DCIM/IMG00001.JPG");
    ASSERT_GT(file.size(), size_t(4 * PACKET));

    TrybPolecen().FetchCardFile("/DCIM/IMG00001.JPG", RAW_IMPORT_NONE);
    ASSERT_TRUE(Until([&] { return view.WasAsked(MSG_CONNECTION_LOST); })) << Calls();

    EXPECT_EQ(view.CodesAsked(), std::vector<unsigned>{MSG_CONNECTION_LOST});
    ASSERT_EQ(view.ended.size(), 1u);
    EXPECT_EQ(view.ended[0].outcome, TransferOutcome::Interrupted);
    EXPECT_EQ(view.ended[0].received, 2 * PACKET);
    EXPECT_EQ(view.ended[0].total, int64_t(file.size()));
    EXPECT_TRUE(view.ended[0].totalKnown);
    EXPECT_EQ(view.Count("ConnectionLost"), 1);
    EXPECT_LT(view.Find("ConnectionLost"), view.Find("Ask " + std::to_string(MSG_CONNECTION_LOST)))
        << Calls();
    EXPECT_EQ(view.Count("FileArrived"), 0);

    EXPECT_EQ(pictureState.pictureData, nullptr);
    EXPECT_EQ(linkState.connectionState, STATE_NOT_CONNECTED);
    EXPECT_TRUE(RequestListIdle());
    EXPECT_TRUE(WaitReceiverStopped(Bound(2000)));
}


// ---- Import ---------------------------------------------------------------------

namespace {

// The frames of `letter` the camera received ("$3D/DCIM/…" is a 'D').
int FramesOf(const std::vector<std::string>& requests, char letter)
{
    return int(std::count_if(requests.begin(), requests.end(), [&](const std::string& r) {
        return r.size() > 2 && r[0] == '$' && r[2] == letter;
    }));
}

class HeadlessImport : public HeadlessEngine {
protected:
    void SetUp() override
    {
        HeadlessEngine::SetUp();
        char templ[] = "/tmp/fototevo3-import-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        destination = templ;
    }

    void TearDown() override
    {
        HeadlessEngine::TearDown();
        std::error_code ignored;
        fs::remove_all(destination, ignored);
    }

    // Imports `paths` into `into` and waits for the summary.
    ImportSummary Import(const std::vector<std::string>& paths, bool subfolders = true,
                         int rawForm = RAW_IMPORT_RAW, bool deleteAfter = false, std::string into = "")
    {
        ImportRequest request;
        request.selection.cardPaths = paths;
        request.selection.subfolders = subfolders;
        request.destination = wxString::FromUTF8(into.empty() ? destination : into);
        request.rawForm = rawForm;
        request.deleteAfter = deleteAfter;
        view.importEnded = false;
        EXPECT_TRUE(StartImport(request));
        EXPECT_TRUE(Until([&] { return view.importEnded && !ImportRunning(); })) << Calls();
        return view.importSummary;
    }

    std::string Card(const std::string& path) const { return ReadFile(cardRoot + path); }
    std::string Disk(const std::string& path) const { return ReadFile(destination + "/" + path); }

    std::string destination;
};

}  // namespace

// The whole card with its folders: every file as it is on the card, under
// the card's structure; the picture buffer is as before; a second import
// downloads nothing.
TEST_F(HeadlessImport, ImportsTheCardWithItsFoldersAndASecondImportSkipsAll)
{
    fs::create_directory(cardRoot + "/DCIM/SUB");
    fs::copy_file(cardRoot + "/DCIM/IMG00002.JPG", cardRoot + "/DCIM/SUB/IMG00010.JPG");
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_NO_FATAL_FAILURE(ShowPhotoPage());
    // An unsaved picture in the buffer stays there.
    TrybPolecen().FetchCardFile("/DCIM/IMG00002.JPG", RAW_IMPORT_NONE);
    ASSERT_TRUE(Until([&] { return view.Find("FileArrived") >= 0 && Idle(); })) << Calls();
    const int before = int(view.lines.size());

    const ImportSummary first = Import({"/"});
    EXPECT_EQ(first.end, ImportEnd::Completed);
    const std::vector<std::string> files = {"DCIM/IMG00001.JPG", "DCIM/IMG00002.JPG", "DCIM/IMG00003.JPG",
                                            "DCIM/IMG00004.RAW", "DCIM/SUB/IMG00010.JPG", "NOTES.TXT"};
    EXPECT_EQ(TreeUnder(destination), (std::vector<std::string>{"DCIM/", "DCIM/IMG00001.JPG", "DCIM/IMG00002.JPG",
                                                                "DCIM/IMG00003.JPG", "DCIM/IMG00004.RAW", "DCIM/SUB/",
                                                                "DCIM/SUB/IMG00010.JPG", "NOTES.TXT"}));
    int64_t bytes = 0;
    for (const std::string& file : files) {
        EXPECT_TRUE(Disk(file) == Card("/" + file)) << file;
        bytes += int64_t(Card("/" + file).size());
    }
    EXPECT_EQ(first.imported, 6);
    EXPECT_EQ(first.importedBytes, bytes);
    EXPECT_EQ(first.skipped, 0);
    EXPECT_TRUE(first.failures.empty());
    EXPECT_EQ(first.notTried, 0);
    EXPECT_GE(view.Find("ImportBegun 6 " + std::to_string(bytes) + " 0", before), 0) << Calls();
    EXPECT_EQ(view.lastImportProgress.fileIndex, 6);
    EXPECT_EQ(view.Find("TransferBegun", before), -1) << Calls();
    EXPECT_EQ(view.Find("FileArrived", before), -1) << Calls();
    EXPECT_TRUE(view.asked.empty()) << Calls();
    const std::string kept = Card("/DCIM/IMG00002.JPG");
    ASSERT_EQ(pictureState.bufferSize, int32_t(kept.size()));
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), pictureState.pictureData.get(),
                           [](char a, uint8_t b) { return uint8_t(a) == b; }));
    EXPECT_TRUE(pictureState.unsaved);
    EXPECT_EQ(ZmienneStatyczne::bufferFileName, "IMG00002.JPG");

    const int downloads = FramesOf(sim.Requests(), 'D');
    const ImportSummary second = Import({"/DCIM/", "/NOTES.TXT"});
    EXPECT_EQ(second.end, ImportEnd::Completed);
    EXPECT_EQ(second.imported, 0);
    EXPECT_EQ(second.skipped, 6);
    EXPECT_EQ(FramesOf(sim.Requests(), 'D'), downloads);
}

// Files without their folders: a name taken by another file gets a free
// one (the other file untouched), a RAW comes in the form asked for under
// its own name, and a file the camera refuses is reported while the rest
// come. Started again, the import finds everything it wrote.
TEST_F(HeadlessImport, ClashingNamesRawFormsAndRefusedFiles)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_NO_FATAL_FAILURE(ShowPhotoPage());
    for (const std::string folder : {"/", "/DCIM/"}) {
        TrybPolecen().ListCardFolder(folder);
        ASSERT_TRUE(Until([&] { return view.Count("CardListingEnded " + folder + " 1") == 1 && Idle(); }))
            << Calls();
    }
    // Listed, then gone from the card: the camera refuses it.
    fs::remove(cardRoot + "/DCIM/IMG00003.JPG");
    std::ofstream(destination + "/IMG00001.JPG") << "another picture";

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const ImportSummary summary = Import({"/DCIM/"}, false, RAW_IMPORT_MINI_JPG);
        EXPECT_EQ(summary.end, ImportEnd::Completed);
        EXPECT_EQ(summary.imported, round == 0 ? 3 : 0);
        EXPECT_EQ(summary.skipped, round == 0 ? 0 : 3);
        ASSERT_EQ(summary.failures.size(), 1u);
        EXPECT_EQ(summary.failures[0].cardPath, "/DCIM/IMG00003.JPG");
        // The camera's code in words, with its number.
        EXPECT_EQ(summary.failures[0].reason,
                  wxString::FromUTF8("10: plik do odczytu w podanej lokalizacji nie istnieje"));
        EXPECT_EQ(TreeUnder(destination), (std::vector<std::string>{"IMG00001-1.JPG", "IMG00001.JPG",
                                                                    "IMG00002.JPG", "IMG00004-mini.jpg"}));
        EXPECT_EQ(Disk("IMG00001.JPG"), "another picture");
        EXPECT_TRUE(Disk("IMG00001-1.JPG") == Card("/DCIM/IMG00001.JPG"));
        EXPECT_TRUE(Disk("IMG00002.JPG") == Card("/DCIM/IMG00002.JPG"));
        EXPECT_EQ(Disk("IMG00004-mini.jpg").substr(0, 2), "\xFF\xD8");
    }
    EXPECT_TRUE(view.asked.empty()) << Calls();
}

// The camera goes away in the middle of the second file: the first stays,
// nothing of the second is on disk, not even a temporary file, and the
// summary says so. The import started again brings the rest.
TEST_F(HeadlessImport, CameraVanishingMidImportKeepsWhatArrivedAndAnImportAgainCompletesIt)
{
    ASSERT_NO_FATAL_FAILURE(Connect({"--packet", "500", "--disappear-after", "20"}));
    ASSERT_NO_FATAL_FAILURE(ShowPhotoPage());
    const std::vector<std::string> files = {"/DCIM/IMG00002.JPG", "/DCIM/IMG00001.JPG"};
    ASSERT_LT(Card(files[0]).size(), 20u * 500u);
    ASSERT_GT(Card(files[1]).size() + Card(files[0]).size(), 20u * 500u);

    const ImportSummary cut = Import(files, false);
    EXPECT_EQ(cut.end, ImportEnd::CameraLost);
    EXPECT_EQ(cut.imported, 1);
    EXPECT_EQ(cut.notTried, 1);
    EXPECT_TRUE(view.WasAsked(MSG_CONNECTION_LOST));
    EXPECT_EQ(TreeUnder(destination), std::vector<std::string>{"IMG00002.JPG"});
    EXPECT_TRUE(Disk("IMG00002.JPG") == Card(files[0]));

    engine.reset();
    sim.Stop();
    view.identities.clear();
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_NO_FATAL_FAILURE(ShowPhotoPage());
    const ImportSummary rest = Import(files, false);
    EXPECT_EQ(rest.end, ImportEnd::Completed);
    EXPECT_EQ(rest.imported, 1);
    EXPECT_EQ(rest.skipped, 1);
    EXPECT_EQ(TreeUnder(destination), (std::vector<std::string>{"IMG00001.JPG", "IMG00002.JPG"}));
    EXPECT_TRUE(Disk("IMG00001.JPG") == Card(files[1]));
}

// A stop asked for in the middle of the second file ends the import at the
// packet boundary with the closing frame; the first file stays, the second
// leaves nothing behind.
TEST_F(HeadlessImport, StopEndsTheImportAtAPacketBoundary)
{
    ASSERT_NO_FATAL_FAILURE(Connect({"--packet", "500"}));
    ASSERT_NO_FATAL_FAILURE(ShowPhotoPage());
    view.onImportProgress = [](const ImportProgress& progress) {
        if (progress.fileIndex == 2 && progress.bytesDone > progress.bytesTotal / 4)
            RequestCardOperationStop();
    };
    const ImportSummary stopped = Import({"/DCIM/"}, false);
    EXPECT_EQ(stopped.end, ImportEnd::Stopped);
    EXPECT_EQ(stopped.imported, 1);
    EXPECT_EQ(stopped.notTried, 3);
    EXPECT_EQ(TreeUnder(destination), std::vector<std::string>{"IMG00001.JPG"});
    const std::vector<std::string> sent = sim.Requests();
    // The last packet's request, then the closing frame, and nothing more.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2].substr(0, 1) + sent[sent.size() - 2].substr(2, 1), "$D");
    EXPECT_EQ(sent.back().substr(0, 1) + sent.back().substr(2, 1), "$F");
    EXPECT_TRUE(Idle());
}

// A disk that fills up: the file that does not fit is not left behind, the
// import stops instead of failing file after file, and says why.
TEST_F(HeadlessImport, AFullDiskStopsTheImport)
{
    ScratchMount disk("size=40k");
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    const std::string small = disk.Path();
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_NO_FATAL_FAILURE(ShowPhotoPage());

    const ImportSummary full = Import({"/DCIM/"}, false, RAW_IMPORT_RAW, false, small);
    EXPECT_EQ(full.end, ImportEnd::WriteFailed);
    EXPECT_EQ(full.endReason, wxString::Format(wxString::FromUTF8("błąd zapisu: %s"), wxSysErrorMsgStr(ENOSPC)));
    EXPECT_EQ(full.imported, 2);
    ASSERT_FALSE(full.failures.empty());
    EXPECT_EQ(full.failures[0].cardPath, "/DCIM/IMG00003.JPG");
    EXPECT_EQ(TreeUnder(small), (std::vector<std::string>{"IMG00001.JPG", "IMG00002.JPG"}));
}

// Delete after import: exactly the files written leave the card; one that
// was on disk already stays there.
TEST_F(HeadlessImport, DeleteAfterImportRemovesExactlyTheFilesWritten)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_NO_FATAL_FAILURE(ShowPhotoPage());
    fs::copy_file(cardRoot + "/DCIM/IMG00002.JPG", destination + "/IMG00002.JPG");
    const std::string first = Card("/DCIM/IMG00001.JPG");

    const ImportSummary summary = Import({"/DCIM/"}, false, RAW_IMPORT_RAW, true);
    EXPECT_EQ(summary.end, ImportEnd::Completed);
    EXPECT_EQ(summary.imported, 3);
    EXPECT_EQ(summary.deleted, 3);
    EXPECT_EQ(summary.skipped, 1);
    EXPECT_EQ(TreeUnder(cardRoot + "/DCIM"), std::vector<std::string>{"IMG00002.JPG"});
    EXPECT_TRUE(Disk("IMG00001.JPG") == first);
    EXPECT_EQ(TreeUnder(destination), (std::vector<std::string>{"IMG00001.JPG", "IMG00002.JPG",
                                                                "IMG00003.JPG", "IMG00004.RAW"}));
    EXPECT_EQ(FramesOf(sim.Requests(), 'U'), 3);
    EXPECT_EQ(cardListing.FileCount("/DCIM/"), 1);
}

// The camera refuses the listing of a folder the import needs: the import
// records the refusal for that folder and ends with its summary. It used to
// show the error box, and a window's box let the import's next step run
// under it, which took the refused list for a lost camera.
TEST_F(HeadlessImport, ARefusedListingIsRecordedForItsFolderWithoutABox)
{
    ASSERT_NO_FATAL_FAILURE(Connect({"--error", "C:14:1"}));
    ASSERT_NO_FATAL_FAILURE(ShowPhotoPage());
    const size_t asked = view.asked.size();
    const ImportSummary summary = Import({"/"}, false);
    EXPECT_EQ(summary.end, ImportEnd::Completed);
    ASSERT_EQ(summary.failures.size(), 1u);
    EXPECT_EQ(summary.failures[0].cardPath, "/");
    EXPECT_EQ(summary.failures[0].reason.BeforeFirst(':'), "14");
    EXPECT_EQ(view.CodesAsked(asked), std::vector<unsigned>{}) << Calls();
    // The link is ready for the next import, which brings the file.
    const ImportSummary again = Import({"/"}, false);
    EXPECT_EQ(again.end, ImportEnd::Completed);
    EXPECT_EQ(again.imported, 1);
    EXPECT_TRUE(again.failures.empty());
    EXPECT_TRUE(Disk("NOTES.TXT") == Card("/NOTES.TXT"));
}

// A service list that ends with the camera still in its settings
// interpreter: given up at the retry question after its escape, or resumed
// past its "ATO" after the camera refused that. The camera answers every
// frame with "ERROR 2" there, so the import after it used to fail as if the
// camera did not answer. Now the next card operation first takes the camera
// out of the interpreter ("+++", "ATO") and then imports.
TEST_F(HeadlessImport, AnImportAfterAServiceListLeftInTheInterpreterWorks)
{
    const struct {
        std::vector<std::string> fault;
        int retryAnswer;
        bool photoPage;  // the fault is met by the photo page's list, else by the search's
    } cases[] = {
        {{"--ignore", "AT/K:1"}, ANSWER_NO, true},
        {{"--error", "ATO:4:1"}, ANSWER_YES, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault[0]);
        view.answers[MSG_NO_RESPONSE_RETRY] = c.retryAnswer;
        ASSERT_NO_FATAL_FAILURE(Connect(c.fault));
        if (c.photoPage)
            ProceduryOgolne().OnPhotoPageShown(1);
        ASSERT_TRUE(Until([&] { return view.WasAsked(MSG_NO_RESPONSE_RETRY) && Idle(); })) << Calls();
        const size_t asked = view.asked.size();
        const size_t sent = sim.Requests().size();

        const ImportSummary summary = Import({"/"}, false);
        EXPECT_EQ(summary.end, ImportEnd::Completed) << ImportSummaryText(summary).utf8_string();
        EXPECT_EQ(summary.imported, 1);
        EXPECT_TRUE(Disk("NOTES.TXT") == Card("/NOTES.TXT"));
        EXPECT_EQ(view.CodesAsked(asked), std::vector<unsigned>{}) << Calls();
        const std::vector<std::string> requests = sim.Requests();
        ASSERT_GT(requests.size(), sent + 3);
        EXPECT_EQ(requests[sent], "+++");
        EXPECT_EQ(requests[sent + 1], "ATO\\r");
        EXPECT_EQ(requests[sent + 2].substr(2), "F0\\r");
        // Out of the interpreter: the next list sends its frames at once.
        const size_t second = sim.Requests().size();
        TrybPolecen().ListCardFolder("/");
        ASSERT_TRUE(Until([&] { return Idle() && sim.Requests().size() > second; })) << Calls();
        EXPECT_EQ(sim.Requests()[second].substr(2), "F0\\r");

        engine.reset();
        sim.Stop();
        view = RecordingView();
        fs::remove(destination + "/NOTES.TXT");
    }
}
