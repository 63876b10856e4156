// CGameAnimationTypeF000.cpp — the armed monsters of 0xF000: their kinds and weapon codes,
// the body as the 0xE000 monsters have it, the weapon layer, colours and drawing.
#include "Tarsen/animations/CGameAnimationTypeF000.h"

#include <cstdio>

#include "Tarsen/areas/COrvanith.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

using E000 = CGameAnimationTypeE000;

// first, last, prefix, weapon codes, move scale, half-width, half-height, blood, gore, footstep interval, fall sound
const CGameAnimationTypeF000::Member CGameAnimationTypeF000::MEMBERS[] = {
    {0xF000, 0xF000, "MSKA", {"AX", "MS", "S1"}, 5, 16, 12, 63, 255, 10, "FAL_03B"},
    {0xF010, 0xF010, "MSKT", {"AX", "S1", ""}, 5, 16, 12, 63, 255, 8, "FAL_03B"},
    {0xF020, 0xF020, "MWI4", {"AX", "MC", "S1"}, 15, 16, 12, 63, 255, 8, "FAL_03B"},
    {0xF100, 0xF100, "MYU1", {"AX", "CL", "S1"}, 5, 16, 12, 47, 0, 7, "FAL_02B"},
    {0xF110, 0xF110, "MYU2", {"AX", "CL", "S1"}, 5, 24, 18, 47, 0, 7, "FAL_02B"},
    {0xF200, 0xF200, "MLIZ", {"QS", "HB", "CL"}, 6, 24, 18, 37, 0, 9, "FAL_01B"},
    {0xF210, 0xF210, "MLI2", {"AX", "MS", "HB"}, 6, 24, 18, 37, 0, 9, "FAL_01B"},
    {0xF300, 0xF3F0, "MGFI", {"SS", "WH", ""}, 5, 48, 36, 47, 255, 10, "FAL_01B"},
    {0xF400, 0xF400, "MSAH", {"CB", "SP", ""}, 7, 24, 18, 47, 255, 9, "FAL_03B"},
    {0xF410, 0xF410, "MSAT", {"CB", "SP", ""}, 7, 24, 18, 47, 255, 9, "FAL_03B"},
    {0xF500, 0xF500, "MDRM", {"MC", "S1", ""}, 7, 48, 36, 47, 255, 9, "FAL_03B"},
    {0xF510, 0xF510, "MDRF", {"AX", "S1", "MC"}, 7, 48, 36, 47, 255, 9, "FAL_03B"},
    {0xF770, 0xF770, "MBA1", {"AX", "MC", "S1"}, 7, 16, 12, 47, 255, 8, "FAL_01B"},
    {0xF780, 0xF780, "MBA2", {"AX", "WH", "S1"}, 7, 16, 12, 47, 255, 8, "FAL_01B"},
    {0xF790, 0xF790, "MBA3", {"AX", "MC", "S1"}, 7, 16, 12, 47, 255, 8, "FAL_01B"},
};
// The count follows from the table, so FindMember's loop picks up a new row by itself.
const int CGameAnimationTypeF000::NUM_MEMBERS = (int)(sizeof(MEMBERS) / sizeof(MEMBERS[0]));

namespace {

// Groups whose ids past their members name no creature but are no fault of the data: the
// group's fall sound (and, in 0xF1xx, its weapon codes), an empty prefix.
struct TypeF000EmptyRange {
    // Both bounds are inclusive and hold the id without its last digit, so 0xF12 stands for 0xF120
    // to 0xF12F.
    WORD nFirst, nLast; // id >> 4
    LPCSTR pszFallSound;
    // TRUE hands out s_apszGroupCodes as well; otherwise ids of the range get no weapon codes.
    BOOL bCodes;
};
// These ranges are searched after MEMBERS, so a new creature row inside one of them wins without a
// change here.
const TypeF000EmptyRange s_aTypeF000EmptyRanges[] = {
    {0xF03, 0xF0F, "FAL_03B", FALSE}, {0xF12, 0xF1F, "FAL_02B", TRUE}, {0xF22, 0xF2F, "FAL_01B", FALSE},
    {0xF42, 0xF4F, "FAL_03B", FALSE}, {0xF52, 0xF5F, "FAL_03B", FALSE},
};
// The same three codes as the 0xF100 and 0xF110 rows carry.
const LPCSTR s_apszGroupCodes[CGameAnimationTypeF000::NUM_WEAPON_CODES] = {"AX", "CL", "S1"};

} // namespace

