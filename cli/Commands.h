// The client's commands, each run on a connected camera session. Data goes
// to stdout (plain lines or one JSON document), errors to stderr; each
// returns the process's exit status.
#pragma once

#include "cli/CameraSession.h"
#include "cli/CliOptions.h"

int RunCommand(CameraSession& session, const CliOptions& options);

// With --json, the document of a command that found no camera:
// {"end":"not-started","reason":…}, the reason as told on stderr.
void PrintNotStarted(const CliOptions& options, const wxString& reason);

// Asks the user on the terminal before `rm` and `restore-defaults`; without
// a terminal --yes must have been given. EXIT_DONE to go on, else the status.
int ConfirmDangerousCommand(const CliOptions& options);
