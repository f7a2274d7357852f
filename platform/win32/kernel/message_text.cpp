/*
 * Turns system error codes into their English text and releases the memory handed out for it. A
 * request is looked up in a fixed table, then copied with a line end either into the caller's
 * buffer or into a block allocated here, which the caller gives back through LocalFree. Failures
 * return 0 and set the last error.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/win32/kernel/errors.h"

namespace {

struct MessageText {
  DWORD code;
  const char* text;
};

// The system's wording for the codes this layer produces.
constexpr MessageText messageTexts[] = {
    {ERROR_SUCCESS, "The operation completed successfully."},
    {ERROR_INVALID_FUNCTION, "Incorrect function."},
    {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
    {ERROR_TOO_MANY_OPEN_FILES, "The system cannot open the file."},
    {ERROR_ACCESS_DENIED, "Access is denied."},
    {ERROR_INVALID_HANDLE, "The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, "Not enough memory resources are available to process this command."},
    {ERROR_BAD_FORMAT, "An attempt was made to load a program with an incorrect format."},
    {ERROR_INVALID_ACCESS, "The access code is invalid."},
    {ERROR_INVALID_DATA, "The data is invalid."},
    {ERROR_OUTOFMEMORY, "Not enough memory resources are available to complete this operation."},
    {ERROR_INVALID_DRIVE, "The system cannot find the drive specified."},
    {ERROR_WRITE_PROTECT, "The media is write protected."},
    {ERROR_NOT_READY, "The device is not ready."},
    {ERROR_SEEK, "The drive cannot locate a specific area or track on the disk."},
    {ERROR_WRITE_FAULT, "The system cannot write to the specified device."},
    {ERROR_READ_FAULT, "The system cannot read from the specified device."},
    {ERROR_GEN_FAILURE, "A device attached to the system is not functioning."},
    {ERROR_SHARING_VIOLATION, "The process cannot access the file because it is being used by another process."},
    {ERROR_LOCK_VIOLATION,
     "The process cannot access the file because another process has locked a portion of the file."},
    {ERROR_HANDLE_EOF, "Reached the end of the file."},
    {ERROR_HANDLE_DISK_FULL, "The disk is full."},
    {ERROR_NOT_SUPPORTED, "The request is not supported."},
    {ERROR_FILE_EXISTS, "The file exists."},
    {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
    {ERROR_BROKEN_PIPE, "The pipe has been ended."},
    {ERROR_OPEN_FAILED, "The system cannot open the device or file specified."},
    {ERROR_BUFFER_OVERFLOW, "The file name is too long."},
    {ERROR_DISK_FULL, "There is not enough space on the disk."},
    {ERROR_CALL_NOT_IMPLEMENTED, "This function is not supported on this system."},
    {ERROR_INSUFFICIENT_BUFFER, "The data area passed to a system call is too small."},
    {ERROR_INVALID_NAME, "The filename, directory name, or volume label syntax is incorrect."},
    {ERROR_MOD_NOT_FOUND, "The specified module could not be found."},
    {ERROR_PROC_NOT_FOUND, "The specified procedure could not be found."},
    {ERROR_NEGATIVE_SEEK, "An attempt was made to move the file pointer before the beginning of the file."},
    {ERROR_DIR_NOT_EMPTY, "The directory is not empty."},
    {ERROR_BAD_PATHNAME, "The specified path is invalid."},
    {ERROR_BUSY, "The requested resource is in use."},
    {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists."},
    {ERROR_BAD_EXE_FORMAT, "%1 is not a valid Win32 application."},
    {ERROR_FILENAME_EXCED_RANGE, "The filename or extension is too long."},
    {ERROR_FILE_TOO_LARGE, "The file size exceeds the limit allowed and cannot be saved."},
    {ERROR_MORE_DATA, "More data is available."},
    {ERROR_WAIT_TIMEOUT, "The wait operation timed out."},
    {ERROR_NO_MORE_ITEMS, "No more data is available."},
    {ERROR_DIRECTORY, "The directory name is invalid."},
    {ERROR_INVALID_ADDRESS, "Attempt to access invalid address."},
    {ERROR_NOACCESS, "Invalid access to memory location."},
    {ERROR_FILE_INVALID, "The volume for a file has been externally altered so that the opened file is no longer valid."},
    {ERROR_DLL_INIT_FAILED, "A dynamic link library (DLL) initialization routine failed."},
    {ERROR_MAPPED_ALIGNMENT, "The base address or the file offset specified does not have the proper alignment."},
    {ERROR_INVALID_WINDOW_HANDLE, "Invalid window handle."},
    {ERROR_TIMEOUT, "This operation returned because the timeout period expired."},
    {ERROR_NO_ASSOCIATION, "No application is associated with the specified file for this operation."},
};

// Scans the table from the top, so the first entry for a code wins. A code without an entry gives
// nullptr, which FormatMessageA reports as ERROR_MR_MID_NOT_FOUND; a newly used code needs its own
// entry to have a text.
const char* FindMessageText(DWORD code) {
  for (const MessageText& entry : messageTexts)
    if (entry.code == code) return entry.text;
  return nullptr;
}

}  // namespace

// Only system messages: the program formats nothing else. Texts end in CR LF as
// the system's do; inserts stay as they are written.
DWORD WINAPI FormatMessageA(DWORD flags, LPCVOID, DWORD messageId, DWORD, LPSTR buffer, DWORD size, void*) {
  using win32::Fail;
  // The buffer is needed in both modes, since the allocating one stores its result through it.
  // Other flags are not rejected, and the source, language and arguments are ignored:
  // ERROR_BAD_EXE_FORMAT yields a text that still begins with "%1".
  if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || !buffer) return Fail(ERROR_INVALID_PARAMETER, DWORD{0});
  const char* text = FindMessageText(messageId);
  if (!text) return Fail(ERROR_MR_MID_NOT_FOUND, DWORD{0});
  std::string_view message(text);
  // Counts the text and CR LF but not the closing NUL, hence the length + 1 in the size checks
  // below. "Access is denied." has 17 characters, so length is 19 and the caller's buffer must
  // hold at least 20 bytes.
  const DWORD length = static_cast<DWORD>(message.size() + 2);

  char* target = buffer;
  if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    // In this mode size is a minimum for the allocation, not a limit: the block is the larger of
    // size and what the message needs. The buffer argument is then really the address of a char
    // pointer, which receives the block; it is left unwritten when the allocation fails.
    target = static_cast<char*>(std::malloc(std::max<DWORD>(length + 1, size)));
    if (!target) return Fail(ERROR_NOT_ENOUGH_MEMORY, DWORD{0});
    *reinterpret_cast<char**>(buffer) = target;
  } else if (size < length + 1) {
    // A short buffer is refused before anything is copied, so it never receives a cut-off message.
    return Fail(ERROR_INSUFFICIENT_BUFFER, DWORD{0});
  }
  std::memcpy(target, message.data(), message.size());
  // Three bytes: CR, LF and the literal's own NUL, which ends the string.
  std::memcpy(target + message.size(), "\r\n", 3);
  return length;
}

// Pairs with the malloc in FormatMessageA, so the two must change together; memory from another
// allocator must not be passed here. A null argument does nothing, and the null result means
// success.
HLOCAL WINAPI LocalFree(HLOCAL memory) {
  std::free(memory);
  return nullptr;
}