// There are three outcomes: a row, a null with a fall sound for an empty range, or a null with
// bRefused set. For example 0xF3A7 is cut to 0xF3A0, lies between 0xF300 and 0xF3F0 and gives the
// MGFI row; 0xF125 gives null, "FAL_02B" and the group codes; 0xF600 matches nothing and is
// refused.
const CGameAnimationTypeF000::Member* CGameAnimationTypeF000::FindMember(WORD nId, BOOL& bRefused,
                                                                        LPCSTR& pszFallSound, const LPCSTR*& apszCodes)
{
    const WORD nKey = (WORD)(nId & 0xFFF0);
    // The outputs are reset first because a member match returns without filling them: its sound
    // and codes are read from the row.
    bRefused = FALSE;
    pszFallSound = nullptr;
    apszCodes = nullptr;
    for (int i = 0; i < NUM_MEMBERS; ++i)
        if (nKey >= MEMBERS[i].nFirst && nKey <= MEMBERS[i].nLast)
            return &MEMBERS[i];
    for (const TypeF000EmptyRange& r : s_aTypeF000EmptyRanges)
        if ((nId >> 4) >= r.nFirst && (nId >> 4) <= r.nLast) {
            pszFallSound = r.pszFallSound;
            apszCodes = r.bCodes ? s_apszGroupCodes : nullptr;
            return nullptr;
        }
    bRefused = TRUE;
    return nullptr;
}

// Builds prefix, weapon letter and slot suffix, with a closing "E" for the east copy. CELL_DE
// breaks that pattern with suffixes of its own: prefix "MSKA" and letter 'A' give "MSKAASDe" for
// the west and "MSKAADeE" for the east. Only the letter enters the name, so two codes of one
// creature with the same first letter would share cells; no row of MEMBERS has such a pair.
CString CGameAnimationTypeF000::WeaponCellName(const CString& sPrefix, char chWeapon, int nCell, BOOL bEast)
{
    CString sName = sPrefix + CString(chWeapon);
    if (nCell == E000::CELL_DE)
        return sName + (bEast ? "DeE" : "SDe");
    sName += E000::CELL_SLOTS[nCell].pszSuffix;
    return bEast ? sName + "E" : sName;
}

