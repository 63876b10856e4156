// Slots are found through a map from a hash of the key and the lookup; the slot then holds
// both whole and is compared before use, so a colliding hash is a miss, never a wrong
// picture. A slot's texture is checked with glIsTexture before use: a GL context that
// began after the texture was made does not hold it, and the frame is made again.
#include "sarnic/video/CVidTextureCache3d.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "sarnic/video/CVidTexture3d.h"
#include "platform/OpenGL.h"

namespace {

constexpr int CVIDTEXCACHE3D_LOOKUP_WORDS = 256;

struct CSlot {
    CVidFrameKey3d key;
    DWORD aLookup[CVIDTEXCACHE3D_LOOKUP_WORDS];
    uint64_t nHash = 0;
    uint64_t nLastUse = 0;
    CVidFrameTexture3d texture;
    bool bUsed = false;
};

struct CCache {
    std::vector<CSlot> aSlots = std::vector<CSlot>(CVIDTEXCACHE3D_ENTRIES);
    std::unordered_map<uint64_t, int> mapByHash;
    uint64_t nClock = 0;
    int64_t nTexels = 0;
    int nCount = 0;
};

CCache& Cache()
{
    static CCache s_cache;
    return s_cache;
}

uint64_t Mix(uint64_t h, uint64_t v)
{
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xFF51AFD7ED558CCDull;
}

uint64_t HashOf(const CVidFrameKey3d& key, const DWORD* pLookup)
{
    uint64_t h = Mix(0, (uint64_t)(uintptr_t)key.pRes);
    h = Mix(h, key.nDataSerial);
    h = Mix(h, (uint64_t)(uintptr_t)key.pFrame);
    h = Mix(h, key.nBytes);
    h = Mix(h, ((uint64_t)(uint32_t)key.nWidth << 32) | (uint32_t)key.nHeight);
    h = Mix(h, ((uint64_t)key.bCompressed << 8) | key.nTransparent);
    // Two words at a time: the lookup is hashed on every draw.
    uint64_t aWords[CVIDTEXCACHE3D_LOOKUP_WORDS / 2];
    std::memcpy(aWords, pLookup, sizeof(aWords));
    uint64_t a = h, b = ~h;
    for (int i = 0; i < CVIDTEXCACHE3D_LOOKUP_WORDS / 2; i += 2) {
        a = (a ^ aWords[i]) * 0x100000001B3ull;
        b = (b ^ aWords[i + 1]) * 0x100000001B3ull;
    }
    return Mix(a, b);
}

bool SameKey(const CVidFrameKey3d& a, const CVidFrameKey3d& b)
{
    return a.pRes == b.pRes && a.nDataSerial == b.nDataSerial && a.pFrame == b.pFrame && a.nBytes == b.nBytes &&
           a.nWidth == b.nWidth && a.nHeight == b.nHeight && a.bCompressed == b.bCompressed &&
           a.nTransparent == b.nTransparent;
}

int PowerOfTwo(int n)
{
    int nPower = 1;
    while (nPower < n)
        nPower <<= 1;
    return nPower;
}

void Forget(CCache& cache, int nSlot)
{
    CSlot& slot = cache.aSlots[(size_t)nSlot];
    if (!slot.bUsed)
        return;
    auto it = cache.mapByHash.find(slot.nHash);
    if (it != cache.mapByHash.end() && it->second == nSlot)
        cache.mapByHash.erase(it);
    cache.nTexels -= (int64_t)slot.texture.nWidth * slot.texture.nHeight;
    --cache.nCount;
    slot.bUsed = false;
    // Its memory goes with it; a name the current context never held is ignored.
    GLuint nName = slot.texture.nName;
    qglDeleteTextures(1, &nName);
}

// A free slot, or else (and always with bUsedOnly) the least recently drawn one; -1 when
// bUsedOnly finds none in use.
int OldestSlot(const CCache& cache, bool bUsedOnly)
{
    int nOldest = -1;
    for (int i = 0; i < CVIDTEXCACHE3D_ENTRIES; ++i) {
        const CSlot& slot = cache.aSlots[(size_t)i];
        if (!slot.bUsed) {
            if (!bUsedOnly)
                return i;
            continue;
        }
        if (nOldest < 0 || slot.nLastUse < cache.aSlots[(size_t)nOldest].nLastUse)
            nOldest = i;
    }
    return nOldest;
}

void Bind(const CVidFrameTexture3d& texture)
{
    qglBindTexture(GL_TEXTURE_2D, texture.nName);
    CVidTexture3d::NoteBoundTexture(texture.nName);
}

} // namespace

