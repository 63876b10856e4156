// CGameAnimationType.cpp — the defaults every animation family inherits: the base members,
// the cycle layouts with mirroring and east-facing cells, false colours, the one-layer
// colour operations, footsteps and the attack-timing lookup.
#include "Tarsen/animations/CGameAnimationType.h"

#include <algorithm>
#include <cstring>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

// Drives a creature animation through one current cell, whose cycle is worked out from the
// sequence group, the direction, the layout and the mirroring. The body cells must be recorded
// first, by UseBodyCells or UseTwoGroupBody; ShowGroup then stores the group, applies the
// direction through CycleFor and sets the starting frame. Colours take a second path: the
// false-colour flag decides whether an effect touches one palette range or the whole image, and
// ForColorCells carries it to the registered cells. Attack timing stands apart from both and is
// read from small bitmaps into a cache.
CGameAnimationType::CGameAnimationType(WORD nId) : m_id(nId), m_bSpriteMirror(g_nSpriteMirror != 0)
{
    // Named once: the sex and animation changes build an animation on every effect pass.
    static_assert(NUM_RNDBASE == 5, "one name per random base bitmap");
    static const CResRef s_aRndBase[NUM_RNDBASE] = {CResRef("RNDBASE1"), CResRef("RNDBASE2"), CResRef("RNDBASE3"),
                                                    CResRef("RNDBASE4"), CResRef("RNDBASE5")};
    for (int n = 0; n < NUM_RNDBASE; ++n)
        m_rndBase[n].m_cResBitmap.SetResRef(s_aRndBase[n], TRUE, TRUE);
}

// The bitmaps' holders give up their requests as members.
CGameAnimationType::~CGameAnimationType() = default;

void CGameAnimationType::GetCurrentFrameRect(RECT& rFrame, POINT& ptCenter, LONG /*nUnused*/)
{
    // Without a current cell both outputs keep what the caller put in them, so a caller that may
    // meet a family without cells must set them beforehand.
    if (m_currentVidCell == nullptr)
        return;
    SIZE size{};
    m_currentVidCell->GetCurrentFrameSize(size, FALSE);
    m_currentVidCell->GetCurrentCenterPoint(ptCenter, FALSE);
    rFrame = RECT{0, 0, size.cx, size.cy};
}

void CGameAnimationType::GetScreenRect(RECT& rScreen, const POINT& ptPos, const POINT& ptCenter, LONG nOffset,
                                       LONG nWidth, LONG nHeight)
{
    // Mirroring swaps the sides of the centre, so it is measured from the right edge instead of
    // the left. With ptPos.x 100, centre 20 and width 50, the plain rectangle runs from 80 to 130
    // and the mirrored one from 70 to 120.
    rScreen.left = IsMirrored() ? ptPos.x + ptCenter.x - nWidth : ptPos.x - ptCenter.x;
    rScreen.top = ptPos.y - ptCenter.y + nOffset;
    rScreen.right = rScreen.left + nWidth;
    rScreen.bottom = rScreen.top + nHeight;
}

void CGameAnimationType::SetDirection(WORD nDirection)
{
    // SetBodyDirection dereferences the first body cell, so a family that registered none is
    // skipped here; its m_currentDirection is not updated either.
    if (m_apBodyCells[0] != nullptr)
        SetBodyDirection(nDirection);
}

void CGameAnimationType::EquipArmor(char, const BYTE*) {}
void CGameAnimationType::EquipHelmet(const CString&, const BYTE*) {}
void CGameAnimationType::EquipShield(const CString&, const BYTE*) {}
void CGameAnimationType::EquipWeapon(const CString&, const BYTE*, DWORD, const WORD*) {}

CVidPalette* CGameAnimationType::GetLayerPalette(BYTE)
{
    return nullptr;
}

CString& CGameAnimationType::GetRangeResRef(CString& sName, BYTE nRangeId)
{
    sName.Empty();
    if (nRangeId > 0x0F && nRangeId != 0x10 && nRangeId != 0x20 && nRangeId != 0x30)
        ReportBadValue("colour range id");
    return sName;
}

