// CGameAnimationTypeC000.cpp — the walking townsfolk and animals: the member table, the
// sequence groups and the flags of their Render.
#include "Tarsen/animations/CGameAnimationTypeC000.h"

#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

// Builds the walking figure for a 0xCxxx id, then draws it and chooses its cycle group. The
// constructor copies the matching table row into members that the rest of the class consults: the
// list type decides lighting and which sequences are accepted, and the footstep flag decides
// whether a walking sound is built. Cells are registered before colours and direction are applied.
// One id, BAT_ID, is treated apart in both the constructor and Render.
struct TypeC000Member {
    WORD nMember;          // id & 0x0F00
    LPCSTR apszPrefix[2];  // id & 0xF0 zero, else; null: the first for both
    BYTE nMoveScale;
    BYTE nGore;            // 0: the base's
    BOOL bSmallBox;        // (-12, -9, 12, 9)
    BOOL bFalseColor;
    LPCSTR pszFallSound;   // null: the base's
    LONG nFootstepInterval;
    BOOL bFootsteps;
    BOOL bPathSmooth;
    BYTE nListType;
    BOOL bChild;
};

const TypeC000Member s_aTypeC000Members[] = {
    {0x000, {"ABAT", nullptr}, 8, 255, FALSE, FALSE, "", -1, FALSE, TRUE, 0, FALSE},
    {0x100, {"ACAT", nullptr}, 4, 255, TRUE, FALSE, "FAL_01B", -1, FALSE, FALSE, 0, FALSE},
    {0x200, {"ACHK", nullptr}, 10, 255, TRUE, FALSE, "FAL_01B", -1, FALSE, FALSE, 0, FALSE},
    {0x300, {"ARAT", nullptr}, 4, 255, TRUE, FALSE, "FAL_01B", -1, FALSE, FALSE, 0, FALSE},
    {0x400, {"ASQU", nullptr}, 4, 255, TRUE, FALSE, "FAL_01B", -1, TRUE, FALSE, 0, FALSE},
    {0x500, {"ABAT", nullptr}, 8, 255, FALSE, FALSE, "", -1, FALSE, TRUE, 2, FALSE},
    {0x600, {"NBEGH", "NPROH"}, 6, 0, FALSE, TRUE, nullptr, 5, TRUE, FALSE, 0, FALSE},
    {0x700, {"NBOYH", "NGRLH"}, 5, 0, FALSE, TRUE, "FAL_01B", 4, TRUE, FALSE, 0, TRUE},
    {0x800, {"NFAMH", "NFAWH"}, 5, 0, FALSE, TRUE, nullptr, 5, TRUE, FALSE, 0, FALSE},
    {0x900, {"NSIMH", "NSIWH"}, 6, 0, FALSE, TRUE, nullptr, 5, TRUE, FALSE, 0, FALSE},
    {0xA00, {"NNOMH", "NNOWH"}, 6, 0, FALSE, TRUE, nullptr, 5, TRUE, FALSE, 0, FALSE},
    {0xB00, {"NSLVH", nullptr}, 6, 0, FALSE, TRUE, nullptr, 5, TRUE, FALSE, 0, FALSE},
};

constexpr WORD BAT_ID = 0xC500; // the flying bat keeps its shadow rule and own tint always

} // namespace

