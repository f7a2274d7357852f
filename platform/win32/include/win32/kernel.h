// The kernel subset: threads, synchronisation, time, errors, memory, files,
// mapping, profile files, modules, drives and volumes, the registry, process.
#pragma once

#include "win32/types.h"

// ---- Errors -----------------------------------------------------------------
#define ERROR_SUCCESS 0L
// These codes are read from GetLastError or, for the registry calls, straight from the return
// value. They are positive, so SUCCEEDED and FAILED, which test the sign, do not apply to them.
#define NO_ERROR 0L
#define ERROR_INVALID_FUNCTION 1L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_TOO_MANY_OPEN_FILES 4L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_INVALID_ACCESS 12L
#define ERROR_INVALID_DATA 13L
#define ERROR_OUTOFMEMORY 14L
#define ERROR_INVALID_DRIVE 15L
#define ERROR_WRITE_PROTECT 19L
#define ERROR_NOT_READY 21L
#define ERROR_SEEK 25L
#define ERROR_WRITE_FAULT 29L
#define ERROR_READ_FAULT 30L
#define ERROR_GEN_FAILURE 31L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_LOCK_VIOLATION 33L
#define ERROR_HANDLE_EOF 38L
#define ERROR_HANDLE_DISK_FULL 39L
#define ERROR_NOT_SUPPORTED 50L
#define ERROR_FILE_EXISTS 80L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_BROKEN_PIPE 109L
#define ERROR_OPEN_FAILED 110L
#define ERROR_BUFFER_OVERFLOW 111L
#define ERROR_DISK_FULL 112L
#define ERROR_CALL_NOT_IMPLEMENTED 120L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_INVALID_NAME 123L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L
#define ERROR_NEGATIVE_SEEK 131L
#define ERROR_DIR_NOT_EMPTY 145L
#define ERROR_BAD_PATHNAME 161L
#define ERROR_BUSY 170L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_BAD_EXE_FORMAT 193L
#define ERROR_FILENAME_EXCED_RANGE 206L
#define ERROR_FILE_TOO_LARGE 223L
#define ERROR_MORE_DATA 234L
// The same number as WAIT_TIMEOUT (0x102 is 258), but this one is an error code and the other a
// wait's answer.
#define ERROR_WAIT_TIMEOUT 258L
#define ERROR_NO_MORE_ITEMS 259L
#define ERROR_DIRECTORY 267L
#define ERROR_MR_MID_NOT_FOUND 317L
#define ERROR_INVALID_ADDRESS 487L
#define ERROR_NOACCESS 998L
#define ERROR_FILE_INVALID 1006L
#define ERROR_DLL_INIT_FAILED 1114L
#define ERROR_MAPPED_ALIGNMENT 1132L
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_TIMEOUT 1460L

// The value is kept per thread and later calls may overwrite it, so read it right after the call
// that failed, before any logging or clean-up.
DWORD WINAPI GetLastError();
void WINAPI SetLastError(DWORD errorCode);

// With this flag the buffer argument is really the address of a pointer, cast to LPSTR. The
// function stores its own allocation there and the caller frees it with LocalFree.
#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100
// Leaves marks such as %1 in the text. System messages may contain them, and without arguments to
// fill them in this flag is needed.
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_STRING 0x00000400
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FF
#define LANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_SYS_DEFAULT 0x02
// The sublanguage sits above the 10 bits of the primary language: MAKELANGID(LANG_NEUTRAL,
// SUBLANG_DEFAULT) is 1 << 10, or 0x0400.
#define MAKELANGID(p, s) (static_cast<WORD>((static_cast<WORD>(s) << 10) | static_cast<WORD>(p)))

DWORD WINAPI FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPSTR buffer,
                            DWORD size, void* arguments);
HLOCAL WINAPI LocalFree(HLOCAL memory);

// ---- Handles, threads, synchronisation ----------------------------------------
BOOL WINAPI CloseHandle(HANDLE object);

#define INFINITE 0xFFFFFFFF
// A wait on several objects answers this plus the index of the object, so 2 means objects[2];
// abandoned mutexes count from WAIT_ABANDONED_0 in the same way.
#define WAIT_OBJECT_0 0x00000000L
#define WAIT_ABANDONED_0 0x00000080L
#define WAIT_TIMEOUT 0x00000102L
#define WAIT_FAILED 0xFFFFFFFF
#define MAXIMUM_WAIT_OBJECTS 64
// This is 259 and an ordinary number to exit with, so a thread that ends with it looks as if it
// still ran. Waiting on the thread handle tells for certain.
#define STILL_ACTIVE 0x00000103L
#define CREATE_SUSPENDED 0x00000004

