// CGameAnimationType7000A.cpp — the split-file monsters of 0x7000: the member table of the
// class, the files of each sequence, and the family's steps, colours and drawing.
#include "Tarsen/animations/CGameAnimationType7000A.h"

#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

using Member = CGameAnimationType7000A::Member;
// Edges are left, top, right and bottom around zero, so each box is centred on the origin: S spans
// 32 by 24, L 48 by 36 and H 72 by 48.
constexpr RECT S = CGameAnimationType7000A::BOX;
constexpr RECT L = CGameAnimationType7000A::LARGE_BOX;
constexpr RECT H = CGameAnimationType7000A::HUGE_BOX;
// Equal to HUGE_BOX except for a top edge of -26 instead of -24, so this box is not centred
// vertically.
constexpr RECT IGO = {-36, -26, 36, 24};
constexpr RECT GC = {-28, -20, 28, 20};

// first, last, prefix, move scale, box, space, fall, blood, gore, interval, false colour, lit, translucent,
// split, palette bitmap
const Member s_aMembers[] = {
    // The older groups' ids past 7000B's members: the group's values, no colour variant.
    {0x102, 0x10F, "MBAS", 6, L, 5, "FAL_03B", 47, 255, 70, FALSE, TRUE, FALSE, FALSE, nullptr},
    {0x204, 0x20F, "MBER", 10, L, 3, "FAL_03B", 47, 255, 60, FALSE, TRUE, FALSE, FALSE, nullptr},
    {0x403, 0x40F, "MDOG", 8, S, 3, "FAL_01B", 47, 255, 150, FALSE, TRUE, FALSE, FALSE, nullptr},
    {0x502, 0x50F, "MDOP", 6, S, 3, "FAL_02B", 60, 0, 5, FALSE, TRUE, FALSE, FALSE, nullptr},
    {0x703, 0x70F, "", 0, S, 3, "FAL_02B", 66, 0, -1, FALSE, FALSE, FALSE, FALSE, nullptr},
    {0x905, 0x90F, "MSLI", 2, L, 3, "", 47, 255, 24, FALSE, FALSE, TRUE, FALSE, nullptr},
    {0xA05, 0xA0F, "MSPI", 9, L, 5, "FAL_02B", 51, 255, 20, FALSE, TRUE, FALSE, FALSE, nullptr},
    {0xB06, 0xB0F, "MWLF", 15, S, 3, "FAL_01B", 47, 255, 150, FALSE, TRUE, FALSE, FALSE, nullptr},
    {0xC02, 0xC0F, "", 6, S, 3, "FAL_01B", 47, 0, 4, TRUE, TRUE, FALSE, FALSE, nullptr},
    {0xE02, 0xE0F, "", 10, L, 3, "FAL_02B", 47, 0, 5, FALSE, TRUE, FALSE, FALSE, nullptr},
    // The elementals.
    {0x300, 0x300, "MEAE", 10, L, 5, "FAL_03B", 50, 255, 8, FALSE, TRUE, FALSE, TRUE, nullptr},
    {0x302, 0x302, "MEAE", 10, H, 3, "FAL_03B", 50, 255, 6, FALSE, TRUE, FALSE, TRUE, "MEAE_SH"},
    {0x310, 0x310, "MFIE", 10, L, 3, "FAL_03B", 50, 255, 8, FALSE, TRUE, FALSE, TRUE, nullptr},
    {0x311, 0x311, "MFIS", 7, L, 3, "FAL_02B", 50, 255, 8, FALSE, TRUE, FALSE, TRUE, nullptr},
    {0x320, 0x320, "MAIR", 10, L, 3, "FAL_03B", 50, 255, 8, FALSE, TRUE, TRUE, TRUE, nullptr},
    {0x321, 0x321, "MAIS", 7, S, 3, "FAL_02B", 50, 255, 8, FALSE, TRUE, TRUE, TRUE, nullptr},
    {0x330, 0x3FF, "", 0, L, 3, "FAL_02B", 50, 255, -1, FALSE, TRUE, FALSE, FALSE, nullptr},
    // The great monsters, by the whole low byte.
    {0xF00, 0xF00, "MTRO", 10, L, 5, "FAL_03B", 50, 255, 8, FALSE, TRUE, FALSE, TRUE, nullptr},
    {0xF01, 0xF01, "MMIN", 8, S, 3, "FAL_01B", 61, 0, 6, FALSE, TRUE, FALSE, TRUE, nullptr},
    {0xF02, 0xF02, "MBEH", 8, H, 5, "FAL_03B", 61, 255, -1, FALSE, TRUE, FALSE, TRUE, nullptr},
    {0xF03, 0xF03, "MIMP", 11, S, 3, "FAL_01B", 61, 255, -1, FALSE, TRUE, FALSE, TRUE, nullptr},
    {0xF04, 0xF04, "MIGO", 13, IGO, 7, "FAL_03B", 26, 255, 6, FALSE, FALSE, FALSE, TRUE, nullptr},
    {0xF05, 0xF05, "MDJI", 11, S, 3, "FAL_02B", 47, 255, -1, FALSE, TRUE, FALSE, TRUE, nullptr},
    {0xF06, 0xF06, "MDJL", 11, S, 3, "FAL_02B", 47, 255, 9, FALSE, TRUE, FALSE, TRUE, nullptr},
    {0xF07, 0xF07, "MGLC", 13, L, 3, "FAL_03B", 93, 255, 6, FALSE, FALSE, FALSE, TRUE, nullptr},
    {0xF08, 0xF08, "MOTY", 4, L, 3, "FAL_03B", 47, 255, 2, FALSE, TRUE, FALSE, TRUE, nullptr},
    {0xF0A, 0xF0A, "MGCP", 15, GC, 3, "FAL_02B", 47, 0, 150, FALSE, TRUE, FALSE, TRUE, nullptr},
    {0xF0B, 0xF0B, "MGCL", 15, GC, 3, "FAL_02B", 47, 0, 150, FALSE, TRUE, FALSE, TRUE, nullptr},
    {0xF10, 0xF10, "MRAK", 10, S, 3, "FAL_02B", 47, 0, 8, FALSE, TRUE, FALSE, TRUE, nullptr},
    {0xF13, 0xF13, "MSNK", 13, L, 3, "FAL_03B", 47, 255, 4, FALSE, TRUE, FALSE, TRUE, nullptr},
    {0xF18, 0xF18, "ADER", 8, L, 3, "FAL_02B", 47, 255, -1, FALSE, TRUE, FALSE, TRUE, nullptr},
    {0xF24, 0xF24, "NPIR", 9, S, 3, "FAL_02B", 47, 0, 4, FALSE, TRUE, FALSE, TRUE, nullptr},
    {0xF27, 0xF27, "MDRO", 9, S, 3, "FAL_02B", 47, 0, 4, FALSE, TRUE, FALSE, TRUE, nullptr},
    {0xF29, 0xF29, "MFDR", 9, S, 3, "FAL_02B", 47, 0, 4, FALSE, TRUE, FALSE, TRUE, nullptr},
    {0xF2A, 0xF2A, "NSAI", 5, L, 3, "FAL_02B", 47, 0, 6, FALSE, TRUE, FALSE, TRUE, nullptr},
    {0xF2E, 0xF2E, "MRAV", 9, H, 5, "FAL_03B", 47, 255, -1, FALSE, TRUE, FALSE, TRUE, nullptr},
    {0xF2F, 0xF2F, "MSPS", 9, S, 3, "FAL_01B", 47, 255, -1, FALSE, TRUE, FALSE, TRUE, nullptr},
    {0xF32, 0xF32, "MSLY", 9, L, 3, "FAL_02B", 47, 0, -1, FALSE, TRUE, FALSE, TRUE, nullptr},
    {0xF38, 0xF38, "MEYE", 12, L, 3, "FAL_01B", 47, 255, -1, FALSE, TRUE, FALSE, FALSE, nullptr},
};

