// CGameAnimationTypeE000.cpp — the creature kinds of 0xE000, their fourteen cells, the
// direction and sequence rules, the range names, the steps and drawing.
#include "Tarsen/animations/CGameAnimationTypeE000.h"

#include <cstdio>

#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

// Gives each 0xExxx creature fourteen cells, one for each kind of action, and moves between them
// as sequences are requested. The constructor finds the creature's row, loads a cell per suffix
// and starts on the walk cell. SetSequence asks SequenceCell which cell answers a request,
// installs the west and east pair, then applies direction and finally the starting frame. The low
// digit of the id says which optional cells a creature has, so the same row serves ids that differ
// only in that digit.
const CGameAnimationTypeE000::CellSlot CGameAnimationTypeE000::CELL_SLOTS[NUM_CELLS] = {
    {"A1", 0}, {"A2", 8}, {"A3", 4}, {"A4", 2}, {"Gu", 0}, {"Sl", 0}, {"De", 0},
    {"GH", 0}, {"Sd", 0}, {"Sc", 0}, {"Sp", 1}, {"Ca", 1}, {"Tw", 0}, {"Wk", 0},
};

// key, prefix, move scale, start, half-width, half-height, space, blood, gore, footstep interval, lit, hit delay
const CGameAnimationTypeE000::Member CGameAnimationTypeE000::MEMBERS[] = {
    {0xE000, "MBET", 7, 7, 24, 18, 3, 51, 0, 5, TRUE, 10},
    {0xE010, "MBBM", 7, 7, 16, 12, 3, 51, 0, 5, TRUE, 10},
    {0xE020, "MBBR", 7, 7, 16, 12, 3, 51, 0, 5, TRUE, 10},
    {0xE030, "MBFI", 7, 7, 16, 12, 3, 51, 0, 5, TRUE, 10},
    {0xE040, "MBRH", 7, 7, 64, 48, 7, 51, 255, 5, TRUE, 10},
    {0xE050, "MREM", 9, 9, 64, 48, 5, 51, 255, 14, TRUE, 10},
    {0xE060, "MHOH", 7, 7, 24, 16, 3, 51, 255, 14, TRUE, 10},
    {0xE100, "MCYC", 7, 7, 48, 36, 5, 47, 255, 15, TRUE, 10},
    {0xE110, "METN", 7, 7, 48, 36, 5, 47, 255, 10, TRUE, 10},
    {0xE130, "MGFR", 7, 7, 48, 36, 5, 47, 255, 15, TRUE, 10},
    {0xE140, "MGVE", 7, 7, 36, 24, 5, 47, 255, 10, TRUE, 10},
    {0xE150, "MGFO", 7, 7, 36, 24, 5, 47, 255, 10, TRUE, 26},
    {0xE210, "MELE", 7, 7, 36, 24, 3, 34, 255, 10, FALSE, 10},
    {0xE220, "MELF", 7, 7, 36, 24, 3, 34, 255, 10, TRUE, 10},
    {0xE230, "MELW", 7, 7, 36, 24, 3, 34, 255, 10, FALSE, 10},
    {0xE240, "MHAR", 7, 7, 24, 18, 3, 47, 255, 10, TRUE, 10},
    {0xE250, "MWWE", 7, 7, 36, 24, 3, 31, 255, 10, TRUE, 10},
    {0xE260, "MFEY", 7, 7, 24, 18, 3, 47, 255, 10, TRUE, 10},
    {0xE270, "MDTR", 7, 7, 24, 18, 3, 48, 255, 10, TRUE, 10},
    {0xE280, "MFE2", 7, 7, 24, 18, 3, 47, 255, 10, TRUE, 10},
    {0xE290, "MEW2", 7, 7, 24, 18, 3, 34, 255, 10, FALSE, 10},
    {0xE300, "MGH2", 7, 7, 16, 12, 3, 63, 0, 9, FALSE, 10},
    {0xE310, "MGH3", 7, 7, 16, 12, 3, 63, 0, 9, FALSE, 10},
    {0xE320, "MWIG", 7, 7, 16, 12, 3, 65, 0, 9, FALSE, 10},
    {0xE330, "MZO2", 3, 3, 16, 12, 3, 63, 0, 12, FALSE, 10},
    {0xE340, "MZO3", 3, 3, 16, 12, 3, 63, 0, 12, FALSE, 10},
    {0xE350, "MWI2", 7, 7, 16, 12, 3, 65, 0, 9, FALSE, 10},
    {0xE360, "MWI3", 7, 7, 16, 12, 3, 65, 0, 9, FALSE, 10},
    {0xE380, "MMUM", 4, 4, 16, 12, 3, 63, 0, 12, FALSE, 10},
    {0xE390, "MHIS", 4, 4, 16, 12, 3, 47, 0, 12, FALSE, 10},
    {0xE3A0, "MDRD", 4, 4, 24, 18, 3, 47, 0, 14, FALSE, 10},
    {0xE3B0, "MWAV", 4, 4, 16, 12, 3, 63, 0, 12, FALSE, 10},
    {0xE400, "MGO1", 7, 7, 16, 12, 3, 66, 0, 8, TRUE, 11},
    {0xE410, "MGO2", 7, 7, 16, 12, 3, 66, 0, 8, TRUE, 11},
    {0xE420, "MGO3", 7, 7, 16, 12, 3, 66, 0, 8, TRUE, 11},
    {0xE430, "MGO4", 7, 7, 16, 12, 3, 66, 0, 8, TRUE, 11},
    {0xE440, "MSVI", 7, 7, 16, 12, 3, 47, 0, 7, TRUE, 10},
    {0xE450, "MSV2", 7, 7, 16, 12, 3, 47, 0, 7, TRUE, 10},
    {0xE460, "MGWO", 11, 11, 24, 18, 3, 47, 0, 8, TRUE, 10},
    {0xE470, "MGOC", 7, 7, 16, 12, 3, 66, 0, 8, TRUE, 11},
    {0xE480, "MGW2", 11, 11, 24, 18, 3, 47, 0, 8, TRUE, 10},
    {0xE490, "MGO5", 7, 7, 16, 12, 3, 66, 0, 8, TRUE, 11},
    {0xE510, "MGIR", 7, 7, 36, 24, 3, 24, 255, 10, FALSE, 10},
    {0xE520, "MGIC", 7, 7, 36, 24, 3, 31, 255, 10, FALSE, 10},
    {0xE620, "MSKB", 7, 7, 24, 18, 3, 63, 255, 12, FALSE, 10},
    {0xE700, "MMIN", 7, 7, 24, 18, 3, 47, 0, 8, TRUE, 10},
    {0xE710, "MTRO", 7, 7, 24, 18, 3, 66, 0, 9, TRUE, 10},
    {0xE720, "MTIC", 7, 7, 24, 18, 3, 56, 0, 10, TRUE, 10},
    {0xE730, "MTSN", 7, 7, 24, 18, 3, 56, 0, 10, TRUE, 10},
    {0xE750, "MUMB", 7, 7, 24, 18, 3, 65, 255, 9, TRUE, 10},
    {0xE760, "MYET", 7, 7, 24, 18, 3, 47, 255, 8, TRUE, 10},
    {0xE770, "MBA4", 7, 7, 16, 12, 3, 47, 255, 8, TRUE, 10},
    {0xE780, "MBA5", 7, 7, 16, 12, 3, 47, 255, 8, TRUE, 10},
    {0xE790, "MBA6", 7, 7, 16, 12, 3, 47, 255, 8, TRUE, 10},
    {0xE7A0, "MBAI", 7, 7, 24, 18, 3, 47, 255, 8, TRUE, 10},
    {0xE7B0, "MBOA", 9, 9, 24, 18, 3, 47, 255, 8, TRUE, 10},
    {0xE7C0, "MABW", 7, 7, 24, 18, 3, 47, 0, 10, TRUE, 10},
    {0xE7D0, "MMAL", 7, 7, 16, 12, 3, 47, 0, 10, TRUE, 10},
    {0xE7E0, "MSCR", 7, 7, 24, 18, 3, 47, 255, 9, TRUE, 10},
    {0xE7F0, "MUM2", 7, 7, 24, 18, 3, 65, 255, 8, TRUE, 10},
    {0xE800, "MOR6", 7, 7, 16, 12, 3, 47, 0, 9, TRUE, 21},
    {0xE810, "MOR1", 7, 7, 16, 12, 3, 47, 0, 9, TRUE, 21},
    {0xE820, "MOR2", 7, 7, 16, 12, 3, 47, 0, 9, TRUE, 21},
    {0xE830, "MOR3", 7, 7, 16, 12, 3, 47, 0, 9, TRUE, 21},
    {0xE840, "MOR4", 7, 7, 16, 12, 3, 47, 0, 9, TRUE, 21},
    {0xE850, "MOR5", 7, 7, 16, 12, 3, 47, 0, 9, TRUE, 21},
    {0xE860, "MNO1", 7, 7, 24, 18, 3, 47, 0, 9, TRUE, 10},
    {0xE870, "MNO2", 7, 7, 24, 18, 3, 47, 0, 9, TRUE, 10},
    {0xE880, "MNO3", 7, 7, 24, 18, 3, 47, 255, 10, TRUE, 10},
    {0xE890, "MLI3", 7, 7, 36, 24, 5, 37, 255, 9, TRUE, 10},
    {0xE8A0, "MYU3", 7, 7, 16, 12, 3, 47, 0, 5, TRUE, 10},
    {0xE8B0, "MYUH", 7, 7, 16, 12, 3, 47, 0, 5, TRUE, 10},
    {0xE8C0, "MBUG", 7, 7, 28, 20, 3, 47, 0, 5, TRUE, 10},
    {0xE8D0, "MNOS", 7, 7, 24, 18, 3, 47, 0, 9, TRUE, 10},
    {0xE8E0, "MBU2", 7, 7, 28, 20, 3, 47, 0, 5, TRUE, 10},
    {0xE8F0, "MOR7", 7, 7, 16, 12, 3, 47, 0, 9, TRUE, 21},
    {0xE900, "MSH1", 7, 7, 16, 12, 3, 66, 255, 5, FALSE, 10},
    {0xE910, "MSH2", 7, 7, 16, 12, 3, 66, 255, 5, FALSE, 10},
    {0xE920, "MGHO", 7, 7, 16, 12, 3, 63, 255, 5, FALSE, 10},
    {0xEA20, "MCRD", 7, 7, 24, 18, 3, 37, 255, 5, TRUE, 10},
    {0xEB00, "MANI", 7, 7, 24, 18, 3, 27, 255, 10, FALSE, 10},
    {0xEB10, "MAN2", 7, 7, 24, 18, 3, 27, 255, 10, FALSE, 10},
    {0xEB20, "MAN3", 7, 7, 24, 18, 3, 27, 255, 10, FALSE, 10},
    {0xEB30, "MBE1", 7, 7, 36, 24, 3, 47, 255, 9, TRUE, 10},
    {0xEB40, "MBE2", 7, 7, 16, 12, 3, 47, 255, 8, TRUE, 10},
    {0xEB51, "MSEE", 5, 5, 16, 12, 3, 47, 0, 9, TRUE, 10},
    {0xEB52, "MFIR", 7, 7, 24, 18, 3, 47, 0, 5, TRUE, 10},
    {0xEB60, "MLIC", 5, 5, 16, 12, 3, 63, 255, 9, FALSE, 10},
    {0xEB70, "MLER", 5, 5, 16, 12, 3, 66, 255, 9, FALSE, 10},
    {0xEB80, "MMAN", 7, 7, 24, 18, 3, 47, 0, 5, TRUE, 10},
    {0xEB90, "MMYC", 7, 7, 24, 18, 3, 47, 255, 5, FALSE, 10},
    {0xEBA0, "MMY2", 7, 7, 24, 18, 3, 58, 255, 5, FALSE, 10},
    {0xEBB0, "MSHR", 0, 0, 24, 18, 3, 46, 255, 5, FALSE, 10},
    {0xEBC0, "MTAN", 7, 7, 24, 18, 3, 47, 255, 5, TRUE, 10},
    {0xEBD0, "MSAL", 7, 7, 16, 12, 3, 47, 0, 5, TRUE, 10},
    {0xEBE0, "MSA2", 7, 7, 16, 12, 3, 56, 0, 5, FALSE, 10},
    {0xEBF0, "MARU", 7, 7, 16, 12, 3, 47, 0, 8, TRUE, 10},
    {0xEC00, "MWDR", 9, 8, 36, 24, 5, 47, 0, 9, TRUE, 10},
    {0xEC10, "MCHY", 7, 7, 16, 12, 5, 47, 0, 9, TRUE, 10},
    {0xEC20, "MSHE", 7, 7, 24, 18, 3, 47, 0, 9, TRUE, 10},
    {0xEC30, "MCHI", 7, 7, 48, 36, 5, 47, 0, 9, TRUE, 10},
    {0xEC40, "MDH1", 7, 7, 24, 18, 3, 47, 0, 9, TRUE, 10},
    {0xEC50, "MDH2", 7, 7, 24, 18, 3, 47, 0, 9, TRUE, 10},
    {0xED00, "MCOR", 7, 7, 24, 18, 3, 47, 255, 8, TRUE, 10},
    {0xED10, "MGLA", 7, 7, 24, 18, 3, 47, 255, 8, TRUE, 10},
    {0xED20, "MLEM", 7, 7, 24, 18, 3, 47, 255, 8, TRUE, 10},
    {0xEE00, "MWEB", 7, 7, 24, 18, 3, 47, 255, 9, TRUE, 10},
    {0xEE10, "MWRA", 7, 7, 24, 18, 3, 47, 255, 9, TRUE, 10},
    {0xEF00, "MISA", 7, 7, 24, 18, 3, 47, 255, 9, TRUE, 10},
    {0xEF10, "MMAD", 7, 7, 24, 18, 3, 47, 255, 9, TRUE, 10},
    {0xEF20, "MWOR", 13, 13, 24, 18, 3, 47, 255, 9, TRUE, 10},
    {0xEF50, "MKG1", 0, 0, 16, 12, 3, 91, 0, 9, FALSE, 10},
    {0xEF60, "MKG2", 0, 0, 16, 12, 3, 91, 0, 9, FALSE, 10},
    {0xEF70, "MKG3", 0, 0, 16, 12, 3, 91, 0, 9, FALSE, 10},
    {0xEF90, "MWIL", 10, 10, 16, 12, 3, 63, 255, 9, TRUE, 10},
    {0xEFA0, "MGEN", 7, 7, 16, 12, 3, 255, 0, 9, TRUE, 10},
    {0xEFB0, "MGEN", 7, 7, 24, 18, 3, 255, 0, 9, TRUE, 10},
    {0xEFC0, "MGEN", 7, 7, 36, 24, 3, 255, 0, 9, TRUE, 10},
    {0xEFD0, "MGEN", 7, 7, 48, 36, 5, 255, 0, 9, TRUE, 10},
    {0xEFE0, "MGEN", 7, 7, 12, 9, 3, 255, 0, 9, TRUE, 10},
    {0xEFF0, "MGEN", 7, 7, 64, 48, 7, 255, 0, 9, TRUE, 10},
};
// Taken from the array itself, so a new row is searched without touching a count.
const int CGameAnimationTypeE000::NUM_MEMBERS = (int)(sizeof(MEMBERS) / sizeof(MEMBERS[0]));

