/*
 * Builds creatures from creature data, answers simple questions about them and writes their
 * placement back for an area. Create enters the object in the game's table, sets its placement,
 * has the data and scripts loaded and ends with FinishConstruction, which derives hit points,
 * facing and sounds from what was loaded. The queries read the position, the derived state flags
 * and the base statistics that those steps filled. For saving, GetStoredSize must run first: it
 * leaves the bytes whose size WriteActorRecord records and which WriteCreatureData then writes.
 */
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>
#include <cstring>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CTimerWorld.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/res/CResCreature.h"
#include "Tarsen/res/TarsenResTypes.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CSpell.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CResHelper.h"
#include "platform/Timing.h"

#include <algorithm>

// Three sleeps of 10 ms make a successful Create last about 30 ms or more; refused data cost two
// of them.
DWORD CGameSprite::s_nConstructionYield = 10;

// Neither this nor the setters check the offset: all four bytes, up to nAt + 3, must lie below
// END.
DWORD CCreatureFileBaseStats::U32(DWORD nAt) const
{
    return CByteReader::U32At(m_aBytes + nAt);
}

// The low byte goes first whatever the machine's own order, matching U16: 0x1234 is stored as
// 0x34, 0x12.
void CCreatureFileBaseStats::SetU16(DWORD nAt, WORD n)
{
    m_aBytes[nAt] = (BYTE)n;
    m_aBytes[nAt + 1] = (BYTE)(n >> 8);
}

void CCreatureFileBaseStats::SetU32(DWORD nAt, DWORD n)
{
    for (int i = 0; i < 4; ++i)
        m_aBytes[nAt + i] = (BYTE)(n >> (8 * i));
}

CGameSprite::CGameSprite() : m_pLocalVariables(new CGameVariableArray(CGAMESPRITE_LOCAL_VARIABLES))
{
    m_objectType = TYPE_SPRITE;
    // A creature that no data filled hates no race.
    memset(m_baseStats.GetHatedRaces(), CGAMESPRITE_RACE_LIST_END, 8);
    // Saving-throw rolls start within 1-20, the percent roll below within 0-99.
    for (BYTE& nRoll : m_saveRolls)
        nRoll = (BYTE)(rand() % 20 + 1);
    m_percentRoll = (BYTE)(rand() % 100);
    m_lastTargetTypeAI = CAIObjectType::NOONE;
    m_equipment.m_pSprite = this;
    // A creature may be made without a game; both times then stay 0.
    if (COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr) {
        m_timeOfLastRest = pGame->m_worldTime.m_gameTime;
        m_timeLastUpdate = pGame->m_worldTime.m_gameTime;
    }
}

CGameSprite::~CGameSprite()
{
    // The path request stays with the search thread while it is queued or served.
    CancelSearchRequest();
    ClearPath();
    ClearPendingLists();
    // FALSE empties the creature without running the unequipping of its items, which would act on
    // an object being destroyed.
    Reset(FALSE);
    delete m_pLocalVariables;
    delete m_pRoundProjectile;
    delete m_pCastingSpell;
}

