// CGameAnimationType7000B.cpp — the older 0x7000 groups: their member table with the colour
// variants' palette bitmaps, the sequence table over G1 and G2, and their drawing flags.
#include "Tarsen/animations/CGameAnimationType7000B.h"

#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

using Member = CGameAnimationType7000A::Member;
// Taken from CGameAnimationType7000A, so resizing a box there resizes it for this table as well.
constexpr RECT BOX_S = CGameAnimationType7000A::BOX;
constexpr RECT BOX_L = CGameAnimationType7000A::LARGE_BOX;

// first, last, prefix, move scale, box, space, fall, blood, gore, interval, false colour, lit, translucent,
// split, palette bitmap; keys are id & 0x0F0F.
const Member s_aType7000BMembers[] = {
    {0x000, 0x000, "MOGH", 7, BOX_S, 3, "FAL_03B", 47, 0, 5, TRUE, TRUE, FALSE, FALSE, nullptr},
    {0x001, 0x001, "MOGN", 6, BOX_S, 3, "FAL_03B", 47, 0, 8, TRUE, TRUE, FALSE, FALSE, nullptr},
    {0x100, 0x100, "MBAS", 6, BOX_L, 5, "FAL_03B", 47, 255, 70, FALSE, TRUE, FALSE, FALSE, nullptr},
    {0x101, 0x101, "MBAS", 6, BOX_L, 5, "FAL_03B", 47, 255, 70, FALSE, TRUE, FALSE, FALSE, "MBAS_GR"},
    {0x200, 0x200, "MBER", 10, BOX_L, 3, "FAL_03B", 47, 255, 60, FALSE, TRUE, FALSE, FALSE, "MBER_BL"},
    {0x201, 0x201, "MBER", 10, BOX_L, 3, "FAL_03B", 47, 255, 60, FALSE, TRUE, FALSE, FALSE, nullptr},
    {0x202, 0x202, "MBER", 10, BOX_L, 3, "FAL_03B", 47, 255, 60, FALSE, TRUE, FALSE, FALSE, "MBER_CA"},
    {0x203, 0x203, "MBER", 10, BOX_L, 3, "FAL_03B", 47, 255, 60, FALSE, TRUE, FALSE, FALSE, "MBER_PO"},
    {0x400, 0x400, "MDOG", 8, BOX_S, 3, "FAL_01B", 47, 255, 150, FALSE, TRUE, FALSE, FALSE, "MDOG_WI"},
    {0x401, 0x401, "MDOG", 8, BOX_S, 3, "FAL_01B", 47, 255, 150, FALSE, TRUE, FALSE, FALSE, "MDOG_WA"},
    {0x402, 0x402, "MDOG", 8, BOX_S, 3, "FAL_01B", 47, 255, 150, FALSE, TRUE, FALSE, FALSE, "MDOG_MO"},
    {0x500, 0x500, "MDOP", 6, BOX_S, 3, "FAL_02B", 60, 0, 5, FALSE, TRUE, FALSE, FALSE, nullptr},
    {0x501, 0x501, "MDOP", 6, BOX_S, 3, "FAL_02B", 60, 0, 5, FALSE, TRUE, FALSE, FALSE, "MDOP_GR"},
    {0x600, 0x60F, "METT", 6, BOX_S, 3, "FAL_02B", 50, 0, 8, FALSE, TRUE, FALSE, FALSE, nullptr},
    {0x700, 0x700, "MGHL", 4, BOX_S, 3, "FAL_02B", 66, 0, 48, FALSE, FALSE, FALSE, FALSE, nullptr},
    {0x701, 0x701, "MGHL", 4, BOX_S, 3, "FAL_02B", 66, 0, 48, FALSE, FALSE, FALSE, FALSE, "MGHL_RE"},
    {0x702, 0x702, "MGHL", 4, BOX_S, 3, "FAL_02B", 66, 0, 48, FALSE, FALSE, FALSE, FALSE, "MGHL_GA"},
    {0x800, 0x80F, "MGIB", 6, BOX_S, 3, "FAL_01B", 47, 0, 8, FALSE, TRUE, FALSE, FALSE, nullptr},
    {0x900, 0x900, "MSLI", 2, BOX_S, 3, "", 7, 255, 24, FALSE, FALSE, TRUE, FALSE, "MSLI_GR"},
    {0x901, 0x901, "MSLI", 2, BOX_S, 3, "", 36, 255, 24, FALSE, FALSE, TRUE, FALSE, "MSLI_OL"},
    {0x902, 0x902, "MSLI", 2, BOX_S, 3, "", 51, 255, 24, FALSE, FALSE, TRUE, FALSE, "MSLI_MU"},
    {0x903, 0x903, "MSLI", 2, BOX_S, 3, "", 37, 255, 24, FALSE, FALSE, TRUE, FALSE, "MSLI_OC"},
    {0x904, 0x904, "MSLI", 2, BOX_S, 3, "", 27, 255, 24, FALSE, FALSE, TRUE, FALSE, nullptr},
    {0xA00, 0xA00, "MSPI", 5, BOX_S, 3, "FAL_02B", 51, 255, 20, FALSE, TRUE, FALSE, FALSE, "MSPI_GI"},
    {0xA01, 0xA01, "MSPI", 5, BOX_S, 3, "FAL_02B", 51, 255, 20, FALSE, TRUE, FALSE, FALSE, "MSPI_HU"},
    {0xA02, 0xA02, "MSPI", 5, BOX_S, 3, "FAL_02B", 51, 255, 20, FALSE, TRUE, FALSE, FALSE, "MSPI_PH"},
    {0xA03, 0xA03, "MSPI", 5, BOX_S, 3, "FAL_02B", 51, 255, 20, FALSE, TRUE, FALSE, FALSE, "MSPI_SW"},
    {0xA04, 0xA04, "MSPI", 5, BOX_S, 3, "FAL_02B", 51, 255, 20, FALSE, TRUE, FALSE, FALSE, "MSPI_WR"},
    {0xB00, 0xB00, "MWLF", 15, BOX_S, 3, "FAL_01B", 47, 255, 150, FALSE, TRUE, FALSE, FALSE, nullptr},
    {0xB01, 0xB01, "MWLF", 15, BOX_S, 3, "FAL_01B", 47, 255, 150, FALSE, TRUE, FALSE, FALSE, "MWLF_WO"},
    {0xB02, 0xB02, "MWLF", 15, BOX_S, 3, "FAL_01B", 47, 255, 150, FALSE, TRUE, FALSE, FALSE, "MWLF_DI"},
    {0xB03, 0xB03, "MWLF", 15, BOX_S, 3, "FAL_01B", 47, 255, 150, FALSE, TRUE, FALSE, FALSE, "MWLF_WI"},
    {0xB04, 0xB04, "MWLF", 15, BOX_S, 3, "FAL_01B", 47, 255, 150, FALSE, TRUE, FALSE, FALSE, "MWLF_VA"},
    {0xB05, 0xB05, "MWLF", 15, BOX_S, 3, "FAL_01B", 47, 255, 150, FALSE, TRUE, FALSE, FALSE, "MWLF_DR"},
    {0xC00, 0xC00, "MXVT", 6, BOX_S, 3, "FAL_01B", 47, 0, 4, TRUE, TRUE, FALSE, FALSE, nullptr},
    {0xC01, 0xC01, "MTAS", 6, BOX_S, 3, "FAL_01B", 47, 0, 4, FALSE, TRUE, FALSE, FALSE, nullptr},
    {0xD00, 0xD0F, "MZOM", 3, BOX_S, 3, "FAL_02B", 37, 0, 8, TRUE, FALSE, FALSE, FALSE, nullptr},
    {0xE00, 0xE00, "MWER", 10, BOX_L, 3, "FAL_02B", 47, 0, 5, FALSE, TRUE, FALSE, FALSE, nullptr},
    {0xE01, 0xE01, "MGWE", 10, BOX_L, 3, "FAL_02B", 47, 0, 5, FALSE, TRUE, FALSE, FALSE, nullptr},
};