namespace {

// Both ends are inclusive, and the dropped low digit means that a creature's optional actions do
// not affect the match.
struct IdRange {
    WORD nFirst, nLast; // id >> 4
};
// Groups of ids that creature data may carry without naming a creature: an empty prefix,
// nothing reported. Every other id without a row is refused.
const IdRange s_aEmptyRanges[] = {
    {0xEB5, 0xEB5}, {0xEC6, 0xECF}, {0xED3, 0xEDF}, {0xEE2, 0xEEF}, {0xEF3, 0xEF4}, {0xEF8, 0xEF8},
};
// Consulted only for footsteps. An id may have a full row above and still be silent, as 0xE900
// does.
const IdRange s_aSilentRanges[] = {
    {0xE00, 0xE05}, {0xE24, 0xE26}, {0xE28, 0xE28}, {0xE3B, 0xE3B}, {0xE8A, 0xE8A}, {0xE90, 0xE92},
    {0xEA2, 0xEA2}, {0xEB9, 0xEBE}, {0xED2, 0xED2}, {0xEF9, 0xEF9},
};

// The array's size is part of the parameter type, so both tables can be walked whole without
// passing a length.
template <size_t N>
BOOL InRanges(const IdRange (&aRanges)[N], WORD nId)
{
    // 0xEC7A becomes 0xEC7, which lies within 0xEC6 to 0xECF and so counts as an accepted id
    // without a creature.
    const WORD n = (WORD)(nId >> 4);
    for (const IdRange& r : aRanges)
        if (n >= r.nFirst && n <= r.nLast)
            return TRUE;
    return FALSE;
}

} // namespace

