// CGameAnimationType1000A.cpp — the nine-piece dragons: their members and colour variants,
// the per-sequence and per-direction piece files, the sequence table and one FX pass per
// piece, skipping the pieces the viewport does not show.
#include "Tarsen/animations/CGameAnimationType1000A.h"

#include <cstdio>

#include "Tarsen/areas/COrvanith.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

// The colour variants' palette bitmaps by the member digit 3-8: "MDR1_GR1" .. "MDR1_GR5".
const char* const s_apszVariant[6] = {"GR", "AQ", "BL", "BR", "MC", "PU"};

} // namespace

// The last digit selects the files: 1 takes MDR2, 2 takes MDR3, the others MDR1. Digits 3 to 8 add
// one palette bitmap per group, so 0x1204 uses "MDR1_AQ1" and its successors. The cells must exist
// and the current base must be set before NamePieces and SetDirection run, as both work on them.
CGameAnimationType1000A::CGameAnimationType1000A(WORD nId, const BYTE* /*pColorRangeValues*/, WORD nDirection)
    : CGameAnimationType(nId)
{
    m_bBodyLayerOnly = TRUE;
    m_goreColor = 255;
    m_falseColor = FALSE;
    m_maxUnmirroredDirection = 8;
    SetOffsetTable(0, 10, -10, 10, -10, 0, -10, -10, 0, -10, 10, -10, 10, 0, 10, 10);
    if (IsKnownId()) {
        const int d = nId & 0x0F;
        m_prefix = d == 1 ? "MDR2" : d == 2 ? "MDR3" : "MDR1";
        m_moveScaleDefault = m_moveScale = 14;
        m_boundingBox = RECT{-72, -54, 72, 54};
        m_personalSpace = 5;
        m_pieceCount = 9;
        m_splitSequenceFiles = TRUE;
        m_footstepInterval = 8;
        m_fallSound = "FAL_03B";
        m_reservedWord = 9;
        if (d >= 3) {
            m_hasPaletteBitmap = TRUE;
            for (int g = 0; g < NUM_GROUPS; ++g) {
                // Room for the eight characters of a name such as "MDR1_GR1" and the terminator.
                char szName[9];
                std::snprintf(szName, sizeof(szName), "MDR1_%s%d", s_apszVariant[d - 3], g + 1);
                m_groupPaletteBitmaps[g].m_cResBitmap.SetResRef(CResRef(szName), TRUE, TRUE);
            }
        }
    } else {
        ReportBadValue("animation member");
    }
    const int n = m_pieceCount;
    // One block owns the cells of all groups, and the other base pointers only point into it.
    // Group g starts at (g - 1) * n, so with nine pieces group 3 begins at cell 18.
    m_g1VidCellBase.reset(new CVidCell[NUM_GROUPS * n]);
    m_g2VidCellBase = &m_g1VidCellBase[n];
    m_g3VidCellBase = &m_g1VidCellBase[2 * n];
    m_g4VidCellBase = &m_g1VidCellBase[3 * n];
    m_g5VidCellBase = &m_g1VidCellBase[4 * n];
    m_aColorSpans[0] = CellSpan{m_g1VidCellBase.get(), NUM_GROUPS * n};
    m_currentVidCellBase = m_g2VidCellBase;
    SetBodyCellPair(m_currentVidCellBase, nullptr);
    NamePieces(2);
    // Index 1 belongs to group 2, the group made current above; SetSequence likewise changes cell
    // base and palette bitmap together.
    m_currentPaletteBitmap = &m_groupPaletteBitmaps[1];
    SetDirection(nDirection);
}

BOOL CGameAnimationType1000A::IsKnownId() const
{
    // Bits 4-7 are not looked at, so 0x1213 passes like 0x1203. The limit of 8 also keeps d - 3
    // within the six entries of s_apszVariant.
    return (m_id & 0xFF00) == 0x1200 && (m_id & 0x0F) <= 8;
}

int CGameAnimationType1000A::GroupShown() const
{
    // Recovers the group number from the pointer, so no separate field has to be kept in step: a
    // base 27 cells into the block gives 27 / 9 + 1 = 4. It holds only while the base points at
    // the first cell of a group.
    return (int)((m_currentVidCellBase - m_g1VidCellBase.get()) / m_pieceCount) + 1;
}

