// CGameAnimationTypeD000.cpp — the flying birds: the member table, the flight groups and
// the flags of their Render.
#include "Tarsen/animations/CGameAnimationTypeD000.h"

#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

// Builds a bird for a 0xDxxx id and switches it between two flight groups of a single body cell.
// The constructor takes the prefix and walk chance from the table and registers the cell without
// an east copy. After that only SEQ_WALK selects a group; the other sequences leave the group
// alone, and every request restarts the cycle at frame 0.
struct TypeD000Member {
    WORD nMember; // id & 0x0F00
    LPCSTR pszPrefix;
    int nWalkChance;
};

const TypeD000Member s_aTypeD000Members[] = {
    {0x000, "AEAG", 3}, {0x100, "AGUL", 5}, {0x200, "AVUL", 4}, {0x300, "ABIR", 6}, {0x400, "ABIR", 0},
};

constexpr WORD LOW_BIRD_ID = 0xD400; // the one bird drawn with the given tint and behind walls

} // namespace

CGameAnimationTypeD000::CGameAnimationTypeD000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection)
    : CGameAnimationType(nId)
{
    m_falseColor = TRUE;
    SetOffsetTable(0, 10, -10, 10, -10, 0, -10, -10, 0, -10, 10, -10, 10, 0, 10, 10);
    m_goreColor = 255;
    m_fallSound = "";
    const TypeD000Member* pMember = nullptr;
    for (const TypeD000Member& m : s_aTypeD000Members)
        if (m.nMember == (nId & 0x0F00))
            pMember = &m;
    if (pMember == nullptr) {
        ReportBadValue("animation member");
    } else {
        SetCellResRef(m_bodyCell, CString(pMember->pszPrefix) + "G1");
        m_moveScaleDefault = m_moveScale = 8;
        m_nWalkChance = pMember->nWalkChance;
        // Each listed bird drops false colour, so the ApplyFalseColors call below is reached only
        // by an id without a row.
        m_falseColor = FALSE;
    }
    m_mainVidCell = &m_bodyCell;
    // With no east cell, mirroring has to be unconditional, whatever the setting says.
    UseBodyCells(&m_bodyCell, nullptr, Layout::Nine, Mirroring::Always);
    if (m_falseColor)
        ApplyFalseColors(pColorRangeValues);
    m_currentSequenceGroup = 1;
    RemoveShadow();
    m_maxUnmirroredDirection = 8;
    SetDirection(nDirection);
}

int CGameAnimationTypeD000::Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx,
                                   const POINT& ptPos, const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint,
                                   const RECT& rClip, BOOL bAlternateFill, BOOL bOutline, LONG nHeightOffset,
                                   BYTE nTransVal)
{
    AssertRenderable(pOrvanith, pVidMode);
    dwFlags = DrawFlags(dwFlags, nTransVal, TRUE);
    // Compares the whole id, so only 0xD400 itself gets the two closing arguments of RenderBody
    // switched on.
    const BOOL bLow = m_id == LOW_BIRD_ID;
    const RenderPass pass{pOrvanith, nSurface, rFx, ptPos, ptReference, rClip, bAlternateFill, bOutline,
                          nHeightOffset, nTransVal};
    return RenderBody(pass, dwFlags, rgbTint, bLow, bLow);
}

WORD CGameAnimationTypeD000::SetSequence(WORD nSequence)
{
    switch (nSequence) {
    case SEQ_CAST:
    case SEQ_CONJURE:
    case SEQ_READY:
    // These are accepted as they are: the group stays and the name is returned unchanged.
    case SEQ_TWITCH: break;
    case SEQ_WALK:
        m_currentVidCell = m_mainVidCell;
        // The zero test guards the modulo. AEAG with 3 takes group 0 when the random value divides
        // by three, about one walk in three; 0xD400 with 0 always takes group 1.
        m_currentSequenceGroup = m_nWalkChance != 0 && CrtRand() % m_nWalkChance == 0 ? 0 : 1;
        break;
    case SEQ_AWAKE:
    case SEQ_DAMAGE:
    case SEQ_DIE:
    case SEQ_TURN:
    case SEQ_SHOOT:
    case SEQ_SLASH:
    case SEQ_BACKSLASH:
    case SEQ_JAB:
    case SEQ_STATE_ON:
    case SEQ_STATE_OFF:
    // Ground actions mean nothing to a bird in flight, so the caller is told SEQ_READY instead.
    case SEQ_SLEEP: nSequence = SEQ_READY; break;
    default: ReportBadValue("sequence id"); break;
    }
    // Direction goes first because it settles which cycle and cell are current; the frame reset
    // then acts on that cell.
    SetDirection(m_currentDirection);
    m_currentVidCell->FrameSet(0);
    return nSequence;
}
