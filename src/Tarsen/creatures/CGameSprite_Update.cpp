// The creature's tick. One call advances everything that belongs to the creature between two
// ticks in a fixed order: the timed part (fades, rolls, countdowns, expiry and the hourly
// schedule) only while the world clock runs, then scripts and actions, hover, darkvision, the
// footprint's layer, damage flashes, sight checks, bouncing, turning and one step of the
// animation sequence. Costly work is spread over the ticks by object id: the sight check runs
// on one tick in 8 (in 16 under update mask 3). Update thread; the creature is held
// exclusively by the area's update, other creatures only shared, one at a time.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "sarnic/core/SnUtil.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessageChangeArea.h"
#include "Tarsen/messages/CMessageSetAttackSequence.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/COrvButtonArray.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr DWORD STATE_FADING_OUT = 0x4000000;
constexpr DWORD STATE_FADING_IN = 0x2000000;
constexpr DWORD STATE_DARKVISION = 0x20000;
constexpr DWORD BASE_STATE_NO_RACIAL_69 = 0x200000;
constexpr DWORD CREATURE_FLAG_NOT_COUNTED = 0x8000;
constexpr DWORD UPDATE_TICKS_PER_DAY = 108000;
constexpr DWORD DAWN_START = 27000;
constexpr DWORD DUSK_START = 94500;
constexpr DWORD NIGHT_START = 99000;
constexpr LONG PENDING_EFFECT_PERIOD = 25;
constexpr SHORT SEEN_TICKS = 4 * 7 + 4;
constexpr SHORT TRIGGER_SEEN = 51;
constexpr DWORD AUTOPAUSE_ENEMY_SIGHTED = 512;
constexpr WORD OPCODE_RACIAL_LIGHT = 435;
constexpr WORD OPCODE_RACIAL_69 = 69;
constexpr DWORD ICON_RACIAL_LIGHT = 137;
constexpr DWORD ICON_RACIAL_69 = 31;
constexpr DWORD ICON_PALADIN_AURA = 67;
constexpr LONG PALADIN_AURA_SQUARED = 100 * 100;
constexpr BYTE UPDATE_CLASS_PALADIN = 7;
constexpr BYTE FLYING_MOVE_TYPE = 2;
constexpr int DARK_LIGHT_VALUE = 43;
constexpr SHORT DAMAGE_FLASH_STEP = 5;
constexpr BYTE ALLEGIANCE_ENEMY = 200;

CScreenBase* UpdateActiveScreen()
{
    return g_pTarsenSarnic != nullptr ? dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine()) : nullptr;
}

// Set when the sequence step removed (and so destroyed) the creature. Update thread only.
BOOL s_bLeftInSequenceStep = FALSE;

BOOL UpdateInSession()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.m_bSessionOpen;
}

int LightValue(COLORREF rgb)
{
    return (299 * (int)(rgb & 0xFF) + 587 * (int)((rgb >> 8) & 0xFF) + 114 * (int)((rgb >> 16) & 0xFF)) / 2550;
}

// The effect of that opcode, from and to the creature, as a message.
void SendSelfEffect(CGameSprite& sprite, WORD nOpcode)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, nOpcode);
    record.durationType = 1;
    CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, sprite.m_pos, sprite.GetId(), POINT{-1, -1});
    if (pEffect != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageAddEffect(pEffect, sprite.GetId(), sprite.GetId()), FALSE);
}

BOOL HasTimedEffect(const CGameSprite& sprite, DWORD nOpcode)
{
    return sprite.m_aEffects.HasEffectOfType(nOpcode);
}

void RemoveTimedEffects(CGameSprite& sprite, DWORD nOpcode)
{
    sprite.m_aEffects.RemoveAllOfType(&sprite, nOpcode, nullptr, -1);
    sprite.m_bEffectsChanged = TRUE;
}

} // namespace

COLORREF CGameSprite::GetDamagePulseColor(DWORD nTickCounter)
{
    const int c = (int)(nTickCounter % 20);
    const int q = 20 / 4;
    int r, g;
    if (c < 5) {
        r = 255 * c / q;
        g = 30 * c / q;
    } else if (c < 10) {
        r = 255;
        g = 225 * (c - 5) / q + 30;
    } else if (c < 15) {
        r = 255;
        g = 255 - 225 * (c - 10) / q;
    } else {
        const int e = c - 15;
        r = 255 - 255 * e / q;
        g = 30 - 30 * e / q;
    }
    return RGB((BYTE)r, (BYTE)g, (BYTE)g);
}