// Looks up the creature, copies its figures, names the body cells and starts on the CELL_WK pair.
// No weapon is current until EquipWeapon is called with a code from m_weaponCodes.
CGameAnimationTypeF000::CGameAnimationTypeF000(WORD nId, const BYTE* /*pColorRangeValues*/, WORD nDirection)
    : CGameAnimationType(nId)
{
    SetOffsetTable(0, 10, -10, 10, -10, 0, -10, -10, 0, -10, 10, -10, 10, 0, 10, 10);
    BOOL bRefused = FALSE;
    LPCSTR pszFallSound = nullptr;
    const LPCSTR* apszCodes = nullptr;
    const Member* pMember = FindMember(nId, bRefused, pszFallSound, apszCodes);
    // After the report construction still runs to its end: the prefix and the weapon codes stay
    // empty, so no cell gets a name and EquipWeapon finds no match.
    if (bRefused) {
        char szMessage[64];
        std::snprintf(szMessage, sizeof(szMessage),
                      (nId & 0xFF00) == 0xF700 ? "Barbarian has a bad animation id %x"
                                               : "Monster has a bad animation id %x",
                      nId);
        SnReport(__LINE__, __FILE__, szMessage);
    }
    if (pMember != nullptr) {
        const Member& m = *pMember;
        m_resRef = m.pszPrefix;
        m_moveScaleDefault = m_moveScale = m.nMoveScale;
        // The box is centred on the creature's position: half sizes 24 and 18 give {-24, -18, 24,
        // 18}.
        m_boundingBox = RECT{-m.nHalfWidth, -m.nHalfHeight, m.nHalfWidth, m.nHalfHeight};
        m_bloodColor = m.nBlood;
        m_goreColor = m.nGore;
        m_footstepInterval = m.nFootstepInterval;
        m_fallSound = m.pszFallSound;
        apszCodes = m.apszWeaponCodes;
    } else if (pszFallSound != nullptr) {
        m_fallSound = pszFallSound;
    }
    // Still null for a refused id and for an empty range without codes; the strings then stay
    // empty.
    if (apszCodes != nullptr)
        for (int i = 0; i < NUM_WEAPON_CODES; ++i)
            m_weaponCodes[i] = apszCodes[i];
    m_personalSpace = 3;
    // An empty prefix would leave bare suffixes as resource names, so those cells stay unnamed.
    if (!m_resRef.IsEmpty()) {
        // Every slot is named here, whatever optional sequences the id's last digit grants; the
        // last argument only decides whether missing art is reported. EquipWeapon, in contrast,
        // skips the slots the creature lacks.
        for (int i = 0; i < NUM_CELLS; ++i)
            SetCellResRef(m_aCells[i], m_resRef + E000::CELL_SLOTS[i].pszSuffix,
                          E000::CELL_SLOTS[i].nOptionalBit == 0);
        // With mirroring on, the west cells serve both sides and RenderFlags asks for the flip, so
        // the east cells stay unnamed.
        if (!m_bSpriteMirror)
            for (int i = 0; i < NUM_CELLS; ++i)
                SetCellResRef(m_aCellsE[i], m_resRef + E000::CELL_SLOTS[i].pszSuffix + "E",
                              E000::CELL_SLOTS[i].nOptionalBit == 0);
    }
    m_currentVidCellBase = &m_aCells[E000::CELL_WK];
    m_currentVidCellBaseE = &m_aCellsE[E000::CELL_WK];
    m_layout = Layout::Eight;
    m_mirroring = Mirroring::BySetting;
    SetBodyCellPair(m_currentVidCellBase, m_currentVidCellBaseE);
    m_currentSequenceGroup = 0;
    // Directions 0 to 9 use the west cells as they are; 10 to 15 take the east cells or the
    // mirrored west ones.
    m_maxUnmirroredDirection = 9;
    // This comes last because SetDirection asserts a current body cell, which needs the pair set
    // up above.
    SetDirection(nDirection);
}

// This gates the frame rectangle, the drawing and the setting of weapon colours. The name check
// matters for optional slots that EquipWeapon skipped: a weapon cell is then current but has
// nothing to draw.
BOOL CGameAnimationTypeF000::IsWeaponDrawn() const
{
    return m_bRenderWeapon && m_currentVidCellWeapon != nullptr && HasCellResRef(*m_currentVidCellWeapon);
}

void CGameAnimationTypeF000::GetCurrentFrameRect(RECT& rFrame, POINT& ptCenter, LONG)
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    // The second entry may be null or unnamed; the count of 1 passed below keeps it out of the
    // rectangle.
    CVidCell* apCells[2] = {m_currentVidCell, m_currentVidCellWeapon};
    PiecesFrameRect(apCells, IsWeaponDrawn() ? 2 : 1, rFrame, ptCenter);
}

// Puts the weapon on the same side, sequence and frame as the body. It copies from
// m_currentVidCell, so the body must have been turned first.
void CGameAnimationTypeF000::ApplyWeaponDirection()
{
    if (m_currentVidCellWeapon == nullptr)
        return;
    // With mirroring off, direction 12 takes the east cell and direction 9 the west one; with
    // mirroring on it is the west cell for both.
    const BOOL bEast = !m_bSpriteMirror && m_currentDirection > m_maxUnmirroredDirection;
    m_currentVidCellWeapon = bEast ? m_currentVidCellWeaponBaseE : m_currentVidCellWeaponBase;
    m_currentVidCellWeapon->SequenceSet(m_currentVidCell->m_nCurrentSequence);
    // Its west and east cells count their own frames: the weapon follows the body's.
    m_currentVidCellWeapon->FrameSet(m_currentVidCell->m_nCurrentFrame);
}

void CGameAnimationTypeF000::SetDirection(WORD nDirection)
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    // The west and east cells count their own frames: a turn keeps the frame shown.
    const SHORT nFrame = m_currentVidCell->m_nCurrentFrame;
    // This may make the other body cell current, so the frame had to be read before it and is
    // written back after it.
    SetBodyDirection(nDirection);
    m_currentVidCell->FrameSet(nFrame);
    ApplyWeaponDirection();
}

