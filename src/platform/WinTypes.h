// WinTypes.h — the fixed-width types and constants the engine is written against.
// Widths are those of the 32-bit Windows ABI (DWORD and LONG are 32 bits), never the
// host's: a file or wire layout built from these types is the same on every machine.
#pragma once
#include <cstddef>
#include <cstdint>

typedef int32_t BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int32_t INT;
typedef uint32_t UINT;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef char CHAR;
typedef uint8_t UCHAR;
typedef DWORD COLORREF;
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;

// Opaque kernel-object handle (events, mutexes, threads, file searches). Closed with CloseHandle.
typedef void* HANDLE;
#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)

// Window and instance handles are opaque tokens of the platform layer.
typedef struct HWND__* HWND;
typedef struct HINSTANCE__* HINSTANCE;

// Message parameters carry pointers in some messages, so they are pointer-sized like
// their Windows counterparts; they never appear in a file or wire layout.
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef uintptr_t DWORD_PTR;

static_assert(sizeof(BOOL) == 4);
static_assert(sizeof(BYTE) == 1);
static_assert(sizeof(WORD) == 2);
static_assert(sizeof(DWORD) == 4);
static_assert(sizeof(LONG) == 4);
static_assert(sizeof(COLORREF) == 4);

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

constexpr int MAX_PATH = 260;

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct POINT {
    LONG x;
    LONG y;
};

struct SIZE {
    LONG cx;
    LONG cy;
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

static_assert(sizeof(RECT) == 16);
static_assert(sizeof(POINT) == 8);
static_assert(sizeof(RGBQUAD) == 4);

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return (COLORREF)r | ((COLORREF)g << 8) | ((COLORREF)b << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return (BYTE)(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return (BYTE)((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return (BYTE)((c >> 16) & 0xFF); }

constexpr WORD LOWORD(DWORD v) { return (WORD)(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD v) { return (WORD)((v >> 16) & 0xFFFF); }
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return (DWORD)lo | ((DWORD)hi << 16); }