BOOL CGameSprite::IsBumpable()
{
    if (UpdateInSession() && !IsLocallyControlled())
        return FALSE;
    // A creature without an animation (its id names no figure) does not move, so it never
    // stands aside.
    if (m_animation == nullptr || m_animation->GetMoveScale() == 0 || m_typeAI.m_nEnemyAlly == 255 || !IsActive())
        return FALSE;
    const SHORT nAction = m_curAction.m_nActionId;
    if (m_typeAI.m_nEnemyAlly <= 30 && nAction == 0)
        return TRUE;
    static const SHORT s_aRanged[] = {85, 200, 63, 84, 3, 94, 98, 105, 134};
    static const SHORT s_aMelee[] = {85, 200, 63, 84};
    BOOL bRanged = FALSE;
    CItem* pWeapon = m_equipment.m_selectedWeapon < CGAMESPRITEEQUIPMENT_SLOTS ? m_equipment.m_items[m_equipment.m_selectedWeapon] : nullptr;
    if (pWeapon != nullptr) {
        if (pWeapon->Demand()) {
            const BYTE* pAbility = pWeapon->GetAbility(m_equipment.m_selectedWeaponAbility);
            bRanged = pAbility != nullptr && (pAbility[0] == 4 || pAbility[0] == 2);
            pWeapon->Release();
        }
    }
    if (bRanged)
        return std::find(std::begin(s_aRanged), std::end(s_aRanged), nAction) != std::end(s_aRanged);
    return std::find(std::begin(s_aMelee), std::end(s_aMelee), nAction) != std::end(s_aMelee);
}

void CGameSprite::CheckSeenByParty()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    const BOOL bFlying = m_animation != nullptr && m_animation->GetListType() == FLYING_MOVE_TYPE;
    if ((pGame->GetPartySlot(m_id) >= 0 || bFlying) && IsActive()) {
        m_nSeenCounter = SEEN_TICKS;
        return;
    }
    CGameObjectArray& objects = pGame->GetObjectArray();
    CGameSprite* pViewer = nullptr;
    for (int nSlot = 0; nSlot < pGame->m_nCharacters && pViewer == nullptr; ++nSlot) {
        const LONG nId = pGame->m_aCharacterIds[nSlot];
        CGameObject* pObject = nullptr;
        if (objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        CGameSprite* pMember = dynamic_cast<CGameSprite*>(pObject);
        if (pMember != nullptr && pMember->m_pArea == m_pArea && m_pArea != nullptr && pMember->IsActive() &&
            m_pArea->CheckLineOfSight(m_pos, pMember->m_pos, GetVisibleTerrainTable(), FALSE))
            pViewer = pMember;
        else
            objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    if (pViewer == nullptr)
        return;
    const BOOL bVisible = (m_derivedStateFlags & CGAMESPRITE_STATE_INVISIBLE) == 0 ||
                          (m_baseStats.U8(CCreatureFileBaseStats::TARGETABLE) & 1) != 0;
    if (!m_bCountedAsSeenEnemy && m_typeAI.m_nEnemyAlly >= ALLEGIANCE_ENEMY && IsActive() && bVisible &&
        m_baseStats.U8(CCreatureFileBaseStats::INACTIVE) != 1 &&
        (m_baseStats.GetFlags() & CREATURE_FLAG_NOT_COUNTED) == 0) {
        if (m_pArea->m_nSeenEnemies == 0)
            pViewer->ShowAutoPauseNotice(AUTOPAUSE_ENEMY_SIGHTED);
        m_bCountedAsSeenEnemy = TRUE;
        ++m_pArea->m_nSeenEnemies;
    }
    if (m_nSeenCounter == 0) {
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageAddTrigger(CScriptTrigger(TRIGGER_SEEN, 0), pViewer->GetId(), m_id), FALSE);
        m_bSeenTriggerSent = 1;
    }
    m_nSeenCounter = SEEN_TICKS;
    objects.FreeShare(pViewer->GetId(), CGameObjectArray::THREAD_ASYNCH, -1);
}

namespace {

// The hour 0-23 of a game time.
DWORD HourOf(DWORD nTime)
{
    return (nTime % UPDATE_TICKS_PER_DAY) / 15 / 60 / 5;
}

} // namespace

// Leaving and arriving by the schedule: off the search map, back on it.
static void LeaveBySchedule(CGameSprite& sprite)
{
    sprite.m_bScheduled = FALSE;
    sprite.ClearPath();
    sprite.CancelSearchRequest();
    switch (sprite.m_listType) {
    case CGameObject::LIST_FRONT:
        sprite.MarkSearchMap(FALSE);
        break;
    case CGameObject::LIST_BACK:
        if ((sprite.m_derivedStateFlags & 0x01) != 0)
            sprite.MarkSearchMap(FALSE);
        else if (sprite.m_pArea != nullptr)
            sprite.m_pArea->ClearCellOccupied(sprite.m_pos);
        break;
    case CGameObject::LIST_TOP:
        break;
    default:
        SnAssert(__LINE__, __FILE__, "FALSE", nullptr);
    }
}

static void ArriveBySchedule(CGameSprite& sprite)
{
    sprite.m_bScheduled = TRUE;
    const BOOL bHidden = sprite.m_baseStats.U8(CCreatureFileBaseStats::INACTIVE) == 1;
    switch (sprite.m_listType) {
    case CGameObject::LIST_FRONT:
        if (!bHidden)
            sprite.JumpToPoint(sprite.m_pos);
        break;
    case CGameObject::LIST_BACK:
        if (bHidden)
            break;
        if ((sprite.m_derivedStateFlags & 0x01) != 0)
            sprite.JumpToPoint(sprite.m_pos);
        else if (sprite.m_pArea != nullptr)
            sprite.m_pArea->SetCellOccupied(sprite.m_pos);
        break;
    case CGameObject::LIST_TOP:
        break;
    default:
        SnAssert(__LINE__, __FILE__, "FALSE", nullptr);
    }
}

