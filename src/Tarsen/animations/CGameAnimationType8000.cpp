// CGameAnimationType8000.cpp — the armed monsters: figures, body and weapon cells, the
// weapon chosen by appearance code, the sequence table, the colours of both layers and the
// draw order of body and weapon by facing. CGameAnimationType2000 changes what its
// m_family2000 marks.
#include "Tarsen/animations/CGameAnimationType8000.h"

#include <algorithm>

#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

// Shows an armed monster as a body cell and an optional weapon cell that move through the same
// cycles. SetSequence turns a sequence id into a cell pair and a group, ShowStep installs them,
// and SetDirection then gives the weapon whatever cycle the body ended on. EquipWeapon joins in at
// the body's present cell, cycle and frame, so it can be called in the middle of a sequence. A
// null m_currentVidCellWeapon means no weapon is worn, and the frame and direction code then
// handles the body alone. Colour calls address the body with range ids 0x00 to 0x0F and the weapon
// with 0x10 to 0x1F.
constexpr RECT BOX = {-16, -12, 16, 12};
constexpr RECT LARGE_BOX = {-24, -18, 24, 18};

// figure, prefix, move scale, interval, weapon codes, box, space, fall, false colour, child, second attack,
// footsteps
const CGameAnimationType8000::Figure s_aFigures[] = {
    {0, "MGNL", 5, 7, {"S1", "HB"}, LARGE_BOX, 3, "FAL_03B", TRUE, FALSE, FALSE, TRUE},
    {1, "MHOB", 5, 7, {"S1", "BW"}, BOX, 3, "FAL_02B", TRUE, FALSE, FALSE, TRUE},
    {2, "MKOB", 6, 9, {"SS", "BW"}, BOX, 3, "FAL_01B", TRUE, FALSE, FALSE, TRUE},
};

} // namespace

CGameAnimationType8000::CGameAnimationType8000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection)
    : CGameAnimationType8000(nId, pColorRangeValues, nDirection, FindFigure(s_aFigures, 3, nId), FALSE)
{
}

// Matches on the low four bits of the id's high byte: 0x8100 gives 1 and finds the "MHOB" row. An
// id without a row is reported and answers null, which the constructor accepts.
const CGameAnimationType8000::Figure* CGameAnimationType8000::FindFigure(const Figure* pTable, int nRows, WORD nId)
{
    for (int i = 0; i < nRows; ++i)
        if (pTable[i].nFigure == ((nId >> 8) & 0x0F))
            return &pTable[i];
    ReportBadValue("animation member");
    return nullptr;
}

// Shared by both families. With a null figure the row's values are skipped and the members keep
// what they already hold, but cells, colours and direction are still set up.
CGameAnimationType8000::CGameAnimationType8000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection,
                                               const Figure* pFigure, BOOL bArmedFamily2000)
    : CGameAnimationType(nId), m_family2000(bArmedFamily2000)
{
    m_falseColor = TRUE;
    SetOffsetTable(0, 10, -10, 10, -10, 0, -10, -10, 0, -10, 10, -10, 10, 0, 10, 10);
    if (pFigure != nullptr) {
        const Figure& f = *pFigure;
        m_prefix = f.pszPrefix;
        m_moveScaleDefault = m_moveScale = f.nMoveScale;
        m_footstepInterval = f.nFootstepInterval;
        m_weaponCodes[0] = f.apszWeaponCodes[0];
        m_weaponCodes[1] = f.apszWeaponCodes[1];
        m_boundingBox = f.box;
        m_personalSpace = f.nPersonalSpace;
        m_fallSound = f.pszFallSound;
        m_falseColor = f.bFalseColor;
        m_isChild = f.bChild;
        m_secondAttack = f.bSecondAttack;
        m_footsteps = f.bFootsteps;
    }
    UseTwoGroupBody(m_prefix, m_g1VidCellBase, m_g2VidCellBase, m_g1VidCellExtend, m_g2VidCellExtend);
    if (m_falseColor) {
        ApplyFalseColors(pColorRangeValues);
        // The weapon cells get their own palette, so that body and weapon can hold different
        // colours in the same range number.
        ForLayerCells(TRUE, [&](CVidCell& cell) { cell.SetPalette(m_paletteWeapon); });
    }
    m_currentVidCellBase = &m_g1VidCellBase;
    m_currentVidCellExtend = &m_g1VidCellExtend;
    // This is the group SEQ_READY uses on G1: 1 here, 2 in the 0x2000 family. A first SEQ_READY
    // therefore counts as no change of group and starts on frame 0 instead of a random one.
    m_currentSequenceGroup = m_family2000 ? 2 : 1;
    if (m_bSpriteMirror)
        RemoveShadow();
    // SetDirection reads this limit and asserts a current body cell, so it has to come last, after
    // the cells and the limit are in place.
    m_maxUnmirroredDirection = 9;
    SetDirection(nDirection);
}

