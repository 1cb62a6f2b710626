// A simulated TEVO3 camera on a pseudo-terminal.
//
// The camera serves its two protocols on its own thread: service mode ("+++",
// then CR-terminated AT register lines) and command mode ("$" frames that take
// photos and list, download and delete files of a memory card kept in a folder
// on disk). It answers only while the other side of the line is set to the
// camera's own speed. Faults can be switched on to test how a program copes.
//
// Typical use in a test:
//     tevo3sim::Options o;  o.speedIndex = 4;
//     tevo3sim::Camera cam(o);
//     cam.Start();                       // opens the pty, makes a demo card
//     cam.LinkAsPort(workDir, 1);        // workDir/ports/com1 -> the pty
//     ... drive the program ...
//     cam.Received();                    // every request, byte for byte
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tevo3sim {

// The camera's speeds; a speed is always kept as its index 0..7.
extern const int kBaudRates[8];

struct Options {
    int speedIndex = 7;              // the camera's own line speed, index into kBaudRates
    std::string cardDir;             // memory-card folder; empty: a demo card in a temporary folder
    bool paceBytes = false;          // send every byte at the line rate (10 bit times per byte)
    int packetSize = 1000;           // download packet size in bytes, 1..1020
    int nextPictureNumber = 1;       // first picture number tried by a photo (next free one is used)
    int pictureBytes = 0;            // byte size of a new photo file; 0 = its natural size
    std::string alias = "TEVO3-demo";
    std::string firmwareVersion = "TEVO3 v2.14 (2009-05-11)";
    std::string deviceNumber = "30415";
    int aliasLimit = 17;             // the "ATC=" answer; an alias may have aliasLimit-1 characters
    int restoreSteps = 3;            // "OK" lines that "ATD=" sends before "END"
    int restoreStepMs = 300;         // pause before each of those lines and before "END"
    bool verbose = false;            // also print every log line to stderr as it happens
    std::string stoppedClock;        // "YYYY-MM-DD HH:MM:SS": the clock stands there; empty: runs
    int answerDelayMs = 0;           // pause before each answer, as a camera that takes its time
};

class Camera {
public:
    explicit Camera(Options options = Options());
    // Stops serving, removes the port link and deletes a demo card it made.
    ~Camera();
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    // Opens the pseudo-terminal (and makes the demo card when no card folder
    // was given) and starts serving on a thread. False if the pty cannot be opened.
    bool Start();
    // Stops the thread and closes the pty; the device disappears.
    void Stop();
    // True while the thread serves (false after Stop or after the disappear fault).
    bool Running() const;

    // The pty slave, e.g. "/dev/pts/7": the device a program opens.
    std::string DevicePath() const;
    // The memory-card folder in use (the demo card's folder when one was made).
    std::string CardDir() const;
    // Creates the link <dir>/ports/com<n> -> DevicePath() (replacing an old
    // link), so that a program that maps port n to ./ports/comN finds the
    // camera there. The link is removed on Stop.
    bool LinkAsPort(const std::string& dir, int n);

    int SpeedIndex() const;          // current speed index (changes after "ATS210=")
    bool InServiceMode() const;

    // The raw bytes of every complete request received, in order: each "+++",
    // each AT line with its "\r", each frame with its payload. (Of a line so
    // long that the camera cut it, only the end is kept, after a "(N bytes cut)" note.)
    std::vector<std::string> Received() const;
    // The traffic, escaped (CR as \r, other non-printables as \xNN): lines
    // "<- ..." for requests, "-> ..." for answers, "-- ..." for notes (bytes
    // ignored at a wrong speed, faults applied, speed changes).
    std::vector<std::string> LogLines() const;
    void ClearLog();
    // Bytes read from the line whose answers have all been written (bytes at
    // a wrong speed and noise count as read), and bytes written to it, since
    // Start. A program's own counts equal these once nothing is on its way
    // in either direction and the camera is not busy answering.
    uint64_t BytesTaken() const;
    uint64_t BytesWritten() const;
    // Waits until at least `count` requests have been received; false on time-out.
    bool WaitForReceived(size_t count, int timeoutMs) const;

    // Faults. A target names the requests a fault applies to: "" every request;
    // one letter the frames of that command letter ("D"); two or more characters
    // the service requests that begin with them ("+++", "AT" for every AT line,
    // "ATS400="). A count of -1 means for ever.
    // Answer the next `count` matching frames with "$B<s>\r<delayMs>\r".
    void BusyFor(const std::string& target, int count, int delayMs);
    // Answer the next `count` matching requests with an error: "$E<s>\r<code>\r"
    // for frames, "ERROR <code>\r" for service lines.
    void ErrorFor(const std::string& target, int code, int count);
    // Stay silent to the next `count` matching requests.
    void IgnoreFor(const std::string& target, int count);
    // Answer the next `count` matching requests as usual; faults added after
    // this one for the same requests apply only once they have passed.
    void PassFor(const std::string& target, int count);
    // Write every answer in `pieces` parts with `pauseMs` between them (pieces <= 1: off).
    void SplitAnswers(int pieces, int pauseMs);
    // Put `bytes` in front of each of the next `count` answers.
    void GarbageBeforeAnswers(const std::string& bytes, int count);
    // Leave out the middle byte of each of the next `count` answers.
    void DropByteOfAnswers(int count);
    // Packet size of the next download header (clamped to 1..1020).
    void SetPacketSize(int bytes);
    // Close the pty after the `packets`-th data packet of a download has been sent.
    void DisappearAfterPackets(int packets);
    // Lets the garbage and dropped-byte faults pass download headers and/or
    // data packets by (not counted): neither carries a checksum, so a program
    // cannot tell such damage from the file's own bytes. Off at start; stays
    // set through ClearFaults.
    void SpareFromNoise(bool headers, bool packets);
    // Switches every fault off (the packet size and the noise spares stay).
    void ClearFaults();

    // The bytes that the last download header announced: the card file, or
    // the picture converted for a format suffix ("" before any download, and
    // again after Start).
    std::string LastDownload() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Fills `dir` with a small demo memory card: DCIM/ with three JPG pictures
// drawn here and one RAW picture in the camera's format, a text file in the
// root and an empty folder. An empty `dir` makes a new temporary folder.
// Returns the card folder, or "" on failure.
std::string MakeDemoCard(const std::string& dir);

}  // namespace tevo3sim
