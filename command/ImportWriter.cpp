/*
 * Creates destination folders and writes finished files on a thread of its own. Write puts a job
 * in a single slot, Run carries it out and records the outcome, and TakeResults collects it. One
 * mutex guards the slot, the quit flag and the results, and one condition variable signals changes
 * of the slot and the flag.
 */
#include "command/ImportWriter.h"

#include <cerrno>
#include <sys/stat.h>

#include "pictures/SafeWrite.h"

namespace {

int MakeFolder(const std::string& path)
{
    if (mkdir(path.c_str(), 0777) != 0 && errno != EEXIST)
        return errno;
    // EEXIST also comes when a plain file has the name, so the type is checked too.
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

}  // namespace

int MakeFolderPath(const std::string& path)
{
    if (path.empty())
        return ENOENT;
    // Searching from 1 keeps a leading '/' from yielding an empty folder name: "/a/b" makes "/a"
    // here and "/a/b" below.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        if (const int error = MakeFolder(path.substr(0, slash)))
            return error;
    return path.back() == '/' ? 0 : MakeFolder(path);
}

int MakeTargetFolders(const std::string& folder, const std::string& target)
{
    for (size_t slash = target.find('/'); slash != std::string::npos; slash = target.find('/', slash + 1))
        if (const int error = MakeFolder(folder + "/" + target.substr(0, slash)))
            return error;
    return 0;
}

ImportWriter::ImportWriter() : thread_([this] { Run(); }) {}

ImportWriter::~ImportWriter()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void ImportWriter::Write(Job job)
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !job_; });
    job_ = std::make_unique<Job>(std::move(job));
    changed_.notify_all();
}

void ImportWriter::WaitIdle()
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !job_; });
}

std::vector<ImportWriter::Result> ImportWriter::TakeResults()
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Result> taken;
    taken.swap(results_);
    return taken;
}

void ImportWriter::Run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // A pending job goes before quit_, so the join in the destructor lasts until it is
        // written.
        changed_.wait(lock, [this] { return job_ || quit_; });
        if (!job_)
            return;
        // Written outside the lock; the slot stays taken until it is done.
        Job& job = *job_;
        // The reference stays valid without the lock because Write does not replace a filled slot.
        lock.unlock();
        int error = MakeTargetFolders(job.folder, job.target);
        // The bytes go as soon as they are in the file: while it is
        // flushed, the next file is arriving in memory of its own.
        if (error == 0)
            error = WriteNewFileSafely(job.folder + "/" + job.target, job.bytes.get(), job.size,
                                       [&job] { job.bytes.reset(); });
        job.bytes.reset();
        lock.lock();
        // Stored before the slot is freed, under the same lock, so that TakeResults after WaitIdle
        // finds it.
        results_.push_back(Result{job.file, error});
        job_.reset();
        changed_.notify_all();
    }
}