// A worn weapon can still lack a frames name, so a non-null pointer alone is not enough to draw or
// measure it.
BOOL CGameAnimationType8000::WeaponHasArt() const
{
    return m_currentVidCellWeapon != nullptr && m_currentVidCellWeapon->m_cResCell.GetRes() != nullptr;
}

void CGameAnimationType8000::GetCurrentFrameRect(RECT& rFrame, POINT& ptCenter, LONG)
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    CVidCell* apCells[2] = {m_currentVidCell, m_currentVidCellWeapon};
    // Uses the same test as Render, so the rectangle covers the weapon just when it is drawn. With
    // a count of 1 the second entry, which may be null, is left out.
    PiecesFrameRect(apCells, m_drawWeapon && WeaponHasArt() ? 2 : 1, rFrame, ptCenter);
}

void CGameAnimationType8000::SetDirection(WORD nDirection)
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    SetBodyDirection(nDirection);
    if (m_currentVidCellWeapon == nullptr)
        return;
    // With the limit of 9 set at construction, facings 10 to 15 take the "E" copy when "Sprite
    // Mirror" is off. With mirroring on, the base cell serves every facing.
    const BOOL bEast = !m_bSpriteMirror && m_currentDirection > m_maxUnmirroredDirection &&
                       m_currentVidCellWeaponExtend != nullptr;
    m_currentVidCellWeapon = bEast ? m_currentVidCellWeaponExtend : m_currentVidCellWeaponBase;
    // The body's cycle is copied after SetBodyDirection has chosen it. Copying it earlier would
    // leave the weapon on the previous facing.
    m_currentVidCellWeapon->SequenceSet(m_currentVidCell->m_nCurrentSequence);
}