// Swaps the weapon layer to the art of the given code, or removes the layer when the creature has
// none. The colour values must hold CVidPalette::NUM_RANGES bytes, and are needed only when the
// code matches.
void CGameAnimationTypeF000::EquipWeapon(const CString& sCode, const BYTE* pColorRangeValues, DWORD,
                                         const WORD* pAttackProb)
{
    SN_ASSERT(pAttackProb != nullptr, "pAttackProb != NULL");
    // These three ids belong to the weapon layer (high digit 1). They are cleared before the swap,
    // so effects on those ranges don't pass to the next weapon.
    ClearColorEffects(0x15);
    ClearColorEffects(0x14);
    ClearColorEffects(0x10);
    int nMatch = -1;
    // Unused code entries are "", as in the MSKT row, so an empty sCode must be kept from matching
    // them. This also guarantees that sCode[0] below is a real letter.
    for (int i = 0; i < NUM_WEAPON_CODES && nMatch < 0; ++i)
        if (!sCode.IsEmpty() && sCode == m_weaponCodes[i])
            nMatch = i;
    if (nMatch < 0 || m_resRef.IsEmpty()) {
        // No art for this weapon: the layer goes, its cells keep their names unrequested.
        ForLayer(TRUE, [](CVidCell& cell) { DropCellRequest(cell); });
        // With these null, IsWeaponDrawn is false, ApplyWeaponDirection returns at once and
        // SetSequence leaves the weapon alone.
        m_currentVidCellWeaponBase = m_currentVidCellWeaponBaseE = m_currentVidCellWeapon = nullptr;
        return;
    }
    SN_ASSERT(pColorRangeValues != nullptr, "colorRangeValues != NULL");
    // A weapon can be changed in mid-sequence, so it joins at the slot the body is showing. The
    // index is valid because m_currentVidCellBase only ever points into m_aCells.
    const int nCurrent = CurrentCellIndex();
    m_currentVidCellWeaponBase = &m_aWeaponCells[nCurrent];
    m_currentVidCellWeaponBaseE = &m_aWeaponCellsE[nCurrent];
    // Each slot must appear exactly once: a slot left out would keep the name of the previous
    // weapon's art.
    static const int s_anOrder[NUM_CELLS] = {E000::CELL_A1, E000::CELL_A2, E000::CELL_A3, E000::CELL_A4,
                                             E000::CELL_DE, E000::CELL_GH, E000::CELL_SL, E000::CELL_GU,
                                             E000::CELL_SP, E000::CELL_CA, E000::CELL_SC, E000::CELL_SD,
                                             E000::CELL_TW, E000::CELL_WK};
    const char chWeapon = sCode[0];
    // The last digit is a set of bits, one for each optional sequence. For 0xF100 it is 0, so only
    // slots whose nOptionalBit is 0 get a weapon name.
    const int nBits = m_id & 0x0F;
    for (int nEast = 0; nEast < (m_bSpriteMirror ? 1 : 2); ++nEast)
        for (int nCell : s_anOrder) {
            const BYTE nBit = E000::CELL_SLOTS[nCell].nOptionalBit;
            if (nBit != 0 && (nBits & nBit) == 0)
                continue;
            // Missing weapon art is passed over without a report for these four slots, a different
            // rule from the body's, which goes by nOptionalBit.
            const BOOL bQuiet = nCell == E000::CELL_DE || nCell == E000::CELL_SP || nCell == E000::CELL_CA ||
                                nCell == E000::CELL_TW;
            CVidCell& cell = nEast != 0 ? m_aWeaponCellsE[nCell] : m_aWeaponCells[nCell];
            SetCellResRef(cell, WeaponCellName(m_resRef, chWeapon, nCell, nEast != 0), !bQuiet);
        }
    // Without the range bitmap the weapon palette keeps the colours it had.
    if (CVidBitmap* pBitmap = GetColorRangeBitmap())
        for (WORD r = 0; r < CVidPalette::NUM_RANGES; ++r)
            m_weaponPalette.SetRange(r, pColorRangeValues[r], *pBitmap);
    // ApplyWeaponDirection does nothing while the current cell is null, so the west cell is put in
    // first and the proper side chosen after.
    m_currentVidCellWeapon = m_currentVidCellWeaponBase;
    ApplyWeaponDirection();
    m_currentVidCellWeapon->FrameSet(m_currentVidCell->m_nCurrentFrame);
}