CGameSprite* CGameSprite::Create(const BYTE* pData, DWORD nSize, BOOL bNoStrengthening, WORD nPlacementKind,
                                 LONG nRemovalTick, WORD nPlacementValue1, WORD nPlacementValue2,
                                 DWORD dwScheduleHours, LONG nHomeX, LONG nHomeY, SHORT nFacing, BYTE& nStatus,
                                 CString* psReason)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    CString sReason;
    // The status starts as refused, so a missing game is reported with the same status as missing
    // data; only the reason text tells them apart.
    nStatus = CREATE_REFUSED_DATA;
    if (pData == nullptr || pGame == nullptr) {
        sReason = pData == nullptr ? "no creature data" : "no game";
        if (psReason != nullptr)
            *psReason = sReason;
        return nullptr;
    }
    // The pointer owns the creature until the release at the end, so each early return destroys
    // it.
    std::unique_ptr<CGameSprite> pSprite(new CGameSprite);
    // Masking wraps the facing into 0-15: 17 becomes 1.
    pSprite->m_nDirection = pSprite->m_nNewDirection = pSprite->m_nFacing = (SHORT)(nFacing & 15);
    // The table writes the new id into m_id, so the creature already has its id while its data are
    // read.
    if (pGame->GetObjectArray().Add(&pSprite->m_id, pSprite.get(), -1) != CGameObjectArray::SUCCESS) {
        nStatus = CREATE_TABLE_FULL;
        pSprite->m_id = -1;
        if (psReason != nullptr)
            *psReason = "the object table is full";
        return nullptr;
    }
    pSprite->m_bSpawned = nPlacementKind;
    pSprite->m_nRemovalTick = nRemovalTick;
    pSprite->m_aMoveRange[0] = nPlacementValue1;
    pSprite->m_aMoveRange[1] = nPlacementValue2;
    pSprite->m_dwActiveHours = dwScheduleHours;
    pSprite->m_ptDestination = {nHomeX, nHomeY};
    // The hour is 0-23: a game time of 121500 leaves 13500 ticks of its day, and 13500 / 4500 is
    // hour 3, which tests bit 3 of the schedule.
    const DWORD nHour = (pGame->m_worldTime.m_gameTime % CGAMESPRITE_TICKS_PER_DAY) / CGAMESPRITE_TICKS_PER_HOUR;
    pSprite->m_bScheduled = (dwScheduleHours >> nHour) & 1;
    SleepEx(s_nConstructionYield, FALSE);
    const BOOL bRead = pSprite->Unmarshal(pData, nSize, (SHORT)(nFacing & 15), bNoStrengthening, sReason);
    SleepEx(s_nConstructionYield, FALSE);
    if (!bRead) {
        CGameObject* pObject = nullptr;
        // The entry must leave the table before the return destroys the creature, or the table
        // would keep a pointer to a dead object. pObject is not used, as pSprite still owns the
        // creature.
        pGame->GetObjectArray().Delete(pSprite->m_id, CGameObjectArray::THREAD_ASYNCH, &pObject, -1);
        pSprite->m_id = -1;
        SnReport(__LINE__, __FILE__, "creature data refused: " + sReason);
        if (psReason != nullptr)
            *psReason = sReason;
        return nullptr;
    }
    pSprite->LoadScripts();
    SleepEx(s_nConstructionYield, FALSE);
    pSprite->FinishConstruction();
    nStatus = CREATE_OK;
    return pSprite.release();
}

// The creature gets placement kind 0, no removal tick and all 24 hours. The point becomes only its
// home point; adding it to an area is left to the caller.
CGameSprite* CGameSprite::CreateFromResource(const CResRef& resource, LONG x, LONG y, SHORT nFacing)
{
    CResHelper<CResCreature, TARSEN_RESTYPE_CRE> file;
    file.SetResRef(resource, FALSE, FALSE);
    const BYTE* pData = static_cast<const BYTE*>(file.Demand());
    if (pData == nullptr)
        return nullptr;
    const CRes& res = *file.GetRes();
    BYTE nStatus = CREATE_OK;
    CGameSprite* pSprite = Create(pData, res.GetValidSize(), FALSE, 0, -1, 0, 0, 0xFFFFFF, x, y, nFacing, nStatus);
    // The resource is released only after Create returns, because the data are read straight from
    // its memory.
    file.Release();
    return pSprite;
}

