// Downloads that stop before the file is complete: the camera goes away, the
// user gives up at the retry question, or the camera answers with an error.
// The view is then told that the transfer was interrupted and how much had
// arrived, and the buffer holds no part of a file.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <wx/app.h>

#include "CardEngine.h"
#include "command/TransferNote.h"
#include "serial/CComm.h"
#include "serial/ReceiveThread.h"

namespace {

constexpr int PACKET = 500;
const char* const FILE_PATH = "/DCIM/IMG00001.JPG";

wxString Catalogue(unsigned code) { return MessageText(*FindMessage(code), wxEmptyString); }

wxString InterruptedNote(const std::string& counts)
{
    return wxString::FromUTF8(("Pobieranie pliku zostało przerwane\nodebrano " + counts).c_str());
}

class InterruptedTest : public CardEngineTest {
protected:
    InterruptedTest() { simOptions.packetSize = PACKET; }

    void SetUp() override
    {
        CardEngineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenWithDcimListed());
        file_ = CardFile(FILE_PATH);
        ASSERT_GT(file_.size(), size_t(4 * PACKET));
    }

    static std::string DownloadFrame()
    {
        const std::string path = std::string(FILE_PATH).substr(1);
        return "$_D" + std::to_string(path.size()) + "\r" + path;
    }

    // The note the window writes for the transfer's end.
    wxString EndNote() const
    {
        if (view.ended.empty())
            return wxString();
        const TransferEnd& end = view.ended.back();
        return InterruptedTransferText(end.received, end.total, end.totalKnown);
    }

    std::string file_;
};

}  // namespace

// The camera vanishes after two packets: the lost connection is told once
// (no retry question), with how much of the file had come.
TEST_F(InterruptedTest, CameraVanishingMidDownloadIsToldOnceWithTheByteCounts)
{
    camera->DisappearAfterPackets(2);
    Fetch(FILE_PATH);
    ASSERT_TRUE(Until([&] {
        return linkState.connectionState == STATE_NOT_CONNECTED && view.WasAsked(MSG_CONNECTION_LOST);
    })) << Calls();
    RunFor(4000);  // past the reply deadline of the last request
    EXPECT_EQ(view.CodesAsked(), std::vector<unsigned>{MSG_CONNECTION_LOST});
    EXPECT_EQ(view.TextsAsked()[0], Catalogue(MSG_CONNECTION_LOST));
    EXPECT_EQ(SentFrames(), (Frames{"$_F0\r", DownloadFrame(), "$_D0\r", "$_D0\r"}));
    ASSERT_EQ(view.ended.size(), 1u);
    EXPECT_EQ(view.ended[0].outcome, TransferOutcome::Interrupted);
    EXPECT_EQ(view.ended[0].received, 2 * PACKET);
    EXPECT_EQ(EndNote(), InterruptedNote(std::to_string(2 * PACKET) + " z " + std::to_string(file_.size()) + " bajtów"));
    // A part of a file is no file: nothing is left in the buffer to be saved.
    EXPECT_EQ(pictureState.pictureData, nullptr);
    EXPECT_EQ(pictureState.bufferSize, 0);

    EXPECT_EQ(view.Count("ConnectionLost"), 1);
    EXPECT_TRUE(RequestListIdle());
    EXPECT_FALSE(engineTimers.replyTimer->IsRunning());
    EXPECT_TRUE(WaitReceiverStopped(0));
    EXPECT_EQ(CComm::portHandle, 0);
}

// The camera falls silent in the middle of the file; after the automatic
// resends the user answers No: the view is told the counts, the link stays up.
TEST_F(InterruptedTest, NoToTheRetryQuestionMidDownloadTellsTheByteCounts)
{
    // The request of the file and those of its first two packets are answered.
    camera->PassFor("D", 3);
    camera->IgnoreFor("D", -1);
    view.answers[MSG_NO_RESPONSE_RETRY] = ANSWER_NO;
    Fetch(FILE_PATH);
    ASSERT_TRUE(Until([&] { return !view.asked.empty(); })) << Calls();
    RunFor(1500);
    EXPECT_EQ(view.TextsAsked(), std::vector<wxString>{Catalogue(MSG_NO_RESPONSE_RETRY)});

    ASSERT_EQ(view.ended.size(), 1u);
    EXPECT_EQ(view.ended[0].outcome, TransferOutcome::Interrupted);
    const int64_t received = view.ended[0].received;
    EXPECT_EQ(received % PACKET, 0);
    EXPECT_GT(received, 0);
    EXPECT_LT(received, int64_t(file_.size()));
    EXPECT_EQ(view.ended[0].total, int64_t(file_.size()));
    EXPECT_EQ(EndNote(), InterruptedNote(std::to_string(received) + " z " + std::to_string(file_.size()) + " bajtów"));
    EXPECT_EQ(pictureState.pictureData, nullptr);

    // The silent request went out four times, byte for byte the same.
    const Frames sent = SentToCamera();
    ASSERT_GE(sent.size(), 6u);
    EXPECT_EQ(sent.front().substr(2), "F0\r");
    for (size_t i = sent.size() - 4; i < sent.size(); ++i)
        EXPECT_EQ(sent[i], sent.back());
    EXPECT_EQ(sent.back().substr(2), "D0\r");

    EXPECT_EQ(linkState.connectionState, STATE_IDLE);
    EXPECT_FALSE(engineTimers.replyTimer->IsRunning());
}

