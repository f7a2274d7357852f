// The shell subset: starting a document or a program, and a program's icons.
#pragma once

#include "win32/types.h"
#include "win32/user.h"

#define SEE_MASK_DEFAULT 0x00000000
#define SEE_MASK_NOCLOSEPROCESS 0x00000040
#define SEE_MASK_FLAG_NO_UI 0x00000400

#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31
#define ERROR_NO_ASSOCIATION 1155L
#define ERROR_BAD_FORMAT 11L  // also what a start answers for a file that is no program

struct SHELLEXECUTEINFOA {
  DWORD cbSize;
  ULONG fMask;
  HWND hwnd;
  LPCSTR lpVerb;
  LPCSTR lpFile;
  LPCSTR lpParameters;
  LPCSTR lpDirectory;
  int nShow;
  HINSTANCE hInstApp;  // above 32 on success, an SE_ERR_ code otherwise
  void* lpIDList;
  LPCSTR lpClass;
  HKEY hkeyClass;
  DWORD dwHotKey;
  HANDLE hIcon;
  HANDLE hProcess;
};
using LPSHELLEXECUTEINFOA = SHELLEXECUTEINFOA*;

BOOL WINAPI ShellExecuteExA(LPSHELLEXECUTEINFOA info);

// The icon at `index` of a program or icon file; null when it has none there, and
// the value 1 when the file holds no icons at all.
HICON WINAPI ExtractIconA(HINSTANCE instance, LPCSTR file, UINT index);
