// The camera's command mode: answers "$" frames that take photos and list,
// download and delete files of the memory card.
#pragma once

#include <string>
#include <vector>

#include "sim/Answer.h"
#include "sim/CardFolder.h"
#include "sim/RequestFramer.h"
#include "sim/Tevo3Sim.h"

namespace tevo3sim {

std::string AckPrefix(char seq, char letter);          // "$A<s><letter>"
std::string BusyAnswer(char seq, int delayMs);         // "$B<s>\r<delay>\r"
std::string ErrorAnswer(char seq, int code);           // "$E<s>\r<code>\r"

class CardCommands {
public:
    CardCommands(const Options& options, const std::string& cardDir);

    // Answers one frame. A frame identical to the previous one (the same
    // sequence character: a retransmission after a lost answer) gets the
    // previous answer again instead of being carried out twice.
    Answers Handle(const Request& frame);
    // Forgets the running download and listing (the camera left command mode).
    void Reset();
    void SetPacketSize(int bytes);
    // The bytes the last download header announced (the file, or the
    // conversion made for a format suffix); "" before the first download.
    const std::string& LastDownload() const { return download_; }

private:
    Answers Execute(const Request& frame);
    Answers Photo(const Request& frame);
    Answers DownloadStart(const Request& frame);
    Answers DownloadPacket(const Request& frame);
    Answers ListNext(const Request& frame);
    Answers Delete(const Request& frame);
    // The bytes a download sends for a file and a format suffix ("", "MJ",
    // "JPG", "BMP", "RAW"); `ext` is the type named in the header ("" for none).
    int Prepare(const std::string& path, const std::string& suffix, std::string& data,
                std::string& ext);

    const Options options_;
    CardFolder card_;
    int packetSize_;                 // packet size of the next download header
    // Running download
    std::string download_;           // the bytes being sent
    size_t downloadPos_ = 0;         // bytes already sent
    size_t downloadPacket_ = 0;      // packet size announced in its header; 0 = none running
    // Running listing
    bool listing_ = false;
    std::string listFolder_;         // the folder path as the request gave it
    std::vector<CardEntry> listEntries_;
    size_t listNext_ = 0;            // next entry to send
    // Retransmission detection
    std::string lastFrame_;          // raw bytes of the last frame carried out
    Answers lastAnswers_;            // and its answer
};

}  // namespace tevo3sim
