/*
 * Routes each request by its kind alone, without consulting serviceMode_: the escape resets the
 * card commands and enters service mode, lines go to the registers, which may end it, and frames
 * go to the card commands.
 */
#include "sim/CameraProtocol.h"

namespace tevo3sim {

Answers CameraProtocol::Handle(const Request& request)
{
    switch (request.kind) {
    case Request::Kind::Escape:
        serviceMode_ = true;
        commands_.Reset();
        return OneAnswer("OK\r");
    case Request::Kind::Line: {
        bool leave = false;
        Answers answers = registers_.Handle(request.line, request.overlong, leave);
        if (leave)
            serviceMode_ = false;
        return answers;
    }
    case Request::Kind::Frame:
        return commands_.Handle(request);
    }
    return Answers();
}

}  // namespace tevo3sim