// Derived from the array, so a row can be added without a second edit.
constexpr int NUM_MEMBERS = (int)(sizeof(s_aMembers) / sizeof(s_aMembers[0]));

// Compares the whole high byte, so nGroup must have a zero low byte: 0x7302 masks to 0x7300 and
// matches that group.
BOOL IsGroup(WORD nId, WORD nGroup)
{
    return (nId & 0xFF00) == nGroup;
}

} // namespace

// The member row is applied first because the cell names are built from its prefix. Cells, colours
// and sequence group are then set, and SetDirection comes last so that it finds all of them in
// place.
CGameAnimationType7000A::CGameAnimationType7000A(WORD nId, const BYTE* pColorRangeValues, WORD nDirection)
    : CGameAnimationType(nId)
{
    // Stands only when no row is found; ApplyMember otherwise replaces it with the row's value.
    m_falseColor = TRUE;
    m_bBodyLayerOnly = TRUE;
    SetOffsetTable(0, 10, -10, 10, -10, 0, -10, -10, 0, -10, 10, -10, 10, 0, 10, 10);
    ApplyMember(FindMember(s_aMembers, NUM_MEMBERS, nId));
    if (IsGroup(nId, 0x7300) || IsGroup(nId, 0x7F00))
        m_pathSmooth = 1;
    // Names without a digit. Members with split files get the wanted cell renamed by SetSequence;
    // the others keep these two names for good.
    SetCellResRef(m_g1VidCellBase, m_prefix + "G1");
    SetCellResRef(m_g2VidCellBase, m_prefix + "G2");
    // No east cell is passed, since the far side is always mirrored from the one cell.
    UseBodyCells(&m_g1VidCellBase, nullptr, Layout::Nine, Mirroring::Always);
    // UseBodyCells is given G1 alone, so G2 is entered here, before ApplyFalseColors runs.
    m_apColorCells[1] = &m_g2VidCellBase;
    m_currentVidCellBase = &m_g1VidCellBase;
    if (m_falseColor)
        ApplyFalseColors(pColorRangeValues);
    // Group 1 on G1 is what SEQ_READY selects, and its split file is the one without a digit, so
    // the names set above already fit it.
    m_currentSequenceGroup = 1;
    m_maxUnmirroredDirection = 8;
    SetDirection(nDirection);
}

