// System.h — what the program asks of the operating system about itself and the machine.
#pragma once
#include "platform/CString.h"
#include "platform/WinTypes.h"

constexpr DWORD VER_PLATFORM_WIN32s = 0;
constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

constexpr DWORD OSVERSIONINFOA_SIZE = 148;
constexpr DWORD OSVERSIONINFOEXA_SIZE = 156;

struct OSVERSIONINFOEXA {
    DWORD dwOSVersionInfoSize; // OSVERSIONINFOA_SIZE or OSVERSIONINFOEXA_SIZE
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    CHAR szCSDVersion[128];
    WORD wServicePackMajor;
    WORD wServicePackMinor;
};

// Fills the record for a size of 148 or 156; FALSE for any other size. This platform
// reports the NT family (platform id 2), version 10.0, no service pack.
BOOL GetVersionExA(OSVERSIONINFOEXA* pInfo);

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_SWAPBUTTON = 23;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;

// Sizes of the primary display (SDL's desktop mode; the work area is the whole display).
int GetSystemMetrics(int nIndex);
constexpr UINT SPI_GETKEYBOARDSPEED = 0x000A;
constexpr UINT SPI_GETSCREENSAVEACTIVE = 0x0010;
constexpr UINT SPI_SETSCREENSAVEACTIVE = 0x0011;
constexpr UINT SPI_GETKEYBOARDDELAY = 0x0016;
constexpr UINT SPI_GETWHEELSCROLLLINES = 0x0068;

// The keyboard's repeat speed (0 to 31: 31) and delay (0 to 3: 1) and the wheel's scroll
// lines (3) into the UINT at pvParam; the screen saver's state (a BOOL at pvParam) is read,
// and set from uiParam, through SDL once a display is open. FALSE for other actions and
// for the screen saver without a display.
BOOL SystemParametersInfoA(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni);
// Bytes of physical memory of the machine, measured in 64 bits.
uint64_t GetTotalPhysicalMemory();

constexpr DWORD MEM_COMMIT = 0x00001000;
constexpr DWORD MEM_RESERVE = 0x00002000;
constexpr DWORD MEM_RELEASE = 0x00008000;
constexpr DWORD MEM_LARGE_PAGES = 0x20000000;
constexpr DWORD PAGE_READWRITE = 0x04;

// nSize bytes of zeroed, readable and writable memory at an address the system picks
// (pAddress must be null, flProtect PAGE_READWRITE), or nullptr when memory runs out. With
// MEM_LARGE_PAGES a block of 2 MB or more is laid on large pages where the system grants
// them, so that a table read at random costs fewer address-translation misses. Safe from
// any thread; the block goes back with VirtualFree.
void* VirtualAlloc(void* pAddress, size_t nSize, DWORD flAllocationType, DWORD flProtect);
// Gives back a whole block of VirtualAlloc (nSize 0, dwFreeType MEM_RELEASE); FALSE for
// anything else. A null address is TRUE and does nothing.
BOOL VirtualFree(void* pAddress, size_t nSize, DWORD dwFreeType);
// Overwrites nSize bytes with zeros in a way the compiler keeps, for a buffer that held a
// secret before it goes. A null pointer or a size of 0 does nothing.
void SecureZeroMemory(void* pData, size_t nSize);
// Bits per pixel of the desktop display mode (a 4-byte pixel counts as 32).
int GetScreenBitsPerPixel();
// Test hook: the desktop's depth is nBits from now on, as if the player changed it (0: the
// display's own again); every window gets the display-change message.
void SetScreenBitsPerPixel(int nBits);

// The value's length without terminator, or 0 when the variable is not set. When the
// buffer is too small, the size needed (terminator included) and nothing copied.
DWORD GetEnvironmentVariableA(LPCSTR pszName, LPSTR pBuffer, DWORD nSize);

// Identifier of the calling thread, unique among the live threads of this process.
DWORD GetCurrentThreadId();

// The program's version block: texts by their Windows sub-block names
// ("\StringFileInfo\040904B0\ProductName", ...). The program registers its block once at
// start; FALSE when the block or the value does not exist.
struct VERSIONBLOCKENTRY {
    LPCSTR pszName;
    LPCSTR pszValue;
};
void SetModuleVersionBlock(const VERSIONBLOCKENTRY* pEntries, int nEntries);
// The size of the version information of the running program; 0 when it has none.
DWORD GetFileVersionInfoSizeA();
BOOL VerQueryValueA(LPCSTR pszSubBlock, CString& sValue);

// The code page of texts (game data and settings): 1252 (Western) until set. Double-byte
// code pages 932, 936, 949 and 950 make IsDBCSLeadByte answer for their lead bytes.
void SetActiveCodePage(UINT nCodePage);
UINT GetACP();
BOOL IsDBCSLeadByte(BYTE ch);

// The program's string table: texts by number, registered once at start.
struct STRINGTABLEENTRY {
    UINT nId;
    LPCSTR pszText;
};
void SetModuleStringTable(const STRINGTABLEENTRY* pEntries, int nEntries);
// Characters copied (cut to nSize - 1); 0 when the number has no text.
int LoadStringA(HINSTANCE hInstance, UINT nId, LPSTR pBuffer, int nSize);

// Starts the program at pszProgram (a host path, or a name found on PATH) as a process of its
// own, with that text as its only argument (argument 0): no shell, nothing split at blanks.
// Does not wait for it. More than 31 when it started, 2 when it could not (the Windows codes).
UINT WinExec(LPCSTR pszProgram, UINT nCmdShow);

// Restricts every thread of the process to the processors of the mask: bit 0 is the first of
// the processors the process may run on now, bit 1 the second. FALSE when the mask names none
// of them.
BOOL SetProcessAffinityMask(uint64_t nMask);