POINT CGameAnimationType::GetDirectionOffset(WORD nDirection)
{
    // Sixteen directions share eight offsets, two neighbours to an entry: directions 6 and 7 both
    // read entry 3. The mask keeps the index within 0-7 whatever the caller passes.
    const OffsetPair& pair = m_offsetTable[(nDirection & 0x0F) / 2];
    return POINT{pair.x, pair.y};
}

CString CGameAnimationType::GetWalkingSound(BYTE)
{
    return CString();
}

BOOL CGameAnimationType::IsMirrored()
{
    // The answer follows the stored direction, so it changes only after SetDirection has run. It
    // uses the same test as CycleFor; if the two differed, the rectangle and the chosen cycle
    // would disagree about the side.
    if (m_apBodyCells[0] == nullptr)
        return FALSE;
    return UsesMirroring() && m_currentDirection > m_maxUnmirroredDirection;
}

BOOL CGameAnimationType::HasSequence(WORD nSequence) const
{
    return nSequence != SEQ_ATTACK && nSequence != SEQ_INVALID && nSequence <= SEQ_SLEEP;
}

BOOL CGameAnimationType::IsBeginningOfSequence()
{
    // A family without a current cell answers TRUE here and in IsEndOfSequence, so code waiting
    // for either end of a sequence does not wait forever.
    return m_currentVidCell == nullptr || m_currentVidCell->m_nCurrentFrame == 0;
}

BOOL CGameAnimationType::IsEndOfSequence()
{
    return m_currentVidCell == nullptr || m_currentVidCell->IsEndOfSequence(FALSE);
}

void CGameAnimationType::IncrementFrame()
{
    if (m_currentVidCell != nullptr)
        m_currentVidCell->FrameAdvance();
}

void CGameAnimationType::DecrementFrame()
{
    if (m_currentVidCell != nullptr)
        --m_currentVidCell->m_nCurrentFrame;
}

void CGameAnimationType::ClearColorEffects(BYTE nRangeId)
{
    // The high digit is the layer and the low digit the range, so 0x00-0x3F pass and 0x40 upwards
    // is reported.
    if ((nRangeId & 0xF0) > 0x30) {
        ReportBadValue("colour range id");
        return;
    }
    if (m_bBodyLayerOnly && nRangeId >= 0x10)
        return;
    // The digit matters only when single ranges are addressed. Without false colours the whole
    // image is cleared and the digit is not looked at.
    if (m_falseColor && nRangeId < 0x10 && !IsRangeDigit(nRangeId))
        return;
    ForColorCells([&](CVidCell& cell) { ClearCellEffects(cell, m_falseColor && nRangeId < 0x10, nRangeId & 0x0F); });
}

void CGameAnimationType::ClearColorEffectsAll()
{
    if (m_falseColor) {
        for (BYTE r = 0; r < CVidPalette::NUM_RANGES; ++r)
            ClearColorEffects(r);
    } else {
        // Without false colours one call clears the whole image, so going through the ranges would
        // only repeat the same work.
        ClearColorEffects(0);
    }
}

void CGameAnimationType::SetColorEffect(BYTE nType, BYTE nRangeId, COLORREF rgbColor, BYTE nPeriod)
{
    // The order of the tests decides what is reported: an id above 63 is, an id of another layer
    // on a body-only family is dropped silently, and a bad digit is reported by IsRangeDigit, but
    // only with false colours.
    if (nRangeId > 63) {
        ReportBadValue("colour range id");
        return;
    }
    if (m_bBodyLayerOnly && nRangeId >= 0x10)
        return;
    if (m_falseColor && !IsRangeDigit(nRangeId))
        return;
    ForColorCells(
        [&](CVidCell& cell) { SetCellEffect(cell, m_falseColor, nType, nRangeId & 0x0F, rgbColor, nPeriod); });
}

