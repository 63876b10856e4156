// SnStartup.h — the checks and clean-ups the program entry runs before the application.
#pragma once
#include "platform/System.h"
#include "platform/WinTypes.h"

// The verdict on a version record alone: Win32s never, the Windows 95 family from major
// version 4, NT from version 4.0 with service pack 5 (or 4.1 and later).
BOOL IsVersionRecordSupported(const OSVERSIONINFOEXA& info);
// Queries the running system (the extended record first, then the plain one) and stores
// the major and minor version when the query succeeds.
BOOL IsWindowsVersionSupported(int* pnMajor, int* pnMinor);

// Clears read-only attributes below the work folders (cache, mpsave, mptemp, save, temp,
// tempsave) of the game-data folder; symbolic links are neither followed nor changed.
void ClearReadOnlyWorkDirs();
void ClearReadOnlyAttribute(const CString& sPath);

// The text of the unsupported-system box.
CString GetUnsupportedSystemText();