// Bits 8-11 choose the class and the last digit is held against that class's first member; bits
// 4-7 are ignored and the top digit is not tested, so the caller must already know the id is
// 0x7xxx. With 5 as the entry for class 9, 0x7904 is refused and 0x7905 accepted. A changed entry
// must be matched by the first and last keys of that class in both member tables.
bool CGameAnimationType7000A::IsType(WORD nId)
{
    const int n = (nId >> 8) & 0x0F;
    const int m = nId & 0x0F;
    // The first member digit of each class that this family draws; -1: none of them.
    static const int s_anFirstMember[16] = {2, 2, 4, 0, 3, 2, -1, 3, -1, 5, 5, 6, 2, -1, 2, 0};
    // The sign test is needed because m is never below 0: a class marked -1 would otherwise accept
    // every digit.
    return s_anFirstMember[n] >= 0 && m >= s_anFirstMember[n];
}

// Scans the rows in order and returns the first whose inclusive range holds the key. The result
// points into the caller's table, so nothing is to be freed, and the table must outlive its use.
const CGameAnimationType7000A::Member* CGameAnimationType7000A::FindMember(const Member* pTable, int nRows, WORD nId)
{
    // The two wide groups use bits 4-7 to tell members apart: 0x7F13 gives 0xF13, the MSNK row,
    // where the narrow mask would give 0xF03, the MIMP row. Elsewhere 0x7A15 and 0x7A05 both give
    // 0xA05.
    const WORD nKey = IsGroup(nId, 0x7300) || IsGroup(nId, 0x7F00) ? (WORD)(nId & 0x0FFF) : (WORD)(nId & 0x0F0F);
    for (int i = 0; i < nRows; ++i)
        if (nKey >= pTable[i].nFirst && nKey <= pTable[i].nLast)
            return &pTable[i];
    ReportBadValue("animation member");
    return nullptr;
}