void CGameAnimationType::ClearCellEffects(CVidCell& cell, BOOL bRange, BYTE nRange)
{
    if (bRange && nRange >= CVidPalette::NUM_RANGES)
        return; // the caller reports it
    if (bRange) {
        cell.DeleteRangeEffects(nRange);
        cell.ClearRangeFlag(nRange);
    } else {
        // White is the neutral tint: under the rule max(0, a + b - 255) that CombineTint follows,
        // a channel of 255 leaves the other value as it is.
        cell.SetTintColor(0xFFFFFF);
        cell.DeleteEffects();
        // Drops every range flag at once, including flag 0, which SetCellEffect raises for an
        // effect on the whole image.
        cell.m_cColorEffects.m_nRangeMask = 0;
    }
}

void CGameAnimationType::SetCellEffect(CVidCell& cell, BOOL bRange, BYTE nType, BYTE nRange, COLORREF rgbColor,
                                       BYTE nPeriod)
{
    if (bRange && nRange >= CVidPalette::NUM_RANGES)
        return; // the caller reports it
    if (bRange) {
        cell.SetRangeEffect(nType, nRange, rgbColor, nPeriod);
        // Type 0 still reaches SetRangeEffect but raises no flag; only the other types mark the
        // range as carrying an effect.
        if (nType != 0)
            cell.SetRangeFlag(nRange);
    } else if (nType != 0) {
        cell.SetEffect(nType, rgbColor, nPeriod);
        cell.SetRangeFlag(0);
    } else {
        cell.SetTintColor(rgbColor);
    }
}

void CGameAnimationType::SetColorEffectAll(BYTE nType, COLORREF rgbColor, BYTE nPeriod)
{
    if (m_falseColor) {
        for (BYTE r = 0; r < CVidPalette::NUM_RANGES; ++r)
            SetColorEffect(nType, r, rgbColor, nPeriod);
    } else {
        SetColorEffect(nType, 0, rgbColor, nPeriod);
    }
}

void CGameAnimationType::SetColorRange(BYTE nRangeId, BYTE nValue)
{
    // The ranges live in m_palette, which BodyPalette hands out only for a false-coloured
    // animation, so without false colours there is nothing to change.
    if (!m_falseColor)
        return;
    if (nRangeId >= 64) {
        ReportBadValue("colour range id");
        return;
    }
    // Digits from NUM_RANGES up are dropped without a report here, unlike in SetColorEffect. For
    // an accepted id only the digit counts: 0x13 sets range 3 of the one shared palette.
    if ((nRangeId & 0x0F) >= CVidPalette::NUM_RANGES || (m_bBodyLayerOnly && nRangeId >= 0x10))
        return;
    if (CVidBitmap* pBitmap = GetColorRangeBitmap())
        m_palette.SetRange(nRangeId & 0x0F, nValue, *pBitmap);
}

void CGameAnimationType::SetColorRangeAll(BYTE nValue)
{
    for (BYTE r = 0; r < CVidPalette::NUM_RANGES; ++r)
        SetColorRange(r, nValue);
}

void CGameAnimationType::GetBoxTable(RECT& rBox, POINT& ptCenter, LONG)
{
    rBox = RECT{0, 0, 512, 512};
    ptCenter = POINT{256, 256};
}

void CGameAnimationType::SetOffsetTable(SHORT x0, SHORT y0, SHORT x1, SHORT y1, SHORT x2, SHORT y2, SHORT x3, SHORT y3,
                                        SHORT x4, SHORT y4, SHORT x5, SHORT y5, SHORT x6, SHORT y6, SHORT x7,
                                        SHORT y7)
{
    // The arguments come as x, y pairs, so entry i takes elements 2i and 2i + 1: entry 3 is a[6]
    // and a[7], the offset GetDirectionOffset gives for directions 6 and 7.
    const SHORT a[16] = {x0, y0, x1, y1, x2, y2, x3, y3, x4, y4, x5, y5, x6, y6, x7, y7};
    for (int i = 0; i < 8; ++i)
        m_offsetTable[i] = OffsetPair{a[2 * i], a[2 * i + 1]};
}

