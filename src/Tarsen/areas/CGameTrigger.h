// CGameTrigger.h — a trigger region of an area (trap, information or travel region): a
// polygon on the ground with a script. A trap fires when a creature walks into it; an
// information region shows its text when clicked; a travel region sends the party on. The
// record is kept as the file holds it (CAreaRecordObject); the fields that change go back
// into it.
#pragma once
#include <vector>

#include "Tarsen/areas/CAreaRecordObject.h"
#include "Tarsen/areas/CGameAreaSummon.h"
#include "sarnic/res/CResRef.h"

class CGameEffect;
class COrvanith;
class CVidMode;

class CGameTrigger : public CAreaRecordObject {
public:
    static constexpr DWORD FLAG_INACTIVE = 0x100; // creatures pass it without effect

    CGameTrigger() : CAreaRecordObject(TYPE_TRIGGER) {}

    // Whether the point lies in the bounding rectangle (right and bottom exclusive) and
    // inside the polygon (even-odd rule). A region without a polygon is its rectangle; an
    // outline of one or two points holds nothing.
    BOOL IsOverPolygon(const POINT& pt) const;
    // The polygon, and its bounding rectangle computed from it.
    void SetPolygon(const std::vector<POINT>& aPoints);

    static constexpr WORD KIND_TRAVEL = 2;

    WORD m_nRegionKind = 0; // 0 trap, 1 information, 2 travel
    DWORD m_dwFlags = 0;
    WORD m_nTrapped = 0;
    WORD m_nTrapDetected = 0;
    WORD m_nCountdown = 0;
    RECT m_rBounding{0, 0, 0, 0};
    std::vector<POINT> m_aPolygon;

    static constexpr WORD KIND_PROXIMITY = 0;
    static constexpr WORD KIND_INFO = 1;
    static constexpr DWORD FLAG_RESET_TRAP = 0x2;
    static constexpr DWORD FLAG_PARTY_REQUIRED = 0x4;
    static constexpr DWORD FLAG_DETECTABLE = 0x8;
    static constexpr DWORD FLAG_TUTORIAL = 0x20;
    static constexpr DWORD FLAG_ANY_CREATURE = 0x40;
    static constexpr DWORD FLAG_ALTERNATIVE_POINT = 0x200;
    static constexpr DWORD CURSOR_READ_AS_USE = 30; // old records name the use cursor so
    static constexpr DWORD CURSOR_USE = 42;
    static constexpr DWORD CURSOR_DISARM = 38;
    static constexpr SHORT TRIGGER_ENTERED = 76;
    static constexpr SHORT TRIGGER_CLICKED = 112;
    static constexpr SHORT ACTION_TRAVEL = 93;
    static constexpr SHORT ACTION_MOVE_TO_POINT = 23;
    static constexpr SHORT ACTION_REMOVE_TRAP = 28;
    static constexpr BYTE POINTER_KIND_REMOVE_TRAPS = 36;
    static constexpr DWORD OPCODE_SUMMON = SUMMON_OPCODE;
    static constexpr WORD FLOATING_SPEED = 10;
    static constexpr WORD FLOATING_FADE = 5;
    static constexpr COLORREF TRAVEL_LABEL_COLOUR = 0xBED7D7;
    static constexpr COLORREF TRAVEL_TEXT_COLOUR = 0xFFB4B4;
    // How often a trap check asks for a creature that another thread holds before it leaves
    // the creature to the next check.
    static constexpr int EXCLUSIVE_TRIES = 8;

    // The trap check: an armed trap sends trigger 76 to itself for each creature that has
    // walked in since the last check, and disarms unless it resets. TRUE when its AI update
    // should run; the arguments are not used (regions are checked on every update).
    BOOL ShouldUpdate(BOOL bActive, DWORD nTick) override;
    // The highlight counts down, then the script runs.
    void AIUpdate() override;
    BOOL CompressTime(DWORD nDeltaTime) override;
    // Where the party walks to and where it is saved: the alternative point with 0x200.
    POINT* GetPosPtr() override;
    // Hit test: never while deactivated; a trap only while armed, found and aimed at by the
    // remove-traps pointer of a party leader.
    BOOL IsOver(const POINT& pt) override;
    void SetCursor(LONG nToolTip) override;
    void OnActionButton(const POINT& pt) override;
    // DETECTTRAPS, CAST_SPELL and SUMMON act on regions; the effect is deleted in every case.
    void AddEffect(CGameEffect* pEffect, BYTE nList, BOOL bNoSave, BOOL bImmediateApply) override;
    void DebugDump(const CString& sMessage, BOOL bEchoToScreen) override;
    // The outline colour now (0x00BBGGRR), or -1 when nothing is drawn.
    LONG GetOutlineColour();
    // The outline in that colour through the viewport; a region without a polygon draws its
    // rectangle.
    void Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface) override;
    // The translucent fill of the polygon (the rectangle without one) in the colour, piece
    // by piece; with "Translucent Blts" outside the 3D mode, before the outline.
    virtual void RenderHighlight(COrvanith* pViewport, CVidMode* pMode, DWORD nSurface, COLORREF rgb);
    // The trap state a peer sent.
    void SetTrapState(DWORD dwFlags, WORD nTrapped, WORD nTrapDetected);
    // The found trap's outline countdown; a new value goes to the peers unless it came from
    // them.
    void SetHighlightCountdown(WORD nTicks);
    BOOL IsArmedTrap() const { return m_nRegionKind == KIND_PROXIMITY && m_nTrapped != 0; }
    BOOL IsDeactivated() const { return (m_dwFlags & FLAG_INACTIVE) != 0; }
    // The pieces of at most 512 x 512 pixels that cover the bounding rectangle.
    const std::vector<RECT>& GetHighlightPieces() const { return m_aHighlightPieces; }

    DWORD m_nCursor = 0;
    CResRef m_destinationArea;
    char m_szEntrance[32] = {};
    LONG m_nTextRef = -1;
    WORD m_nHitRadius = 0;
    CResRef m_script;
    WORD m_nTrapDetectionDifficulty = 0;
    WORD m_nTrapRemovalDifficulty = 0;
    POINT m_ptTrapLaunch{0, 0};
    CResRef m_keyItem;
    POINT m_ptAlternative{0, 0};

protected:
    void ReadState(const BYTE* pRecord) override;
    void WriteState(CAreaFileRecord& record) override;
    // The script at level 0, once the region has its id.
    void OnAddedToArea() override;

private:
    // The trap's part for one creature found in range.
    void CheckEntrant(LONG nId);
    void SendTrapState();
    // The effect's creature at the nearest open cell around its target point, unsummoned
    // when the effect ends; deleted when no cell of the area holds it.
    // The region's text as floating text at its launch point, in place of the one shown.
    void ShowTextAtLaunchPoint();

    std::vector<RECT> m_aHighlightPieces;
};