// The seen counter runs down one per running tick; at 0 it stops counting as a seen enemy.
static void CountDownSeen(CGameSprite& sprite)
{
    if (sprite.m_nSeenCounter <= 0)
        return;
    if (--sprite.m_nSeenCounter == 0 && sprite.m_bCountedAsSeenEnemy) {
        sprite.m_bCountedAsSeenEnemy = FALSE;
        if (sprite.m_pArea != nullptr && sprite.m_pArea->m_nSeenEnemies > 0)
            --sprite.m_pArea->m_nSeenEnemies;
    }
}

// The timed part of a running tick; FALSE when the creature left the game.
static BOOL UpdateTimed(CGameSprite& sprite, COrvGame& game)
{
    CCreatureFileBaseStats& base = sprite.m_baseStats;
    const DWORD dwBaseState = base.GetStateFlags();
    BYTE& nAlpha = base.m_aBytes[CGameSprite::TRANSLUCENCY_AT];
    const BYTE nRate = base.m_aBytes[CGameSprite::FADE_RATE_AT];
    if (dwBaseState & STATE_FADING_OUT) {
        if (nAlpha + nRate <= 255) {
            nAlpha = (BYTE)(nAlpha + nRate);
        } else {
            nAlpha = 255;
            base.SetStateFlags(dwBaseState & ~STATE_FADING_OUT);
            sprite.m_derivedStateFlags &= ~STATE_FADING_OUT;
        }
    }
    if ((dwBaseState & STATE_FADING_OUT) == 0 && (dwBaseState & STATE_FADING_IN) != 0) {
        if (nAlpha - nRate >= 0) {
            nAlpha = (BYTE)(nAlpha - nRate);
        } else {
            nAlpha = 0;
            base.SetStateFlags(dwBaseState & ~STATE_FADING_IN);
            sprite.m_derivedStateFlags &= ~STATE_FADING_IN;
        }
    }
    for (BYTE& nRoll : sprite.m_saveRolls)
        nRoll = (BYTE)(rand() % 20 + 1);
    sprite.m_percentRoll = (BYTE)(rand() % 100);
    if (sprite.m_nPendingEffectCountdown < 1) {
        sprite.m_nPendingEffectCountdown = PENDING_EFFECT_PERIOD;
        sprite.m_pendingEffects.Process(&sprite);
    }
    --sprite.m_nPendingEffectCountdown;

    BOOL bJustZero = FALSE;
    if (sprite.m_nActionBarRefresh > 0)
        bJustZero = --sprite.m_nActionBarRefresh == 0;
    // The bar belongs to the active screen's selected character, and waits while it picks.
    const SHORT nSlot = game.GetPartySlot(sprite.GetId());
    CScreenBase* pScreen = UpdateActiveScreen();
    if (nSlot >= 0 && pScreen != nullptr && pScreen->GetSelectedCharacter() == nSlot &&
        !COrvButtonArray::IsChoosingState(game.m_cButtonArray.m_nState)) {
        game.m_cButtonArray.PopState();
        if (bJustZero)
            game.m_cButtonArray.RefreshState();
    }
    if (sprite.m_nBattleCryCooldown > 0)
        --sprite.m_nBattleCryCooldown;

    const DWORD nTime = game.m_worldTime.m_gameTime;
    if ((DWORD)sprite.m_nRemovalTick < nTime && (!sprite.m_bScheduled || sprite.m_nSeenCounter < 1)) {
        sprite.RemoveFromArea();
        return FALSE;
    }
    const DWORD nHour = HourOf(nTime);
    const BOOL bHourSet = (sprite.m_dwActiveHours >> nHour) & 1;
    if (sprite.m_bScheduled) {
        if (!bHourSet && sprite.m_nSeenCounter < 1)
            LeaveBySchedule(sprite);
    } else if (bHourSet) {
        CountDownSeen(sprite);
        if ((nTime & 7) == ((DWORD)sprite.GetId() & 7))
            sprite.CheckSeenByParty();
        if (sprite.m_nSeenCounter < 1)
            ArriveBySchedule(sprite);
    }
    return TRUE;
}