// Only the body layer yields a palette. Codes 0x10, 0x20 and 0x30 are accepted but give null, and
// other codes are reported and give null too, so a caller must be ready for null even while a
// weapon is drawn.
CVidPalette* CGameAnimationTypeF000::GetLayerPalette(BYTE nLayer)
{
    if (nLayer == 0x00) {
        SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
        return &m_palette;
    }
    if (nLayer != 0x10 && nLayer != 0x20 && nLayer != 0x30)
        ReportBadValue("layer code");
    return nullptr;
}

CString& CGameAnimationTypeF000::GetRangeResRef(CString& sName, BYTE nRangeId)
{
    // Other codes are the caller's data: reported, answered with the empty name.
    return BodyLayerRangeResRef(sName, nRangeId, m_resRef);
}

// The two kinds at 0xF100 and 0xF110 make no footsteps and answer with an empty string.
CString CGameAnimationTypeF000::GetWalkingSound(BYTE nTerrain)
{
    if (m_id >= 0xF100 && m_id <= 0xF11F)
        return CString();
    return MakeWalkingSound(nTerrain);
}

// Goes through GetCurrentFrame, so the -1 of a waiting Awake also counts as the beginning.
BOOL CGameAnimationTypeF000::IsBeginningOfSequence()
{
    return GetCurrentFrame() == 0;
}

// The body alone decides; the weapon's frame count is not consulted.
BOOL CGameAnimationTypeF000::IsEndOfSequence()
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    return m_currentVidCell->IsEndOfSequence(FALSE);
}

void CGameAnimationTypeF000::IncrementFrame()
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    m_currentVidCell->FrameAdvance();
    // The weapon advances even when it isn't drawn, which keeps it in step with the body.
    if (m_currentVidCellWeapon != nullptr)
        m_currentVidCellWeapon->FrameAdvance();
}

// A bare decrement with no wrap or lower limit: from frame 0 it gives -1, which SetSequence uses
// to park Awake before its first frame.
void CGameAnimationTypeF000::DecrementFrame()
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    --m_currentVidCell->m_nCurrentFrame;
    if (m_currentVidCellWeapon != nullptr)
        --m_currentVidCellWeapon->m_nCurrentFrame;
}

SHORT CGameAnimationTypeF000::GetCurrentFrame()
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    return m_currentVidCell->m_nCurrentFrame < 0 ? 0 : m_currentVidCell->m_nCurrentFrame;
}

// With mirroring off the flags don't depend on direction or translucency. With it on, direction 12
// and nTransVal 0 add CVIDCELL_MIRROR_X and CVIDCELL_FXPREP_CLEARFILL, while a nonzero nTransVal
// replaces the clear fill by the copy from the back.
DWORD CGameAnimationTypeF000::RenderFlags(DWORD dwFlags, BYTE nTransVal) const
{
    if (!m_bSpriteMirror)
        return dwFlags | CVIDIMG_SHADOW | CVIDCELL_FXPREP_COPYFROMBACK;
    if (m_currentDirection > m_maxUnmirroredDirection)
        dwFlags |= CVIDCELL_MIRROR_X;
    return dwFlags | (nTransVal != 0 ? CVIDCELL_FXPREP_COPYFROMBACK : CVIDCELL_FXPREP_CLEARFILL);
}

