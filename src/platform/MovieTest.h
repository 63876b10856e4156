// MovieTest.h — what benchmarks compare the movie library with: FFmpeg's own decoding of a
// whole movie and its conversion with sws_scale straight into one buffer, without the
// library's frame pacing, clipping or sound. The program never includes this header.
#pragma once
#include "platform/WinTypes.h"

// Decodes every frame of the file and converts each into pDest (nPitch bytes a row, the
// movie's height) in the surface format dwType; the frames converted, 0 on failure.
DWORD MovieDecodePlainForTest(LPCSTR pszPath, DWORD dwType, BYTE* pDest, LONG nPitch);
