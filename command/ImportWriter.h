// The import's writer: a thread that writes each finished file to disk
// (folders made as needed, temporary file, moved into place without
// replacing anything) while the next file is on the line, so that syncing
// a file never leaves the line idle. It holds one file at a time: handing it
// the next waits until the last is written, and a file's bytes are freed as
// soon as they are in the file, before it is flushed, so that an import
// keeps little more than the file on the line in memory.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ImportWriter {
public:
    struct Job {
        size_t file = 0;                  // the caller's index of the file
        std::unique_ptr<uint8_t[]> bytes;
        size_t size = 0;
        std::string folder;    // existing folder on disk (file-system bytes)
        std::string target;    // below it, '/'-separated; its folders are made
    };
    struct Result {
        size_t file = 0;
        int error = 0;  // 0 written; else the errno of the failure
    };

    ImportWriter();
    ~ImportWriter();  // writes what it holds, then ends the thread
    ImportWriter(const ImportWriter&) = delete;
    ImportWriter& operator=(const ImportWriter&) = delete;

    // Hands over the next file; waits while the last one is still being written.
    void Write(Job job);
    // Waits until every file handed over is written.
    void WaitIdle();
    // The results that came since the last call, in order.
    std::vector<Result> TakeResults();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::unique_ptr<Job> job_;  // handed over, not yet written
    bool quit_ = false;
    std::vector<Result> results_;
    std::thread thread_;
};

// Makes the folder `path` and the folders above it that are missing; 0 or the errno.
int MakeFolderPath(const std::string& path);
// Makes the folders of `target` (below the existing `folder`); 0 or the errno.
int MakeTargetFolders(const std::string& folder, const std::string& target);
