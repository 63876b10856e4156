// CColorEffects.h — the colour changes effects lay on a creature's animation: a colour range
// given another colour number (CColorRange), and a range given a colour effect of a type,
// colour and period (CColorEffect). The derived statistics keep one list of each, rebuilt on
// every recompute; game messages carry them in their byte forms.
#pragma once
#include <vector>

#include "platform/WinTypes.h"

class CGameSprite;

constexpr BYTE CCOLOREFFECTS_ALL_RANGES = 255;
constexpr BYTE CCOLOREFFECTS_NUM_RANGES = 7;
constexpr DWORD CCOLORRANGE_BYTES = 2;
constexpr DWORD CCOLOREFFECT_BYTES = 8;

struct CColorRange {
    BYTE m_range = 0;  // 0x00 0-6, or 255 for every range
    BYTE m_color = 0;  // 0x01 colour number
};

struct CColorEffect {
    BYTE m_effectType = 255; // 0x00
    BYTE m_range = 0;        // 0x01 0-6, or 255 for every range
    COLORREF m_tintColor = 0; // 0x02 unaligned
    BYTE m_periodLength = 1; // 0x06; 0x07 is reserved
};

class CColorRanges {
public:
    void AddTail(const CColorRange& range) { m_aRanges.push_back(range); }
    void RemoveAll() { m_aRanges.clear(); }
    int GetCount() const { return (int)m_aRanges.size(); }
    const CColorRange& GetAt(int nIndex) const { return m_aRanges[(size_t)nIndex]; }
    // A new buffer of 2 bytes an element, the caller's; none and 0 for an empty list.
    void Marshal(BYTE** ppData, DWORD* pnSize) const;
    // Appends one element per whole 2 bytes, a trailing byte ignored. An element whose range
    // is neither 0-6 nor 255 is dropped: the bytes come from a peer.
    void Unmarshal(const BYTE* pData, DWORD nSize);
    // Lays the list onto the creature's animation in order, so a later element naming the
    // same range wins; the creature must have an animation.
    void Apply(CGameSprite* pSprite) const;

private:
    std::vector<CColorRange> m_aRanges;
};

class CColorEffects {
public:
    void AddTail(const CColorEffect& effect) { m_aEffects.push_back(effect); }
    void RemoveAll() { m_aEffects.clear(); }
    int GetCount() const { return (int)m_aEffects.size(); }
    const CColorEffect& GetAt(int nIndex) const { return m_aEffects[(size_t)nIndex]; }
    // A new buffer of 8 bytes an element, the caller's; none and 0 for an empty list.
    void Marshal(BYTE** ppData, DWORD* pnSize) const;
    // As CColorRanges::Unmarshal, 8 bytes an element.
    void Unmarshal(const BYTE* pData, DWORD nSize);
    void Apply(CGameSprite* pSprite) const;

private:
    std::vector<CColorEffect> m_aEffects;
};