// There are three outcomes: a row; null with bRefused FALSE for an id that is allowed to name
// nothing; or null with bRefused TRUE for an id that the constructor must report.
const CGameAnimationTypeE000::Member* CGameAnimationTypeE000::FindMember(WORD nId, BOOL& bRefused)
{
    // Normally the low digit is masked off, so 0xE25F finds the 0xE250 row. In the 0xEB50 group
    // that digit tells creatures apart: 0xEB51 is MSEE and 0xEB52 is MFIR, and masking would lose
    // both. 0xEB53 matches no row but falls in an empty range, so it is not refused.
    const WORD nKey = (nId & 0xFFF0) == 0xEB50 ? nId : (WORD)(nId & 0xFFF0);
    bRefused = FALSE;
    for (int i = 0; i < NUM_MEMBERS; ++i)
        if (MEMBERS[i].nKey == nKey)
            return &MEMBERS[i];
    // Reached only when no row matched, so a row always wins over the empty ranges.
    bRefused = !InRanges(s_aEmptyRanges, nId);
    return nullptr;
}

BOOL CGameAnimationTypeE000::IsSilentWalker(WORD nId)
{
    return InRanges(s_aSilentRanges, nId);
}

CGameAnimationTypeE000::CGameAnimationTypeE000(WORD nId, const BYTE* /*pColorRangeValues*/, WORD nDirection)
    : CGameAnimationType(nId)
{
    m_bBodyLayerOnly = TRUE;
    m_footstepInterval = -1;
    SetOffsetTable(0, 10, -10, 10, -10, 0, -10, -10, 0, -10, 10, -10, 10, 0, 10, 10);
    // Set before the lookup and by number alone, so it also covers ids without a row. From 0xEC00
    // up the base's fall sound stays.
    if (nId < 0xEC00)
        m_fallSound = "FAL_03B";
    BOOL bRefused = FALSE;
    const Member* pMember = FindMember(nId, bRefused);
    // A refused id is reported but construction goes on: the object keeps the base's values and an
    // empty prefix.
    if (bRefused) {
        // Ample room: the text takes 31 characters and a WORD at most four hex digits, plus the
        // terminator.
        char szMessage[64];
        std::snprintf(szMessage, sizeof(szMessage), "Monster has a bad animation id %x", nId);
        SnReport(__LINE__, __FILE__, szMessage);
    }
    if (pMember != nullptr) {
        const Member& m = *pMember;
        m_resRef = m.pszPrefix;
        // The default and the starting scale are separate columns because they can differ: 0xEC00
        // has 9 and 8.
        m_moveScaleDefault = m.nMoveScale;
        m_moveScale = m.nMoveStart;
        // The row holds half sizes around the creature's centre, so 24 and 18 give (-24, -18, 24,
        // 18).
        m_boundingBox = RECT{-m.nHalfWidth, -m.nHalfHeight, m.nHalfWidth, m.nHalfHeight};
        m_personalSpace = m.nPersonalSpace;
        m_bloodColor = m.nBlood;
        m_goreColor = m.nGore;
        m_footstepInterval = m.nFootstepInterval;
        m_bAreaLighting = (BYTE)m.bLit;
        m_hitDelay = m.nHitDelay;
    }
    // An empty prefix names nothing: its cells stay without art rather than asking for
    // resources named by a bare suffix.
    if (!m_resRef.IsEmpty()) {
        // The last argument is true for cells with optional bit 0, which every creature should
        // have. A2, A3, A4, Sp and Ca pass false, since a creature may lack them.
        for (int i = 0; i < NUM_CELLS; ++i)
            SetCellResRef(m_aCells[i], m_resRef + CELL_SLOTS[i].pszSuffix, CELL_SLOTS[i].nOptionalBit == 0);
        // East copies carry the same suffix plus "E", as in MBETA1E, and are loaded only while
        // mirroring is off.
        if (!m_bSpriteMirror)
            for (int i = 0; i < NUM_CELLS; ++i)
                SetCellResRef(m_aCellsE[i], m_resRef + CELL_SLOTS[i].pszSuffix + "E",
                              CELL_SLOTS[i].nOptionalBit == 0);
    }
    // Registers whole arrays rather than only the cell shown, so colour changes can reach cells
    // that a later sequence brings up.
    m_aColorSpans[0] = CellSpan{m_aCells, NUM_CELLS};
    // The count is zero while mirroring is on, because the east cells were not loaded.
    m_aColorSpans[1] = CellSpan{m_aCellsE, m_bSpriteMirror ? 0 : NUM_CELLS};
    // The base pointers must be set and handed over as a pair before SetDirection below, which
    // asserts that a current cell exists.
    m_currentVidCellBase = &m_aCells[CELL_WK];
    m_currentVidCellBaseE = &m_aCellsE[CELL_WK];
    m_layout = Layout::Eight;
    m_mirroring = Mirroring::BySetting;
    SetBodyCellPair(m_currentVidCellBase, m_currentVidCellBaseE);
    m_currentSequenceGroup = 0;
    m_maxUnmirroredDirection = 9;
    SetDirection(nDirection);
}