// Prepares and locks the effect surface, draws the body, the weapon over it and then the walls,
// and leaves the rest to FinishRender. If the lock fails it returns 0 before anything is drawn.
int CGameAnimationTypeF000::Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx,
                                   const POINT& ptPos, const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint,
                                   const RECT& rClip, BOOL bAlternateFill, BOOL bOutline, LONG nHeightOffset,
                                   BYTE nTransVal)
{
    AssertRenderable(pOrvanith, pVidMode);
    // Replaced once at the top, so that preparation, lock, walls and finish all work with the same
    // flags; only the cells get the translucency bit in addition.
    dwFlags = RenderFlags(dwFlags, nTransVal);
    const POINT pt{ptPos.x, ptPos.y + nHeightOffset};
    pOrvanith->FXPrep(rFx, dwFlags, nSurface, pt, ptReference);
    if (!pOrvanith->FXLock(rFx, dwFlags))
        return 0;
    // The light is the tint of this family's cells, not a factor of a tint of their own.
    const DWORD dwCellFlags = dwFlags | (nTransVal != 0 ? CVIDIMG_TRANSLUCENT : 0);
    m_currentVidCell->SetTintColor(rgbTint);
    pOrvanith->FXRender(m_currentVidCell, ptReference.x, ptReference.y, dwCellFlags, nTransVal);
    if (IsWeaponDrawn()) {
        m_currentVidCellWeapon->SetTintColor(rgbTint);
        pOrvanith->FXRender(m_currentVidCellWeapon, ptReference.x, ptReference.y, dwCellFlags, nTransVal);
    }
    // The height offset is taken out again for the walls, which stay on the ground: with ptPos.y
    // 300 and an offset of -20 the creature is drawn at 280 and the walls at 280 + 20 = 300. The
    // clip rectangle moves down by the same 20.
    const RECT rWalls{rClip.left, rClip.top - nHeightOffset, rClip.right, rClip.bottom - nHeightOffset};
    pOrvanith->FXRenderClippingPolys(pt.x, pt.y - nHeightOffset, nHeightOffset, ptReference, rWalls, bAlternateFill,
                                     dwFlags);
    return FinishRender(pOrvanith, nSurface, rFx, pt, ptReference, bOutline, dwFlags, dwFlags);
}

// The high digit of the id is the layer and the low digit the range: 0x15 is range 5 of the
// weapon. Layers 0x20 and 0x30 are accepted without effect, higher ones are reported, and a bad
// low digit is ignored silently.
void CGameAnimationTypeF000::ClearColorEffects(BYTE nRangeId)
{
    if ((nRangeId & 0xF0) > 0x30 || !IsRangeDigit(nRangeId)) {
        if ((nRangeId & 0xF0) > 0x30)
            ReportBadValue("colour range id");
        return;
    }
    const BYTE nLayer = nRangeId & 0xF0;
    if (nLayer == 0x00)
        SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    // Unlike SetColorEffect this doesn't ask whether the weapon is drawn, so effects also go from
    // weapon cells that are currently hidden.
    if (nLayer <= 0x10)
        ForLayer(nLayer == 0x10, [&](CVidCell& cell) { ClearCellEffects(cell, TRUE, nRangeId & 0x0F); });
}

void CGameAnimationTypeF000::ClearColorEffectsAll()
{
    for (BYTE r = 0; r < CVidPalette::NUM_RANGES; ++r)
        ClearColorEffects(r);
    for (BYTE r = 0; r < CVidPalette::NUM_RANGES; ++r)
        ClearColorEffects((BYTE)(0x10 + r));
}

// The effect goes to all cells of the layer, not just the current one, so it is still there after
// a change of sequence or side. For the weapon layer the call is dropped while no weapon is drawn.
void CGameAnimationTypeF000::SetColorEffect(BYTE nType, BYTE nRangeId, COLORREF rgbColor, BYTE nPeriod)
{
    if (nRangeId > 0x3F) {
        ReportBadValue("colour range id");
        return;
    }
    if (!IsRangeDigit(nRangeId))
        return;
    const BYTE nLayer = nRangeId & 0xF0;
    if (nLayer == 0x00)
        SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    if (nLayer == 0x00 || (nLayer == 0x10 && IsWeaponDrawn()))
        ForLayer(nLayer == 0x10,
                 [&](CVidCell& cell) { SetCellEffect(cell, TRUE, nType, nRangeId & 0x0F, rgbColor, nPeriod); });
}

void CGameAnimationTypeF000::SetColorEffectAll(BYTE nType, COLORREF rgbColor, BYTE nPeriod)
{
    for (BYTE r = 0; r < CVidPalette::NUM_RANGES; ++r)
        SetColorEffect(nType, r, rgbColor, nPeriod);
    if (IsWeaponDrawn())
        for (BYTE r = 0; r < CVidPalette::NUM_RANGES; ++r)
            SetColorEffect(nType, (BYTE)(0x10 + r), rgbColor, nPeriod);
}

