// Movie.h — the movie library: movies in any container and codec libavformat opens, decoded
// frame by frame, converted into a display surface's format and placed on it, their sound
// played through a streamed buffer of the sound device. The engine reaches it only through
// the table CMovieLibrary, so that a test can hand a player the table of a missing library.
//
// Movie files come from outside: Open refuses a file whose size is zero or odd, that has no
// video stream, no frames, or fewer frames than its container declares (a truncated file);
// a frame that cannot be decoded ends the movie; copies never write outside the buffer they
// are given. Failures leave their text for GetError.
//
// A handle is used by one thread at a time (the player holds its lock around every call).
#pragma once
#include "platform/WinTypes.h"

class IDirectDrawSurface;
struct CMoviePlayback;

// The formats DDSurfaceType tells; CopyToBuffer takes one of them in the low bits of its type.
constexpr DWORD CMOVIE_SURFACE_UNKNOWN = 0;
constexpr DWORD CMOVIE_SURFACE_565 = 1;    // 16 bits, 5-6-5
constexpr DWORD CMOVIE_SURFACE_555 = 2;    // 16 bits, 5-5-5
constexpr DWORD CMOVIE_SURFACE_24 = 3;     // blue, green, red bytes
constexpr DWORD CMOVIE_SURFACE_24R = 4;    // red, green, blue bytes
constexpr DWORD CMOVIE_SURFACE_32 = 5;     // 0x00RRGGBB
constexpr DWORD CMOVIE_SURFACE_32R = 6;    // 0x00BBGGRR
constexpr DWORD CMOVIE_SURFACE_TYPE_MASK = 0x0FFFFFFF;
// Caller's flags above the type: the copy may write the whole clipped picture at once.
constexpr DWORD CMOVIE_COPY_ALL = 0xF0000000;

// Open's flags: with sound (the stream's sound through the sound system set last).
constexpr DWORD CMOVIE_OPEN_SOUND = 0x4000;

// Movies larger than this on either side are refused: nothing shows them.
constexpr DWORD CMOVIE_MAX_SIDE = 4096;

// An open movie. The player reads the four public counts; the frame number is 1-based, the
// frame that DoFrame decodes next; NextFrame past the last frame gives nFrames + 1.
struct CMovieHandle {
    DWORD nWidth = 0;
    DWORD nHeight = 0;
    DWORD nFrames = 0;
    DWORD nFrameNum = 1;
    // Set by Wait when it answers 0: the frame after this one is due as well (this one is late).
    BOOL bLate = FALSE;
    CMoviePlayback* pPlayback = nullptr; // the library's own, owned
};

struct CMovieSummary {
    DWORD nWidth = 0;
    DWORD nHeight = 0;
    DWORD nFrames = 0;
    DWORD nFrameRate = 0;     // frames per nFrameRateDiv seconds
    DWORD nFrameRateDiv = 1;
    DWORD nSoundRate = 0;     // 0 without sound
    DWORD nSoundChannels = 0;
};

// What the sound system hands the library: a function that opens the sound of a movie on the
// device given to SetSoundSystem. OpenDirectSound gives the one of the DirectSound device.
typedef BOOL (*CMOVIESOUNDOPEN)(DWORD_PTR nParam);

// The 13 operations. A table is present when every entry is set.
struct CMovieLibrary {
    // Null on failure (GetError says why). The path is a game path (backslashes, any case).
    // Sound needs CMOVIE_OPEN_SOUND and a sound system.
    CMovieHandle* (*Open)(LPCSTR pszPath, DWORD dwFlags) = nullptr;
    // The format of the surface's pixels, CMOVIE_SURFACE_UNKNOWN when none fits.
    DWORD (*DDSurfaceType)(IDirectDrawSurface* pSurface) = nullptr;
    // Decodes frame nFrameNum (and the sound up to it); 0 when it is decoded, 1 when the movie
    // has no more frames to give (it is then finished: Wait answers 0 and nFrameNum is past).
    int (*DoFrame)(CMovieHandle* pMovie) = nullptr;
    // The last decoded frame at (x, y) of a buffer nDestHeight rows of nPitch bytes, clipped
    // to it on every side (x and y may be negative). 0 when something was copied.
    int (*CopyToBuffer)(CMovieHandle* pMovie, void* pDest, LONG nPitch, DWORD nDestHeight, LONG x, LONG y,
                        DWORD dwType) = nullptr;
    void (*NextFrame)(CMovieHandle* pMovie) = nullptr;
    void (*Close)(CMovieHandle* pMovie) = nullptr;
    int (*GetSummary)(CMovieHandle* pMovie, CMovieSummary* pSummary) = nullptr;
    int (*SetSoundOnOff)(CMovieHandle* pMovie, int bOn) = nullptr;
    // Milliseconds until frame nFrameNum is due by the movie's clock (the sound played when
    // the movie has sound, else the tick count since the first frame); 0 when it is due.
    // Past the last frame, until the movie's end is due.
    int (*Wait)(CMovieHandle* pMovie) = nullptr;
    LPCSTR (*GetError)() = nullptr;
    // Volume 0 (silent) to 32767 (full), as a linear gain.
    void (*SetVolume)(CMovieHandle* pMovie, DWORD nTrack, int nVolume) = nullptr;
    // The opener of the DirectSound device nParam (an IDirectSound*).
    CMOVIESOUNDOPEN (*OpenDirectSound)(DWORD_PTR nParam) = nullptr;
    // Movies opened from now on play their sound through pfnOpen's device; FALSE when the
    // opener refuses it (movies are then silent).
    int (*SetSoundSystem)(CMOVIESOUNDOPEN pfnOpen, DWORD_PTR nParam) = nullptr;

    BOOL IsPresent() const;
};

// The library of this build, every entry bound.
const CMovieLibrary& MovieLibrary();
// A table with no entry: no movie can be shown.
const CMovieLibrary& MissingMovieLibrary();

// Open over bytes held by the caller for as long as the handle lives (hostile input tests);
// such a movie is silent (its sound is read through an input of its own on a file).
CMovieHandle* MovieOpenMemory(const BYTE* pData, DWORD nSize, DWORD dwFlags);