void CGameAnimationTypeE000::GetCurrentFrameRect(RECT& rFrame, POINT& ptCenter, LONG nUnused)
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    CGameAnimationType::GetCurrentFrameRect(rFrame, ptCenter, nUnused);
}

void CGameAnimationTypeE000::SetDirection(WORD nDirection)
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    // The west and east cells count their own frames: a turn keeps the frame shown.
    const SHORT nFrame = m_currentVidCell->m_nCurrentFrame;
    // This may switch m_currentVidCell between the west and east cell, which is why the frame was
    // read before it and is written to the pointer afterwards. A creature on frame 5 of the west
    // cell thus continues on frame 5 of the east one.
    SetBodyDirection(nDirection);
    m_currentVidCell->FrameSet(nFrame);
}

// Null for every layer, so no palette is offered here. The check only reports codes other than the
// four known ones.
CVidPalette* CGameAnimationTypeE000::GetLayerPalette(BYTE nLayer)
{
    if (nLayer != 0x00 && nLayer != 0x10 && nLayer != 0x20 && nLayer != 0x30)
        ReportBadValue("layer code");
    return nullptr;
}

CString& CGameAnimationTypeE000::GetRangeResRef(CString& sName, BYTE nRangeId)
{
    sName.Empty();
    // Only range 0 has a name. 0x10, 0x20 and 0x30 are valid and quietly give an empty one; other
    // values give the same answer but are reported.
    if (nRangeId != 0x00) {
        if (nRangeId != 0x10 && nRangeId != 0x20 && nRangeId != 0x30)
            ReportBadValue("colour range id");
        return sName;
    }
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    if (m_resRef.IsEmpty())
        return sName; // no creature: no range resource either
    // For 0xE241 the last digit is 1 and the middle digit is 4.
    const int nLast = m_id & 0x0F;
    const int nMiddle = (m_id >> 4) & 0x0F;
    sName = m_resRef;
    // The prefix gains the last digit when it is 0 or 1: 0xE240 gives MHAR0 and 0xE241 gives
    // MHAR1. With 8 the name is cleared unless the middle digit is 1, 2, 3 or 7, so 0xE248 has
    // none while 0xE218 keeps plain MELE. Other last digits leave the prefix as it is.
    if ((m_id & 0xFF00) == 0xE200) {
        if (nLast == 0)
            sName += "0";
        else if (nLast == 1)
            sName += "1";
        else if (nLast == 8 && nMiddle != 1 && nMiddle != 2 && nMiddle != 3 && nMiddle != 7)
            sName.Empty();
    } else if ((m_id & 0xFF00) == 0xEB00) {
        // 0xEB00 gives MANI0, but 0xEB30 and 0xEB40 keep their bare prefixes, as does any id here
        // with a non-zero last digit.
        if (nMiddle != 3 && nMiddle != 4 && nLast == 0)
            sName += "0";
    }
    return sName;
}