// Puts on the weapon whose code equals one of the figure's two codes, or takes off the present one
// when neither matches. Either way the old weapon's effects are cleared first.
void CGameAnimationType8000::EquipWeapon(const CString& sCode, const BYTE* pColorRangeValues, DWORD dwItemFlags,
                                         const WORD* pAttackProb)
{
    SN_ASSERT(pAttackProb != nullptr, "pAttackProb != NULL");
    m_weaponInFront = FALSE;
    // These ids name weapon ranges 5, 4 and 0. ClearColorEffects does not require a worn weapon,
    // so the calls also work when nothing is equipped.
    ClearColorEffects(0x15);
    ClearColorEffects(0x14);
    ClearColorEffects(0x10);
    int nMatch = -1;
    // Empty strings are ruled out on both sides, so an empty code cannot match an unused table
    // entry. The whole code must be equal; its first letter alone matters only later, for the art
    // name.
    for (int i = 0; i < 2 && nMatch < 0 && !sCode.IsEmpty(); ++i)
        if (!m_weaponCodes[i].IsEmpty() && sCode == m_weaponCodes[i])
            nMatch = i;
    if (nMatch < 0) {
        // An unknown code takes the weapon off rather than failing.
        m_weaponIndex = 0;
        m_currentVidCellWeaponBase = nullptr;
        SetCellResRef(m_g1VidCellWeapon, CString());
        SetCellResRef(m_g2VidCellWeapon, CString());
        if (!m_bSpriteMirror) {
            m_currentVidCellWeaponExtend = nullptr;
            SetCellResRef(m_g1VidCellWeaponExtend, CString());
            SetCellResRef(m_g2VidCellWeaponExtend, CString());
        }
        m_currentVidCellWeapon = nullptr;
        return;
    }
    // Only a matching code reads the colour values, so a weapon can be taken off with a null
    // array.
    SN_ASSERT(pColorRangeValues != nullptr, "colorRangeValues != NULL");
    // The weapon joins the cell the body is on now. If the body is on G2 in an attack, the weapon
    // starts on G2 as well.
    const BOOL bG1 = m_currentVidCellBase == &m_g1VidCellBase;
    m_currentVidCellWeaponBase = bG1 ? &m_g1VidCellWeapon : &m_g2VidCellWeapon;
    m_currentVidCellWeaponExtend = bG1 ? &m_g1VidCellWeaponExtend : &m_g2VidCellWeaponExtend;
    // The index steers attackGroup in SetSequence, where 1 selects the group of the second weapon.
    // In the 0x2000 family it stays 0.
    if (!m_family2000)
        m_weaponIndex = (BYTE)nMatch;
    m_weaponInFront = (dwItemFlags & CGAMEANIMATIONTYPE_IN_FRONT) != 0;
    // For "MKOB" with code "BW" this gives "MKOBB", and so the cells "MKOBBG1" and "MKOBBG2", with
    // "MKOBBG1E" and "MKOBBG2E" for the east copies.
    const CString sArt = m_prefix + sCode.Left(1);
    SetCellResRef(m_g1VidCellWeapon, sArt + "G1");
    SetCellResRef(m_g2VidCellWeapon, sArt + "G2");
    if (!m_bSpriteMirror) {
        SetCellResRef(m_g1VidCellWeaponExtend, sArt + "G1E");
        SetCellResRef(m_g2VidCellWeaponExtend, sArt + "G2E");
    }
    if (CVidBitmap* pBitmap = GetColorRangeBitmap())
        for (WORD r = 0; r < CVidPalette::NUM_RANGES; ++r)
            m_paletteWeapon.SetRange(r, pColorRangeValues[r], *pBitmap);
    // The pointer must be set before SetDirection, which leaves the weapon alone while it is null.
    // SetDirection may then swap in the "E" copy, so the frame is copied last, to the cell that
    // will be shown.
    m_currentVidCellWeapon = m_currentVidCellWeaponBase;
    SetDirection(m_currentDirection);
    m_currentVidCellWeapon->FrameSet(m_currentVidCell->m_nCurrentFrame);
}

CString CGameAnimationType8000::GetWalkingSound(BYTE nTerrain)
{
    return m_footsteps ? MakeWalkingSound(nTerrain) : CString();
}

void CGameAnimationType8000::IncrementFrame()
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    m_currentVidCell->FrameAdvance();
    if (m_currentVidCellWeapon != nullptr)
        m_currentVidCellWeapon->FrameAdvance();
}

void CGameAnimationType8000::DecrementFrame()
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    // Steps back without a bounds test or wrap: from frame 0 the counter goes one below the start.
    // ShowStep relies on this for SEQ_AWAKE.
    --m_currentVidCell->m_nCurrentFrame;
    if (m_currentVidCellWeapon != nullptr)
        --m_currentVidCellWeapon->m_nCurrentFrame;
}

