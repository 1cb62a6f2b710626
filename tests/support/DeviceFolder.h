// The device folder of the port table (serial/PortPath.h) in tests.
//
// Tests never reach the machine's own /dev: a USB adapter plugged in, or a
// /dev/ttyUSB0 that another program holds, would change what a search finds,
// and /dev/ttyS0 exists on most machines. So every test program that
// searches or opens ports by number makes an empty temporary folder the
// device folder for its whole run (the window tests' main, the serial tests,
// the soak), and a port number without a ports/comN link names nothing. The
// port locks of that run go to a temporary folder too, never to the
// machine's /run/lock, where a lock left by a test that crashed could one
// day name a live process and make the port look busy. A
// test that wants a device of the table makes a TestDeviceFolder of its own
// and links the device there:
//
//     TestDeviceFolder devices;
//     devices.Link("ttyUSB1", camera->DevicePath());  // port 2
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "serial/PortLock.h"
#include "serial/PortPath.h"

// A fresh empty folder under /tmp made the device folder for the object's
// life; the folder before it is put back afterwards.
class TestDeviceFolder {
public:
    TestDeviceFolder() : previous_(DeviceFolder())
    {
        char templ[] = "/tmp/fototevo3-dev-XXXXXX";
        const char* made = mkdtemp(templ);
        path_ = made ? made : "/nonexistent/fototevo3-dev";
        SetDeviceFolder(path_);
    }
    ~TestDeviceFolder()
    {
        SetDeviceFolder(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TestDeviceFolder(const TestDeviceFolder&) = delete;
    TestDeviceFolder& operator=(const TestDeviceFolder&) = delete;

    const std::string& Path() const { return path_; }
    // <folder>/<name>, a link to `target`, e.g. Link("ttyUSB0", "/dev/pts/3").
    std::string Link(const std::string& name, const std::string& target) const
    {
        const std::string link = path_ + "/" + name;
        std::filesystem::create_symlink(target, link);
        return link;
    }

private:
    std::string path_;
    std::string previous_;
};

// A fresh empty folder under /tmp made the only lock folder for the object's
// life; the setting before it is put back afterwards.
class TestLockFolder {
public:
    TestLockFolder() : previous_(LockFolderSetting())
    {
        char templ[] = "/tmp/fototevo3-lock-XXXXXX";
        const char* made = mkdtemp(templ);
        path_ = made ? made : "/nonexistent/fototevo3-lock";
        SetLockFolder(path_);
    }
    ~TestLockFolder()
    {
        SetLockFolder(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TestLockFolder(const TestLockFolder&) = delete;
    TestLockFolder& operator=(const TestLockFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

// A TestDeviceFolder and a TestLockFolder for the whole run of a test program.
class DeviceFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        folder_ = std::make_unique<TestDeviceFolder>();
        locks_ = std::make_unique<TestLockFolder>();
    }
    void TearDown() override
    {
        locks_.reset();
        folder_.reset();
    }

private:
    std::unique_ptr<TestDeviceFolder> folder_;
    std::unique_ptr<TestLockFolder> locks_;
};