// Colours live in one palette per layer, so a single change serves the layer and no walk over the
// cells is needed. The call has no effect for layers 0x20 and 0x30, for an undrawn weapon, or
// without the range bitmap.
void CGameAnimationTypeF000::SetColorRange(BYTE nRangeId, BYTE nValue)
{
    if (nRangeId > 0x3F) {
        ReportBadValue("colour range id");
        return;
    }
    if (!IsRangeDigit(nRangeId))
        return;
    const BYTE nLayer = nRangeId & 0xF0;
    CVidPalette* pPalette = nullptr;
    if (nLayer == 0x00) {
        SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
        pPalette = &m_palette;
    } else if (nLayer == 0x10 && IsWeaponDrawn()) {
        pPalette = &m_weaponPalette;
    }
    CVidBitmap* pBitmap = GetColorRangeBitmap();
    if (pPalette != nullptr && pBitmap != nullptr)
        pPalette->SetRange(nRangeId & 0x0F, nValue, *pBitmap);
}

void CGameAnimationTypeF000::SetColorRangeAll(BYTE nValue)
{
    for (BYTE r = 0; r < CVidPalette::NUM_RANGES; ++r)
        SetColorRange(r, nValue);
    if (IsWeaponDrawn())
        for (BYTE r = 0; r < CVidPalette::NUM_RANGES; ++r)
            SetColorRange((BYTE)(0x10 + r), nValue);
}

// The 0xE000 table: an optional sequence the creature lacks keeps the cells shown and still
// counts, since the controller's copy reports it as its sequence.
BOOL CGameAnimationTypeF000::HasSequence(WORD nSequence) const
{
    // Only the return value counts here; the outputs are required by SequenceCell and thrown away,
    // including the -1 of a sequence the creature lacks.
    int nCell = -1;
    WORD nResult = 0;
    BOOL bRandom = FALSE;
    return E000::SequenceCell(m_id, nSequence, nCell, nResult, bRandom);
}

// Switches body and weapon to the slot of the sequence and returns the sequence SequenceCell
// reports, which can differ from the one asked for.
WORD CGameAnimationTypeF000::SetSequence(WORD nSequence)
{
    m_bRenderWeapon = TRUE;
    int nCell = -1;
    WORD nResult = nSequence;
    BOOL bRandom = FALSE;
    const BOOL bKnown = E000::SequenceCell(m_id, nSequence, nCell, nResult, bRandom);
    if (!bKnown) // callers ask for attacks as Slash, Backslash or Jab
        SnAssert(__LINE__, __FILE__, "FALSE", nullptr);
    BOOL bChanged = FALSE;
    // With -1 the cells stay as they are, but direction and start frame below are still set anew.
    if (nCell >= 0) {
        // Must be worked out before the pointers are overwritten. It limits the random start to a
        // real change of cells, so asking again for the sequence already shown doesn't request
        // one.
        bChanged = m_currentVidCellBase != &m_aCells[nCell] || m_currentSequenceGroup != 0;
        m_currentVidCellBase = &m_aCells[nCell];
        m_currentVidCellBaseE = &m_aCellsE[nCell];
        m_currentSequenceGroup = 0;
        SetBodyCellPair(m_currentVidCellBase, m_currentVidCellBaseE);
        // Only the base pointers move here; the current weapon cell follows in SetDirection,
        // through ApplyWeaponDirection.
        if (m_currentVidCellWeapon != nullptr) {
            m_currentVidCellWeaponBase = &m_aWeaponCells[nCell];
            m_currentVidCellWeaponBaseE = &m_aWeaponCellsE[nCell];
        }
    }
    // The direction is unchanged, but the call is needed to apply it to the new cells and to give
    // the weapon the body's sequence.
    SetDirection(m_currentDirection);
    StartFrame(bRandom && bChanged, FALSE);
    // StartFrame runs after the weapon was matched to the body, so the weapon's frame has to be
    // copied once more.
    if (IsWeaponDrawn())
        m_currentVidCellWeapon->FrameSet(m_currentVidCell->m_nCurrentFrame);
    // Tests the reported sequence, not the requested one, and must follow the frame setup, which
    // would otherwise overwrite the step back.
    if (nResult == SEQ_AWAKE)
        DecrementFrame();
    return nResult;
}
