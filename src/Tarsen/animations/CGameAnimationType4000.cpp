// CGameAnimationType4000.cpp — the fixed figures: the member table, the sequence groups
// and the flags of their Render.
#include "Tarsen/animations/CGameAnimationType4000.h"

#include "Tarsen/areas/COrvanith.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr int ANY = -1;

// One row of art. A row is chosen by the third hex digit and, unless it says ANY, by the last; the
// digit between them picks one of the two names.
struct Type4000Member {
    WORD nMember;         // id & 0x0F00
    int nDigit;           // id & 0x0F, or ANY
    LPCSTR apszName[2];   // id & 0xF0 zero, else; null: the first for both
    BOOL bNoGore;
    BOOL bCorpseKept;
};

// No two rows can match the same id: members that list digits have no ANY row, and no digit is
// repeated.
const Type4000Member s_aType4000Members[] = {
    {0x000, 0, {"SNOMC", "SNOWC"}, TRUE, FALSE},  {0x000, 2, {"SNOMM", "SNOWM"}, FALSE, FALSE},
    {0x100, 0, {"SSIMC", "SSIWC"}, TRUE, FALSE},  {0x100, 1, {"SSIMS", nullptr}, TRUE, FALSE},
    {0x100, 2, {"SSIMM", "SSIWM"}, FALSE, FALSE}, {0x200, ANY, {"SHMCM", nullptr}, FALSE, FALSE},
    {0x300, ANY, {"MSPLG1", nullptr}, TRUE, FALSE}, {0x400, ANY, {"LHMC", "LHFC"}, FALSE, TRUE},
    {0x500, ANY, {"LFAM", nullptr}, FALSE, TRUE}, {0x600, ANY, {"LDMF", nullptr}, FALSE, TRUE},
    {0x700, ANY, {"LEMF", "LEFF"}, FALSE, TRUE},  {0x800, ANY, {"LIMC", nullptr}, FALSE, TRUE},
};

constexpr WORD SLIME_MEMBER = 0x300; // the slime: its own colours, a large box and footprint
// Compared with the whole id, not the masked member, so it takes in members 0x400 and up, the same
// rows that keep their corpse.
constexpr DWORD FRONT_WALLS_ONLY_FROM = 0x4400;

} // namespace

CGameAnimationType4000::CGameAnimationType4000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection)
    : CGameAnimationType(nId)
{
    m_falseColor = TRUE;
    SetOffsetTable(0, 10, -10, 10, -10, 0, -10, -10, 0, -10, 10, -10, 10, 0, 10, 10);
    m_moveScaleDefault = m_moveScale = 0;
    m_fallSound = "";
    const Type4000Member* pMember = nullptr;
    for (const Type4000Member& m : s_aType4000Members)
        if (m.nMember == (nId & 0x0F00) && (m.nDigit == ANY || m.nDigit == (nId & 0x0F)))
            pMember = &m;
    // An id without a row, such as 0x4001, is reported and construction goes on: the cell gets no
    // name here and the defaults stand.
    if (pMember == nullptr) {
        ReportBadValue("animation member");
    } else {
        const Type4000Member& m = *pMember;
        // For 0x4110 the middle digit is set, so the second name "SSIWC" is used; 0x4111 has no
        // second name and falls back to "SSIMS".
        SetCellResRef(m_bodyCell, (nId & 0xF0) != 0 && m.apszName[1] != nullptr ? m.apszName[1] : m.apszName[0]);
        if (m.bNoGore)
            m_goreColor = 255;
        m_isCorpseKept = m.bCorpseKept;
        if (m.nMember == SLIME_MEMBER) {
            m_falseColor = FALSE;
            m_boundingBox = RECT{-24, -18, 24, 18};
            m_personalSpace = 5;
            m_bloodColor = 45;
        }
    }
    m_mainVidCell = &m_bodyCell;
    UseBodyCells(&m_bodyCell, nullptr, Layout::Sixteen, Mirroring::Never);
    if (m_falseColor)
        ApplyFalseColors(pColorRangeValues);
    m_currentSequenceGroup = 0;
    // SetDirection does nothing in this class, so the facing is stored here once. In group 0 the
    // cycle number equals the direction.
    m_currentDirection = nDirection & 0x0F;
    m_bodyCell.SequenceSet(m_currentDirection);
}

int CGameAnimationType4000::Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx,
                                   const POINT& ptPos, const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint,
                                   const RECT& rClip, BOOL bAlternateFill, BOOL bOutline, LONG nHeightOffset,
                                   BYTE nTransVal)
{
    AssertRenderable(pOrvanith, pVidMode);
    dwFlags |= CVIDCELL_FXPREP_COPYFROMBACK | CVIDIMG_SHADOW;
    // The id decides how walls are treated in drawing: from 0x4400 up, the front-only wall flag is
    // added.
    if (m_id >= FRONT_WALLS_ONLY_FROM)
        dwFlags |= CORVANITH_WALLS_FRONT_ONLY;
    if (nTransVal != 0)
        dwFlags |= CVIDIMG_TRANSLUCENT;
    const RenderPass pass{pOrvanith, nSurface, rFx, ptPos, ptReference, rClip, bAlternateFill, bOutline,
                          nHeightOffset, nTransVal};
    return RenderBody(pass, dwFlags, rgbTint, TRUE, TRUE);
}

WORD CGameAnimationType4000::SetSequence(WORD nSequence)
{
    WORD nGroup = 0;
    // A sequence with no standing group leaves the cell, group and frame untouched.
    if (!StandingGroup(nSequence, nGroup))
        return nSequence;
    // Groups 0 and 1 start on a random frame only when newly entered, so asking again for the
    // group on show does not. The old group must be compared before it is overwritten below.
    const BOOL bRandom = (nGroup == 0 || nGroup == 1) &&
                         (nGroup != m_currentSequenceGroup || m_currentVidCell != m_mainVidCell);
    m_currentSequenceGroup = nGroup;
    m_currentVidCell = m_mainVidCell;
    // Sixteen cycles a group: group 2 facing 5 is cycle 2 * 16 + 5 = 37.
    m_bodyCell.SequenceSet((WORD)(nGroup * 16 + m_currentDirection));
    StartFrame(bRandom, nSequence == SEQ_AWAKE);
    return nSequence;
}