// The racial light of party members by day, and its end.
static void UpdateRacialLight(CGameSprite& sprite, COrvGame& game)
{
    const BYTE nRace = sprite.m_typeAI.m_nRace, nSubRace = sprite.m_typeAI.m_nSubRace;
    if (game.GetPartySlot(sprite.GetId()) < 0 || !sprite.IsActive() ||
        !((nRace == 2 && nSubRace == 1) || (nRace == 4 && nSubRace == 2)) || sprite.m_pArea == nullptr)
        return;
    const DWORD t = game.m_worldTime.m_gameTime % UPDATE_TICKS_PER_DAY;
    const WORD nType = sprite.m_pArea->GetAreaType();
    const BOOL bLocal = sprite.IsLocallyControlled();
    if (t >= DAWN_START && t < DUSK_START && (nType & 0x01) && (nType & 0x02) && !(nType & 0x40)) {
        sprite.AddPortraitIcon(ICON_RACIAL_LIGHT);
        if (bLocal && !HasTimedEffect(sprite, OPCODE_RACIAL_LIGHT))
            SendSelfEffect(sprite, OPCODE_RACIAL_LIGHT);
    } else if (bLocal && HasTimedEffect(sprite, OPCODE_RACIAL_LIGHT)) {
        RemoveTimedEffects(sprite, OPCODE_RACIAL_LIGHT);
    }
}

void CGameSprite::UpdateDarkvision(COrvGame& game)
{
    CGameArea* pArea = m_pArea;
    const DWORD t = game.m_worldTime.m_gameTime % UPDATE_TICKS_PER_DAY;
    const WORD nType = pArea->GetAreaType();
    const BOOL bDarkArea = (nType & CGAMEAREA_TYPE_DUNGEON) != 0 ||
                           ((nType & CGAMEAREA_TYPE_DAYNIGHT) != 0 && (t >= NIGHT_START || t < DAWN_START));
    const BOOL bApplies = bDarkArea && m_bSelected && game.GetPartySlot(m_id) >= 0 &&
                          (game.m_cOptions.m_bDarkvision != 0 || game.GetGroup()->GetCount() == 1) &&
                          (m_derivedStateFlags & 0x01) == 0 && (m_derivedStateFlags & STATE_DARKVISION) != 0;
    BOOL bDark = FALSE;
    if (bApplies) {
        POINT pt = m_pos;
        pt.y += pArea->GetHeight(m_pos, m_listType) + m_posZ;
        COLORREF rgb = pArea->GetTintColor(pt, m_listType);
        if ((nType & CGAMEAREA_TYPE_DAYNIGHT) != 0 && !((nType & CGAMEAREA_TYPE_EXTENDED_NIGHT) && (nType & 0x200))) {
            const CVidMode* pMode = g_pTarsenSarnic->cVideo.GetCurrentVidMode();
            const COLORREF rgbGlobal = pMode != nullptr ? pMode->GetGlobalTintColor() : CGAMEAREA_NO_TINT;
            COLORREF rgbOut = 0;
            for (int nShift = 0; nShift <= 16; nShift += 8)
                rgbOut |= (COLORREF)((((rgb >> nShift) & 0xFF) * ((rgbGlobal >> nShift) & 0xFF)) / 255) << nShift;
            rgb = rgbOut;
        }
        bDark = LightValue(rgb) <= DARK_LIGHT_VALUE;
    }
    if (bDark && !m_bInDarkness) {
        m_bInDarkness = 1;
        ++pArea->m_nDarkvisionCount;
    } else if (!bDark && m_bInDarkness) {
        m_bInDarkness = 0;
        if (pArea->m_nDarkvisionCount > 0)
            --pArea->m_nDarkvisionCount;
    }
}

