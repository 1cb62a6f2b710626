// The camera's thread: reads the line, checks the line speed, cuts requests,
// applies faults and writes the answers (paced when asked).
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include "sim/CameraProtocol.h"
#include "sim/Faults.h"
#include "sim/PtyLine.h"
#include "sim/SimPictures.h"
#include "sim/Tevo3Sim.h"
#include "sim/TrafficLog.h"

namespace tevo3sim {

// Runs a simulated camera on a thread of its own. Start opens the line, builds a new protocol
// object and launches Serve, which waits for input. Receive drops bytes sent at the wrong speed
// and cuts the rest into requests, Respond takes each answer from the fault rules or the protocol,
// and Send writes it in the shape the faults give it. The caller's thread shares the protocol
// under one mutex and the port link under another. Stop ends the thread before the line is closed,
// and Start calls it first, so a camera can be restarted. Speed indexes 0 to 7 select from this
// table.
const int kBaudRates[8] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

namespace {

using Clock = std::chrono::steady_clock;

// Bytes of a request that stopped coming are thrown away after this pause,
// as a real receiver's inter-byte time-out would.
constexpr auto kStaleInput = std::chrono::milliseconds(1000);

// A non-zero result from remove() goes back to nftw, which stops the walk there, so one entry that
// cannot be deleted leaves the rest in place.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return ::remove(path);
}

// FTW_DEPTH visits a folder after its contents, so it is empty when remove() reaches it. FTW_PHYS
// does not follow symbolic links, so a link on the card is removed and its target is kept.
void RemoveTree(const std::string& dir)
{
    if (!dir.empty())
        nftw(dir.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace

struct Camera::Impl {
    explicit Impl(Options o) : options(std::move(o)) {}

    void Serve();
    // Reads what arrived; false when the line is gone.
    bool Receive();
    Answers Respond(const Request& request);
    // Writes the answers; false when the camera disappeared meanwhile.
    bool Send(const Answers& answers);
    void Disappear();
    void RemoveLink();

    Options options;
    std::string cardDir;                 // the card folder in use
    bool ownsCard = false;               // cardDir is a demo card made by Start
    std::mutex linkMutex;                // guards linkPath (the thread removes it on disappearing)
    std::string linkPath;                // <dir>/ports/comN made by LinkAsPort
    TrafficLog log;
    Faults faults;
    PtyLine line;
    mutable std::mutex mutex;            // guards protocol
    std::unique_ptr<CameraProtocol> protocol;
    std::thread thread;
    std::atomic<bool> running{false};
    // Bytes ignored for a wrong speed do not move this time, so they cannot keep an unfinished
    // request from going stale.
    Clock::time_point lastByteAt{};      // when the last accepted bytes came
    std::atomic<uint64_t> bytesTaken{0};  // read, and answered as far as they asked
    std::atomic<uint64_t> bytesWritten{0};
};

// Runs on the camera's thread until a stop is requested, the line goes, or Receive returns false.
// A Wake event carries no input; it just brings the loop back to the stop test.
void Camera::Impl::Serve()
{
    while (!line.StopRequested()) {
        const PtyLine::Event event = line.Wait(-1);
        if (event == PtyLine::Event::Wake)
            continue;
        if (event == PtyLine::Event::Gone) {
            log.Note("line gone");
            break;
        }
        if (!Receive())
            return;
    }
    running = false;
}

bool Camera::Impl::Receive()
{
    const std::string bytes = line.Read();
    if (bytes.empty())
        return true;
    // Counted once everything they asked for has been answered.
    struct CountTaken {
        // The destructor does the counting, so all the later returns are covered, including the
        // one for bytes ignored at a wrong speed.
        std::atomic<uint64_t>& taken;
        size_t size;
        ~CountTaken() { taken += size; }
    } countTaken{bytesTaken, bytes.size()};
    const int programBaud = line.ProgramBaud();
    {
        std::lock_guard<std::mutex> lock(mutex);
        const int cameraBaud = kBaudRates[protocol->SpeedIndex()];
        // The speed is compared once per read. Requests already in the framer are still handled if
        // an answer among them changes the speed.
        if (programBaud != cameraBaud) {
            log.Note("ignored at " + std::to_string(programBaud) + " bit/s (camera at " +
                     std::to_string(cameraBaud) + "): " + EscapeBytes(bytes, 80));
            return true;
        }
        const auto now = Clock::now();
        RequestFramer& framer = protocol->Framer();
        // With half a request pending, bytes arriving 1200 ms after the last accepted ones clear
        // it first and then start a new request; after 1000 ms or less they are joined to it.
        if (!framer.Pending().empty() && now - lastByteAt > kStaleInput) {
            log.Note("dropped stale input: " + EscapeBytes(framer.Pending(), 80));
            framer.Clear();
        }
        lastByteAt = now;
        framer.Append(bytes);
    }
    for (;;) {
        Request request;
        bool complete = false;
        std::string garbage;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // The mode is asked again for each request, because the one before it in the same read
            // may have switched service mode on or off. The lock ends with this block, since
            // Respond takes the same non-recursive mutex.
            complete = protocol->Framer().Next(protocol->InServiceMode(), request);
            garbage = protocol->Framer().TakeDropped();
        }
        if (!garbage.empty())
            log.Note("garbage: " + EscapeBytes(garbage, 80));
        if (!complete)
            return true;
        log.Request(request.raw);
        if (!Send(Respond(request)))
            return false;
    }
}

// A fault answer returns before the protocol sees the request, so an ignored, busy or failed
// request leaves the protocol's state as it was.
Answers Camera::Impl::Respond(const Request& request)
{
    const Faults::Decision fault = faults.Check(request);
    const bool frame = request.kind == Request::Kind::Frame;
    switch (fault.action) {
    case Faults::Action::Ignore:
        log.Note("fault: no answer");
        return Answers();
    case Faults::Action::Busy:
        log.Note("fault: busy");
        return OneAnswer(BusyAnswer(request.seq, fault.value));
    case Faults::Action::Error:
        log.Note("fault: error " + std::to_string(fault.value));
        // Frame requests get an error that carries their sequence number; the others get an error
        // line without one.
        return OneAnswer(frame ? ErrorAnswer(request.seq, fault.value) : ErrorLine(fault.value));
    case Faults::Action::None:
        break;
    }
    std::lock_guard<std::mutex> lock(mutex);
    return protocol->Handle(request);
}

bool Camera::Impl::Send(const Answers& answers)
{
    for (const Answer& answer : answers) {
        // Both delays add up: an answer's own 200 ms and a configured 50 ms give 250 ms. The mutex
        // is not held during this wait, so the state getters are not blocked by it.
        const int pauseMs = answer.pauseBeforeMs + options.answerDelayMs;
        if (pauseMs > 0 && !line.Sleep(pauseMs))
            return false;
        // Stays 0 when pacing is off. The speed is read before speedLock is taken, because locking
        // the same mutex twice on one thread would deadlock.
        int baud = 0;
        if (options.paceBytes) {
            std::lock_guard<std::mutex> lock(mutex);
            baud = kBaudRates[protocol->SpeedIndex()];
        }
        // A speed change holds the lock from the write on, so that nobody who
        // has seen the answer can still read the old speed.
        std::unique_lock<std::mutex> speedLock(mutex, std::defer_lock);
        const bool changesSpeed = answer.speedAfter >= 0 && answer.speedAfter < 8;
        const Faults::Carries carries = answer.isPacket   ? Faults::Carries::DataPacket
                                        : answer.isHeader ? Faults::Carries::DownloadHeader
                                                          : Faults::Carries::Reply;
        for (const Faults::Write& write : faults.Shape(answer.bytes, carries)) {
            if (write.pauseBeforeMs > 0 && !line.Sleep(write.pauseBeforeMs))
                return false;
            if (changesSpeed && !speedLock.owns_lock())
                speedLock.lock();
            // Logged first: whoever has read the bytes finds them in the log.
            log.Answer(write.bytes);
            if (!line.Write(write.bytes, baud))
                return false;
            bytesWritten += write.bytes.size();
        }
        if (changesSpeed) {
            // Needed when the faults left nothing to write: the loop above then never took the
            // lock, yet the speed still changes.
            if (!speedLock.owns_lock())
                speedLock.lock();
            protocol->SetSpeedIndex(answer.speedAfter);
            log.Note("speed now " + std::to_string(kBaudRates[answer.speedAfter]) + " bit/s");
        }
        if (speedLock.owns_lock())
            speedLock.unlock();
        // PacketSent is called for data packets only, so replies and headers do not count towards
        // the disappearance.
        if (answer.isPacket && faults.PacketSent()) {
            Disappear();
            return false;
        }
    }
    return true;
}

// Called on the camera's thread from Send, whose false result then ends Serve. The running flag
// falls before the link is removed, so whoever finds the link gone also sees Running() false.
void Camera::Impl::Disappear()
{
    log.Note("fault: the camera disappears");
    line.Drain(1000);
    running = false;
    RemoveLink();
    line.CloseDevice();
}

void Camera::Impl::RemoveLink()
{
    std::lock_guard<std::mutex> lock(linkMutex);
    if (linkPath.empty())
        return;
    char target[512] = {0};
    // readlink adds no terminating NUL, so the length comes from its result. The link is deleted
    // only if it still points to this camera's device; one that has since been redirected
    // elsewhere is left alone.
    const ssize_t n = readlink(linkPath.c_str(), target, sizeof target - 1);
    if (n > 0 && std::string(target, static_cast<size_t>(n)) == line.SlavePath())
        unlink(linkPath.c_str());
    linkPath.clear();
}

Camera::Camera(Options options) : impl_(new Impl(std::move(options))) {}

Camera::~Camera()
{
    // The thread must have ended before the card folder is deleted, as the protocol works on that
    // folder. A folder given in the options is never deleted.
    Stop();
    if (impl_->ownsCard)
        RemoveTree(impl_->cardDir);
}

bool Camera::Start()
{
    Stop();
    Impl& d = *impl_;
    EnsureImageHandlers();
    if (d.options.speedIndex < 0 || d.options.speedIndex > 7)
        d.options.speedIndex = 7;
    // The folder is kept across restarts, so a second Start reuses the same demo card with
    // whatever changes were made to it.
    if (d.cardDir.empty()) {
        d.cardDir = d.options.cardDir;
        if (d.cardDir.empty()) {
            d.cardDir = MakeDemoCard("");
            d.ownsCard = !d.cardDir.empty();
        }
    }
    if (d.cardDir.empty() || !d.line.Open())
        return false;
    d.log.SetEcho(d.options.verbose);
    d.protocol.reset(new CameraProtocol(d.options, d.cardDir));
    d.bytesTaken = 0;
    d.bytesWritten = 0;
    d.running = true;
    d.thread = std::thread([&d] { d.Serve(); });
    return true;
}

void Camera::Stop()
{
    Impl& d = *impl_;
    // The stop request must come before the join, or a thread waiting for input might never
    // return. The link goes before the line is closed, because RemoveLink compares its target with
    // the line's device path.
    d.line.RequestStop();
    if (d.thread.joinable())
        d.thread.join();
    d.RemoveLink();
    d.line.Close();
    d.running = false;
}

bool Camera::Running() const
{
    return impl_->running;
}

std::string Camera::DevicePath() const
{
    return impl_->line.SlavePath();
}

std::string Camera::CardDir() const
{
    return impl_->cardDir;
}

// Needs an open line, so call it after Start. An empty dir with n = 3 gives "./ports/com3". A
// camera holds one link at a time: its former one is removed first.
bool Camera::LinkAsPort(const std::string& dir, int n)
{
    Impl& d = *impl_;
    if (d.line.SlavePath().empty() || n < 1)
        return false;
    const std::string ports = (dir.empty() ? std::string(".") : dir) + "/ports";
    std::error_code ec;  // a folder that cannot be made fails the link below
    std::filesystem::create_directories(ports, ec);  // e.g. a fresh ~/.config/fototevo3
    const std::string link = ports + "/com" + std::to_string(n);
    d.RemoveLink();
    // symlink fails if the name exists, so a leftover link is cleared first. linkMutex is locked
    // only afterwards, because RemoveLink locks it too.
    unlink(link.c_str());
    if (symlink(d.line.SlavePath().c_str(), link.c_str()) != 0)
        return false;
    std::lock_guard<std::mutex> lock(d.linkMutex);
    d.linkPath = link;
    return true;
}

int Camera::SpeedIndex() const
{
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Before the first Start there is no protocol, so the configured index is returned, not yet
    // forced into 0 to 7.
    return impl_->protocol ? impl_->protocol->SpeedIndex() : impl_->options.speedIndex;
}

bool Camera::InServiceMode() const
{
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->protocol && impl_->protocol->InServiceMode();
}

std::vector<std::string> Camera::Received() const { return impl_->log.Received(); }
std::vector<std::string> Camera::LogLines() const { return impl_->log.Lines(); }
void Camera::ClearLog() { impl_->log.Clear(); }

bool Camera::WaitForReceived(size_t count, int timeoutMs) const
{
    return impl_->log.WaitForReceived(count, timeoutMs);
}

void Camera::BusyFor(const std::string& target, int count, int delayMs)
{
    impl_->faults.Add(Faults::Action::Busy, target, count, delayMs);
}

void Camera::ErrorFor(const std::string& target, int code, int count)
{
    // Add takes the count before the value, the reverse of this method's parameter order.
    impl_->faults.Add(Faults::Action::Error, target, count, code);
}

void Camera::IgnoreFor(const std::string& target, int count)
{
    impl_->faults.Add(Faults::Action::Ignore, target, count, 0);
}

void Camera::PassFor(const std::string& target, int count)
{
    impl_->faults.Add(Faults::Action::None, target, count, 0);
}

void Camera::SplitAnswers(int pieces, int pauseMs) { impl_->faults.SetSplit(pieces, pauseMs); }

void Camera::GarbageBeforeAnswers(const std::string& bytes, int count)
{
    impl_->faults.SetGarbage(bytes, count);
}

void Camera::DropByteOfAnswers(int count) { impl_->faults.SetDrop(count); }

void Camera::SetPacketSize(int bytes)
{
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Stored in the options as well, so the protocol object built by the next Start gets the same
    // size.
    impl_->options.packetSize = bytes;
    if (impl_->protocol)
        impl_->protocol->Commands().SetPacketSize(bytes);
}

void Camera::DisappearAfterPackets(int packets) { impl_->faults.SetDisappearAfter(packets); }

void Camera::SpareFromNoise(bool headers, bool packets) { impl_->faults.SetNoiseSpares(headers, packets); }

void Camera::ClearFaults() { impl_->faults.Clear(); }

uint64_t Camera::BytesTaken() const { return impl_->bytesTaken; }
// Counts the bytes as the faults shaped them, which may differ in number from the protocol's own
// answers. Start sets it back to 0.
uint64_t Camera::BytesWritten() const { return impl_->bytesWritten; }

std::string Camera::LastDownload() const
{
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->protocol ? impl_->protocol->Commands().LastDownload() : std::string();
}

}  // namespace tevo3sim