DWORD WINAPI WaitForSingleObject(HANDLE object, DWORD milliseconds);
// With waitAll false, the lowest index wins when several objects are signalled, so an object that
// is always ready can starve those after it. The count may be at most MAXIMUM_WAIT_OBJECTS.
DWORD WINAPI WaitForMultipleObjects(DWORD count, const HANDLE* objects, BOOL waitAll, DWORD milliseconds);

// A manual-reset event stays set, and lets every waiter through, until ResetEvent; otherwise one
// released waiter clears it. Failure answers null, not INVALID_HANDLE_VALUE.
HANDLE WINAPI CreateEventA(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCSTR name);
BOOL WINAPI SetEvent(HANDLE event);
BOOL WINAPI ResetEvent(HANDLE event);

// Needed after CREATE_SUSPENDED: such a thread runs nothing until it is resumed.
DWORD WINAPI ResumeThread(HANDLE thread);
BOOL WINAPI GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
DWORD WINAPI GetCurrentThreadId();
DWORD WINAPI GetCurrentProcessId();
DWORD WINAPI GetThreadId(HANDLE thread);
void WINAPI Sleep(DWORD milliseconds);
// Wraps to 0 after 2^32 ms, about 49.7 days. Subtract as DWORD and compare the difference: from
// 0xFFFFFFF0 to 0x10 gives 0x20, or 32 ms, whereas comparing the two times directly goes wrong.
DWORD WINAPI GetTickCount();

// A recursive lock; the storage holds the platform's mutex.
struct CRITICAL_SECTION {
  // Raw storage, so nothing is set up until InitializeCriticalSection runs. The object must stay
  // where it is and must not be copied while in use; the platform's mutex has to fit in 48 bytes
  // at 8-byte alignment.
  alignas(8) unsigned char opaque[48];
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;
void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION section);
void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION section);
// The owning thread may enter again, but each entry needs its own LeaveCriticalSection before
// another thread gets in.
void WINAPI EnterCriticalSection(LPCRITICAL_SECTION section);
BOOL WINAPI TryEnterCriticalSection(LPCRITICAL_SECTION section);
void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION section);

// ---- Virtual memory -------------------------------------------------------------
#define MEM_COMMIT 0x00001000
// Reserving only claims addresses; touching them faults until MEM_COMMIT gives them memory. Both
// flags together do it in one call.
#define MEM_RESERVE 0x00002000
#define MEM_DECOMMIT 0x00004000
#define MEM_RELEASE 0x00008000
#define PAGE_NOACCESS 0x01
#define PAGE_READONLY 0x02
#define PAGE_READWRITE 0x04
#define PAGE_WRITECOPY 0x08

LPVOID WINAPI VirtualAlloc(LPVOID address, SIZE_T size, DWORD allocationType, DWORD protect);
// MEM_RELEASE wants size 0 and the exact address VirtualAlloc answered, and drops the whole
// reservation. MEM_DECOMMIT takes a range and keeps the addresses reserved.
BOOL WINAPI VirtualFree(LPVOID address, SIZE_T size, DWORD freeType);
void WINAPI GetSystemInfo(LPSYSTEM_INFO info);

// ---- Files ----------------------------------------------------------------------
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define CREATE_NEW 1
// Empties a file that is already there, where OPEN_ALWAYS keeps its contents. CREATE_NEW fails on
// an existing file, and TRUNCATE_EXISTING on a missing one.
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_DEVICE 0x00000040
#define FILE_ATTRIBUTE_NORMAL 0x00000080
// All bits are set, FILE_ATTRIBUTE_DIRECTORY among them, so compare with this value before testing
// a bit, or a missing path passes for a directory.
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
// It can also be the low half of a real size above 4 GB. When the high half is asked for,
// GetLastError has to tell the two apart; the same holds for INVALID_SET_FILE_POINTER.
#define INVALID_FILE_SIZE 0xFFFFFFFFu
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

// Declared but not defined, so code that sees only this header can pass a pointer but cannot build
// a record; plain reads and writes pass null.
struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;

