/*
 * Maps the system data and the story slots to numbered files, and reads and writes them as blocks
 * of kGameBlockSize bytes, with a history file beside each slot. Paths are built from the folder
 * given to SetSaveDirectory, so that call comes first. Public functions check the slot and the
 * helpers work with file numbers. Writes go through CReplacingFile and return the byte count, or 0
 * on failure; a failed read leaves the caller's block untouched.
 */
#include "game/runtime/save_files.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/files/cp932.h"
#include "engine/files/file.h"
#include "game/runtime/replacing_file.h"

namespace {

// Set once at start-up, before any save is read or written.
std::string& SaveDirectory() {
  static std::string directory;
  return directory;
}

constexpr const char* kBlockExtension = ".DAT";
constexpr const char* kHistoryExtension = ".HIS";
// A history beyond this is no history this program wrote.
constexpr DWORD kHistoryFileLimit = 1 << 20;

// "SAVE" + two digits + the extension: 0 is the system data, slot s is s + 1.
std::string SaveFileBaseName(unsigned number, const char* extension = kBlockExtension) {
  // Slot 6 is number 7 and gives "SAVE07.DAT"; the remainder keeps the number to two digits.
  char name[16];
  std::snprintf(name, sizeof name, "SAVE%02u%s", number % 100, extension);
  return name;
}

// That name in the save folder.
char* SaveFileName(char (&out)[VRN::kPathSize], unsigned number, const char* extension = kBlockExtension) {
  std::snprintf(out, sizeof out, "%s%s", SaveDirectory().c_str(), SaveFileBaseName(number, extension).c_str());
  return out;
}

unsigned FileNumber(int slot) { return static_cast<unsigned>(slot) + 1; }

DWORD WriteSaveFile(const void* block, unsigned number) {
  char name[VRN::kPathSize];
  CReplacingFile file(SaveFileName(name, number));
  return file.Replace(block, kGameBlockSize);
}

ULONGLONG LastWriteTime(HANDLE file) {
  FILETIME lastWrite{};
  if (!GetFileTime(file, nullptr, nullptr, &lastWrite)) return 0;
  return (ULONGLONG{lastWrite.dwHighDateTime} << 32) | lastWrite.dwLowDateTime;
}

int ReadSaveFile(void* block, unsigned number, ULONGLONG* writeTime = nullptr) {
  char name[VRN::kPathSize];
  // Cleared first so that early returns leave 0. An empty file still returns 0 after its time was
  // stored, so callers go by the result.
  if (writeTime) *writeTime = 0;
  if (!VRN::IsRegularFile(SaveFileName(name, number))) return 0;
  VRN::CFile file;
  const HANDLE opened = file.Open(name, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  if (!opened || opened == INVALID_HANDLE_VALUE) return 0;
  if (writeTime) *writeTime = LastWriteTime(opened);
  const auto buffer = std::make_unique<unsigned char[]>(kGameBlockSize);  // zeroed: a short file is padded
  // The system's read fills the count unless the file ends first; an empty file answers none.
  const DWORD read = file.Read(buffer.get(), kGameBlockSize);
  if (read == 0) return 0;
  // Copied only once something was read: a 100-byte file gives its 100 bytes and then zeros.
  std::memcpy(block, buffer.get(), kGameBlockSize);
  return 1;
}

// Slot -1 would become file number 0, the system data, so this check has to come before
// FileNumber.
bool IsSlot(int slot) { return slot >= 0 && slot <= kQuickSlot; }

}  // namespace

bool SetSaveDirectory(const char* directory) {
  std::string folder = directory ? directory : "";
  // The last character is tested, not the last byte, because the second byte of a double-byte
  // CP932 character can equal a backslash.
  if (!folder.empty() && VRN::Cp932LastChar(folder.c_str()) != '\\') folder += '\\';
  // sizeof counts the closing zero, and ".HIS" is as long as ".DAT", so history names fit too. A
  // refused folder leaves the former one in place.
  if (folder.size() + sizeof "SAVE00.DAT" > VRN::kPathSize) return false;
  SaveDirectory() = folder;
  return true;
}

std::vector<std::string> SaveFileNames() {
  std::vector<std::string> names;
  for (unsigned number = 0; number <= kSlotCount; ++number) names.push_back(SaveFileBaseName(number));
  return names;
}

std::string SlotFileName(int slot) { return SaveFileBaseName(FileNumber(slot)); }

DWORD WriteSystemData(const SystemData& block) { return WriteSaveFile(&block, 0); }

DWORD WriteSlot(const StoryState& block, int slot) {
  return IsSlot(slot) ? WriteSaveFile(&block, FileNumber(slot)) : 0;
}

int ReadSystemData(SystemData& block) { return ReadSaveFile(&block, 0); }

int ReadSlot(StoryState& block, int slot, ULONGLONG* writeTime) {
  if (IsSlot(slot)) return ReadSaveFile(&block, FileNumber(slot), writeTime);
  if (writeTime) *writeTime = 0;
  return 0;
}

bool SlotExists(int slot) {
  char name[VRN::kPathSize];
  return IsSlot(slot) && VRN::IsRegularFile(SaveFileName(name, FileNumber(slot)));
}

DWORD WriteSlotHistory(const std::string& bytes, int slot) {
  // Refuses what ReadSlotHistory would not take back: 1,048,576 bytes pass, one more does not.
  if (!IsSlot(slot) || bytes.size() > kHistoryFileLimit) return 0;
  char name[VRN::kPathSize];
  CReplacingFile file(SaveFileName(name, FileNumber(slot), kHistoryExtension));
  return file.Replace(bytes.data(), static_cast<DWORD>(bytes.size()));
}

std::string ReadSlotHistory(int slot) {
  char name[VRN::kPathSize];
  if (!IsSlot(slot) || !VRN::IsRegularFile(SaveFileName(name, FileNumber(slot), kHistoryExtension))) return {};
  VRN::CFile file;
  const HANDLE opened = file.Open(name, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  if (!opened || opened == INVALID_HANDLE_VALUE) return {};
  // One byte beyond the limit, so that a file that is too long shows itself by filling it.
  std::string bytes(kHistoryFileLimit + 1, '\0');
  const DWORD read = file.Read(bytes.data(), static_cast<DWORD>(bytes.size()));
  if (read > kHistoryFileLimit) return {};
  // Cut to the bytes read; an empty file gives the same empty string as a missing one.
  bytes.resize(read);
  return bytes;
}