CString CGameAnimationTypeE000::GetWalkingSound(BYTE nTerrain)
{
    // A match on the full id, low digit included: 0xEC00 shares the row but takes the ordinary
    // terrain sounds.
    if (m_id == 0xEC0B)
        return CString("DRAGON12");
    if (IsSilentWalker(m_id))
        return CString();
    return MakeWalkingSound(nTerrain);
}

DWORD CGameAnimationTypeE000::RenderFlags(DWORD dwFlags, BYTE nTransVal)
{
    // Mirrored art clears its FX rectangle when opaque; "E" art keeps its shadow.
    return DrawFlags(dwFlags, nTransVal, m_bSpriteMirror);
}

int CGameAnimationTypeE000::Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx,
                                   const POINT& ptPos, const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint,
                                   const RECT& rClip, BOOL bAlternateFill, BOOL bOutline, LONG nHeightOffset,
                                   BYTE nTransVal)
{
    AssertRenderable(pOrvanith, pVidMode);
    const RenderPass pass{pOrvanith, nSurface, rFx, ptPos, ptReference, rClip, bAlternateFill, bOutline,
                          nHeightOffset, nTransVal};
    // Both closing arguments are on for every creature, unlike the bat and most birds, which
    // switch them off.
    return RenderBody(pass, RenderFlags(dwFlags, nTransVal), rgbTint, TRUE, TRUE);
}

