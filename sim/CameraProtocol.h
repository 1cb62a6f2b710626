// The camera's two modes together: the escape switches to service mode,
// "ATO" back to command mode; each request gets its answers here.
#pragma once

#include "sim/Answer.h"
#include "sim/CardCommands.h"
#include "sim/RequestFramer.h"
#include "sim/ServiceRegisters.h"

namespace tevo3sim {

class CameraProtocol {
public:
    CameraProtocol(const Options& options, const std::string& cardDir)
        : registers_(options), commands_(options, cardDir)
    {
    }

    Answers Handle(const Request& request);

    bool InServiceMode() const { return serviceMode_; }
    int SpeedIndex() const { return registers_.SpeedIndex(); }
    void SetSpeedIndex(int index) { registers_.SetSpeedIndex(index); }
    RequestFramer& Framer() { return framer_; }
    CardCommands& Commands() { return commands_; }

private:
    RequestFramer framer_;
    ServiceRegisters registers_;
    CardCommands commands_;
    bool serviceMode_ = false;   // the camera starts in its normal (command) mode
};

}  // namespace tevo3sim
