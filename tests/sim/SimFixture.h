// A camera on its pty and the test's line to it.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "sim/SimLine.h"
#include "sim/Tevo3Sim.h"

class SimFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        line.Close();
        camera.reset();
    }

    // Starts a camera with a demo card and opens the line at its speed.
    void Start(tevo3sim::Options options = tevo3sim::Options())
    {
        camera.reset(new tevo3sim::Camera(options));
        ASSERT_TRUE(camera->Start());
        ASSERT_TRUE(line.Open(camera->DevicePath(), tevo3sim::kBaudRates[options.speedIndex]));
    }

    // Sends and returns the answer: one CR-ended line, two for the busy and
    // error answers of command mode ("$B<s>\r<delay>\r", "$E<s>\r<code>\r").
    std::string Ask(const std::string& request, int timeoutMs = 2000)
    {
        line.Send(request);
        std::string answer = line.ReadLine(timeoutMs);
        if (answer.compare(0, 2, "$E") == 0 || answer.compare(0, 2, "$B") == 0)
            answer += line.ReadLine(timeoutMs);
        return answer;
    }

    // "+++", then "ATO": the camera in command mode, as a program leaves it.
    void EnterCommandMode()
    {
        ASSERT_EQ("OK\r", Ask("+++"));
        ASSERT_EQ("OK\r", Ask("ATO\r"));
    }

    // A request frame with the next sequence character (1..7).
    std::string Frame(char letter, const std::string& payload = std::string())
    {
        lastSeq = seq;
        seq = seq == '7' ? '1' : static_cast<char>(seq + 1);
        return std::string("$") + lastSeq + letter + std::to_string(payload.size()) + "\r" + payload;
    }

    std::string CardFile(const std::string& cardPath) const;
    // Downloads with a "D" frame carrying `payload`: the header answer, then
    // one empty "D" per packet, each packet checked for its 4 leading bytes.
    // `data` gets the file's bytes; false when something did not fit.
    bool Download(const std::string& payload, std::string& header, std::string& data);

    std::unique_ptr<tevo3sim::Camera> camera;
    SimLine line;
    char seq = '1';       // sequence character of the next frame
    char lastSeq = 0;     // that of the frame last built
};
