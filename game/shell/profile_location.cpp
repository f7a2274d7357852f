/*
 * Works out which folder holds the title and its profile. LocateProfile and TitleFolder try the
 * same places in the same order: the game directory from the launch options, the program's own
 * folder, then ORVANE_GAME_DIR where the build defines it. LocateProfile also makes the chosen
 * folder current, while TitleFolder only answers it, so a change to the order belongs in both.
 */
#include "game/shell/profile_location.h"

#include <windows.h>

#include <string>

#include "engine/files/file.h"
#include "game/shell/launch_options.h"
#include "game/shell/save_folder.h"

namespace {

// The folder becomes the current one; the profile is the program's name there.
void UseGameFolder(const std::string& folder, const char* program, char (&profile)[VRN::kPathSize]) {
  SetCurrentDirectoryA(EnginePath(folder).c_str());
  char name[VRN::kPathSize];
  VRN::ReplaceExtension(profile, VRN::GetFileNamePart(name, program), ".ini");
}

}  // namespace

std::string TitleFolder(const char* program) {
  // The option wins without a look for a profile in that folder.
  if (const std::string& game = GetLaunchOptions().gameDirectory; !game.empty()) return EnginePath(game);
  char profile[VRN::kPathSize];
  VRN::ReplaceExtension(profile, program, ".ini");
  if (VRN::IsRegularFile(profile)) {
    char directory[VRN::kPathSize];
    std::string folder = VRN::GetDirectoryPart(directory, program);
    // Drops the trailing backslash but spares a drive's root: "C:\GAME\" becomes "C:\GAME", while
    // "C:\", three characters long, stays.
    if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
    return folder;
  }
#ifdef ORVANE_GAME_DIR
  char name[VRN::kPathSize], file[VRN::kPathSize], installed[VRN::kPathSize];
  VRN::ReplaceExtension(file, VRN::GetFileNamePart(name, program), ".ini");
  VRN::JoinPath(installed, EnginePath(ORVANE_GAME_DIR).c_str(), "\\", file);
  if (VRN::IsRegularFile(installed)) return EnginePath(ORVANE_GAME_DIR);
#endif
  return "";
}

void LocateProfile(const char* program, char (&profile)[VRN::kPathSize]) {
  char name[VRN::kPathSize];
  if (const std::string& game = GetLaunchOptions().gameDirectory; !game.empty())
    return UseGameFolder(game, program, profile);
  // Found here, the profile keeps its full path; the other branches leave a bare file name, which
  // holds good only while the current directory stays the same.
  VRN::ReplaceExtension(profile, program, ".ini");
  if (VRN::IsRegularFile(profile)) {
    char directory[VRN::kPathSize];
    SetCurrentDirectoryA(VRN::GetDirectoryPart(directory, program));
    return;
  }
#ifdef ORVANE_GAME_DIR
  // An installed program: the title lies where the package put it.
  char file[VRN::kPathSize], installed[VRN::kPathSize];
  VRN::ReplaceExtension(file, VRN::GetFileNamePart(name, program), ".ini");
  VRN::JoinPath(installed, EnginePath(ORVANE_GAME_DIR).c_str(), "\\", file);
  if (VRN::IsRegularFile(installed)) return UseGameFolder(ORVANE_GAME_DIR, program, profile);
#endif
  VRN::ReplaceExtension(profile, VRN::GetFileNamePart(name, program), ".ini");
}