// An error answer to the download request, for a fetched file and for the
// picture of a photo: interrupted before anything came.
TEST_F(InterruptedTest, ErrorAnswerToTheDownloadSaysTheDownloadWasInterrupted)
{
    for (const bool photo : {false, true}) {
        SCOPED_TRACE(photo ? "photo" : "fetch");
        ClearSent();
        camera->ErrorFor("D", 10, 1);
        const size_t asked = view.asked.size();
        const size_t ended = view.ended.size();
        if (photo)
            TrybPolecen().TakePhoto(view.photoSettings.back().modes[0], RAW_IMPORT_MINI_JPG);
        else
            Fetch(FILE_PATH);
        ASSERT_TRUE(Until([&] { return view.WasAsked(MSG_DEVICE_ERROR, asked) && Idle(); })) << Calls();
        EXPECT_TRUE(LastAsked().StartsWith(wxString::FromUTF8(
            "Odebrany komunikat błędu:\n  (10)  \nplik do odczytu w podanej lokalizacji nie istnieje")))
            << LastAsked();
        const Frames sent = SentFrames();
        ASSERT_EQ(sent.size(), photo ? 3u : 2u);
        EXPECT_EQ(sent.back().substr(0, 3), "$_D");
        ASSERT_EQ(view.ended.size(), ended + 1);
        EXPECT_EQ(view.ended.back().outcome, TransferOutcome::Interrupted);
        EXPECT_EQ(EndNote(), InterruptedNote("0 bajtów"));
        EXPECT_EQ(pictureState.pictureData, nullptr);
    }
}

// The camera goes away while the user reads the retry question: the question
// is answered first (Yes resends into the dead line), then the loss is told
// once; the camera plugged in again is found by the next search.
TEST_F(InterruptedTest, CameraGoneWhileTheRetryQuestionIsOpenIsToldAfterIt)
{
    for (const int answer : {ANSWER_NO, ANSWER_YES}) {
        SCOPED_TRACE(answer == ANSWER_NO ? "No" : "Yes");
        ClearSent();
        camera->IgnoreFor("C", 1);
        view.answers[MSG_NO_RESPONSE_RETRY] = answer;
        const size_t asked = view.asked.size();
        bool connectedWhileOpen = false;
        view.whileAsked = [&](unsigned code) {
            if (code != MSG_NO_RESPONSE_RETRY)
                return;
            camera->Stop();
            RunFor(300);  // the polls run under the open box meanwhile
            connectedWhileOpen = linkState.connectionState != STATE_NOT_CONNECTED;
        };
        TrybPolecen().ListCardFolder("/EMPTY/");
        // The camera is gone: what Yes resends never leaves the dead line,
        // so the line does not settle; the clock is turned by hand until the
        // loss has been told.
        bool told = false;
        for (int step = 0; step < 2000 && !told; ++step) {
            if (wxTheApp)
                wxTheApp->ProcessPendingEvents();
            told = linkState.connectionState == STATE_NOT_CONNECTED && view.WasAsked(MSG_CONNECTION_LOST, asked);
            if (!told) {
                clock.Advance(10);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        ASSERT_TRUE(told) << Calls();
        view.whileAsked = nullptr;
        RunFor(1500);
        EXPECT_EQ(view.CodesAsked(asked), (std::vector<unsigned>{MSG_NO_RESPONSE_RETRY, MSG_CONNECTION_LOST}));
        EXPECT_TRUE(connectedWhileOpen);
        EXPECT_EQ(SentFrames(), (Frames{"$_F0\r", "$_C7\r/EMPTY/"}));
        EXPECT_TRUE(RequestListIdle());
        EXPECT_FALSE(engineTimers.replyTimer->IsRunning());
        EXPECT_TRUE(WaitReceiverStopped(0));

        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_NO_FATAL_FAILURE(List("/"));
        EXPECT_EQ(Listed("/").size(), 3u);
    }
}
