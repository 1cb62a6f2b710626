/*
 * Carries out card frames and builds their answers, which repeat the request's sequence character.
 * Handle replays the stored answers for a byte-identical repeat and passes other frames to
 * Execute, which picks the operation by letter. Downloads and listings span several frames: one
 * with a payload starts the operation, and empty ones fetch the next packet or entry from the
 * position kept in the members. An 'F' frame or Reset ends both, after which a frame with a
 * payload has to start them again.
 */
#include "sim/CardCommands.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "sim/ServiceRegisters.h"
#include "sim/SimPictures.h"

namespace tevo3sim {

namespace {

std::string UpperExtension(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder name, so "/A.B/FILE" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string ext = path.substr(dot + 1);
    for (char& c : ext)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext;
}

// Splits "path -SUFFIX" into the path and the suffix; false for an unknown
// suffix. A payload that names a card file whole is that file: a name may
// itself hold " -" ("holiday -beach.jpg").
bool SplitSuffix(const CardFolder& card, const std::string& payload, std::string& path,
                 std::string& suffix)
{
    path = payload;
    suffix.clear();
    if (card.IsFile(payload))
        return true;
    // The last " -" is the one that splits, so "my -pic.raw -JPG" gives the path "my -pic.raw" and
    // the suffix "JPG".
    const size_t dash = payload.rfind(" -");
    if (dash == std::string::npos)
        return true;
    const std::string s = payload.substr(dash + 2);
    if (s != "MJ" && s != "JPG" && s != "BMP" && s != "RAW")
        return false;
    path = payload.substr(0, dash);
    suffix = s;
    return true;
}

}  // namespace

std::string AckPrefix(char seq, char letter)
{
    return std::string("$A") + seq + letter;
}

std::string BusyAnswer(char seq, int delayMs)
{
    return std::string("$B") + seq + "\r" + std::to_string(delayMs) + "\r";
}

std::string ErrorAnswer(char seq, int code)
{
    return std::string("$E") + seq + "\r" + std::to_string(code) + "\r";
}

CardCommands::CardCommands(const Options& options, const std::string& cardDir)
    : options_(options), card_(cardDir), packetSize_(1000)
{
    SetPacketSize(options.packetSize);
}

void CardCommands::SetPacketSize(int bytes)
{
    // The lower limit matters beyond the range itself: a packet size of 0 would read as "no
    // download running" in downloadPacket_.
    packetSize_ = std::min(std::max(bytes, 1), 1020);
}

void CardCommands::Reset()
{
    downloadPacket_ = 0;
    download_.clear();
    listing_ = false;
    // With the stored frame gone, the next frame is carried out even if it equals the last one
    // before the reset.
    lastFrame_.clear();
    lastAnswers_.clear();
}

Answers CardCommands::Handle(const Request& frame)
{
    // Requests for successive packets or entries differ only in their sequence character, so the
    // sender has to change it to move on; repeating it brings the same piece again and leaves the
    // position alone.
    if (!lastFrame_.empty() && frame.raw == lastFrame_)
        return lastAnswers_;
    Answers answers = Execute(frame);
    lastFrame_ = frame.raw;
    lastAnswers_ = answers;
    return answers;
}

Answers CardCommands::Execute(const Request& frame)
{
    switch (frame.letter) {
    case 'F':
        // The bracket around every card operation: whatever ran before is over.
        downloadPacket_ = 0;
        listing_ = false;
        return OneAnswer(AckPrefix(frame.seq, 'F') + "\r");
    case 'P':
        return Photo(frame);
    case 'D':
        return frame.payload.empty() ? DownloadPacket(frame) : DownloadStart(frame);
    case 'C':
        return ListNext(frame);
    case 'U':
        return Delete(frame);
    default:
        return OneAnswer(ErrorAnswer(frame.seq, ERR_UNKNOWN));
    }
}

Answers CardCommands::Photo(const Request& frame)
{
    static const int kModes = 3;   // Normal, Sport, Night
    // '0' + kModes is '3', so the payload must be a single character from '1' to '3'.
    if (frame.payload.size() != 1 || frame.payload[0] < '1' || frame.payload[0] > '0' + kModes)
        return OneAnswer(ErrorAnswer(frame.seq, ERR_BAD_PARAMETER));
    const int mode = frame.payload[0] - '0';
    const std::string path = card_.NewPicturePath(options_.nextPictureNumber);
    if (path.empty())
        return OneAnswer(ErrorAnswer(frame.seq, ERR_SD_READ));
    // "/DCIM/IMG" is 9 characters long, so atoi starts at the digits and stops at the dot:
    // "/DCIM/IMG00042.JPG" gives 42.
    const int number = std::atoi(path.c_str() + 9);
    const wxImage scene = DrawScene(320, 240, number, mode == 3);
    const std::string jpeg = options_.pictureBytes > 0
                                 ? JpegOfSize(scene, static_cast<size_t>(options_.pictureBytes))
                                 : EncodeImage(scene, wxBITMAP_TYPE_JPEG);
    if (jpeg.empty() || !card_.WriteFile(path, jpeg))
        return OneAnswer(ErrorAnswer(frame.seq, ERR_SD_READ));
    return OneAnswer(AckPrefix(frame.seq, 'P') + path + "\r");
}

int CardCommands::Prepare(const std::string& path, const std::string& suffix, std::string& data,
                          std::string& ext)
{
    if (!card_.IsFile(path))
        return ERR_NO_FILE;
    std::string file;
    if (!card_.ReadFile(path, file))
        return ERR_SD_READ;
    ext = UpperExtension(path);
    // Conversion applies to RAW files only; for other types the suffix is ignored and the file is
    // sent as it is.
    if (ext != "RAW" || suffix.empty() || suffix == "RAW") {
        data = file;
        return 0;
    }
    wxImage image;
    if (!DecodeRaw(file, image))
        return ERR_SD_READ;
    // "MJ" shrinks each side to a quarter, so 160 x 120 becomes 40 x 30. The minimum of 1 keeps
    // tiny pictures from scaling to a zero side.
    if (suffix == "MJ")
        image = image.Scale(std::max(1, image.GetWidth() / 4), std::max(1, image.GetHeight() / 4));
    const bool bmp = suffix == "BMP";
    data = EncodeImage(image, bmp ? wxBITMAP_TYPE_BMP : wxBITMAP_TYPE_JPEG);
    // The header must name the type of the converted bytes, not that of the file on the card.
    ext = bmp ? "BMP" : "JPG";
    return data.empty() ? ERR_SD_READ : 0;
}

Answers CardCommands::DownloadStart(const Request& frame)
{
    // Cleared before anything can fail, so that after a refused start an empty 'D' frame gets an
    // error and not bytes of the earlier download.
    downloadPacket_ = 0;
    std::string path, suffix, ext;
    if (!SplitSuffix(card_, frame.payload, path, suffix))
        return OneAnswer(ErrorAnswer(frame.seq, ERR_BAD_PARAMETER));
    const int error = Prepare(path, suffix, download_, ext);
    if (error != 0)
        return OneAnswer(ErrorAnswer(frame.seq, error));
    downloadPos_ = 0;
    // The size is fixed for this download; a later SetPacketSize changes only the next one, so
    // packets keep to the size the header announced.
    downloadPacket_ = static_cast<size_t>(packetSize_);
    std::string header = AckPrefix(frame.seq, 'D') + " s:" + std::to_string(download_.size()) +
                         " p:" + std::to_string(downloadPacket_);
    if (!ext.empty())
        header += " e:" + ext;
    Answers answers = OneAnswer(header + "\r");
    answers.front().isHeader = true;
    return answers;
}

Answers CardCommands::DownloadPacket(const Request& frame)
{
    // Asking beyond the last byte is an error, not an empty packet, so the receiver has to count
    // against the "s:" size. For an empty file even the first packet request ends here.
    if (downloadPacket_ == 0 || downloadPos_ >= download_.size())
        return OneAnswer(ErrorAnswer(frame.seq, ERR_UNKNOWN));
    // The last packet carries what is left: 2500 bytes at 1000 go out as 1000, 1000 and 500.
    const size_t n = std::min(downloadPacket_, download_.size() - downloadPos_);
    Answer packet;
    packet.bytes = AckPrefix(frame.seq, 'D') + download_.substr(downloadPos_, n);
    packet.isPacket = true;
    downloadPos_ += n;
    return Answers{packet};
}

Answers CardCommands::ListNext(const Request& frame)
{
    if (!frame.payload.empty()) {
        listFolder_ = frame.payload;
        listNext_ = 0;
        // The entries are a snapshot, so files added or deleted while the listing runs do not
        // change it. A folder that can't be listed also ends any earlier listing.
        listing_ = card_.List(frame.payload, listEntries_);
        if (!listing_)
            return OneAnswer(ErrorAnswer(frame.seq, ERR_NO_FILE));
    } else if (!listing_) {
        return OneAnswer(ErrorAnswer(frame.seq, ERR_UNKNOWN));
    }
    const std::string prefix = AckPrefix(frame.seq, 'C') + listFolder_;
    // The folder path with no entry after it marks the end, and comes at once for an empty folder.
    // One more empty request then gets ERR_UNKNOWN.
    if (listNext_ >= listEntries_.size()) {
        listing_ = false;
        return OneAnswer(prefix + "\r");
    }
    return OneAnswer(prefix + EntryLine(listEntries_[listNext_++]) + "\r");
}

Answers CardCommands::Delete(const Request& frame)
{
    if (frame.payload.empty() || !card_.Delete(frame.payload))
        return OneAnswer(ErrorAnswer(frame.seq, ERR_NO_FILE));
    return OneAnswer(AckPrefix(frame.seq, 'U') + "\r");
}

}  // namespace tevo3sim
