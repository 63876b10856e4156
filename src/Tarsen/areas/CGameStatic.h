// CGameStatic.h — a static animation of an area: one cycle of a BAM played at a fixed place
// while it is on (0x1) and its hours are active, its frames held while frozen (0x8). It
// stands at (x, y + height) so that the area sorts it by its foot, and is drawn at (x, y).
// Its record stays as the file holds it; only the flags that messages change go back.
#pragma once
#include "Tarsen/areas/CAreaRecordObject.h"
#include "sarnic/video/CVidCell.h"

class CGameStatic : public CAreaRecordObject {
public:
    static constexpr DWORD FLAG_ON = 0x1;
    static constexpr DWORD FLAG_FROZEN = 0x8;

    CGameStatic() : CAreaRecordObject(TYPE_STATIC) {}

    DWORD m_dwFlags = FLAG_ON;
    // The sequence and frame its animation shows.
    SHORT m_nCurrentSequence = 0;
    SHORT m_nCurrentFrame = 0;

    static constexpr DWORD FLAG_BLENDED = 0x2;
    static constexpr DWORD FLAG_TINTED = 0x4;
    static constexpr DWORD FLAG_ALWAYS_SHOWN = 0x10;
    // The frame flags the drawing hands to the viewport's FX services.
    static constexpr DWORD FX_TINT = 0x30000;
    static constexpr DWORD FX_TINT_3D = 0x20000;
    static constexpr DWORD FX_BRIGHTEST = 0x8;
    static constexpr DWORD FX_CLEARFILL_KEYED = 0x101;
    static constexpr DWORD FX_COPY_FROM_BACK = 0x80;
    static constexpr DWORD FX_TRANSLUCENT = 0x2;
    static constexpr DWORD FX_LIGHT_3D = 0x80000000;

    // The frame a static of that point starts at in a cycle of that many frames.
    static SHORT StartFrame(WORD x, WORD y, BYTE nCycleLength);
    // The flags the frame is prepared and rendered with, and those it is blitted with.
    static DWORD GetRenderFlags(DWORD dwFlags, WORD nTransparency, BOOL b3d);
    static DWORD GetBltFlags(DWORD dwFlags, WORD nTransparency, BOOL b3d);
    // Updated only on its ticks while on and in its hours.
    BOOL ShouldUpdate(BOOL bActive, DWORD nTick) override;
    // One frame on, unless frozen or another object holds the time stop.
    void AIUpdate() override;
    void Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface) override;
    BOOL IsInHours() const;
    BOOL IsAlwaysShown() const { return (m_dwFlags & FLAG_ALWAYS_SHOWN) != 0; }

    CVidCell m_animation;
    POINT m_ptDrawn{0, 0}; // the record's own point, where the picture is drawn
    DWORD m_dwHours = 0;
    WORD m_nTransparency = 0;
    SHORT m_nHeight = 0;

    // Where a static of that record stands and how high: (x, y + height), height.
    static POINT StandingPointOf(const BYTE* pRecord);
    static LONG HeightOf(const BYTE* pRecord);

protected:
    void ReadState(const BYTE* pRecord) override;
    void WriteState(CAreaFileRecord& record) override;
};