int CGameAnimationType8000::Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx,
                                   const POINT& ptPos, const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint,
                                   const RECT& rClip, BOOL bAlternateFill, BOOL bOutline, LONG nHeightOffset,
                                   BYTE nTransVal)
{
    AssertRenderable(pOrvanith, pVidMode);
    const BOOL bMirrored = IsMirrored();
    if (m_bSpriteMirror) {
        if (bMirrored)
            dwFlags |= CVIDCELL_MIRROR_X;
        dwFlags |= nTransVal == 0 ? CVIDCELL_FXPREP_CLEARFILL | 0x1 : CVIDCELL_FXPREP_COPYFROMBACK | CVIDIMG_TRANSLUCENT;
    } else {
        dwFlags |= CVIDIMG_SHADOW | CVIDCELL_FXPREP_COPYFROMBACK | (nTransVal != 0 ? CVIDIMG_TRANSLUCENT : 0);
    }
    const BOOL bWeapon = m_drawWeapon && WeaponHasArt();
    // The light's tint stands for this draw: set as it is, as the figure's art expects.
    m_currentVidCell->SetTintColor(rgbTint);
    if (bWeapon)
        m_currentVidCellWeapon->SetTintColor(rgbTint);
    CVidCell* apCells[3]{};
    int n = 0;
    // A mirrored facing is folded to the one whose art is drawn, so the order below fits that art:
    // 12 becomes 16 - 12 = 4. The modulo keeps 0 at 0.
    const int f = bMirrored ? (16 - m_currentDirection) % 16 : m_currentDirection;
    auto weapon = [&](BOOL bWhen) {
        if (bWeapon && bWhen)
            apCells[n++] = m_currentVidCellWeapon;
    };
    // Each branch adds the body once and the weapon at most once, so n ends as 1 or 2.
    if (f <= 2) {
        apCells[n++] = m_currentVidCell;
        weapon(TRUE);
    } else if (f <= 7) {
        // m_weaponInFront decides the order for facings 3 to 7, and the last branch applies it the
        // other way round, because a weapon on the near side from one flank is on the far side
        // from the other.
        weapon(!m_weaponInFront);
        apCells[n++] = m_currentVidCell;
        weapon(m_weaponInFront);
    } else if (f == 8) {
        weapon(TRUE);
        apCells[n++] = m_currentVidCell;
    } else {
        weapon(m_weaponInFront);
        apCells[n++] = m_currentVidCell;
        weapon(!m_weaponInFront);
    }
    const RenderPass pass{pOrvanith, nSurface, rFx, ptPos, ptReference, rClip, bAlternateFill, bOutline,
                          nHeightOffset, nTransVal};
    return RenderCells(pass, dwFlags, apCells, n);
}

void CGameAnimationType8000::ClearColorEffects(BYTE nRangeId)
{
    // Ids from 0x40 up are reported, while 0x20 to 0x3F are valid ids for layers this animation
    // does not have and are passed over silently.
    if ((nRangeId & 0xF0) > 0x30) {
        ReportBadValue("colour range id");
        return;
    }
    if ((nRangeId & 0xF0) > 0x10)
        return;
    if (m_falseColor && !IsRangeDigit(nRangeId))
        return;
    ForLayerCells((nRangeId & 0xF0) == 0x10,
                  [&](CVidCell& cell) { ClearCellEffects(cell, m_falseColor, nRangeId & 0x0F); });
}

void CGameAnimationType8000::ClearColorEffectsAll()
{
    for (BYTE r = 0; r < CVidPalette::NUM_RANGES; ++r) {
        ClearColorEffects(r);
        ClearColorEffects((BYTE)(0x10 | r));
    }
}

void CGameAnimationType8000::SetColorEffect(BYTE nType, BYTE nRangeId, COLORREF rgbColor, BYTE nPeriod)
{
    if (nRangeId >= 64) {
        ReportBadValue("colour range id");
        return;
    }
    // The high digit picks the layer and the low digit the range: 0x14 is range 4 of the weapon.
    // Unlike clearing, setting an effect on the weapon needs one to be worn.
    const BOOL bWeapon = (nRangeId & 0xF0) == 0x10;
    if ((nRangeId & 0xF0) > 0x10 || (bWeapon && m_currentVidCellWeapon == nullptr))
        return;
    if (m_falseColor && !IsRangeDigit(nRangeId))
        return;
    ForLayerCells(bWeapon, [&](CVidCell& cell) {
        SetCellEffect(cell, m_falseColor, nType, nRangeId & 0x0F, rgbColor, nPeriod);
    });
}