constexpr int NUM_TYPE7000B_MEMBERS = (int)(sizeof(s_aType7000BMembers) / sizeof(s_aType7000BMembers[0]));

} // namespace

// Copies the member row by hand, since this class derives directly from CGameAnimationType and
// cannot use ApplyMember. The prefix has to be known before the cells are named, and the cells,
// group and direction limit have to be set before the closing SetDirection.
CGameAnimationType7000B::CGameAnimationType7000B(WORD nId, const BYTE* pColorRangeValues, WORD nDirection)
    : CGameAnimationType(nId)
{
    m_falseColor = TRUE;
    m_bBodyLayerOnly = TRUE;
    SetOffsetTable(0, 10, -10, 10, -10, 0, -10, -10, 0, -10, 10, -10, 10, 0, 10, 10);
    // An id without a row is reported by FindMember and construction goes on: the prefix stays
    // empty and m_falseColor keeps the TRUE set above.
    if (const Member* pMember = CGameAnimationType7000A::FindMember(s_aType7000BMembers, NUM_TYPE7000B_MEMBERS, nId)) {
        const Member& m = *pMember;
        m_prefix = m.pszPrefix;
        m_moveScaleDefault = m_moveScale = m.nMoveScale;
        m_boundingBox = m.box;
        m_personalSpace = m.nPersonalSpace;
        m_fallSound = m.pszFallSound;
        m_bloodColor = m.nBlood;
        m_goreColor = m.nGore;
        m_footstepInterval = m.nFootstepInterval;
        m_falseColor = m.bFalseColor;
        m_affectedByLighting = (BYTE)m.bLit;
        // The row's bSplit is not copied. It is FALSE in every row of this table, and SetSequence
        // here never renames a cell, so setting it to TRUE would change nothing.
        m_translucent = m.bTranslucent;
        // Members of one group often share a prefix and differ by this bitmap: 0x7400 and 0x7401
        // both draw "MDOG", with "MDOG_WI" and "MDOG_WA".
        if (m.pszPaletteBitmap != nullptr) {
            m_hasPaletteBitmap = TRUE;
            m_paletteBitmap.m_cResBitmap.SetResRef(CResRef(m.pszPaletteBitmap), TRUE, TRUE);
        }
    }
    // Tied to the group in the id, not to a table row, so a new row for another group does not
    // bring these bitmaps with it.
    if ((nId & 0xFF00) == 0x7D00) { // the zombie strikes in its own time
        m_rndBase[0].m_cResBitmap.SetResRef(CResRef("rbzomb1"), TRUE, TRUE);
        m_rndBase[1].m_cResBitmap.SetResRef(CResRef("rbzomb2"), TRUE, TRUE);
    }
    // Sets up four cells, a base and an extend cell for each of G1 and G2; SetSequence later
    // switches between them in pairs.
    UseTwoGroupBody(m_prefix, m_g1VidCellBase, m_g2VidCellBase, m_g1VidCellExtend, m_g2VidCellExtend);
    m_currentVidCellBase = &m_g1VidCellBase;
    m_currentVidCellExtend = &m_g1VidCellExtend;
    // Follows the cell setup. Among the rows, only the MOGH, MOGN, MXVT and MZOM members ask for
    // these colours; the others rely on their own or on a palette bitmap.
    if (m_falseColor)
        ApplyFalseColors(pColorRangeValues);
    // Together with the G1 pair this is the state SEQ_READY selects, so a first
    // SetSequence(SEQ_READY) sees no change and asks for no random start.
    m_currentSequenceGroup = 1;
    // Matches Render, which asks for CVIDIMG_SHADOW only while m_bSpriteMirror is off.
    if (m_bSpriteMirror)
        RemoveShadow();
    m_maxUnmirroredDirection = 9;
    SetDirection(nDirection);
}