void CGameSprite::AIUpdate()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    // A creature whose controlling machine changed is placed anew where it stands. A member
    // that comes under this machine's control sees for it again: while another machine ran it,
    // its update took it off this machine's viewers, and a hand-over that comes after the area
    // took its viewers would leave this player's view dark, with no body drawn in it.
    const BOOL bLocal = IsLocallyControlled();
    if (bLocal != m_bLocalControl) {
        JumpToPoint(m_pos);
        if (bLocal && m_pArea != nullptr && pGame->GetPartySlot(m_id) != -1 && IsActive() &&
            !m_pArea->m_visibility.IsViewer(m_id)) {
            m_viewerPosition = m_pos;
            m_pArea->m_visibility.AddViewer(m_viewerPosition, m_id, m_visibleTerrainTable);
        }
    }
    m_bLocalControl = bLocal;
    const BOOL bRunning = pGame->m_worldTime.m_active != 0;
    // Fades, rolls, pending effects, the bar's refresh, expiry and the schedule, while the clock
    // runs; a creature that left the game ends its tick there.
    if (bRunning && !UpdateTimed(*this, *pGame))
        return;
    // Whether bouncing, turning and the animation step run: not under state 0x20 without 0x01;
    // again once it lives, or while it is still dying.
    if ((m_derivedStateFlags & 0x20) != 0 && (m_derivedStateFlags & 0x01) == 0)
        m_bAnimated = FALSE;
    else if (IsActive() || m_nSequence == CGameAnimationType::SEQ_DIE)
        m_bAnimated = TRUE;
    // A reduced tick stops here: the rest runs on the creature's full ticks only.
    if (m_nUpdateThrottle != 0)
        return;
    // Party members of the races the sun dazzles wear its effect while it is up.
    UpdateRacialLight(*this, *pGame);
    // Scripts, triggers and the current action.
    UpdateScripts();
    // A change of its state asked for since the last tick goes to the other machines.
    if (m_bSendChangeArea == TRUE) {
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageChangeArea(this, m_id, m_id), FALSE);
        m_bSendChangeArea = FALSE;
    }
    // The line it is saying runs down.
    if (m_nSpeakingTicks > 0)
        --m_nSpeakingTicks;
    // A removal asked for goes now, out of the selection first so the bar forgets it.
    if (m_bRemoveOnNextUpdate) {
        if (m_bSelected) {
            Unselect();
            pGame->UpdateActionBar();
        }
        RemoveFromArea();
        return;
    }
    // Without an area, or hidden, there is no hover, marker or footprint to keep.
    const BOOL bHidden = m_baseStats.U8(CCreatureFileBaseStats::INACTIVE) == 1;
    if (m_pArea == nullptr || bHidden)
        return;
    // The portrait shows the pointer coming onto the creature and leaving it.
    const SHORT nSlot = pGame->GetPartySlot(m_id);
    if (m_pArea->m_nHoveredObjectId == m_id) {
        m_bUnderPointer = TRUE;
        pGame->RefreshPortrait(nSlot, FALSE);
    } else if (m_bUnderPointer) {
        m_bUnderPointer = FALSE;
        pGame->RefreshPortrait(nSlot, FALSE);
    }
    // Its selection circle, and the destination marker of a controllable creature the player
    // looks at.
    m_selectionMarker.Update(this);
    if (IsControllable() && (m_bSelected || m_bUnderPointer) && m_destinationPoint.x != -1)
        m_targetMarker.Update(this);
    // In the dark with darkvision it counts in the area's darkvision count.
    UpdateDarkvision(*pGame);
    // A stopped clock: the sight check only when the party's count here changed.
    if (!bRunning) {
        if (IsPresent() && m_pArea->m_nPartyMembers != m_nLastAreaPartyCount)
            CheckSeenByParty();
        m_nLastAreaPartyCount = m_pArea->m_nPartyMembers;
        return;
    }
    // The footprint goes to the search-map layer that fits it now, bumpable or not.
    const BOOL bBumpable = IsBumpable();
    if (bBumpable != (BOOL)m_bBumpable && IsActive()) {
        if (!bBumpable) {
            m_bBumped = 0;
            m_bumpedFromCell = POINT{-1, -1};
        }
        MarkSearchMap(FALSE);
        m_bBumpable = (BYTE)bBumpable;
        MarkSearchMap(TRUE);
    }
    // A creature pushed aside goes back to its cell as soon as the cell is free.
    if (m_bBumped) {
        MarkSearchMap(FALSE);
        if (m_pArea->m_search.GetCellCost(m_bumpedFromCell, GetTerrainTable(), GetPersonalSpace(), nullptr, FALSE) !=
            CGAMEAIBASE_TERRAIN_BLOCKED) {
            MarkSearchMap(TRUE);
            const POINT cell = m_bumpedFromCell;
            m_bBumped = 0;
            m_bumpedFromCell = POINT{-1, -1};
            JumpToPoint(POINT{cell.x * 16 + 8, cell.y * 12 + 6});
        } else {
            MarkSearchMap(TRUE);
        }
    }
    // The portrait's damage flash fades.
    if (m_nDamageFlash > 0) {
        m_nDamageFlash = (SHORT)std::max(0, m_nDamageFlash - DAMAGE_FLASH_STEP);
        pGame->RefreshPortrait(nSlot, FALSE);
    }
    // A poisoned creature grunts again once its poison's countdown has run out.
    if (m_nPoisonSoundCountdown > 0)
        --m_nPoisonSoundCountdown;
    // The action bar offers stealth again once the delay after the last has run out.
    if (m_nHideRetryDelay > 0)
        --m_nHideRetryDelay;
    if (m_nDamagePulse > 0) {
        m_damagePulseColor = GetDamagePulseColor(g_pSarnic != nullptr ? g_pSarnic->m_nUpdateCount.load() : 0);
        --m_nDamagePulse;
    }
    // Finished particle emitters go.
    UpdateParticles();
    // What its effects left running takes its tick here, where every running update passes.
    AdvanceTimedLists(1);
    // The sight check runs one tick in eight (in sixteen for a creature updated at half rate),
    // spread by id, and at once when the party's count here changed.
    const DWORD nTime = pGame->m_worldTime.m_gameTime;
    if (IsPresent()) {
        const BOOL bPhase = m_AIUpdateMask == 3 ? ((nTime >> 1) & 7) == (DWORD)((m_id / 2) & 7)
                                                : (nTime & 7) == ((DWORD)m_id & 7);
        if (bPhase || m_pArea->m_nPartyMembers != m_nLastAreaPartyCount)
            CheckSeenByParty();
    }
    m_nLastAreaPartyCount = m_pArea->m_nPartyMembers;
    CountDownSeen(*this);
    // The spell-state overlays follow the states.
    UpdateSpellStateOverlays();
    // A creature not animated stops here; one in the air falls and bounces.
    if (!m_bAnimated)
        return;
    if (m_posZ < 0) {
        m_posZ -= m_nBounceSpeed;
        --m_nBounceSpeed;
        if (m_posZ >= 0) {
            m_posZ = 0;
            if (m_nBouncesLeft > 0) {
                m_posZ = -1;
                m_nBounceSpeed = (rand() % 3 + 1) * m_nBouncesLeft;
                --m_nBouncesLeft;
            } else {
                m_bAnimated = FALSE;
            }
        }
    }
    // An absent creature neither turns nor moves; while time stands still only its stopper does.
    if (!m_bScheduled)
        return;
    if (pGame->m_bTimeStop && pGame->m_nTimeStopObjectId != m_id)
        return;
    // The facing steps towards the wanted one.
    UpdateTurn();
    // The swing sound of the weapon in hand as an attack sequence starts.
    PlaySwingAtSequenceStart();
    // The step may take the creature out of the game: nothing of it is touched after that.
    s_bLeftInSequenceStep = FALSE;
    StepSequence(*pGame);
    if (s_bLeftInSequenceStep)
        return;
    // The racial effect and the paladin's aura of party members.
    if (m_pArea != nullptr)
        UpdatePartyTail(*pGame);
}

