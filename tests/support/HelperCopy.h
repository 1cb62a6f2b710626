// Files for a helper process that a test runs as another user (runuser -u
// nobody). The build folder may be closed to that user (a checkout under
// /root, mode 0700, or in a `mktemp -d` folder), so the helper program and
// whatever it reads are copied into a folder under /tmp that it can reach.
#pragma once

#include <string>
#include <sys/types.h>

// A new folder /tmp/<prefix>-XXXXXX that every user may read and enter
// (0755); empty when it cannot be made.
std::string MakeSharedFolder(const std::string& prefix);

// Copies `from` to `to` with `mode` (0644 to read, 0755 to run as well).
bool CopyForHelper(const std::string& from, const std::string& to, mode_t mode);

// Copies this test program into `folder` under its own name; the copy's
// path, empty when the copy failed.
std::string CopyOfThisProgram(const std::string& folder);

// "VAR='options' " for each sanitizer whose options are set for this run,
// each suppression file they name copied into `folder`; empty without any.
std::string SanitizerOptionsFor(const std::string& folder);