// Only range 0 can have a name, written into the caller's string. In group 0x7B the last digit
// must also be 0 or 3: 0x7B03 yields "MWLF", 0x7B01 an empty string. Other groups always give
// their prefix, including 0x72, 0x79 and 0x7A, for which CGameAnimationType7000A gives none.
CString& CGameAnimationType7000B::GetRangeResRef(CString& sName, BYTE nRangeId)
{
    sName.Empty();
    const int d = m_id & 0x0F;
    if (nRangeId == 0x00 && ((m_id & 0xFF00) != 0x7B00 || d == 0 || d == 3))
        sName = m_prefix;
    return sName;
}

// An empty name returned with TRUE is passed on as silence, as for 0x7200; the terrain counts only
// when the group has no rule of its own, as for 0x7000.
CString CGameAnimationType7000B::GetWalkingSound(BYTE nTerrain)
{
    CString sName;
    return CGameAnimationType7000A::OwnWalkingSound(m_id, sName) ? sName : MakeWalkingSound(nTerrain);
}

int CGameAnimationType7000B::Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx,
                                    const POINT& ptPos, const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint,
                                    const RECT& rClip, BOOL bAlternateFill, BOOL bOutline, LONG nHeightOffset,
                                    BYTE nTransVal)
{
    AssertRenderable(pOrvanith, pVidMode);
    const BOOL bTranslucent = m_translucent || nTransVal != 0;
    // With mirroring on, the west cell serves both sides and has to be flipped for mirrored
    // directions. With it off there are east cells, so no flip is requested.
    if (m_bSpriteMirror) {
        if (IsMirrored())
            dwFlags |= CVIDCELL_MIRROR_X;
        // The | binds tighter than the ?:, so 0x1 goes only with CVIDCELL_FXPREP_CLEARFILL. A
        // translucent figure needs the background copied in instead, to blend with it.
        dwFlags |= bTranslucent ? CVIDCELL_FXPREP_COPYFROMBACK : CVIDCELL_FXPREP_CLEARFILL | 0x1;
    } else {
        dwFlags |= CVIDCELL_FXPREP_COPYFROMBACK | CVIDIMG_SHADOW;
    }
    if (bTranslucent)
        dwFlags |= CVIDIMG_TRANSLUCENT;
    // A translucent member drawn with 0 gets 128, so it is never handed on as 0; an opaque member
    // keeps the caller's value as it is.
    const BYTE nValue = m_translucent ? CGameAnimationType7000A::TranslucentValue(nTransVal) : nTransVal;
    const RenderPass pass{pOrvanith, nSurface, rFx, ptPos, ptReference, rClip, bAlternateFill, bOutline,
                          nHeightOffset, nValue};
    return RenderBodyWithPalette(pass, dwFlags, rgbTint, m_hasPaletteBitmap ? &m_paletteBitmap : nullptr);
}