// Runs once the data and scripts are in. The steps depend on their order: the bonus changes the
// maxima, the level floor follows it, and the state flags are copied into the statistics after the
// last change to them.
void CGameSprite::FinishConstruction()
{
    m_nNameStrref = m_baseStats.U32(CCreatureFileBaseStats::NAME);
    PreloadPartyVoiceTexts();
    // Only the top four bits of the animation id count: 0x0123 gives FALSE, 0x6100 TRUE.
    m_bAnimated = (m_baseStats.U16(CCreatureFileBaseStats::ANIMATION_ID) & 0xF000) != 0;
    m_bRecomputeStats = TRUE;
    m_aSelectedWeaponCopy[0] = m_equipment.m_selectedWeapon;
    m_aSelectedWeaponCopy[1] = (BYTE)m_equipment.m_selectedWeaponAbility;
    // It stands in the facing it was built with; later sequences round the facing as they change.
    const SHORT nFacing = m_nDirection;
    SetSequence(CGameAnimationType::SEQ_TURN);
    m_nDirection = m_nNewDirection = nFacing;
    ApplyStateLook();
    m_baseStats.SetFlags(m_baseStats.GetFlags() & ~CGAMESPRITE_FLAG_CLEARED_ON_BUILD);

    // The constitution's hit points per level, applied to both maxima and the current points.
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    const LONG nBonus = pGame != nullptr && m_derivedStats.m_classMask != 0
                            ? pGame->m_cRuleTables.GetAbilityHitPointBonus(m_derivedStats, m_derivedStats.m_nCON)
                            : 0;
    if (nBonus != m_hitPointBonus) {
        // Only the difference from the bonus already applied is added, so nothing counts twice:
        // with 6 applied and 10 due, the points rise by 4.
        const LONG nDelta = nBonus - m_hitPointBonus;
        m_derivedStats.m_nMaxHitPoints = ClampShort(m_derivedStats.m_nMaxHitPoints + nDelta);
        // The stored word is read as signed, so a negative maximum stays negative through the sum,
        // and the clamp keeps the result from wrapping.
        m_baseStats.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS,
                           (WORD)ClampShort((SHORT)m_baseStats.U16(CCreatureFileBaseStats::MAX_HIT_POINTS) + nDelta));
        m_nHitPoints = (m_derivedStateFlags & (CGAMESPRITE_STATE_DEAD | 0xC0)) != 0 ? 0 : ClampShort(m_nHitPoints + nDelta);
    }
    m_hitPointBonus = nBonus;
    m_bHitPointBonusPending = FALSE;
    // The maximum is at least one point per level: level 5 with a maximum of 3 gets 5. This floor
    // goes into the live values, not into the base statistics.
    if (m_derivedStats.m_nMaxHitPoints < m_derivedStats.m_nLevel)
        m_derivedStats.m_nMaxHitPoints = m_derivedStats.m_nLevel;
    m_nMaxHitPoints = m_derivedStats.m_nMaxHitPoints;
    // The base statistics' dead flag is taken over only when no hit points are left and the
    // derived flags do not already show such a state.
    if (m_nHitPoints <= 0 && (m_derivedStateFlags & (CGAMESPRITE_STATE_DEAD | 0xC0)) == 0 &&
        (m_baseStats.GetStateFlags() & CGAMESPRITE_STATE_DEAD) != 0)
        m_derivedStateFlags |= CGAMESPRITE_STATE_DEAD;
    m_derivedStats.m_generalState = m_derivedStateFlags;
    if (pGame != nullptr)
        LoadAnimationSounds(pGame->m_soundTable);
}

void CGameSprite::SetTypeAI(const CAIObjectType& typeAI, BOOL bSetBase, BOOL bSetDefault)
{
    SetAIType(typeAI);
    if (bSetBase)
        m_baseTypeAI = typeAI;
    if (bSetDefault)
        m_defaultTypeAI = typeAI;
}

// SetAIType takes a whole selector, so the live one is copied, changed in its General alone and
// set again.
void CGameSprite::RestoreGeneral()
{
    CAIObjectType live(GetAIType());
    live.m_nGeneral = m_baseTypeAI.m_nGeneral;
    SetAIType(live);
    m_defaultTypeAI.m_nGeneral = m_baseTypeAI.m_nGeneral;
}

void CGameSprite::ResetTypeAI()
{
    SetAIType(m_defaultTypeAI);
    // The kept General is saved first because the next assignment overwrites the whole kept
    // selector.
    const BYTE nGeneral = m_baseTypeAI.m_nGeneral;
    m_baseTypeAI = m_defaultTypeAI;
    m_baseTypeAI.m_nGeneral = nGeneral;
}

namespace {

// The box of a creature without an animation: the animation base's default.
const RECT s_rDefaultBox{-16, -12, 16, 12};

} // namespace

// Without an animation, a creature at (100, 50) gets the box from (84, 38) to (116, 62).
RECT CGameSprite::GetBoxAt() const
{
    const RECT* pBox = m_animation != nullptr ? m_animation->GetBoundingBox() : &s_rDefaultBox;
    return RECT{m_pos.x + pBox->left, m_pos.y + pBox->top, m_pos.x + pBox->right, m_pos.y + pBox->bottom};
}

BOOL CGameSprite::IsOver(const POINT& pt)
{
    if (!IsPresent() || !IsActive() || m_baseStats.U8(CCreatureFileBaseStats::INACTIVE) != 0)
        return FALSE;
    // An invisible creature is hidden from the pointer only when its allegiance is above 30; at 30
    // or below it can still be hit.
    if (GetAIType().m_nEnemyAlly > 30 && (m_derivedStateFlags & CGAMESPRITE_STATE_INVISIBLE) != 0 &&
        (m_baseStats.U8(CCreatureFileBaseStats::TARGETABLE) & 1) == 0)
        return FALSE;
    const RECT box = GetBoxAt();
    return pt.x >= box.left && pt.x < box.right && pt.y >= box.top && pt.y < box.bottom;
}