void CGameAnimationType1000A::NamePieces(int nGroup)
{
    CVidCell* pCells = &m_g1VidCellBase[(nGroup - 1) * m_pieceCount];
    for (int i = 0; i < m_pieceCount; ++i) {
        // The tail is group, piece, sequence and direction, one character each: group 2, first
        // piece, sequence '0' and facing 4 make "MDR12104". The piece stays a digit only up to
        // nine pieces.
        const char szTail[5] = {(char)('0' + nGroup), (char)('1' + i), (char)m_sequenceChar, (char)m_directionChar,
                                '\0'};
        SetCellResRef(pCells[i], m_prefix + szTail);
    }
}

void CGameAnimationType1000A::GetCurrentFrameRect(RECT& rFrame, POINT& ptCenter, LONG)
{
    // The array has a fixed size, so the count is capped at 16; the nine pieces of a known member
    // fit.
    CVidCell* apPieces[16]{};
    const int nPieces = m_pieceCount < 16 ? m_pieceCount : 16;
    for (int i = 0; i < nPieces; ++i)
        apPieces[i] = &m_currentVidCell[i];
    PiecesFrameRect(apPieces, nPieces, rFrame, ptCenter);
}

void CGameAnimationType1000A::SetDirection(WORD nDirection)
{
    m_currentDirection = nDirection & 0x0F;
    m_currentVidCell = m_currentVidCellBase;
    // Directions 9 to 15 use the pieces of their mirror image, so 12 becomes 4. The direction
    // character has to be set before NamePieces, which builds it into the file names.
    const int nFacing = m_currentDirection <= 8 ? m_currentDirection : 16 - m_currentDirection;
    m_directionChar = (BYTE)('0' + nFacing);
    if (m_splitSequenceFiles)
        NamePieces(GroupShown());
    // Each cycle group holds nine facings: group 1 with facing 4 is cycle 13.
    for (int i = 0; i < m_pieceCount; ++i)
        m_currentVidCell[i].SequenceSet((WORD)(m_currentSequenceGroup * 9 + nFacing));
}

CString& CGameAnimationType1000A::GetRangeResRef(CString& sName, BYTE)
{
    sName.Empty();
    if (m_id == 0x1201)
        sName = "MDR2";
    return sName;
}

CString CGameAnimationType1000A::GetMoveSound()
{
    // The result is empty for every id; those from 0x1300 upward are reported as well.
    if (m_id >= 0x1300)
        ReportBadValue("animation member");
    return CString();
}

CString CGameAnimationType1000A::GetWalkingSound(BYTE)
{
    if (!IsKnownId()) {
        ReportBadValue("animation member");
        return CString();
    }
    return MakeLetterVariant("WAL_09", 4);
}

SHORT CGameAnimationType1000A::GetProjectileHeight()
{
    // An unknown id is reported and gets the base class's height instead of 144.
    if (!IsKnownId()) {
        ReportBadValue("animation member");
        return CGameAnimationType::GetProjectileHeight();
    }
    return 144;
}

void CGameAnimationType1000A::IncrementFrame()
{
    // The whole set is stepped in one call, as in DecrementFrame with the opposite sign, so the
    // pieces of one body move on together.
    StepPieces(m_currentVidCell, m_pieceCount, 1);
}

void CGameAnimationType1000A::DecrementFrame()
{
    StepPieces(m_currentVidCell, m_pieceCount, -1);
}

int CGameAnimationType1000A::Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx,
                                    const POINT& ptPos, const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint,
                                    const RECT& rClip, BOOL bAlternateFill, BOOL bOutline, LONG nHeightOffset,
                                    BYTE nTransVal)
{
    AssertRenderable(pOrvanith, pVidMode);
    dwFlags = FacingFlags(dwFlags);
    dwFlags |= CVIDCELL_FXPREP_COPYFROMBACK | CVIDIMG_SHADOW | (nTransVal != 0 ? CVIDIMG_TRANSLUCENT : 0);
    const RenderPass pass{pOrvanith, nSurface, rFx, ptPos, ptReference, rClip, bAlternateFill, bOutline,
                          nHeightOffset, nTransVal};
    // The world the viewport shows: a piece outside it costs no pass.
    LONG nViewX = 0, nViewY = 0;
    pOrvanith->GetViewPosition(nViewX, nViewY);
    const RECT& rViewport = pOrvanith->GetViewportRect();
    // Only the viewport's size is used, its corner being replaced by the view position: a view at
    // x 500 with a viewport from 20 to 660 covers 500 to 1140.
    const RECT rWorld{nViewX, nViewY, nViewX + rViewport.right - rViewport.left,
                      nViewY + rViewport.bottom - rViewport.top};
    // Obtained once for all pieces and released once after the loop. A return from inside the loop
    // would miss that Release.
    CResBitmap* pBitmap =
        m_hasPaletteBitmap && m_currentPaletteBitmap != nullptr ? DemandPaletteBitmap(*m_currentPaletteBitmap) : nullptr;
    int nResult = 0;
    for (int i = 0; i < m_pieceCount; ++i) {
        CVidCell& cell = m_currentVidCell[i];
        POINT ptCenter{};
        SIZE size{};
        cell.GetCurrentCenterPoint(ptCenter, FALSE);
        cell.GetCurrentFrameSize(size, FALSE);
        RECT rScreen{};
        GetScreenRect(rScreen, ptPos, ptCenter, nHeightOffset, size.cx, size.cy);
        // A piece that merely touches an edge counts as outside, since right and bottom are
        // exclusive.
        if (rScreen.right <= rWorld.left || rScreen.left >= rWorld.right || rScreen.bottom <= rWorld.top ||
            rScreen.top >= rWorld.bottom)
            continue;
        if (pBitmap != nullptr)
            LendBitmapPalette(*pBitmap, cell);
        // Reset for each piece, so no piece relies on the preparation made for the one before.
        BOOL bPrepared = FALSE;
        nResult = RenderPiece(pass, dwFlags, cell, rgbTint, bPrepared);
        // The palette is taken back right after drawing, before the bitmap it comes from is
        // released.
        if (pBitmap != nullptr)
            ReturnBitmapPalette(cell);
    }
    if (pBitmap != nullptr)
        pBitmap->Release();
    // The value comes from the last piece drawn, or is 0 when all were skipped.
    return nResult;
}