void CGameAnimationType7000A::ApplyMember(const Member* pMember)
{
    // Without a row the prefix stays empty, so the constructor names the cells plain "G1" and
    // "G2".
    if (pMember == nullptr)
        return;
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
    m_translucent = m.bTranslucent;
    m_splitSequenceFiles = m.bSplit;
    // With a null name m_hasPaletteBitmap stays FALSE, and Render then passes no palette bitmap.
    if (m.pszPaletteBitmap != nullptr) {
        m_hasPaletteBitmap = TRUE;
        m_paletteBitmap.m_cResBitmap.SetResRef(CResRef(m.pszPaletteBitmap), TRUE, TRUE);
    }
}

// The return value says whether sName is the final answer, not whether there is a sound: TRUE with
// an empty name means silence. CGameAnimationType7000B calls this too, so a change here reaches
// both families.
BOOL CGameAnimationType7000A::OwnWalkingSound(WORD nId, CString& sName)
{
    // Cleared first because the silent case and the FALSE case both return without writing a name.
    sName.Empty();
    // The last three are compared as whole ids, so 0x7F12 does not count as 0x7F02 and goes on to
    // the terrain's footstep.
    if (IsGroup(nId, 0x7200) || IsGroup(nId, 0x7B00) || nId == 0x7F02 || nId == 0x7F06 || nId == 0x7F10)
        return TRUE; // no steps: the shared empty name
    if (nId == 0x7302)
        sName = MakeLetterVariant("WAL_30", 4);
    else if (IsGroup(nId, 0x7400))
        sName = MakeLetterVariant("WAL_31", 1);
    else if (IsGroup(nId, 0x7900))
        sName = MakeLetterVariant("WAL_15", 5);
    else if (IsGroup(nId, 0x7A00))
        sName = MakeLetterVariant("WAL_14", 5);
    else
        return FALSE; // the other great monsters step by the terrain
    return TRUE;
}

CString CGameAnimationType7000A::GetWalkingSound(BYTE nTerrain)
{
    CString sName;
    return OwnWalkingSound(m_id, sName) ? sName : MakeWalkingSound(nTerrain);
}

// Gives one fixed square with its centre at half its side, whatever the member; the size from the
// member row is kept apart in m_boundingBox.
void CGameAnimationType7000A::GetBoxTable(RECT& rBox, POINT& ptCenter, LONG)
{
    rBox = RECT{0, 0, 1024, 1024};
    ptCenter = POINT{512, 512};
}

// Fills the caller's string and returns that same string. Only range 0 can have a name; any other
// range gets an empty one.
CString& CGameAnimationType7000A::GetRangeResRef(CString& sName, BYTE nRangeId)
{
    sName.Empty();
    if (nRangeId != 0x00)
        return sName;
    // The whole 0x7F group shares one name regardless of prefix. Of the rest, four groups get an
    // empty name and the others their prefix: 0x7403 yields "MDOG", 0x7905 nothing.
    if (IsGroup(m_id, 0x7F00))
        sName = "MMI2";
    else if (!IsGroup(m_id, 0x7200) && !IsGroup(m_id, 0x7900) && !IsGroup(m_id, 0x7A00) && !IsGroup(m_id, 0x7B00))
        sName = m_prefix;
    return sName;
}

BYTE CGameAnimationType7000A::TranslucentValue(BYTE nTransVal)
{
    if (nTransVal == 0)
        return 128;
    // Integer division drops the fraction: 128 gives 128 + 64 = 192. Only an input of 255 reaches
    // 256, which the cast would wrap to 0 if it were not capped.
    const int nValue = 128 + (128 * nTransVal) / 255;
    return (BYTE)(nValue > 255 ? 255 : nValue);
}

int CGameAnimationType7000A::Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx,
                                    const POINT& ptPos, const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint,
                                    const RECT& rClip, BOOL bAlternateFill, BOOL bOutline, LONG nHeightOffset,
                                    BYTE nTransVal)
{
    AssertRenderable(pOrvanith, pVidMode);
    dwFlags = FacingFlags(dwFlags) | CVIDCELL_FXPREP_COPYFROMBACK | CVIDIMG_SHADOW;
    // A nonzero value from the caller makes even an opaque member translucent for this draw.
    if (m_translucent || nTransVal != 0)
        dwFlags |= CVIDIMG_TRANSLUCENT;
    // Only translucent members have the caller's value moved into the range from 128 up; for the
    // others it passes unchanged, and 0 leaves them opaque.
    const BYTE nValue = m_translucent ? TranslucentValue(nTransVal) : nTransVal;
    const RenderPass pass{pOrvanith, nSurface, rFx, ptPos, ptReference, rClip, bAlternateFill, bOutline,
                          nHeightOffset, nValue};
    return RenderBodyWithPalette(pass, dwFlags, rgbTint, m_hasPaletteBitmap ? &m_paletteBitmap : nullptr);
}