// Unlike IsOver, this asks only about the box, not whether the creature is present, alive or
// visible.
BOOL CGameSprite::IsInRect(const RECT& rect)
{
    const RECT box = GetBoxAt();
    // The rectangle reaches one pixel further right and down; the intersection must not be empty.
    const LONG nLeft = std::max(box.left, rect.left);
    const LONG nTop = std::max(box.top, rect.top);
    // With a box starting at x 84, a rectangle whose right edge is 84 still meets it (84 < 85),
    // while one ending at 83 does not.
    const LONG nRight = std::min(box.right, rect.right + 1);
    const LONG nBottom = std::min(box.bottom, rect.bottom + 1);
    return nLeft < nRight && nTop < nBottom;
}

BOOL CGameSprite::IsInArea()
{
    return (m_listType == LIST_FRONT || (m_derivedStateFlags & 1) != 0) && m_pArea != nullptr && m_pos.x >= 0 &&
           m_pos.y >= 0;
}

namespace {

// The game's name colours, by a creature's colour index; an index past the table takes the first.
const COLORREF s_aNameColors[] = {0x7B7174, 0x4F7DA2, 0x6ABCED, 0x41A0D3, 0x3C9E4A, 0xB04A3C, 0x9A64C8, 0xD2B04A};

} // namespace

CString CGameSprite::GetName() const
{
    return !m_sName.IsEmpty() ? m_sName : FetchString(m_nNameStrref);
}

COLORREF CGameSprite::GetNameColor() const
{
    return m_nColorIndex < sizeof(s_aNameColors) / sizeof(s_aNameColors[0]) ? s_aNameColors[m_nColorIndex]
                                                                           : s_aNameColors[0];
}

BOOL CGameSprite::CanSeeInvisible()
{
    // Actions 8, 137 and 198 attack or cast at a target that may be invisible.
    const SHORT nAction = m_curAction.m_nActionId;
    return nAction == 8 || nAction == 137 || nAction == 198 || m_bSeeInvisible != 0;
}

namespace {

constexpr DWORD CGAMESPRITE_ACTOR_FLAG_A = 0x2;      // sets flag bit 0x10000
constexpr DWORD CGAMESPRITE_ACTOR_FLAG_B = 0x4;      // sets flag bit 0x20000
constexpr DWORD CGAMESPRITE_ACTOR_FLAG_HOSTILE = 0x8; // flag bit 0x8000 and allegiance 200
constexpr BYTE CGAMESPRITE_ALLEGIANCE_ENEMY = 200;

LONG Clamp(LONG n, LONG nLow, LONG nHigh)
{
    return n < nLow ? nLow : n > nHigh ? nHigh : n;
}

} // namespace

// pRecord must hold all 272 bytes, as no length is passed. The flags only add bits; a clear flag
// in the record takes nothing away from the base statistics.
void CGameSprite::ReadActorRecord(const BYTE* pRecord)
{
    // The whole record is kept so that fields this class does not interpret return unchanged when
    // WriteActorRecord starts from the copy.
    memcpy(m_aActorRecord, pRecord, CGAMESPRITE_ACTOR_BYTES);
    memcpy(m_scriptName, pRecord, CGAMEAIBASE_SCRIPT_NAME_LENGTH);
    const DWORD dwFlags = CByteReader::U32At(pRecord + 0x28);
    if (dwFlags & CGAMESPRITE_ACTOR_FLAG_A)
        m_baseStats.SetFlags(m_baseStats.GetFlags() | 0x10000);
    if (dwFlags & CGAMESPRITE_ACTOR_FLAG_B)
        m_baseStats.SetFlags(m_baseStats.GetFlags() | 0x20000);
    if (dwFlags & CGAMESPRITE_ACTOR_FLAG_HOSTILE) {
        m_baseStats.SetFlags(m_baseStats.GetFlags() | 0x8000);
        CAIObjectType typeAI(GetAIType());
        typeAI.m_nEnemyAlly = CGAMESPRITE_ALLEGIANCE_ENEMY;
        // All three selectors take the allegiance, so a later ResetTypeAI does not undo it.
        SetTypeAI(typeAI, TRUE, TRUE);
    }
}