// Failure is INVALID_HANDLE_VALUE, which is not null. CreateFileMappingA answers null instead, so
// the two need different checks.
HANDLE WINAPI CreateFileA(LPCSTR name, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES attributes,
                          DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
// At the end of a file this succeeds with 0 bytes read, so a loop must look at the count as well
// as the result.
BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED overlapped);
BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED overlapped);
DWORD WINAPI GetFileSize(HANDLE file, LPDWORD sizeHigh);
DWORD WINAPI SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD method);
DWORD WINAPI GetFileAttributesA(LPCSTR name);
BOOL WINAPI GetFileTime(HANDLE file, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite);
BOOL WINAPI FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime);
BOOL WINAPI FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);
// Success answers the length without the terminator. If the buffer is too small, the answer is the
// size needed with the terminator, so a result not below size means failure.
DWORD WINAPI GetCurrentDirectoryA(DWORD size, LPSTR buffer);
BOOL WINAPI SetCurrentDirectoryA(LPCSTR path);
BOOL WINAPI SetEnvironmentVariableA(LPCSTR name, LPCSTR value);
DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
#define MOVEFILE_REPLACE_EXISTING 0x00000001
BOOL WINAPI FlushFileBuffers(HANDLE file);
// Without MOVEFILE_REPLACE_EXISTING the move fails when the target is already there.
BOOL WINAPI MoveFileExA(LPCSTR existing, LPCSTR target, DWORD flags);
BOOL WINAPI DeleteFileA(LPCSTR name);

// ---- File mapping -----------------------------------------------------------------
#define FILE_MAP_COPY 0x0001
#define FILE_MAP_WRITE 0x0002
#define FILE_MAP_READ 0x0004

HANDLE WINAPI CreateFileMappingA(HANDLE file, LPSECURITY_ATTRIBUTES attributes, DWORD protect, DWORD sizeHigh,
                                 DWORD sizeLow, LPCSTR name);
// The offset must be a multiple of dwAllocationGranularity, not merely of the page size. Size 0
// maps from the offset to the end. With FILE_MAP_COPY, writes stay private and never reach the
// file.
LPVOID WINAPI MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T size);
BOOL WINAPI UnmapViewOfFile(LPCVOID base);

// ---- Profile files ----------------------------------------------------------------
DWORD WINAPI GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                                      LPCSTR fileName);
UINT WINAPI GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);

// ---- Modules ------------------------------------------------------------------------
HMODULE WINAPI LoadLibraryA(LPCSTR name);
// The answer has a generic type and must be cast to the entry's real signature, such as
// LPDIRECTDRAWCREATE, before the call. It is good only while the module stays loaded.
FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name);
BOOL WINAPI FreeLibrary(HMODULE module);
// Takes no reference on the module, so its answer must not be given to FreeLibrary; only
// LoadLibraryA is paired with that.
HMODULE WINAPI GetModuleHandleA(LPCSTR name);

// ---- Drives and volumes ----------------------------------------------------------
#define DRIVE_UNKNOWN 0
#define DRIVE_NO_ROOT_DIR 1
#define DRIVE_REMOVABLE 2
#define DRIVE_FIXED 3
#define DRIVE_REMOTE 4
#define DRIVE_CDROM 5
#define DRIVE_RAMDISK 6

#define FILE_CASE_PRESERVED_NAMES 0x00000002
#define FILE_UNICODE_ON_DISK 0x00000004
#define FILE_READ_ONLY_VOLUME 0x00080000

UINT WINAPI GetDriveTypeA(LPCSTR rootPath);
BOOL WINAPI GetVolumeInformationA(LPCSTR rootPath, LPSTR volumeName, DWORD volumeNameSize, LPDWORD serialNumber,
                                  LPDWORD maximumComponentLength, LPDWORD fileSystemFlags, LPSTR fileSystemName,
                                  DWORD fileSystemNameSize);

// ---- Registry ----------------------------------------------------------------------
#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002)))
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
// KEY_QUERY_VALUE, KEY_ENUMERATE_SUB_KEYS and KEY_NOTIFY together (0x19) plus the bit 0x20000.
// KEY_WRITE is built likewise from 0x2 and 0x4.
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F
#define REG_OPTION_NON_VOLATILE 0x00000000
#define REG_CREATED_NEW_KEY 0x00000001
#define REG_OPENED_EXISTING_KEY 0x00000002
#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4

// The registry calls answer the error code itself, with ERROR_SUCCESS being 0, so a plain truth
// test reads the wrong way round. A key opened here is closed with RegCloseKey.
LONG WINAPI RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM desired, PHKEY result);
// dataSize goes in as the room in data and comes out as the bytes stored or needed; reset it
// before each reuse. Text may have been stored without a terminator, so do not count on one.
LONG WINAPI RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                             LPDWORD dataSize);
LONG WINAPI RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM desired,
                            LPSECURITY_ATTRIBUTES attributes, PHKEY result, LPDWORD disposition);
// For REG_SZ dataSize counts the terminator too: "abc" is 4 bytes.
LONG WINAPI RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize);
LONG WINAPI RegDeleteValueA(HKEY key, LPCSTR valueName);
LONG WINAPI RegCloseKey(HKEY key);

// ---- Process ------------------------------------------------------------------------
BOOL WINAPI IsDebuggerPresent();
void WINAPI DebugBreak();
[[noreturn]] void WINAPI ExitProcess(UINT exitCode);
