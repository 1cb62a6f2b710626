// The client's texts for people: --help, --version and the usage errors.
#pragma once

#include <wx/string.h>

#include "cli/CliOptions.h"

wxString CliHelpText();
wxString CliVersionText();
// "unknown command: foo", … (without the program's name).
wxString UsageErrorText(const CliUsageError& error);
