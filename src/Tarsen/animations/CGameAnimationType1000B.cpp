// CGameAnimationType1000B.cpp — the four-piece monsters: their members, the pieces of the
// three groups and their east copies, the sixteen-cycle directions, the sequence table and
// one FX pass per piece.
#include "Tarsen/animations/CGameAnimationType1000B.h"

#include <new>

#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr int NUM_GROUPS = 3;

// Only the third hex digit is tested: 0x1001 gives 0x000 and is a wyvern, 0x1100 gives 0x100 and
// takes the other branch wherever this is asked.
BOOL IsWyvern(WORD nId)
{
    return (nId & 0x0F00) == 0x000;
}

} // namespace

CGameAnimationType1000B::CGameAnimationType1000B(WORD nId, const BYTE* pColorRangeValues, WORD nDirection)
    : CGameAnimationType(nId)
{
    m_falseColor = TRUE;
    m_bBodyLayerOnly = TRUE;
    m_maxUnmirroredDirection = 9;
    SetOffsetTable(0, 10, -10, 10, -10, 0, -10, -10, 0, -10, 10, -10, 10, 0, 10, 10);
    m_goreColor = 255;
    m_falseColor = FALSE;
    m_moveScaleDefault = m_moveScale = 8;
    m_pieceCount = 4;
    m_footstepInterval = 8;
    m_fallSound = "FAL_03B";
    if (IsWyvern(nId)) {
        // The last hex digit picks the art: 0x1001 loads "MWY2", while 0x1000 and 0x1002 both load
        // "MWYV".
        m_prefix = (nId & 0x0F) == 1 ? "MWY2" : "MWYV";
        m_boundingBox = RECT{-36, -24, 36, 24};
        m_personalSpace = 5;
        m_useExtendCells = FALSE;
        m_pathSmooth = 1;
    } else {
        m_prefix = "MTAN";
        m_boundingBox = RECT{-32, -24, 32, 24};
        m_personalSpace = 7;
        m_altAttackLayout = TRUE;
    }
    const int n = m_pieceCount;
    // One allocation holds the three groups back to back, so a piece is found at group *
    // m_pieceCount + piece: with four pieces, group 2 piece 1 is element 9. The g2 and g3 pointers
    // are views into it and own nothing.
    m_g1VidCellBase.reset(new CVidCell[NUM_GROUPS * n]);
    m_g2VidCellBase = &m_g1VidCellBase[n];
    m_g3VidCellBase = &m_g1VidCellBase[2 * n];
    // Group and piece count from 0 here but from 1 in the name: "MTAN" with g = 1, i = 2 and "E"
    // becomes "MTANG23E".
    auto name = [&](int g, int i, const char* pszEast) {
        return m_prefix + "G" + CString((char)('1' + g)) + CString((char)('1' + i)) + pszEast;
    };
    for (int g = 0; g < NUM_GROUPS; ++g)
        for (int i = 0; i < n; ++i)
            SetCellResRef(m_g1VidCellBase[g * n + i], name(g, i, ""));
    m_aColorSpans[0] = CellSpan{m_g1VidCellBase.get(), NUM_GROUPS * n};
    // East copies exist only under this condition. Otherwise m_g1VidCellExtend stays null, which
    // is what UsesEastCopies tests before its memory is indexed.
    if (m_useExtendCells && !m_bSpriteMirror) {
        m_g1VidCellExtend.reset(new CVidCell[NUM_GROUPS * n]);
        m_g2VidCellExtend = &m_g1VidCellExtend[n];
        m_g3VidCellExtend = &m_g1VidCellExtend[2 * n];
        for (int g = 0; g < NUM_GROUPS; ++g)
            for (int i = 0; i < n; ++i)
                SetCellResRef(m_g1VidCellExtend[g * n + i], name(g, i, "E"));
        m_aColorSpans[1] = CellSpan{m_g1VidCellExtend.get(), NUM_GROUPS * n};
    }
    // SetDirection, the constructor's last step, chooses between these two base pointers and
    // writes cycles through the choice, so they must be set before it runs.
    m_currentVidCellBase = m_g1VidCellBase.get();
    m_currentVidCellExtend = m_g1VidCellExtend.get();
    SetBodyCellPair(m_currentVidCellBase, m_currentVidCellExtend);
    m_layout = Layout::Sixteen;
    m_mirroring = m_useExtendCells ? Mirroring::BySetting : Mirroring::Always;
    if (m_falseColor)
        ApplyFalseColors(pColorRangeValues);
    m_currentSequenceGroup = 1;
    if (!m_useExtendCells)
        RemoveShadow();
    SetDirection(nDirection);
}