CGameAnimationTypeC000::CGameAnimationTypeC000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection)
    : CGameAnimationType(nId)
{
    m_falseColor = TRUE;
    m_footstepInterval = -1;
    SetOffsetTable(0, 10, -10, 10, -10, 0, -10, -10, 0, -10, 10, -10, 10, 0, 10, 10);
    const TypeC000Member* pMember = nullptr;
    for (const TypeC000Member& m : s_aTypeC000Members)
        if (m.nMember == (nId & 0x0F00))
            pMember = &m;
    if (pMember == nullptr) {
        ReportBadValue("animation member");
    } else {
        const TypeC000Member& m = *pMember;
        // 0xC600 takes NBEGH and 0xC610 takes NPROH, while 0xCB10 falls back to NSLVH because its
        // row has no second prefix.
        m_resRef = (nId & 0xF0) != 0 && m.apszPrefix[1] != nullptr ? m.apszPrefix[1] : m.apszPrefix[0];
        m_moveScaleDefault = m_moveScale = m.nMoveScale;
        // Zero means no override, so the base's gore colour has to survive here.
        if (m.nGore != 0)
            m_goreColor = m.nGore;
        if (m.bSmallBox)
            m_boundingBox = RECT{-12, -9, 12, 9};
        // Replaces the TRUE set above, which therefore lasts only when no row matched.
        m_falseColor = m.bFalseColor;
        if (m.pszFallSound != nullptr)
            m_fallSound = m.pszFallSound;
        m_footstepInterval = m.nFootstepInterval;
        m_footsteps = m.bFootsteps;
        m_pathSmooth = m.bPathSmooth;
        m_listType = m.nListType;
        m_isChild = m.bChild;
    }
    SetCellResRef(m_bodyCell, m_resRef + "G1");
    // The east copy is loaded only while mirroring is off; otherwise the west art serves both
    // sides and UseBodyCells gets null below.
    if (!m_bSpriteMirror)
        SetCellResRef(m_bodyCellEast, m_resRef + "G1E");
    m_mainVidCell = &m_bodyCell;
    m_eastVidCell = &m_bodyCellEast;
    UseBodyCells(&m_bodyCell, m_bSpriteMirror ? nullptr : &m_bodyCellEast, Layout::Eight, Mirroring::BySetting);
    if (m_falseColor)
        ApplyFalseColors(pColorRangeValues);
    // Group 1 is the first standing group, because SetSequence reserves group 0 for the walk.
    m_currentSequenceGroup = 1;
    // The bat loses its shadow even with separate east art. The comparison is on the whole id,
    // whereas the list type comes from the 0x500 row.
    if (m_bSpriteMirror || nId == BAT_ID)
        RemoveShadow();
    m_maxUnmirroredDirection = 9;
    SetDirection(nDirection);
}

CString CGameAnimationTypeC000::GetWalkingSound(BYTE nTerrain)
{
    // Members without footsteps answer with an empty name whatever the terrain.
    return m_footsteps ? MakeWalkingSound(nTerrain) : CString();
}

int CGameAnimationTypeC000::Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx,
                                   const POINT& ptPos, const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint,
                                   const RECT& rClip, BOOL bAlternateFill, BOOL bOutline, LONG nHeightOffset,
                                   BYTE nTransVal)
{
    AssertRenderable(pOrvanith, pVidMode);
    const BOOL bBat = m_id == BAT_ID;
    // The bat is passed as if it were mirrored art, so its draw flags do not depend on the
    // setting, in step with the shadow removal in the constructor.
    dwFlags = DrawFlags(dwFlags, nTransVal, m_bSpriteMirror || bBat);
    const RenderPass pass{pOrvanith, nSurface, rFx, ptPos, ptReference, rClip, bAlternateFill, bOutline,
                          nHeightOffset, nTransVal};
    // Both closing arguments are off for the bat alone, so the tint given by the caller is not
    // used for it.
    return RenderBody(pass, dwFlags, rgbTint, !bBat, !bBat);
}

WORD CGameAnimationTypeC000::SetSequence(WORD nSequence)
{
    // Must run before the group is chosen. For list type 2, a request such as SEQ_DIE becomes
    // SEQ_READY, and that is also what the caller gets back.
    if (m_listType == 2 && nSequence != SEQ_WALK)
        nSequence = SEQ_READY;
    // The walking members' groups: Walk first, then those of the figures that stand.
    WORD nGroup = 0;
    if (nSequence != SEQ_WALK) {
        // With no group for the sequence, the current one stays and only the direction is applied
        // again.
        if (!StandingGroup(nSequence, nGroup)) {
            SetDirection(m_currentDirection);
            return nSequence;
        }
        // Makes room for the walk at 0: standing group 0 becomes 1, and standing group 1 becomes
        // 2.
        ++nGroup;
    }
    // The same two standing groups as in the 0xB000 class, shifted by one. The walk is excluded
    // and so never asks for a random start.
    const BOOL bRandom = (nGroup == 1 || nGroup == 2) &&
                         (nGroup != m_currentSequenceGroup || m_currentVidCell != m_mainVidCell);
    ShowGroup(nGroup, bRandom, nSequence == SEQ_AWAKE);
    return nSequence;
}