BYTE CGameAnimationType::GetPaletteEntry(BYTE nCount, BYTE nRow, BYTE nColumn)
{
    // Count 0 has no table: as the others past the end, it answers "swing".
    if (nCount == 0 || nCount > NUM_RNDBASE || nRow > 10)
        return 0;
    // The row is tested before the column, so a bad row answers 0 even when the column is also
    // past the end. Column 100 is the last one read; 101 answers 15.
    if (nColumn > 100)
        return 15;
    CVidBitmap& bitmap = m_rndBase[nCount - 1];
    SIZE size{};
    if (!bitmap.GetImageDimensions(size, FALSE) || nColumn >= size.cx || nRow >= size.cy)
        return 15; // a smaller table ends the round where it ends
    return bitmap.GetPixelValue(nColumn, nRow, FALSE);
}

BYTE CGameAnimationType::GetAttackFrameCode(int nAttacks, int nSpeedOffset, int nTick)
{
    // These bounds must hold before the table is indexed and before the casts to BYTE below: an
    // attack count of 257 would otherwise wrap to 1 and read the wrong bitmap.
    if (nAttacks < 1 || nAttacks > NUM_RNDBASE || nSpeedOffset < 0 || nSpeedOffset >= TIMING_OFFSETS)
        return 0;
    if (nTick < 0 || nTick >= TIMING_TICKS)
        return 15;
    const int n = nAttacks - 1;
    // The bitmap is read once: a round asks for a code every tick of every fighter.
    if (!m_abTimingRead[n]) {
        m_abTimingRead[n] = TRUE;
        // The whole table is filled even though one code was asked for, because m_aTimingCodes is
        // not initialised and the flag vouches for every entry. A bitmap that cannot be read fills
        // it with 15, and it is not tried again for this object.
        for (int y = 0; y < TIMING_OFFSETS; ++y)
            for (int x = 0; x < TIMING_TICKS; ++x)
                m_aTimingCodes[n][y][x] = GetPaletteEntry((BYTE)nAttacks, (BYTE)y, (BYTE)x);
    }
    return m_aTimingCodes[n][nSpeedOffset][nTick];
}

SHORT CGameAnimationType::GetMissileReleaseDelay() const
{
    // Only the two families that time their own release wait after the recorded swing; their
    // data carries no delay of its own, so both wait 3 ticks.
    if ((m_id & 0xF000) == 0xE000 || (m_id & 0xFF00) == 0xF100)
        return 3;
    return 0;
}

SHORT CGameAnimationType::GetCurrentFrame()
{
    // -1 means there is no frame to show, either because no body cell is registered or because
    // none is current.
    return m_apBodyCells[0] != nullptr && m_currentVidCell != nullptr ? m_currentVidCell->m_nCurrentFrame : -1;
}

BOOL CGameAnimationType::GetCurrentCycleAndFrame(WORD&, SHORT&)
{
    return FALSE;
}

BOOL CGameAnimationType::GetLayerResRefs(CString&, CString&, CString&, CString&)
{
    return FALSE;
}

CVidBitmap* CGameAnimationType::GetColorRangeBitmap()
{
    // The game object may not exist yet, so callers must cope with null; SetColorRange and
    // ApplyFalseColors then leave the palette's ranges as they are.
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    return pGame != nullptr ? &pGame->m_rgbMasterBitmap : nullptr;
}

void CGameAnimationType::SetCellResRef(CVidCell& cell, const CString& sName)
{
    SetCellResRef(cell, sName, TRUE);
}

void CGameAnimationType::SetCellResRef(CVidCell& cell, const CString& sName, BOOL bReportMissing)
{
    CResRef resRef(sName);
    // The same name is not loaded again, but a request given up by DropCellRequest is made again.
    // The flag on each holder keeps the requests balanced: asking twice would leave one that a
    // single drop cannot cancel. An empty name skips this path and empties both holders below.
    if (resRef == cell.m_cResCell.GetResRef() && !resRef.IsEmpty()) {
        auto requestAgain = [](auto& holder) {
            if (holder.GetRes() != nullptr && !holder.m_bKeepRequested) {
                holder.GetRes()->Request();
                holder.m_bKeepRequested = TRUE;
            }
        };
        requestAgain(cell.m_cResCell);
        requestAgain(cell.m_cResBAH);
        return;
    }
    cell.m_cResCell.SetResRef(resRef, TRUE, bReportMissing);
    // A missing layout resource is normal, so it is never reported, whatever bReportMissing says.
    cell.m_cResBAH.SetResRef(resRef, TRUE, FALSE);
    // The cell resource is told to copy its tables only when no separate layout resource was
    // found. This must follow both SetResRef calls, since it depends on what each of them found.
    if (cell.m_cResCell.GetRes() != nullptr)
        cell.m_cResCell.GetRes()->m_bCopyTables = cell.m_cResBAH.GetRes() == nullptr;
}