void CGameSprite::UpdatePartyTail(COrvGame& game)
{
    if (game.GetPartySlot(m_id) < 0)
        return;
    if (IsActive() && m_typeAI.m_nRace == 6 && m_typeAI.m_nSubRace == 1) {
        // Sent once: the effect takes hold on the timed list, and a message a tick would pile up.
        if (IsLocallyControlled() && (m_baseStats.GetStateFlags() & BASE_STATE_NO_RACIAL_69) == 0 &&
            !HasTimedEffect(*this, OPCODE_RACIAL_69) && !m_bRacialEffectSent)
            SendSelfEffect(*this, OPCODE_RACIAL_69);
        m_bRacialEffectSent = HasTimedEffect(*this, OPCODE_RACIAL_69) ? FALSE : TRUE;
        AddPortraitIcon(ICON_RACIAL_69);
    }
    CGameObjectArray& objects = game.GetObjectArray();
    BOOL bAura = FALSE;
    for (int nSlot = 0; nSlot < game.m_nCharacters && !bAura; ++nSlot) {
        const LONG nId = game.m_aCharacterIds[nSlot];
        CGameObject* pObject = nullptr;
        if (objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        if (CGameSprite* pMember = dynamic_cast<CGameSprite*>(pObject)) {
            const LONG dx = pMember->m_pos.x - m_pos.x, dy = pMember->m_pos.y - m_pos.y;
            bAura = pMember->IsActive() && IsActive() && pMember->m_derivedStats.GetClassLevel(UPDATE_CLASS_PALADIN) >= 2 &&
                    (int64_t)dx * dx + (int64_t)dy * dy <= PALADIN_AURA_SQUARED;
        }
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    if (bAura)
        AddPortraitIcon(ICON_PALADIN_AURA);
    else
        RemovePortraitIcon(ICON_PALADIN_AURA);
}

void CGameSprite::PlayFrameSound(const CAnimationSound& sound, int nChannel)
{
    if (sound.sName.IsEmpty() || m_animation == nullptr || m_animation->GetCurrentFrame() != sound.nFrame)
        return;
    CSound frameSound;
    frameSound.SetResRef(CResRef(sound.sName));
    frameSound.m_nPitchVariance = 5;
    frameSound.SetChannel(nChannel, (intptr_t)m_pArea);
    if (!frameSound.m_bLooping)
        frameSound.SetFireForget(TRUE);
    frameSound.PlayAtPosition(m_pos.x, m_pos.y, 0, FALSE);
    m_nLastFrameSoundChannel = nChannel;
    m_sLastFrameSound = sound.sName;
}

namespace {

enum { SOUND_ATTACK = 0, SOUND_DAMAGE = 1, SOUND_DEATH = 2, SOUND_FIDGET = 3, SOUND_FALL = 4 };
enum { KIND_DAMAGE = 2, KIND_DEATH = 3, KIND_FIDGET = 4, KIND_FALL = 6 };
constexpr int LIST_DEATH = 6, LIST_FIDGET = 7, LIST_FALL = 9;
constexpr int CHANNEL_ATTACK = 3, CHANNEL_FIDGET = 13, CHANNEL_DAMAGE = 14;
constexpr WORD FIRST_FORWARD_AWAKE = 0xE000;
constexpr BYTE VISUAL_DAMAGE = 99, VISUAL_DIE = 97;
constexpr WORD OPCODE_PLAY_VISUAL = 233;

// The effect that plays a numbered visual effect over the creature, stamped with its place
// and id; the caller's.
CGameEffect* UpdateApplyVisualEffectTo(CGameSprite& sprite, DWORD nVisual)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, OPCODE_PLAY_VISUAL);
    record.dwFlags = nVisual;
    record.durationType = 1;
    record.targetType = 2;
    return CGameEffect::CreateFromItemEffect(&record, sprite.m_pos, sprite.GetId(), sprite.m_pos);
}

} // namespace

