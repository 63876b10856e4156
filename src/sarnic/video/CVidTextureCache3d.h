// CVidTextureCache3d.h — textures of cell frames kept between draws in the OpenGL mode.
// A sprite drawn the same way frame after frame (the same frame data through the same
// palette lookup) is rendered and uploaded once and drawn from its own texture after that,
// instead of through the one FX texture, whose upload before each draw stalls the renderer.
// An entry is found by the frame data's place, the serial of the resource's data and the
// whole 256-word lookup, compared word for word, so a changed palette, effect or alpha, or
// reloaded data, never shows an old texture. Textures are powers of two each way (OpenGL
// 1.1) and hold the frame in their top-left corner. Drawing thread only.
#pragma once
#include <cstdint>

#include "sarnic/video/CVidFrameSlots.h"
#include "platform/WinTypes.h"

// Texture names of the kept frames: above every tile and font name.
constexpr DWORD CVIDTEXCACHE3D_FIRST_NAME = 0x10000;
constexpr int CVIDTEXCACHE3D_ENTRIES = 512;
// Texels held at most; the least recently drawn textures go first beyond it.
constexpr int64_t CVIDTEXCACHE3D_TEXEL_BUDGET = 4 * 1024 * 1024;

// What a frame's texture is made from, beside the lookup (nPixelBytes stays 0).
using CVidFrameKey3d = CVidFrameKey;

// A texture that holds a frame: its name and its size (powers of two).
struct CVidFrameTexture3d {
    DWORD nName = 0;
    int nWidth = 0;
    int nHeight = 0;
};

class CVidTextureCache3d {
public:
    // The texture of the frame drawn through pLookup (256 words), bound; FALSE when none
    // is kept in the current GL context.
    static BOOL Find(const CVidFrameKey3d& key, const DWORD* pLookup, CVidFrameTexture3d& texture);
    // Keeps the frame now in the FX buffer (rows packed, key.nWidth x key.nHeight, at most
    // 512 each way) as its texture, bound; may let older textures go. FALSE when the frame
    // does not fit, the caller then draws through the FX texture.
    static BOOL Store(const CVidFrameKey3d& key, const DWORD* pLookup, CVidFrameTexture3d& texture);
    // Deletes every kept texture (the mode leaves the OpenGL state).
    static void Clear();
    // Textures kept, for tests.
    static int GetCount();
};