WORD CGameAnimationType1000A::SetSequence(WORD nSequence)
{
    struct Step {
        int nGroup; // 1-5
        WORD nCycleGroup;
        char chSequence;
        BOOL bRandom;
        WORD nResult;
    };
    // A row gives the cell group, cycle group, file character, random start and the id to report.
    // SEQ_TWITCH with facing 3 thus shows group 4, files ending in "23" and cycle 2 * 9 + 3 = 21.
    Step step{};
    switch (nSequence) {
    case SEQ_AWAKE:
    case SEQ_DIE:
    case SEQ_SLEEP: step = {4, 1, '1', FALSE, nSequence}; break;
    case SEQ_CAST:
    case SEQ_SHOOT: step = {5, 1, '1', FALSE, nSequence}; break;
    case SEQ_CONJURE: step = {2, 0, '0', FALSE, nSequence}; break;
    case SEQ_DAMAGE: step = {4, 0, '0', FALSE, nSequence}; break;
    case SEQ_TURN: step = {2, 0, '0', TRUE, nSequence}; break;
    case SEQ_READY:
    case SEQ_STATE_ON:
    case SEQ_STATE_OFF: step = {2, 0, '0', TRUE, SEQ_READY}; break;
    case SEQ_TWITCH: step = {4, 2, '2', FALSE, nSequence}; break;
    case SEQ_WALK: step = {1, 0, '0', FALSE, nSequence}; break;
    // The three attacks share one set of pieces and are reported to the caller as SEQ_ATTACK.
    case SEQ_SLASH:
    case SEQ_BACKSLASH:
    case SEQ_JAB: step = {3, 0, '0', FALSE, SEQ_ATTACK}; break;
    // An unlisted id leaves group and cycle as they are, starts the current pieces again and is
    // returned unchanged.
    default:
        ReportBadValue("sequence id");
        SetDirection(m_currentDirection);
        StartPiecesFrame(m_currentVidCell, m_pieceCount, FALSE, FALSE);
        return nSequence;
    }
    // Worked out before the fields below are overwritten, because it compares with what was shown
    // until now. Going from SEQ_WALK to SEQ_READY starts at random; asking for SEQ_READY again, or
    // coming from SEQ_CONJURE, which uses the same pieces, does not.
    const BOOL bRandom = step.bRandom && (m_currentSequenceGroup != step.nCycleGroup || GroupShown() != step.nGroup);
    m_currentVidCellBase = &m_g1VidCellBase[(step.nGroup - 1) * m_pieceCount];
    m_currentPaletteBitmap = &m_groupPaletteBitmaps[step.nGroup - 1];
    m_currentSequenceGroup = step.nCycleGroup;
    m_sequenceChar = (BYTE)step.chSequence;
    // SetDirection derives the current cells, file names and cycles from the base, cycle group and
    // sequence character, so all three must be set by now.
    SetDirection(m_currentDirection);
    // The last argument is true for SEQ_AWAKE alone, although SEQ_DIE and SEQ_SLEEP show the same
    // pieces.
    StartPiecesFrame(m_currentVidCell, m_pieceCount, bRandom, step.nResult == SEQ_AWAKE);
    return step.nResult;
}
