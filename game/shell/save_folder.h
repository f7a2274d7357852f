// Where the saves live: a folder of the user's, so that the game's own folder
// may be read-only. --save-dir names it; otherwise it is
// $XDG_DATA_HOME/orvane/<title id>/ (~/.local/share/… when unset), made with
// mode 0700. The title id is the profile's "ID", else the archive's base name.
#pragma once

#include <filesystem>
#include <string>

#include "game/runtime/configuration.h"

// The folder's host path; empty when there is no home to put it in.
std::filesystem::path ChooseSaveFolder(const std::string& saveDirectoryOption, const std::string& titleId);

// The title id from the profile: "ID", else "ARCHIVE" or the program's base name
// without its extension; only letters, digits, '.', '-' and '_' are kept.
std::string TitleId(const Configuration& configuration, const char* program);

// The engine's name of a host folder: "/a/b" is "C:\a\b".
std::string EnginePath(const std::filesystem::path& hostPath);

// Makes the folder (0700) and copies into it, once, the save files an earlier
// version left in `gameFolder`; they stay where they are. False when the
// folder cannot be made.
bool PrepareSaveFolder(const std::filesystem::path& folder, const std::filesystem::path& gameFolder);

// At start-up, when the program keeps saves in the user's folder: the folder is
// chosen and prepared and the save files go there; when it cannot be made, they
// stay in the current directory and stderr says so.
void UseUserSaveFolder(const Configuration& configuration, const char* program);