BOOL CVidTextureCache3d::Find(const CVidFrameKey3d& key, const DWORD* pLookup, CVidFrameTexture3d& texture)
{
    CCache& cache = Cache();
    auto it = cache.mapByHash.find(HashOf(key, pLookup));
    if (it == cache.mapByHash.end())
        return FALSE;
    CSlot& slot = cache.aSlots[(size_t)it->second];
    if (!slot.bUsed || !SameKey(slot.key, key) || std::memcmp(slot.aLookup, pLookup, sizeof(slot.aLookup)) != 0)
        return FALSE;
    if (!qglIsTexture(slot.texture.nName)) {
        Forget(cache, it->second);
        return FALSE;
    }
    slot.nLastUse = ++cache.nClock;
    texture = slot.texture;
    Bind(texture);
    return TRUE;
}

BOOL CVidTextureCache3d::Store(const CVidFrameKey3d& key, const DWORD* pLookup, CVidFrameTexture3d& texture)
{
    if (key.nWidth <= 0 || key.nHeight <= 0 || key.nWidth > CVIDTEX3D_FX_SIZE || key.nHeight > CVIDTEX3D_FX_SIZE)
        return FALSE;
    CCache& cache = Cache();
    const int nWidth = PowerOfTwo(key.nWidth);
    const int nHeight = PowerOfTwo(key.nHeight);
    const uint64_t nHash = HashOf(key, pLookup);
    // A slot under the same hash gives way first; then the oldest until the texels fit.
    auto it = cache.mapByHash.find(nHash);
    int nSlot = it != cache.mapByHash.end() ? it->second : OldestSlot(cache, false);
    Forget(cache, nSlot);
    while (cache.nCount > 0 && cache.nTexels + (int64_t)nWidth * nHeight > CVIDTEXCACHE3D_TEXEL_BUDGET)
        Forget(cache, OldestSlot(cache, true));
    CSlot& slot = cache.aSlots[(size_t)nSlot];
    slot.key = key;
    std::memcpy(slot.aLookup, pLookup, sizeof(slot.aLookup));
    slot.nHash = nHash;
    slot.nLastUse = ++cache.nClock;
    slot.bUsed = true;
    slot.texture = CVidFrameTexture3d{CVIDTEXCACHE3D_FIRST_NAME + (DWORD)nSlot, nWidth, nHeight};
    cache.mapByHash[nHash] = nSlot;
    cache.nTexels += (int64_t)nWidth * nHeight;
    ++cache.nCount;

    texture = slot.texture;
    Bind(texture);
    qglTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, (GLfloat)GL_NEAREST);
    qglTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, (GLfloat)GL_NEAREST);
    qglPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    qglTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, nWidth, nHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    qglTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, key.nWidth, key.nHeight, GL_RGBA, GL_UNSIGNED_BYTE, g_aFxBuffer);
    return TRUE;
}

void CVidTextureCache3d::Clear()
{
    CCache& cache = Cache();
    for (int i = 0; i < CVIDTEXCACHE3D_ENTRIES; ++i)
        Forget(cache, i);
    cache.mapByHash.clear();
}

int CVidTextureCache3d::GetCount()
{
    return Cache().nCount;
}