void CGameSprite::PlaySwingAtSequenceStart()
{
    using A = CGameAnimationType;
    const WORD q = m_nSequence;
    if (q != A::SEQ_ATTACK && q != A::SEQ_SHOOT && q != A::SEQ_SLASH && q != A::SEQ_BACKSLASH && q != A::SEQ_JAB)
        return;
    if (m_animation == nullptr || !m_animation->IsBeginningOfSequence())
        return;
    const int nSlot = m_equipment.m_selectedWeapon;
    CItem* pWeapon = nSlot < CGAMESPRITEEQUIPMENT_SLOTS ? m_equipment.m_items[nSlot] : nullptr;
    if (pWeapon == nullptr || !pWeapon->Demand())
        return;
    int nLauncherSlot = 0;
    CItem* pLauncher = GetLauncher(pWeapon->GetAbility(m_equipment.m_selectedWeaponAbility), nLauncherSlot);
    PlaySwingSound(pWeapon, pLauncher);
    pWeapon->Release();
}

void CGameSprite::ApplyVisualEffect(DWORD nVisual)
{
    AddEffect(UpdateApplyVisualEffectTo(*this, nVisual), 1, FALSE, TRUE);
}

// The "MWAV" figure shows a visual effect of its own at the start of its damage and die sequences.
static void ApplyFigureVisual(CGameSprite& sprite, BYTE nVisual)
{
    CString sName;
    if (sprite.m_animation->GetRangeResRef(sName, 0) == "MWAV")
        sprite.ApplyVisualEffect(nVisual);
}

// A dead member has left the area: when no member is left there, the first living member
// leads and the screens follow it. Nothing of the creature that left is touched.
static void SelectNewLeader(COrvGame& game, CGameArea* pArea, SHORT nSlot)
{
    if (pArea == nullptr || (pArea->m_nPartyMembers != 0 && pArea->m_nPartyMembers != 255))
        return;
    const LONG nLeader = game.GetActiveLeader();
    if (nLeader == -1)
        return;
    game.SelectCharacter(nLeader, TRUE);
    game.UpdateActionBar();
    CScreenBase* pScreen = UpdateActiveScreen();
    if (pScreen != nullptr && pScreen != ScreenOf<CScreenWorld>() && pScreen->GetSelectedCharacter() == nSlot)
        pScreen->SetSelectedCharacter(game.GetPartySlot(nLeader));
}

static void DeleteFloatingText(CGameSprite& sprite, COrvGame& game)
{
    if (sprite.m_nFloatingTextId == 0)
        return;
    CGameObject* pText = nullptr;
    game.GetObjectArray().Delete(sprite.m_nFloatingTextId, CGameObjectArray::THREAD_ASYNCH, &pText, -1);
    delete pText;
    sprite.m_nFloatingTextId = 0;
}

