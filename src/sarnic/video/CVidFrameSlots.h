// CVidFrameSlots.h — the table both frame caches keep their entries in (CVidFrameCache's
// converted frames, CVidTextureCache3d's textures). Slots are found through a map from a
// hash of the frame's key and its 256-word lookup; the slot then holds both whole and is
// compared before use, so a colliding hash is a miss, never a wrong picture. What a slot
// holds counts against a budget (bytes or texels), and the least recently drawn slots go
// first beyond it. Drawing thread only.
#pragma once
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "sarnic/video/CVidPaletteLookup.h"
#include "platform/WinTypes.h"

constexpr int CVIDFRAMESLOTS_LOOKUP_WORDS = 256;

// What a kept frame is made from, beside the lookup.
struct CVidFrameKey {
    const void* pRes = nullptr;   // the resource object
    DWORD nDataSerial = 0;        // its data's serial
    const BYTE* pFrame = nullptr; // the frame's pixels or runs
    uint64_t nBytes = 0;
    int nWidth = 0;
    int nHeight = 0;
    BOOL bCompressed = FALSE;
    BYTE nTransparent = 0;
    int nPixelBytes = 0; // 2, 3 or 4 for a converted frame; 0 for a texture
    int nShadowIndex = -1; // an index whose pixels a converted frame keeps in spans of their own, or -1
};

template <class Kept>
class CVidFrameSlots {
public:
    // What a draw from a kept slot reads comes first, together; the lookup, compared only
    // when the shared table has changed, last.
    struct CSlot {
        CVidFrameKey key;
        // The generation of g_aPaletteLookup at which it last held aLookup, or 0.
        uint64_t nLookupGeneration = 0;
        uint64_t nLastUse = 0;
        bool bUsed = false;
        Kept kept;
        uint64_t nHash = 0;
        int64_t nHeld = 0; // what the slot counts against the budget
        DWORD aLookup[CVIDFRAMESLOTS_LOOKUP_WORDS];
    };

    explicit CVidFrameSlots(int nEntries) : m_aSlots((size_t)nEntries) {}

    static uint64_t HashOf(const CVidFrameKey& key, const DWORD* pLookup)
    {
        uint64_t h = Mix(0, (uint64_t)(uintptr_t)key.pRes);
        h = Mix(h, key.nDataSerial);
        h = Mix(h, (uint64_t)(uintptr_t)key.pFrame);
        h = Mix(h, key.nBytes);
        h = Mix(h, ((uint64_t)(uint32_t)key.nWidth << 32) | (uint32_t)key.nHeight);
        h = Mix(h, ((uint64_t)(uint32_t)key.nShadowIndex << 32) | ((uint64_t)key.nPixelBytes << 16) |
                       ((uint64_t)key.bCompressed << 8) | key.nTransparent);
        // Two words at a time: the lookup is hashed on every draw.
        uint64_t aWords[CVIDFRAMESLOTS_LOOKUP_WORDS / 2];
        std::memcpy(aWords, pLookup, sizeof(aWords));
        uint64_t a = h, b = ~h;
        for (int i = 0; i < CVIDFRAMESLOTS_LOOKUP_WORDS / 2; i += 2) {
            a = (a ^ aWords[i]) * 0x100000001B3ull;
            b = (b ^ aWords[i + 1]) * 0x100000001B3ull;
        }
        return Mix(a, b);
    }

    int GetEntries() const { return (int)m_aSlots.size(); }
    int GetCount() const { return m_nCount; }
    CSlot& Slot(int nSlot) { return m_aSlots[(size_t)nSlot]; }

    // TRUE when slot nSlot is in use and holds this key and lookup. The shared lookup in the
    // generation it last matched in is still the same: only its other generations are compared.
    bool Matches(int nSlot, const CVidFrameKey& key, const DWORD* pLookup)
    {
        CSlot& slot = m_aSlots[(size_t)nSlot];
        if (!slot.bUsed || !SameKey(slot.key, key))
            return false;
        const uint64_t nGeneration = g_aPaletteLookup.GenerationOf(pLookup);
        if (nGeneration != 0 && slot.nLookupGeneration == nGeneration)
            return true;
        if (std::memcmp(slot.aLookup, pLookup, sizeof(slot.aLookup)) != 0)
            return false;
        slot.nLookupGeneration = nGeneration;
        return true;
    }
    // The slot filed under nHash, or -1.
    int Filed(uint64_t nHash) const
    {
        auto it = m_mapByHash.find(nHash);
        return it != m_mapByHash.end() ? it->second : -1;
    }
    // Marks the slot drawn now.
    void Touch(int nSlot) { m_aSlots[(size_t)nSlot].nLastUse = ++m_nClock; }