void CGameAnimationType::DropCellRequest(CVidCell& cell)
{
    // The flag is tested and then cleared, so dropping a cell twice cancels its request once. The
    // holder keeps its name, which lets SetCellResRef recognise it later.
    if (cell.m_cResCell.GetRes() != nullptr && cell.m_cResCell.m_bKeepRequested) {
        cell.m_cResCell.GetRes()->CancelRequest();
        cell.m_cResCell.m_bKeepRequested = FALSE;
    }
    if (cell.m_cResBAH.GetRes() != nullptr && cell.m_cResBAH.m_bKeepRequested) {
        cell.m_cResBAH.GetRes()->CancelRequest();
        cell.m_cResBAH.m_bKeepRequested = FALSE;
    }
}

CString CGameAnimationType::GetCellResRef(const CVidCell& cell)
{
    return cell.m_cResCell.GetRes() != nullptr ? cell.m_cResCell.GetResRef().FormatResRef() : CString();
}

BOOL CGameAnimationType::HasCellResRef(const CVidCell& cell)
{
    // Asked for every layer of every frame: the name is tested, not formatted.
    return cell.m_cResCell.GetRes() != nullptr && cell.m_cResCell.GetResRef().IsValid();
}

void CGameAnimationType::UseBodyCells(CVidCell* pCell, CVidCell* pCellEast, Layout layout, Mirroring mirroring)
{
    SetBodyCellPair(pCell, pCellEast);
    m_apColorCells[0] = pCell;
    m_apColorCells[1] = pCellEast;
    m_layout = layout;
    m_mirroring = mirroring;
}

void CGameAnimationType::UseTwoGroupBody(const CString& sPrefix, CVidCell& g1, CVidCell& g2, CVidCell& g1East,
                                         CVidCell& g2East)
{
    SetCellResRef(g1, sPrefix + "G1");
    SetCellResRef(g2, sPrefix + "G2");
    if (!m_bSpriteMirror) {
        SetCellResRef(g1East, sPrefix + "G1E");
        SetCellResRef(g2East, sPrefix + "G2E");
    }
    // With mirrored art the east cells were never named, so they are registered as null;
    // ForColorCells skips null entries and SetBodyDirection never selects them. UseBodyCells fills
    // the first two colour slots, and the second group takes the next two.
    UseBodyCells(&g1, m_bSpriteMirror ? nullptr : &g1East, Layout::Eight, Mirroring::BySetting);
    m_apColorCells[2] = &g2;
    m_apColorCells[3] = m_bSpriteMirror ? nullptr : &g2East;
}

void CGameAnimationType::SetBodyCellPair(CVidCell* pCell, CVidCell* pCellEast)
{
    m_apBodyCells[0] = pCell;
    m_apBodyCells[1] = pCellEast;
    // The plain cell is current until a direction is applied; only SetBodyDirection can switch to
    // the east-facing copy.
    m_currentVidCell = pCell;
}

BOOL CGameAnimationType::UsesMirroring() const
{
    return m_mirroring == Mirroring::Always || (m_mirroring == Mirroring::BySetting && m_bSpriteMirror);
}

