// CIcon.h — the small picture of an item, spell or ability drawn into a slot of a control,
// with a count in its lower right and a second number in its upper left, in the "NUMBER"
// digits. It needs no object of its own.
#pragma once
#include "platform/WinTypes.h"
#include "sarnic/res/CResRef.h"

class CVidMode;

// Icon flags.
constexpr BYTE CICON_GREYED = 0x01;
constexpr BYTE CICON_MARKED = 0x02;

class CIcon {
public:
    static constexpr LONG SIZE_PIXELS = 32;
    static constexpr LONG LARGE_SIZE_PIXELS = 64;
    static constexpr LONG COUNT_OFFSET = 25;
    static constexpr LONG DIGIT_SPACING = 5;
    static constexpr LONG SECOND_OFFSET = 2;
    static constexpr COLORREF GREY_TINT = 0xB4B4B4;

    // Draws frame 0 of sequence 1 of the icon centred in the slot into the back surface,
    // clipped; nothing for an empty name or an icon that cannot be had. The caller holds no
    // lock of the back surface. A frame or digit that cannot be drawn is reported.
    static void RenderIcon(const POINT* pPosition, const SIZE* pSlot, const RECT* pClip, const CResRef* pIcon,
                           BOOL bDoubleSize, BYTE nFlags, WORD nCount, BOOL bShowZeroCount, WORD nSecond,
                           BOOL bShowZeroSecond, COLORREF rgbTint);
    // Frame 0 of sequence 0 of a cell drawn translucent (level 192) with its corner at the
    // position, clipped: the marks over an item slot. Nothing for a cell that cannot be had.
    static void RenderCover(const POINT* pPosition, const RECT* pClip, const CResRef& cover, BOOL bDoubleSize);
    // The same in pMode's back surface.
    static void RenderCoverIn(CVidMode* pMode, const POINT& pt, const RECT& rClip, const CResRef& cover,
                              BOOL bDoubleSize);
    static constexpr int COVER_TRANSLUCENCY = 192;
    // The covers over an item: unidentified, unusable, restricted, and the magic mark.
    static void GetCovers(BOOL bIdentified, BOOL bUsable, BYTE nRestriction, BOOL bMagic, CResRef& cover, BOOL& bMark);
};