void CGameSprite::StepSequence(COrvGame& game)
{
    // Without its animation a creature has no sequence to step.
    if (m_animation == nullptr)
        return;
    CGameAnimationType& animation = *m_animation;
    const WORD nIdle = GetIdleSequence();
    auto goIdle = [&]() {
        if (m_nSequence != nIdle || animation.IsEndOfSequence())
            SetSequence(nIdle);
    };
    const BOOL bHeld = m_faceCountdown > 0 && m_typeAI.m_nEnemyAlly < 200 && m_bStopToFace != 0;
    switch (m_nSequence) {
    case CGameAnimationType::SEQ_ATTACK:
    case CGameAnimationType::SEQ_SHOOT:
        if (animation.IsEndOfSequence()) {
            if (m_nSequence == CGameAnimationType::SEQ_ATTACK)
                SetSequence(CGameAnimationType::SEQ_READY);
            else
                goIdle();
        } else {
            PlayFrameSound(m_animationSounds[SOUND_ATTACK], CHANNEL_ATTACK);
            animation.IncrementFrame();
        }
        break;
    case CGameAnimationType::SEQ_AWAKE:
        if (animation.m_id >= FIRST_FORWARD_AWAKE) {
            if (animation.IsEndOfSequence())
                goIdle();
            else
                animation.IncrementFrame();
        } else if (animation.IsBeginningOfSequence()) {
            goIdle();
        } else {
            animation.DecrementFrame();
        }
        break;
    case CGameAnimationType::SEQ_CAST:
        if (animation.IsEndOfSequence())
            SetSequence(nIdle);
        else
            animation.IncrementFrame();
        break;
    case CGameAnimationType::SEQ_CONJURE:
    case CGameAnimationType::SEQ_SLASH:
    case CGameAnimationType::SEQ_BACKSLASH:
    case CGameAnimationType::SEQ_JAB:
    case CGameAnimationType::SEQ_INVALID:
        animation.IncrementFrame();
        break;
    case CGameAnimationType::SEQ_DAMAGE:
        if (animation.IsBeginningOfSequence())
            ApplyFigureVisual(*this, VISUAL_DAMAGE);
        if (animation.IsEndOfSequence()) {
            m_bDamageSequenceDone = TRUE;
            if (m_pPath != nullptr)
                SetSequence(CGameAnimationType::SEQ_WALK);
            else
                goIdle();
        } else {
            if (m_animationSoundEnabled[KIND_DAMAGE])
                PlayFrameSound(m_animationSounds[SOUND_DAMAGE], CHANNEL_DAMAGE);
            animation.IncrementFrame();
        }
        break;
    case CGameAnimationType::SEQ_DIE:
        if (animation.IsBeginningOfSequence()) {
            ApplyFigureVisual(*this, VISUAL_DIE);
            if (m_animationSoundEnabled[KIND_DEATH] && !m_animationSoundLists[LIST_DEATH].empty())
                m_animationSounds[SOUND_DEATH] =
                    m_animationSoundLists[LIST_DEATH][(size_t)(rand() % (int)m_animationSoundLists[LIST_DEATH].size())];
            if (m_animationSoundEnabled[KIND_FALL] && !m_animationSoundLists[LIST_FALL].empty())
                m_animationSounds[SOUND_FALL] =
                    m_animationSoundLists[LIST_FALL][(size_t)(rand() % (int)m_animationSoundLists[LIST_FALL].size())];
            DeleteFloatingText(*this, game);
            m_nSequence = CGameAnimationType::SEQ_DIE;
        }
        if (animation.IsEndOfSequence()) {
            if (m_bDamagePulsePending == TRUE) {
                m_bDamagePulsePending = FALSE;
                m_nDamageFlash = m_nDamagePulse = 128;
                game.RefreshPortrait(game.GetPartySlot(m_id), FALSE);
            }
            m_nTwitchesLeft = (BYTE)((rand() & 3) + (rand() & 3));
            SetSequence(CGameAnimationType::SEQ_TWITCH);
        } else {
            if (m_animationSoundEnabled[KIND_DEATH])
                PlayFrameSound(m_animationSounds[SOUND_DEATH], CHANNEL_DAMAGE);
            if (m_animationSoundEnabled[KIND_FALL])
                PlayFrameSound(m_animationSounds[SOUND_FALL], CHANNEL_DAMAGE);
            animation.IncrementFrame();
        }
        break;
    case CGameAnimationType::SEQ_TURN:
    case CGameAnimationType::SEQ_READY: {
        if (!bHeld)
            Walk();
        goIdle();
        const BOOL bFidget = m_animationSoundEnabled[KIND_FIDGET] && m_nSequence == CGameAnimationType::SEQ_TURN;
        if (animation.IsBeginningOfSequence() && bFidget && !m_animationSoundLists[LIST_FIDGET].empty())
            m_animationSounds[SOUND_FIDGET] =
                m_animationSoundLists[LIST_FIDGET][(size_t)(rand() % (int)m_animationSoundLists[LIST_FIDGET].size())];
        if (m_pArea != nullptr && m_pArea == game.GetVisibleArea() && bFidget &&
            m_baseStats.U8(CCreatureFileBaseStats::INACTIVE) != 1)
            PlayFrameSound(m_animationSounds[SOUND_FIDGET], CHANNEL_FIDGET);
        animation.IncrementFrame();
        break;
    }
    case CGameAnimationType::SEQ_TWITCH:
        DeleteFloatingText(*this, game);
        if (m_nTwitchesLeft == 0) {
            const SHORT nSlot = game.GetPartySlot(m_id);
            if (nSlot >= 0 && (m_derivedStateFlags & (0x800 | 0x80)) != 0 && IsLocallyControlled()) {
                CGameArea* pArea = m_pArea;
                s_bLeftInSequenceStep = TRUE;
                RemoveFromArea();
                SelectNewLeader(game, pArea, nSlot);
                return;
            }
        } else if (animation.IsEndOfSequence()) {
            if (rand() % 10 == 0) {
                --m_nTwitchesLeft;
                animation.IncrementFrame();
            }
        } else {
            animation.IncrementFrame();
        }
        break;
    case CGameAnimationType::SEQ_WALK:
        StepScriptedMove();
        if (bHeld) {
            if (m_nSequence != nIdle)
                g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
                    new CMessageSetAttackSequence((SHORT)nIdle, m_id, m_id), FALSE);
        } else {
            Walk();
        }
        if (m_bBackStep || m_bTurnInPlace)
            animation.DecrementFrame();
        else
            animation.IncrementFrame();
        break;
    case CGameAnimationType::SEQ_STATE_ON:
    case CGameAnimationType::SEQ_STATE_OFF:
        if (animation.IsEndOfSequence())
            goIdle();
        else
            animation.IncrementFrame();
        break;
    case CGameAnimationType::SEQ_SLEEP:
        DeleteFloatingText(*this, game);
        m_nSequence = CGameAnimationType::SEQ_SLEEP;
        if (animation.IsEndOfSequence()) {
            if (m_bDamagePulsePending == TRUE) {
                m_bDamagePulsePending = FALSE;
                m_nDamageFlash = m_nDamagePulse = 128;
                game.RefreshPortrait(game.GetPartySlot(m_id), FALSE);
            }
            m_nTwitchesLeft = 0;
        } else {
            animation.IncrementFrame();
        }
        break;
    default:
        SnAssert(__LINE__, __FILE__, "FALSE", nullptr);
    }
}