// Translates a request into a cell, the sequence to report back and whether a random start suits
// it. It touches no object state, so HasSequence and SetSequence can share it and cannot disagree
// on what is known.
BOOL CGameAnimationTypeE000::SequenceCell(WORD nId, WORD nSequence, int& nCell, WORD& nResult, BOOL& bRandom)
{
    // Each bit grants an optional cell and must agree with CELL_SLOTS: 1 for Ca and Sp, 2 for A4,
    // 4 for A3, 8 for A2. An id ending in 5 can cast, conjure and use A3, but has neither A4 nor
    // A2.
    const int nBits = nId & 0x0F;
    bRandom = FALSE;
    nResult = nSequence;
    switch (nSequence) {
    case SEQ_AWAKE: nCell = CELL_GU; break;
    // -1 means the sequence is known but this creature has no cell for it; the result is still
    // TRUE.
    case SEQ_CAST: nCell = (nBits & 1) != 0 ? CELL_CA : -1; break;
    case SEQ_CONJURE: nCell = (nBits & 1) != 0 ? CELL_SP : -1; break;
    case SEQ_DAMAGE: nCell = CELL_GH; break;
    case SEQ_DIE: nCell = CELL_DE; break;
    case SEQ_TURN: nCell = CELL_SD; bRandom = TRUE; break;
    case SEQ_READY:
    case SEQ_STATE_ON:
    // Three requests share the Sc cell and all are reported as SEQ_READY, so a state change is not
    // visible in the returned value.
    case SEQ_STATE_OFF: nCell = CELL_SC; bRandom = TRUE; nResult = SEQ_READY; break;
    case SEQ_SHOOT: nCell = (nBits & 2) != 0 ? CELL_A4 : -1; break;
    case SEQ_TWITCH: nCell = CELL_TW; break;
    case SEQ_WALK: nCell = CELL_WK; break;
    case SEQ_SLASH: nCell = CELL_A1; nResult = SEQ_ATTACK; break;
    // Attacks never come back as -1: without its own cell, a backslash or jab falls back to A1,
    // which has no optional bit. With a low digit of 4, Backslash uses A3 and Jab uses A1.
    case SEQ_BACKSLASH: nCell = (nBits & 4) != 0 ? CELL_A3 : CELL_A1; nResult = SEQ_ATTACK; break;
    case SEQ_JAB: nCell = (nBits & 8) != 0 ? CELL_A2 : CELL_A1; nResult = SEQ_ATTACK; break;
    case SEQ_SLEEP: nCell = CELL_SL; break;
    // nCell is left untouched here, so callers must preset it to -1.
    default: return FALSE;
    }
    return TRUE;
}

