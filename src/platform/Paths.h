// Paths.h — game paths to host paths.
// Game paths use backslashes and name the game-data folder as ".\"; that folder is the
// working directory at start, captured once (the process never changes directory, since
// other threads resolve paths at the same time). Game data comes from case-insensitive file
// systems, so a component that does not exist as spelled is looked up without regard to
// ASCII case; a component that matches nothing keeps the caller's spelling, so new files are
// created as named.
#pragma once
#include "platform/CString.h"
#include "platform/WinTypes.h"

// Captures the working directory as the game-data folder. Later calls keep the first
// capture. Called by the program entry; any path call captures it on first use.
void InitProgramFolder();
// Replaces the game-data folder (a host path); tests give each case a folder of its own.
void SetProgramFolder(LPCSTR pszFolder);

// The game-data folder without a trailing separator, as the Windows call reports it: the
// characters copied, or the size needed (terminator included) when nSize is too small.
DWORD GetCurrentDirectoryA(DWORD nSize, LPSTR pBuffer);

// The host path of a game path: separators become '/', repeated separators fold into one,
// a relative path is taken from the game-data folder, and each missing component is looked
// up without regard to case. Accepts host paths as well.
CString GetNativePath(LPCSTR pszPath);
// The host path of a game path as spelled, with no look-up (separators and folders as
// above, no trailing separator): what GetNativePath answers whenever that path exists.
CString GetSpelledPath(LPCSTR pszPath);

// Case-insensitive ASCII wildcard match ('*' and '?') of a single name, as a directory
// search matches it; "*.*" matches every name, with or without a dot.
BOOL MatchFilePattern(LPCSTR pszPattern, LPCSTR pszName);