void CGameAnimationType1000B::GetCurrentFrameRect(RECT& rFrame, POINT& ptCenter, LONG)
{
    // The local array bounds the count: a piece count above 16 would be cut to 16 rather than
    // written past the end.
    CVidCell* apPieces[16]{};
    const int nPieces = m_pieceCount < 16 ? m_pieceCount : 16;
    for (int i = 0; i < nPieces; ++i)
        apPieces[i] = &m_currentVidCell[i];
    PiecesFrameRect(apPieces, nPieces, rFrame, ptCenter);
}

// Directions 10 to 15 are flipped when drawn, unless east copies supply real art for them;
// direction 9 is still unflipped.
BOOL CGameAnimationType1000B::IsMirrored()
{
    return m_currentDirection > m_maxUnmirroredDirection && !(m_useExtendCells && !m_bSpriteMirror);
}

void CGameAnimationType1000B::SetDirection(WORD nDirection)
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    m_currentDirection = nDirection & 0x0F;
    BOOL bEastCell = FALSE, bMirrored = FALSE;
    WORD nCycle = CycleFor(m_currentDirection, bEastCell, bMirrored);
    // The walk is one group of sixteen: mirrored, it reads (16 - d) mod 16.
    if (bMirrored && m_currentVidCellBase == m_g1VidCellBase.get() && m_currentSequenceGroup == 0)
        nCycle = (WORD)((16 - m_currentDirection) % 16);
    // An east cycle falls back to the west pieces when no copies were built, so the pointer is
    // never taken from a null east base here.
    m_currentVidCell = bEastCell && UsesEastCopies() ? m_currentVidCellExtend : m_currentVidCellBase;
    // The pieces of one frame lie next to each other and must share a cycle, or the parts of the
    // body would face different ways.
    for (int i = 0; i < m_pieceCount; ++i)
        m_currentVidCell[i].SequenceSet(nCycle);
}

CString& CGameAnimationType1000B::GetRangeResRef(CString& sName, BYTE nRangeId)
{
    return BodyLayerRangeResRef(sName, nRangeId, m_prefix);
}

CString CGameAnimationType1000B::GetMoveSound()
{
    return IsWyvern(m_id) ? MakeLetterVariant("WAL_77", 2) : CString();
}

CString CGameAnimationType1000B::GetWalkingSound(BYTE nTerrain)
{
    return IsWyvern(m_id) ? CString() : MakeWalkingSound(nTerrain);
}

void CGameAnimationType1000B::IncrementFrame()
{
    StepPieces(m_currentVidCell, m_pieceCount, 1);
}

void CGameAnimationType1000B::DecrementFrame()
{
    StepPieces(m_currentVidCell, m_pieceCount, -1);
}

int CGameAnimationType1000B::Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx,
                                    const POINT& ptPos, const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint,
                                    const RECT& rClip, BOOL bAlternateFill, BOOL bOutline, LONG nHeightOffset,
                                    BYTE nTransVal)
{
    AssertRenderable(pOrvanith, pVidMode);
    dwFlags = FacingFlags(dwFlags);
    const BOOL bEastArt = m_useExtendCells && !m_bSpriteMirror;
    // East art adds the shadow flag. It also copies the background into the work surface, as
    // translucent drawing does; the remaining case starts from a cleared surface instead.
    if (bEastArt)
        dwFlags |= CVIDIMG_SHADOW;
    if (bEastArt || nTransVal != 0)
        dwFlags |= CVIDCELL_FXPREP_COPYFROMBACK | (nTransVal != 0 ? CVIDIMG_TRANSLUCENT : 0);
    else
        dwFlags |= CVIDCELL_FXPREP_CLEARFILL | 0x1;
    const RenderPass pass{pOrvanith, nSurface, rFx, ptPos, ptReference, rClip, bAlternateFill, bOutline,
                          nHeightOffset, nTransVal};
    int nResult = 0;
    // Each piece gets a pass of its own. The first one that cannot be prepared ends the loop, and
    // its result is what the caller receives; pieces already drawn stay drawn.
    for (int i = 0; i < m_pieceCount; ++i) {
        BOOL bPrepared = FALSE;
        nResult = RenderPiece(pass, dwFlags, m_currentVidCell[i], rgbTint, bPrepared);
        if (!bPrepared)
            break;
    }
    return nResult;
}