// Works on a copy of the kept record and overwrites the fields the creature has live values for.
// GetStoredSize must have run in the same save, since the data size comes from its buffer.
void CGameSprite::WriteActorRecord(CByteWriter& writer, DWORD nDataOffset) const
{
    BYTE aRecord[CGAMESPRITE_ACTOR_BYTES];
    memcpy(aRecord, m_aActorRecord, sizeof(aRecord));
    auto put16 = [&](DWORD nAt, WORD n) {
        CByteWriter field(aRecord + nAt, 2);
        field.WriteU16(n);
    };
    auto put32 = [&](DWORD nAt, DWORD n) {
        CByteWriter field(aRecord + nAt, 4);
        field.WriteU32(n);
    };
    memcpy(aRecord, m_scriptName, CGAMEAIBASE_SCRIPT_NAME_LENGTH);
    // Outside an area the creature keeps the place its record gave it.
    CByteReader place(m_aActorRecord + 0x20, 4);
    POINT pos{place.ReadS16(), 0};
    pos.y = place.ReadS16();
    LONG nWidth = 0;
    LONG nHeight = 0;
    if (m_pArea != nullptr) {
        pos = m_pos;
        nWidth = m_pArea->m_nWidth;
        nHeight = m_pArea->m_nHeight;
    }
    // In an area 640 wide, x 900 is stored as 740 and x -150 as -100. A negative value survives
    // the cast to WORD because the field is read back as signed.
    put16(0x20, (WORD)Clamp(pos.x, -CGAMESPRITE_POSITION_MARGIN, nWidth + CGAMESPRITE_POSITION_MARGIN));
    put16(0x22, (WORD)Clamp(pos.y, -CGAMESPRITE_POSITION_MARGIN, nHeight + CGAMESPRITE_POSITION_MARGIN));
    put16(0x24, (WORD)m_ptDestination.x);
    put16(0x26, (WORD)m_ptDestination.y);
    put16(0x2C, m_bSpawned);
    put16(0x34, (WORD)m_nFacing);
    // The tick is stored in whole seconds, so a remainder is lost. -1 is passed through because
    // integer division would turn it into 0 and lose the meaning of never.
    put32(0x38, (DWORD)(m_nRemovalTick == -1 ? -1 : m_nRemovalTick / (LONG)CTimerWorld::TIMESCALE_MSEC_PER_SEC));
    put16(0x3C, m_aMoveRange[0]);
    put16(0x3E, m_aMoveRange[1]);
    put32(0x40, m_dwActiveHours);
    // The data travel with the area from now on: no creature file, the stored data's place.
    memset(aRecord + 0x80, 0, 8);
    put32(0x88, nDataOffset);
    put32(0x8C, (DWORD)m_aStoredData.size());
    memset(aRecord + 0x98, 0, CGAMESPRITE_ACTOR_BYTES - 0x98);
    writer.WriteBytes(aRecord, sizeof(aRecord));
}

// Not a cheap getter: each call marshals the whole creature again and replaces the mutable buffer,
// even though the method is const.
DWORD CGameSprite::GetStoredSize() const
{
    MarshalCopy(m_aStoredData, TRUE, TRUE);
    return (DWORD)m_aStoredData.size();
}

void CGameSprite::WriteCreatureData(CByteWriter& writer) const
{
    // The buffer is written as it stands, not marshalled anew, so the bytes match the size already
    // put in the actor record.
    writer.WriteBytes(m_aStoredData.data(), m_aStoredData.size());
}

void CGameSprite::MoveIntoArea(CGameArea* pArea, const POINT& pt, BYTE nFacing)
{
    m_nFacing = nFacing;
    AddToArea(pArea, pt, 0, LIST_FRONT);
}

BOOL CGameSprite::RemoveEffect(CGameEffect* pEffect)
{
    // The timed list is searched only when the equipped list did not hold the effect.
    return m_equippedEffects.RemoveEffectObject(pEffect) || m_aEffects.RemoveEffectObject(pEffect);
}

// Both ends are included: 41 to 18 tries 41 first and 18 last. A first slot outside the equipment
// gives -1 at once.
int CGameSprite::FindEmptySlot(int nFirst, int nLast) const
{
    const int nStep = nFirst <= nLast ? 1 : -1;
    for (int nSlot = nFirst; nSlot >= 0 && nSlot < CGAMESPRITEEQUIPMENT_SLOTS; nSlot += nStep) {
        if (m_equipment.m_items[nSlot] == nullptr)
            return nSlot;
        if (nSlot == nLast)
            break;
    }
    return -1;
}

// Only stores the pointer; the item's effects and look are not put on here.
BOOL CGameSprite::PlaceItem(CItem* pItem, int nSlot)
{
    if (pItem == nullptr || nSlot < 0 || nSlot >= CGAMESPRITEEQUIPMENT_SLOTS || m_equipment.m_items[nSlot] != nullptr)
        return FALSE;
    m_equipment.m_items[nSlot] = pItem;
    return TRUE;
}