    // Empties slot nSlot; release(slot) lets go of what it kept first.
    template <class Release>
    void Forget(int nSlot, Release&& release)
    {
        CSlot& slot = m_aSlots[(size_t)nSlot];
        if (!slot.bUsed)
            return;
        auto it = m_mapByHash.find(slot.nHash);
        if (it != m_mapByHash.end() && it->second == nSlot)
            m_mapByHash.erase(it);
        m_nHeld -= slot.nHeld;
        --m_nCount;
        slot.bUsed = false;
        release(slot);
    }
    // The slot a new entry under nHash takes, emptied: the one under the same hash gives way
    // first, else a free one, else the least recently drawn.
    template <class Release>
    int Take(uint64_t nHash, Release&& release)
    {
        int nSlot = Filed(nHash);
        if (nSlot < 0)
            nSlot = Oldest(false);
        Forget(nSlot, release);
        return nSlot;
    }
    // Lets the least recently drawn slots go until nHeld more fits in nBudget.
    template <class Release>
    void MakeRoom(int64_t nHeld, int64_t nBudget, Release&& release)
    {
        while (m_nCount > 0 && m_nHeld + nHeld > nBudget) {
            const int nOldest = Oldest(true);
            if (nOldest < 0)
                break;
            Forget(nOldest, release);
        }
    }
    // Files the emptied slot nSlot under this key, lookup and hash, holding nHeld.
    void Keep(int nSlot, const CVidFrameKey& key, const DWORD* pLookup, uint64_t nHash, int64_t nHeld)
    {
        CSlot& slot = m_aSlots[(size_t)nSlot];
        slot.key = key;
        std::memcpy(slot.aLookup, pLookup, sizeof(slot.aLookup));
        slot.nLookupGeneration = g_aPaletteLookup.GenerationOf(pLookup);
        slot.nHash = nHash;
        slot.nLastUse = ++m_nClock;
        slot.nHeld = nHeld;
        slot.bUsed = true;
        m_mapByHash[nHash] = nSlot;
        m_nHeld += nHeld;
        ++m_nCount;
    }
    template <class Release>
    void Clear(Release&& release)
    {
        for (int i = 0; i < GetEntries(); ++i)
            Forget(i, release);
        m_mapByHash.clear();
    }

private:
    static uint64_t Mix(uint64_t h, uint64_t v)
    {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        return h * 0xFF51AFD7ED558CCDull;
    }
    static bool SameKey(const CVidFrameKey& a, const CVidFrameKey& b)
    {
        return a.pRes == b.pRes && a.nDataSerial == b.nDataSerial && a.pFrame == b.pFrame && a.nBytes == b.nBytes &&
               a.nWidth == b.nWidth && a.nHeight == b.nHeight && a.bCompressed == b.bCompressed &&
               a.nTransparent == b.nTransparent && a.nPixelBytes == b.nPixelBytes && a.nShadowIndex == b.nShadowIndex;
    }
    // A free slot, or else (and always with bUsedOnly) the least recently drawn one; -1 when
    // bUsedOnly finds none in use.
    int Oldest(bool bUsedOnly) const
    {
        int nOldest = -1;
        for (int i = 0; i < GetEntries(); ++i) {
            const CSlot& slot = m_aSlots[(size_t)i];
            if (!slot.bUsed) {
                if (!bUsedOnly)
                    return i;
                continue;
            }
            if (nOldest < 0 || slot.nLastUse < m_aSlots[(size_t)nOldest].nLastUse)
                nOldest = i;
        }
        return nOldest;
    }

    std::vector<CSlot> m_aSlots;
    std::unordered_map<uint64_t, int> m_mapByHash;
    uint64_t m_nClock = 0;
    int64_t m_nHeld = 0;
    int m_nCount = 0;
};