WORD CGameAnimationType1000B::SetSequence(WORD nSequence)
{
    // A sequence is chosen by two numbers: which block of pieces, and which group of cycles inside
    // it. The group alone is ambiguous, since walking is group 0 of G1 and turning is group 0 of
    // G2.
    int nGroupCells = 1; // 0: G1, 1: G2, 2: G3
    WORD nGroup = 0;
    WORD nResult = nSequence;
    switch (nSequence) {
    case SEQ_AWAKE:
    case SEQ_DIE:
    case SEQ_SLEEP: nGroup = 3; break;
    case SEQ_CAST:
        // The alternate layout casts from group 2 of G3, the place the other layout uses for the
        // jab; its jab therefore shares group 0 with the slash.
        nGroupCells = m_altAttackLayout ? 2 : 1;
        nGroup = m_altAttackLayout ? 2 : 1;
        break;
    case SEQ_CONJURE: nGroup = 1; break;
    case SEQ_DAMAGE: nGroup = 2; break;
    case SEQ_TURN: nGroup = 0; break;
    case SEQ_READY:
    case SEQ_SHOOT:
    case SEQ_STATE_ON:
    case SEQ_STATE_OFF:
        nGroup = 1;
        nResult = SEQ_READY;
        break;
    case SEQ_TWITCH: nGroup = 4; break;
    case SEQ_WALK: nGroupCells = 0; break;
    case SEQ_SLASH: nGroupCells = 2; nResult = SEQ_ATTACK; break;
    case SEQ_BACKSLASH: nGroupCells = 2; nGroup = 1; nResult = SEQ_ATTACK; break;
    case SEQ_JAB:
        nGroupCells = 2;
        nGroup = m_altAttackLayout ? 0 : 2;
        nResult = SEQ_ATTACK;
        break;
    default:
        // An unknown sequence keeps the pieces and group already chosen, restarts their frame and
        // hands the number back unchanged.
        ReportBadValue("sequence id");
        SetDirection(m_currentDirection);
        StartPiecesFrame(m_currentVidCell, m_pieceCount, FALSE, FALSE);
        return nSequence;
    }
    CVidCell* pCells = &m_g1VidCellBase[nGroupCells * m_pieceCount];
    // Turning asks for a random start only when it was not already showing. This must be worked
    // out before the lines below overwrite the old base and group.
    const BOOL bRandom = nSequence == SEQ_TURN && (m_currentSequenceGroup != 0 || m_currentVidCellBase != pCells);
    m_currentVidCellBase = pCells;
    m_currentVidCellExtend = UsesEastCopies() ? &m_g1VidCellExtend[nGroupCells * m_pieceCount] : nullptr;
    m_currentSequenceGroup = nGroup;
    // SetDirection reads the bases and the group just stored, and so moves the animation to the
    // new cells; the frame is started after that, on the pieces it selected.
    SetDirection(m_currentDirection);
    StartPiecesFrame(m_currentVidCell, m_pieceCount, bRandom, nResult == SEQ_AWAKE);
    return nResult;
}

void CGameAnimationType1000B::GetBoxTable(RECT& rBox, POINT& ptCenter, LONG)
{
    // The box is a constant 1024 square centred on 512, 512, whatever frame is showing.
    rBox = RECT{0, 0, 1024, 1024};
    ptCenter = POINT{512, 512};
}
