// A folder or file name from a save block. The file may come from anywhere, so a
// name is used only when it stays inside the title's data folders.
#pragma once

#include <string_view>

// No drive, no root, no ".." part; the separators are found by CP932
// characters, since "\" is also the second byte of many of them.
bool IsInsideDataFolders(std::string_view savedPath);

// The report of a saved name that is not used: the same words as a file not found.
void ReportUnusableSavedPath(std::string_view savedPath);