WORD CGameAnimationType::CycleFor(WORD nDirection, BOOL& bEastCell, BOOL& bMirrored) const
{
    const int d = nDirection & 0x0F;
    const int g = m_currentSequenceGroup;
    const BOOL bEast = d > m_maxUnmirroredDirection;
    bMirrored = bEast && UsesMirroring();
    // East cells exist only for families that follow the setting, and only while it is off. A
    // family that never mirrors keeps reading its body cell for every direction.
    bEastCell = bEast && !bMirrored && m_mirroring == Mirroring::BySetting;
    switch (m_layout) {
    case Layout::Nine:
        // Nine cycles per group cover directions 0-8, and a mirrored one folds back onto them: in
        // group 2, direction 12 gives 2 * 9 + 4 = 22.
        return (WORD)(g * 9 + (bMirrored ? 16 - d : d));
    case Layout::Eight:
        if (!bMirrored)
            return (WORD)(g * 8 + d / 2);
        // The fold depends on where the unmirrored half ends. With a limit of 7, direction 8
        // becomes 7 and shows cycle 3 of the group; with a limit of 8, direction 9 becomes 8 and
        // shows cycle 4.
        return (WORD)(g * 8 + (m_maxUnmirroredDirection == 7 ? (15 - d + 16) % 16 : (17 - d) % 16) / 2);
    case Layout::Sixteen:
    default:
        return (WORD)(g * 16 + (bMirrored ? (17 - d) % 16 : d));
    }
}

void CGameAnimationType::SetBodyDirection(WORD nDirection)
{
    m_currentDirection = nDirection & 0x0F;
    BOOL bEastCell = FALSE, bMirrored = FALSE;
    WORD nCycle = CycleFor(m_currentDirection, bEastCell, bMirrored);
    CVidCell* pCell = bEastCell && m_apBodyCells[1] != nullptr ? m_apBodyCells[1] : m_apBodyCells[0];
    m_currentVidCell = pCell;
    pCell->SequenceSet(nCycle);
}

void CGameAnimationType::ApplyFalseColors(const BYTE* pColorRangeValues)
{
    CVidBitmap* pBitmap = GetColorRangeBitmap();
    // Without colours or without the bitmap the ranges are not set, yet the cells still get the
    // palette and the animation counts as false-coloured. The colours, when given, must hold
    // NUM_RANGES bytes.
    if (pColorRangeValues != nullptr && pBitmap != nullptr)
        for (WORD r = 0; r < CVidPalette::NUM_RANGES; ++r)
            m_palette.SetRange(r, pColorRangeValues[r], *pBitmap);
    ForColorCells([&](CVidCell& cell) { cell.SetPalette(m_palette); });
    m_falseColor = TRUE;
}

void CGameAnimationType::RemoveShadow()
{
    // ApplyFalseColors is what turns the flag on here, so calling this before it takes the other
    // branch and switches off the cells' shadow drawing instead of changing the palette entry.
    if (m_falseColor) {
        m_palette.SetEntry(CVidCell::SHADOW_INDEX, CVIDMODE_TRANSPARENT_COLOR);
        return;
    }
    ForColorCells([](CVidCell& cell) { cell.m_bDrawShadow = FALSE; });
}

CString CGameAnimationType::MakeWalkingSound(BYTE nTerrain)
{
    LPCSTR pszBase = nullptr;
    switch (nTerrain) {
    case 1: pszBase = "FS_Dirt "; break;
    case 2: pszBase = "FS_WdSn "; break;
    case 3:
    case 9: pszBase = "FS_WOOD "; break;
    case 4: pszBase = "FS_Tomb "; break;
    case 7: pszBase = "FS_Ston "; break;
    case 11: pszBase = "FS_Snow "; break;
    case 15: pszBase = "FS_Gras "; break;
    default: return CString();
    }
    return MakeVariantName(pszBase, 6, m_lastFootstep);
}