// The switch only fills a Step; the shared tail then selects the cell, renames it for split
// members, and restarts direction and frame. The return value is the sequence actually entered,
// which can differ from the request: SEQ_STATE_ON comes back as SEQ_READY, and the three melee
// swings as SEQ_ATTACK.
WORD CGameAnimationType7000A::SetSequence(WORD nSequence)
{
    struct Step {
        int nCell; // 1: G1, 2: G2
        WORD nGroup;
        char chDigit; // 0: none
        BOOL bRandom;
        WORD nResult;
    };
    Step step{};
    switch (nSequence) {
    case SEQ_AWAKE:
    case SEQ_DIE:
    case SEQ_SLEEP: step = {1, 4, '4', FALSE, nSequence}; break;
    case SEQ_CAST: step = {2, 6, '6', FALSE, nSequence}; break;
    case SEQ_CONJURE: step = {2, 5, '5', FALSE, nSequence}; break;
    case SEQ_DAMAGE: step = {1, 3, '3', FALSE, nSequence}; break;
    case SEQ_TURN: step = {1, 2, '2', TRUE, nSequence}; break;
    case SEQ_READY:
    case SEQ_STATE_ON:
    case SEQ_STATE_OFF: step = {1, 1, 0, TRUE, SEQ_READY}; break;
    case SEQ_SHOOT: step = {2, 3, '3', FALSE, nSequence}; break;
    case SEQ_TWITCH: step = {1, 5, '5', FALSE, nSequence}; break;
    // Group and file digit differ here: walking is group 0 but lies in the file with digit 1,
    // because the file without a digit holds the ready group 1.
    case SEQ_WALK: step = {1, 0, '1', FALSE, nSequence}; break;
    case SEQ_SLASH: step = {2, 0, 0, FALSE, SEQ_ATTACK}; break;
    case SEQ_BACKSLASH: step = {2, 1, '1', FALSE, SEQ_ATTACK}; break;
    case SEQ_JAB: step = {2, 2, '2', FALSE, SEQ_ATTACK}; break;
    default:
        ReportBadValue("sequence id");
        // An unknown id keeps the current cell and group, restarts their frames and is returned as
        // it came.
        SetDirection(m_currentDirection);
        StartFrame(FALSE, FALSE);
        return nSequence;
    }
    CVidCell* pCell = step.nCell == 1 ? &m_g1VidCellBase : &m_g2VidCellBase;
    // Must be worked out before the members below are overwritten. A repeated SEQ_READY finds the
    // same group and cell and gets no random start. The cell is compared as well because groups
    // repeat across cells: SEQ_JAB and SEQ_TURN are both group 2, on G2 and G1.
    const BOOL bRandom = step.bRandom && (m_currentSequenceGroup != step.nGroup || m_currentVidCellBase != pCell);
    if (m_splitSequenceFiles) {
        m_sequenceDigit = (BYTE)step.chDigit;
        CString sName = m_prefix + (step.nCell == 1 ? "G1" : "G2");
        if (step.chDigit != 0)
            sName += CString(step.chDigit);
        // For prefix "MTRO", SEQ_CAST names the G2 cell "MTROG26" and SEQ_READY names the G1 cell
        // "MTROG1". This comes before SetDirection and StartFrame so that they work on the right
        // file.
        SetCellResRef(*pCell, sName);
    }
    m_currentVidCellBase = pCell;
    SetBodyCellPair(pCell, nullptr);
    m_currentSequenceGroup = step.nGroup;
    // The direction itself is unchanged; it is set again because the cell and group under it are
    // new.
    SetDirection(m_currentDirection);
    StartFrame(bRandom, step.nResult == SEQ_AWAKE);
    return step.nResult;
}