void CGameAnimationType8000::SetColorEffectAll(BYTE nType, COLORREF rgbColor, BYTE nPeriod)
{
    // The 0x2000 family colours a worn weapon even without a frames name; the 0x8000 family needs
    // the art too.
    const BOOL bWeapon = m_currentVidCellWeapon != nullptr && (m_family2000 || WeaponHasArt());
    for (BYTE r = 0; r < CVidPalette::NUM_RANGES; ++r) {
        SetColorEffect(nType, r, rgbColor, nPeriod);
        if (bWeapon)
            SetColorEffect(nType, (BYTE)(0x10 | r), rgbColor, nPeriod);
    }
}

void CGameAnimationType8000::SetColorRange(BYTE nRangeId, BYTE nValue)
{
    if (nRangeId >= 64) {
        ReportBadValue("colour range id");
        return;
    }
    // Ranges exist only in false-coloured figures, so for others the call does nothing and reports
    // nothing.
    if (!m_falseColor || (nRangeId & 0x0F) >= CVidPalette::NUM_RANGES)
        return;
    CVidBitmap* pBitmap = GetColorRangeBitmap();
    if (pBitmap == nullptr)
        return;
    if ((nRangeId & 0xF0) == 0x00)
        m_palette.SetRange(nRangeId & 0x0F, nValue, *pBitmap);
    else if ((nRangeId & 0xF0) == 0x10 && m_currentVidCellWeapon != nullptr && (m_family2000 || WeaponHasArt()))
        m_paletteWeapon.SetRange(nRangeId & 0x0F, nValue, *pBitmap);
}

void CGameAnimationType8000::SetColorRangeAll(BYTE nValue)
{
    for (BYTE r = 0; r < CVidPalette::NUM_RANGES; ++r) {
        SetColorRange(r, nValue);
        SetColorRange((BYTE)(0x10 | r), nValue);
    }
}

// Installs one step of the sequence table and answers nResult, which may differ from the sequence
// asked for. The random test comes first because it compares the new cell and group with the old
// ones, which the next lines overwrite.
WORD CGameAnimationType8000::ShowStep(BOOL bG2, WORD nGroup, BOOL bShowWeapon, BOOL bRandom, WORD nResult)
{
    CVidCell* pCell = bG2 ? &m_g2VidCellBase : &m_g1VidCellBase;
    // A random start only when the sequence comes from another group or cell.
    bRandom = bRandom && (m_currentSequenceGroup != nGroup || m_currentVidCellBase != pCell);
    m_drawWeapon = bShowWeapon;
    m_currentVidCellBase = pCell;
    m_currentVidCellExtend = bG2 ? &m_g2VidCellExtend : &m_g1VidCellExtend;
    SetBodyCellPair(pCell, m_bSpriteMirror ? nullptr : m_currentVidCellExtend);
    // With no weapon the base and "E" pointers are left as they are; EquipWeapon sets them when
    // one is put on.
    if (m_currentVidCellWeapon != nullptr) {
        m_currentVidCellWeaponBase = bG2 ? &m_g2VidCellWeapon : &m_g1VidCellWeapon;
        m_currentVidCellWeaponExtend = bG2 ? &m_g2VidCellWeaponExtend : &m_g1VidCellWeaponExtend;
        m_currentVidCellWeapon = m_currentVidCellWeaponBase;
    }
    m_currentSequenceGroup = nGroup;
    // Must follow the new cells and group. It also moves the weapon from its base cell to the "E"
    // copy when the facing asks for it.
    SetDirection(m_currentDirection);
    const int nFrames = m_currentVidCell->GetSequenceLength(m_currentVidCell->m_nCurrentSequence, FALSE);
    // The frame count is tested before the modulo, so an empty sequence starts on 0 instead of
    // dividing by zero. Body and weapon share the one number drawn here.
    const SHORT nStart = (SHORT)(bRandom && nFrames > 0 ? CrtRand() % nFrames : 0);
    m_currentVidCell->FrameSet(nStart);
    if (m_drawWeapon && WeaponHasArt())
        m_currentVidCellWeapon->FrameSet(nStart);
    if (nResult == SEQ_AWAKE)
        DecrementFrame();
    return nResult;
}