// Its own table: an optional sequence the creature lacks keeps the cells shown and still
// counts, since the controller's copy reports it as its sequence.
BOOL CGameAnimationTypeE000::HasSequence(WORD nSequence) const
{
    int nCell = -1;
    WORD nResult = 0;
    BOOL bRandom = FALSE;
    return SequenceCell(m_id, nSequence, nCell, nResult, bRandom);
}

WORD CGameAnimationTypeE000::SetSequence(WORD nSequence)
{
    int nCell = -1;
    WORD nResult = nSequence;
    BOOL bRandom = FALSE;
    const BOOL bKnown = SequenceCell(m_id, nSequence, nCell, nResult, bRandom);
    // After the assertion the method carries on: nCell is still -1, so the cells stay and the
    // request is returned unchanged.
    if (!bKnown) // callers ask for attacks as Slash, Backslash or Jab
        SnAssert(__LINE__, __FILE__, "FALSE", nullptr);
    BOOL bChanged = FALSE;
    if (nCell >= 0) {
        // Must be worked out before the pointers below are overwritten. It compares the base cell
        // rather than the one shown, so facing east does not by itself count as a change.
        bChanged = m_currentVidCellBase != &m_aCells[nCell] || m_currentSequenceGroup != 0;
        m_currentVidCellBase = &m_aCells[nCell];
        m_currentVidCellBaseE = &m_aCellsE[nCell];
        // Each action has a cell of its own, so group 0 is the only one this class uses.
        m_currentSequenceGroup = 0;
        SetBodyCellPair(m_currentVidCellBase, m_currentVidCellBaseE);
    }
    // Needed even when the cells did not change. It keeps the current frame number, so StartFrame
    // has to come after it.
    SetDirection(m_currentDirection);
    // Only Sd and Sc ask for a random start, and only on entry. Going from SEQ_READY to
    // SEQ_STATE_ON stays on Sc and so does not draw a new random frame.
    StartFrame(bRandom && bChanged, FALSE);
    // The caller must store this rather than its own request: SEQ_JAB, for one, comes back as
    // SEQ_ATTACK.
    return nResult;
}

SHORT CGameAnimationTypeE000::GetCurrentFrame()
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    // Read from the cell shown, since the west and east cells each keep their own count.
    return m_currentVidCell->m_nCurrentFrame;
}