// Works like the table in CGameAnimationType7000A, but each cell keeps one file for all its
// groups, so a change of sequence only swaps the cell pair and the group.
WORD CGameAnimationType7000B::SetSequence(WORD nSequence)
{
    struct Step {
        BOOL bG2;
        WORD nGroup;
        BOOL bRandom;
        WORD nResult;
    };
    Step step{};
    switch (nSequence) {
    case SEQ_AWAKE:
    case SEQ_DIE:
    case SEQ_SLEEP: step = {FALSE, 4, FALSE, nSequence}; break;
    case SEQ_CAST:
    // Casting has no group of its own and shows the ready group, yet the requested id is returned,
    // so the caller can still tell it from SEQ_READY. Coming from SEQ_READY, group and cell are
    // unchanged and no random start is asked for.
    case SEQ_CONJURE: step = {FALSE, 1, TRUE, nSequence}; break;
    case SEQ_DAMAGE: step = {FALSE, 3, FALSE, nSequence}; break;
    case SEQ_TURN: step = {FALSE, 2, TRUE, nSequence}; break;
    case SEQ_READY:
    case SEQ_STATE_ON:
    case SEQ_STATE_OFF: step = {FALSE, 1, TRUE, SEQ_READY}; break;
    case SEQ_SHOOT: step = {TRUE, 2, FALSE, nSequence}; break;
    case SEQ_TWITCH: step = {FALSE, 5, FALSE, nSequence}; break;
    case SEQ_WALK: step = {FALSE, 0, FALSE, nSequence}; break;
    case SEQ_SLASH:
    // Slash and jab share group 0 of G2; the caller gets SEQ_ATTACK for either and cannot tell
    // them apart by the result.
    case SEQ_JAB: step = {TRUE, 0, FALSE, SEQ_ATTACK}; break;
    case SEQ_BACKSLASH: step = {TRUE, 1, FALSE, SEQ_ATTACK}; break;
    default:
        ReportBadValue("sequence id");
        // An unknown id leaves the cell pair and group as they are, restarts the frame and is
        // handed back unchanged.
        SetDirection(m_currentDirection);
        StartFrame(FALSE, FALSE);
        return nSequence;
    }
    CVidCell* pCell = step.bG2 ? &m_g2VidCellBase : &m_g1VidCellBase;
    CVidCell* pCellEast = step.bG2 ? &m_g2VidCellExtend : &m_g1VidCellExtend;
    // Compares with the old state, so it has to stay above the assignments. The group alone would
    // not do: SEQ_SHOOT and SEQ_TURN are both group 2, on G2 and G1, and turning after a shot does
    // count as a change.
    const BOOL bRandom = step.bRandom && (m_currentSequenceGroup != step.nGroup || m_currentVidCellBase != pCell);
    m_currentVidCellBase = pCell;
    m_currentVidCellExtend = pCellEast;
    // The east cell is withheld while mirroring, although m_currentVidCellExtend still follows the
    // sequence.
    SetBodyCellPair(pCell, m_bSpriteMirror ? nullptr : pCellEast);
    m_currentSequenceGroup = step.nGroup;
    // Repeats the current direction so that it takes effect on the new pair and group, before
    // StartFrame picks the frame.
    SetDirection(m_currentDirection);
    StartFrame(bRandom, step.nResult == SEQ_AWAKE);
    return step.nResult;
}