// Each case names the cell (TRUE for G2), the group, whether the weapon shows, whether the start
// may be random, and the sequence to answer.
WORD CGameAnimationType8000::SetSequence(WORD nSequence)
{
    m_drawWeapon = TRUE;
    const BOOL b2000 = m_family2000;
    // The attack group: the second weapon's own, or the family's choice.
    auto attackGroup = [&](WORD nGroup) -> WORD {
        // The 0x2000 family ignores the group passed in: with a second attack it takes group 2
        // about half the time, otherwise group 0.
        if (b2000)
            return m_secondAttack && CrtRand() % 2 == 0 ? 2 : 0;
        // With the second weapon, slash, backslash and jab all show group 2; with the first they
        // keep the group asked for.
        return m_weaponIndex == 1 ? 2 : nGroup;
    };
    switch (nSequence) {
    case SEQ_AWAKE:
    case SEQ_DIE:
    case SEQ_SLEEP: return ShowStep(FALSE, 4, FALSE, FALSE, nSequence);
    case SEQ_CAST: return b2000 ? ShowStep(TRUE, 1, TRUE, FALSE, nSequence) : ShowStep(FALSE, 1, TRUE, TRUE, nSequence);
    case SEQ_CONJURE:
    case SEQ_READY: return ShowStep(FALSE, b2000 ? 2 : 1, TRUE, TRUE, nSequence);
    case SEQ_STATE_ON:
    case SEQ_STATE_OFF: return ShowStep(FALSE, b2000 ? 2 : 1, TRUE, TRUE, SEQ_READY);
    case SEQ_DAMAGE: return ShowStep(FALSE, 3, TRUE, FALSE, nSequence);
    case SEQ_TURN: return ShowStep(FALSE, b2000 ? 1 : 2, TRUE, TRUE, nSequence);
    case SEQ_SHOOT:
        // These figures have a second melee attack in place of a shot, so they stand ready on G1
        // and the caller is told SEQ_READY.
        if (b2000 && m_secondAttack)
            return ShowStep(FALSE, 2, TRUE, TRUE, SEQ_READY);
        return ShowStep(TRUE, 2, TRUE, FALSE, nSequence);
    case SEQ_TWITCH: return ShowStep(FALSE, 5, FALSE, FALSE, nSequence);
    case SEQ_WALK: return ShowStep(FALSE, 0, TRUE, FALSE, nSequence);
    case SEQ_SLASH: return ShowStep(TRUE, attackGroup(0), TRUE, FALSE, SEQ_ATTACK);
    case SEQ_BACKSLASH: return ShowStep(TRUE, attackGroup(1), TRUE, FALSE, SEQ_ATTACK);
    // A jab has no group of its own and borrows that of the slash (0) or the backslash (1) at
    // random.
    case SEQ_JAB: return ShowStep(TRUE, attackGroup((WORD)(CrtRand() % 2)), TRUE, FALSE, SEQ_ATTACK);
    // An unknown id keeps the cells, group and frame, though m_drawWeapon has already been set to
    // TRUE above.
    default: ReportBadValue("sequence id"); return nSequence;
    }
}

BOOL CGameAnimationType8000::GetLayerResRefs(CString& sBody, CString& sLayer1, CString& sLayer2, CString& sLayer3)
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    sBody = GetCellResRef(*m_currentVidCell);
    sLayer1 = m_currentVidCellWeapon != nullptr ? GetCellResRef(*m_currentVidCellWeapon) : CString();
    sLayer2.Empty();
    sLayer3.Empty();
    return TRUE;
}
