// Helpers for tests and benchmarks that run the real window under a display.
#pragma once

#include <functional>
#include <string>

// Creates the wx application object once per process (no main window).
bool InitGuiApp(int& argc, char** argv);
void ShutdownGuiApp();

// Runs the event loop until `pred` holds or `timeoutMs` pass; returns pred().
bool WaitFor(const std::function<bool()>& pred, int timeoutMs);
// Runs the event loop for `ms` milliseconds.
void Pump(int ms);

// A fresh temporary folder made the working directory for the object's life.
class ScopedWorkDir {
public:
    ScopedWorkDir();
    ~ScopedWorkDir();
    const std::string& Path() const { return path_; }
private:
    std::string path_;
    std::string previous_;
};
