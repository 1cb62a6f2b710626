// Writing a whole file so that a failure never destroys what was there: the
// bytes go into a new temporary file in the target's folder, which replaces
// the target (one rename) only once every byte has been written and flushed.
// A full disk, a folder without write permission or a folder that has gone
// away leaves an existing file as it was and no temporary file behind.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <wx/string.h>

// Creates or replaces `path` with `size` bytes. False on any failure, with
// `cause` the system's text for the error (strerror of errno, in the user's
// language); `cause` is left alone on success. A file the user may not
// write is not replaced (EACCES), even in a folder the user may write. A
// replaced file keeps its permission bits (less set-user and set-group) and
// its owner and group as far as the user may give them; a new one gets 0666
// less the umask, as a plain create would. A symbolic link at `path` stays a link: the file it points
// to is replaced. The folder must be writable for the temporary file.
bool WriteFileSafely(const wxString& path, const void* bytes, size_t size, wxString& cause);


// Writes the new file `path` (file-system bytes) with `size` bytes the same
// way, except that an existing `path` is never replaced: the complete
// temporary file is moved into place only while no file has that name.
// Safe to call from any thread (it touches no shared state). Returns 0, or
// the errno of the failure (EEXIST when `path` exists; EIO when the written
// file's size is not `size`); no temporary file is left behind either way.
// `bytesTaken`, when given, is called once the bytes are no longer needed
// (they are in the file, not yet flushed): the caller may free them while
// the file is flushed.
int WriteNewFileSafely(const std::string& path, const void* bytes, size_t size,
                       const std::function<void()>& bytesTaken = {});