CString CGameAnimationType::MakeVariantName(LPCSTR pszBase, int nVariants, char* szLast)
{
    char szName[9] = {};
    std::memcpy(szName, pszBase, strnlen(pszBase, 8));
    // The digit goes after a short name but replaces the eighth character of a full one, so
    // "FS_Dirt " becomes "FS_Dirt3" and stays within eight characters.
    const int nDigit = (int)std::strlen(szName) < 8 ? (int)std::strlen(szName) : 7;
    szName[nDigit] = (char)('1' + CrtRand() % nVariants);
    szName[nDigit + 1] = '\0';
    // A repeat moves on by one and wraps at the top: with six variants a second "FS_Dirt3" becomes
    // "FS_Dirt4" and a second "FS_Dirt6" becomes "FS_Dirt1". nVariants must be 1-9 to stay one
    // digit, and szLast must have room for nine bytes, as the whole buffer is copied.
    if (std::strcmp(szName, szLast) == 0)
        szName[nDigit] = szName[nDigit] == (char)('0' + nVariants) ? '1' : (char)(szName[nDigit] + 1);
    std::memcpy(szLast, szName, sizeof(szName));
    return CString(szName);
}

CString CGameAnimationType::MakeLetterVariant(LPCSTR pszBase, int nVariants)
{
    char szName[9] = {};
    // The stem must be six characters long: the letter goes to index 6, and after a shorter stem
    // the zero before it would end the name early.
    std::strncpy(szName, pszBase, 6);
    const char chLetter = (char)('a' + CrtRand() % nVariants);
    if (chLetter != (char)('a' + nVariants - 1))
        szName[6] = chLetter;
    return CString(szName);
}

BOOL CGameAnimationType::IsRangeDigit(BYTE nRangeId)
{
    if ((nRangeId & 0x0F) < CVidPalette::NUM_RANGES)
        return TRUE;
    ReportBadValue("colour range digit"); // effect data can name ranges 7-15
    return FALSE;
}

CResBitmap* CGameAnimationType::DemandPaletteBitmap(CVidBitmap& bitmap)
{
    CResBitmap* pRes = bitmap.GetRes();
    // On success the caller holds one demand and must release it. When the colour table proves
    // missing the demand is released here, so a null answer leaves nothing to undo.
    if (pRes == nullptr || pRes->Demand() == nullptr)
        return nullptr;
    if (pRes->GetPalette() == nullptr || pRes->GetColorCount() <= 0) {
        pRes->Release();
        return nullptr;
    }
    return pRes;
}

void CGameAnimationType::LendBitmapPalette(CResBitmap& bitmap, CVidCell& cell)
{
    // The parsed count, bounded by the table the file holds, never the header's own word.
    cell.SetPaletteEntries(reinterpret_cast<const RGBQUAD*>(bitmap.GetPalette()), bitmap.GetColorCount(),
                           CVidPalette::TYPE_RESOURCE);
}

void CGameAnimationType::ReturnBitmapPalette(CVidCell& cell)
{
    cell.SetPaletteEntries(nullptr, 0, CVidPalette::TYPE_RESOURCE);
}

void CGameAnimationType::ReportBadValue(LPCSTR pszWhat)
{
    CString sMessage = CString("Animation: value outside the tables: ") + pszWhat;
    // Every caller's report carries this function's own file and line, so the text in pszWhat is
    // what tells the cases apart.
    SnReport(__LINE__, __FILE__, sMessage);
}

void CGameAnimationType::ShowGroup(WORD nGroup, BOOL bRandomStart, BOOL bFromEnd)
{
    // The order matters: CycleFor reads the group, so it is stored before the direction is
    // applied, and StartFrame needs the cycle chosen by then to know how many frames there are.
    m_currentSequenceGroup = nGroup;
    m_currentVidCell = m_apBodyCells[0];
    SetDirection(m_currentDirection);
    StartFrame(bRandomStart, bFromEnd);
}

void CGameAnimationType::StartFrame(BOOL bRandomStart, BOOL bFromEnd)
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    const int nFrames = m_currentVidCell->GetSequenceLength(m_currentVidCell->m_nCurrentSequence, FALSE);
    // The length test guards the modulo against an empty cycle, which starts at frame 0.
    m_currentVidCell->FrameSet((SHORT)(bRandomStart && nFrames > 0 ? CrtRand() % nFrames : 0));
    if (bFromEnd)
        DecrementFrame();
}

void CGameAnimationType::StartPiecesFrame(CVidCell* pPieces, int nPieces, BOOL bRandomStart, BOOL bFromEnd)
{
    const int nFrames = pPieces->GetSequenceLength(pPieces->m_nCurrentSequence, FALSE);
    // One random frame is drawn for all the pieces, since a draw for each would put the parts of
    // one creature out of step. The length comes from the first piece, so the array must hold at
    // least one.
    const SHORT nStart = (SHORT)(bRandomStart && nFrames > 0 ? CrtRand() % nFrames : 0);
    for (int i = 0; i < nPieces; ++i)
        pPieces[i].FrameSet(nStart);
    if (bFromEnd)
        StepPieces(pPieces, nPieces, -1);
}

void CGameAnimationType::StepPieces(CVidCell* pPieces, int nPieces, int nStep)
{
    for (int i = 0; i < nPieces; ++i) {
        if (nStep > 0)
            pPieces[i].FrameAdvance();
        else
            --pPieces[i].m_nCurrentFrame;
    }
}

CVidPalette* CGameAnimationType::BodyPalette(BYTE nLayer)
{
    if (nLayer == 0x00)
        return m_falseColor ? &m_palette : nullptr;
    if (nLayer != 0x10 && nLayer != 0x20 && nLayer != 0x30)
        ReportBadValue("layer code");
    return nullptr;
}

CString& CGameAnimationType::BodyRangeResRef(CString& sName, BYTE nRangeId, const CString& sPrefix)
{
    sName.Empty();
    // Any digit of the body layer is accepted here, while BodyLayerRangeResRef takes only 0x00: id
    // 0x03 gives the prefix here, but is reported and answers empty there.
    if ((nRangeId & 0xF0) == 0x00)
        sName = sPrefix;
    else if (nRangeId != 0x10 && nRangeId != 0x20 && nRangeId != 0x30)
        ReportBadValue("colour range id");
    return sName;
}

CString& CGameAnimationType::BodyLayerRangeResRef(CString& sName, BYTE nRangeId, const CString& sPrefix)
{
    sName.Empty();
    if (nRangeId == 0x00)
        sName = sPrefix;
    else if (nRangeId != 0x10 && nRangeId != 0x20 && nRangeId != 0x30)
        ReportBadValue("colour range id");
    return sName;
}

BOOL CGameAnimationType::BodyCycleAndFrame(WORD& nCycle, SHORT& nFrame)
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    nCycle = m_currentVidCell->m_nCurrentSequence;
    nFrame = m_currentVidCell->m_nCurrentFrame;
    return TRUE;
}

BOOL CGameAnimationType::BodyLayerResRefs(CString& sBody, CString& sLayer1, CString& sLayer2, CString& sLayer3)
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    sBody = GetCellResRef(*m_currentVidCell);
    sLayer1.Empty();
    sLayer2.Empty();
    sLayer3.Empty();
    return TRUE;
}

BOOL CGameAnimationType::StandingGroup(WORD& nSequence, WORD& nGroup)
{
    switch (nSequence) {
    case SEQ_SHOOT:
    case SEQ_WALK:
    case SEQ_SLASH:
    case SEQ_BACKSLASH:
    case SEQ_JAB:
    case SEQ_STATE_ON:
    // These sequences have no group of their own: they are renamed to Ready and fall into group 0.
    // Cast and Conjure show the same group but keep their ids, so the caller still sees which one
    // was asked for.
    case SEQ_STATE_OFF: nSequence = SEQ_READY; [[fallthrough]];
    case SEQ_CAST:
    case SEQ_CONJURE:
    case SEQ_READY: nGroup = 0; return TRUE;
    case SEQ_TURN: nGroup = 1; return TRUE;
    case SEQ_DAMAGE: nGroup = 2; return TRUE;
    case SEQ_AWAKE:
    case SEQ_DIE:
    case SEQ_SLEEP: nGroup = 3; return TRUE;
    case SEQ_TWITCH: nGroup = 4; return TRUE;
    // nGroup is left unset here, so the caller must test the result before using it.
    default: ReportBadValue("sequence id"); return FALSE;
    }
}
