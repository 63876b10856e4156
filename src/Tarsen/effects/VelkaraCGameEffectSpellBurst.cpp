// Each application runs the member's steps in one order: a dead creature ends the chain
// (members with the dead check), the copies are scheduled, the source is shared where the
// member needs it (the copies stay scheduled when it cannot be had), the burst is built, loaded
// and fired at the creature, and the effect ends. The event members instead stay and add their
// event again on every pass, since the event list is emptied at every rebuild; the event keeps
// its rhythm because it counts its firings from the start time stored on the first pass. The
// copies of a worn effect end once the item that made it is no longer in a slot.
#include "Tarsen/effects/VelkaraCGameEffectSpellBurst.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CPeriodicDamageEvent.h"
#include "Tarsen/effects/CPeriodicSpellBurstEvent.h"
#include "Tarsen/effects/CPeriodicSpellEvent.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"
#include "Tarsen/projectiles/VelkaraCProjectileSpray.h"
#include "sarnic/core/SnUtil.h"

enum class VelkaraSpellBurstAction : BYTE {
    SelfBerserk,     // 247
    DamageAura,      // 255
    ConfusionAura,   // 256
    RepeatSpell,     // 264, 449
    Pulse,           // 265
    PeriodicSpell,   // 294, 295
    SpellEvent,      // 417
    FireProjectile,  // 430
    ConeAhead,       // 293
    DamageEvent,     // 416
    TimedSpellEvent, // 434
};

enum class VelkaraSpellBurstRepeat : BYTE {
    None,
    FromParam1, // param1 - 1 copies, one period apart, each with param1 0
    Every,      // one copy a period later on every application
};

namespace {
using BurstAction = VelkaraSpellBurstAction;
using Repeat = VelkaraSpellBurstRepeat;
} // namespace

// One member: its steps and what its burst carries.
struct VelkaraCGameEffectSpellBurstRow {
    WORD nOpcode;
    BurstAction nAction;
    BOOL bDeadCheck;
    Repeat nRepeat;
    LONG nPeriod;       // seconds between copies
    BOOL bSharesSource; // the source is held over the burst
    WORD nRadius;
    BOOL bAtOpponents;    // the burst hits the creature's opponents only
    const char* pszSpell; // the spell loaded; null: the effect's resource
    BOOL bSpellAsParent;  // the loaded effects name the spell as their parent
    BOOL bTakesLevel;     // the loaded effects take this effect's caster level
    BOOL bCasterLevelOne; // the spell is cast at level 1, not at the effect's
};

namespace {

// clang-format off
const VelkaraCGameEffectSpellBurstRow s_aSpellBursts[] = {
    {247, BurstAction::SelfBerserk,     TRUE,  Repeat::FromParam1, 7,  TRUE,  0,   FALSE, nullptr,   FALSE, TRUE,  FALSE},
    {255, BurstAction::DamageAura,      TRUE,  Repeat::Every,      7,  FALSE, 100, FALSE, nullptr,   FALSE, FALSE, FALSE},
    {256, BurstAction::ConfusionAura,   TRUE,  Repeat::Every,      7,  FALSE, 275, TRUE,  "SpIn994", TRUE,  FALSE, FALSE},
    {264, BurstAction::RepeatSpell,     TRUE,  Repeat::FromParam1, 70, TRUE,  275, TRUE,  nullptr,   FALSE, FALSE, FALSE},
    {265, BurstAction::Pulse,           TRUE,  Repeat::FromParam1, 3,  TRUE,  75,  FALSE, nullptr,   FALSE, FALSE, TRUE},
    {293, BurstAction::ConeAhead,       TRUE,  Repeat::None,       0,  FALSE, 0,   FALSE, "SpIn164", TRUE,  TRUE,  TRUE},
    {294, BurstAction::PeriodicSpell,   TRUE,  Repeat::Every,      7,  FALSE, 300, FALSE, "SpIn166", TRUE,  TRUE,  TRUE},
    {295, BurstAction::PeriodicSpell,   TRUE,  Repeat::Every,      7,  FALSE, 300, FALSE, "SpIn179", TRUE,  FALSE, TRUE},
    {416, BurstAction::DamageEvent,     FALSE, Repeat::None,       0,  FALSE, 0,   FALSE, nullptr,   FALSE, FALSE, FALSE},
    {417, BurstAction::SpellEvent,      TRUE,  Repeat::None,       0,  TRUE,  0,   FALSE, nullptr,   TRUE,  FALSE, TRUE},
    {430, BurstAction::FireProjectile,  FALSE, Repeat::None,       0,  TRUE,  0,   FALSE, nullptr,   TRUE,  TRUE,  TRUE},
    {434, BurstAction::TimedSpellEvent, FALSE, Repeat::None,       0,  FALSE, 0,   FALSE, nullptr,   FALSE, FALSE, FALSE},
    {449, BurstAction::RepeatSpell,     FALSE, Repeat::FromParam1, 70, TRUE,  275, TRUE,  nullptr,   FALSE, FALSE, FALSE},
};
// clang-format on

constexpr DWORD BURST_DAMAGE_FIRE = 0x80000;
constexpr DWORD BURST_DAMAGE_COLD = 0x20000;
constexpr DWORD BURST_DAMAGE_EVENT = 0x20000000;
constexpr DWORD BURST_SAVE_BERSERK = 4;
constexpr DWORD BURST_SAVE_CONFUSION = 16;
constexpr DWORD BURST_ROUND_SECONDS = 7;
constexpr DWORD BURST_STRREF_BERSERK = 14036;
constexpr DWORD BURST_STRREF_SPELL179 = 26939;
constexpr DWORD BURST_STRREF_DAMAGE_EVENT = 26877;
constexpr DWORD BURST_ICON_BERSERK = 4;
constexpr DWORD BURST_ICON_DAMAGE_EVENT = 85;
constexpr LONG BURST_EVENT_PERIOD = 105;
constexpr DWORD BURST_IMMUNITY_SECONDS = 10;
constexpr DWORD BURST_IMMUNITY_TARGET = 2;
constexpr const char* BURST_SOUND_SPELL166 = "EFF_P111";
// The cone ahead of the carrier: wide, short and fast.
constexpr LONG BURST_CONE_WIDTH = 600;
constexpr LONG BURST_CONE_RANGE = 300;
constexpr SHORT BURST_CONE_SPEED_FACTOR = 5;
std::atomic<BOOL> s_bCopiesReported{FALSE};
std::atomic<BOOL> s_bAuraReported{FALSE};
std::atomic<BOOL> s_bEventReported{FALSE};

// param3 of the copies of a worn effect.
constexpr LONG BURST_WORN = 1;

// Whether an item of that name is in one of the creature's slots.
BOOL IsWorn(CGameSprite* pSprite, const CResRef& item)
{
    for (const CItem* pItem : pSprite->m_equipment.m_items)
        if (pItem != nullptr && pItem->GetResRef() == item)
            return TRUE;
    return FALSE;
}

const VelkaraCGameEffectSpellBurstRow* FindSpellBurstRow(DWORD nOpcode)
{
    for (const VelkaraCGameEffectSpellBurstRow& row : s_aSpellBursts)
        if (row.nOpcode == nOpcode)
            return &row;
    return nullptr;
}

} // namespace

void (*VelkaraCGameEffectSpellBurst::s_pfnProjectileHook)(WORD nProjectileType) = nullptr;
void (*VelkaraCGameEffectSpellBurst::s_pfnConeHook)(const VelkaraCProjectileSpray& cone, const POINT& ptAim) = nullptr;

BOOL VelkaraCGameEffectSpellBurst::HasRow(DWORD nOpcode)
{
    return FindSpellBurstRow(nOpcode) != nullptr;
}

BOOL VelkaraCGameEffectSpellBurst::UsesDice() const
{
    return m_opcode == 255 ? TRUE : CGameEffectConditionBase::UsesDice();
}

namespace {

// The delayed copies of the row: each waits its delay in the creature's timed list and then
// runs as a fresh effect. A count from the data is held to the ceiling, reported once a run.
void ScheduleCopies(const VelkaraCGameEffectSpellBurst& effect, const VelkaraCGameEffectSpellBurstRow& row,
                    CGameSprite* pSprite)
{
    LONG nCopies = 0;
    if (row.nRepeat == Repeat::Every)
        nCopies = 1;
    else if (row.nRepeat == Repeat::FromParam1)
        nCopies = std::max<LONG>(effect.m_param1, 1) - 1;
    if (nCopies > VELKARACGAMEEFFECTSPELLBURST_MAX_COPIES) {
        if (!s_bCopiesReported.exchange(TRUE))
            SnReport(__LINE__, __FILE__, "a repeating effect asks for more than 100 copies; it makes 100");
        nCopies = VELKARACGAMEEFFECTSPELLBURST_MAX_COPIES;
    }
    for (LONG i = 0; i < nCopies; ++i) {
        CGameEffect* pCopy = effect.Copy();
        pCopy->m_timing = CGAMEEFFECT_TIMING_DELAY_PERMANENT;
        pCopy->m_duration = (DWORD)(row.nPeriod * (i + 1));
        pCopy->m_initialDuration = pCopy->m_duration;
        if (row.nRepeat == Repeat::FromParam1)
            pCopy->m_param1 = 0;
        pCopy->m_casterLevel = row.nAction == BurstAction::Pulse ? 0 : effect.m_casterLevel;
        if (row.nAction == BurstAction::SelfBerserk)
            pCopy->m_flags |= CGAMEEFFECT_FLAG_IGNORES_RESISTANCE;
        if (effect.GetTimingMode() == CGAMEEFFECT_TIMING_WHILE_EQUIPPED)
            pCopy->m_param3 = BURST_WORN;
        pCopy->m_firstApplication = 1;
        pCopy->m_done = FALSE;
        pSprite->AddEffect(pCopy, 1, TRUE, TRUE);
    }
}

// The carrier's area when there is a load to fire there; without an area or a load, null and
// the load deleted.
CGameArea* AreaForLoad(CGameSprite* pSprite, std::vector<CGameEffect*>& aEffects)
{
    CGameArea* pArea = pSprite->GetArea();
    if (pArea != nullptr && !aEffects.empty())
        return pArea;
    for (CGameEffect* p : aEffects)
        delete p;
    aEffects.clear();
    return nullptr;
}

// An area burst placed on the creature: it bursts there at once and carries its effects to
// the objects in the circle. The effects become the projectile's; with no area they go.
void FireBurstAt(CGameSprite* pSprite, const VelkaraCGameEffectSpellBurstRow& row, WORD nRadius, BOOL bLeaveOutCarrier,
                 std::vector<CGameEffect*>& aEffects)
{
    CGameArea* pArea = AreaForLoad(pSprite, aEffects);
    if (pArea == nullptr)
        return;
    auto* pBurst = new VelkaraCProjectileArea(nRadius);
    if (row.bAtOpponents)
        pBurst->SetTargetOpposingSide(pSprite);
    if (bLeaveOutCarrier)
        pBurst->itsExcludedIds.insert(pSprite->GetId());
    if (row.nOpcode == 294)
        pBurst->itsExplosion.itsSound = BURST_SOUND_SPELL166;
    for (CGameEffect* p : aEffects)
        pBurst->AddEffect(p);
    aEffects.clear();
    pBurst->Fire(pArea, pSprite->GetId(), pSprite->GetId(), pSprite->m_pos.x, pSprite->m_pos.y, 0, 0);
}

} // namespace

LONG VelkaraCGameEffectSpellBurst::ApplyEffect(CGameSprite* pSprite)
{
    const VelkaraCGameEffectSpellBurstRow* pRow = FindSpellBurstRow(m_opcode);
    if (pRow == nullptr) {
        m_done = TRUE;
        return 1;
    }
    const VelkaraCGameEffectSpellBurstRow& row = *pRow;
    if (row.bDeadCheck && IsDeadState(pSprite)) {
        m_done = TRUE;
        return 1;
    }
    switch (row.nAction) {
    case BurstAction::DamageEvent: AddDamageEvent(pSprite); return 1;
    case BurstAction::TimedSpellEvent: AddTimedSpellEvent(pSprite); return 1;
    case BurstAction::SpellEvent:
        if (m_param2 == 1 || m_param2 == 3) {
            AddSpellBurstEvent(pSprite);
            return 1;
        }
        if (m_param2 > 3)
            return 1;
        break;
    default: break;
    }
    // The copies of a worn effect live in the timed list: they end once the item is off.
    if (m_param3 == BURST_WORN && !IsWorn(pSprite, m_parentResource)) {
        m_done = TRUE;
        return 1;
    }
    ScheduleCopies(*this, row, pSprite);
    m_done = TRUE;
    CGameObject* pSource = nullptr;
    if (row.bSharesSource && ShareSource(m_sourceId, &pSource) != SOURCE_HELD)
        return 1;
    Release(pSprite, row, pSource);
    if (row.bSharesSource)
        FreeSource(m_sourceId);
    return 1;
}

void VelkaraCGameEffectSpellBurst::LoadSpell(CGameSprite* pCaster, const VelkaraCGameEffectSpellBurstRow& row,
                                             std::vector<CGameEffect*>& aEffects) const
{
    const CResRef spell = row.pszSpell != nullptr ? CResRef(row.pszSpell) : m_resource;
    const BYTE nLevel = row.bCasterLevelOne ? 1 : (BYTE)(m_casterLevel & 0xFF);
    const size_t nFirst = aEffects.size();
    ApplySpellToTarget(aEffects, pCaster, spell, nLevel);
    for (size_t i = nFirst; i < aEffects.size(); ++i) {
        aEffects[i]->m_parentResource = row.bSpellAsParent ? spell : m_parentResource;
        if (row.bTakesLevel)
            aEffects[i]->m_casterLevel = m_casterLevel;
    }
}

void VelkaraCGameEffectSpellBurst::Release(CGameSprite* pSprite, const VelkaraCGameEffectSpellBurstRow& row,
                                           CGameObject* pSource)
{
    std::vector<CGameEffect*> aEffects;
    switch (row.nAction) {
    case BurstAction::SelfBerserk: GiveBerserkRound(pSprite); return;
    case BurstAction::DamageAura:
        if (!LoadAura(pSprite, aEffects))
            return;
        break;
    case BurstAction::ConfusionAura: LoadConfusion(pSprite, aEffects); break;
    case BurstAction::PeriodicSpell:
        if (row.nOpcode == 295)
            Give(pSprite, ApplyDisplayStringEffectTo(pSprite, BURST_STRREF_SPELL179, 0, 0));
        LoadSpell(pSprite, row, aEffects);
        break;
    case BurstAction::RepeatSpell:
    case BurstAction::Pulse: LoadSpell(pSprite, row, aEffects); break;
    case BurstAction::SpellEvent: {
        CGameSprite* pCaster = dynamic_cast<CGameSprite*>(pSource);
        if (pCaster == nullptr)
            return;
        LoadSpell(pCaster, row, aEffects);
        FireBurstAt(pSprite, row, (WORD)std::clamp<LONG>(m_param1, 0, 0xFFFF), m_param2 == 2, aEffects);
        return;
    }
    case BurstAction::FireProjectile: FireSpellProjectile(pSprite, row, pSource); return;
    case BurstAction::ConeAhead:
        LoadSpell(pSprite, row, aEffects);
        FireConeAhead(pSprite, aEffects);
        return;
    default: return;
    }
    FireBurstAt(pSprite, row, row.nRadius, FALSE, aEffects);
}

// Applied to the creature itself, each through its acceptance checks: the fire, the rage, its
// icon and its line, one round long.
void VelkaraCGameEffectSpellBurst::GiveBerserkRound(CGameSprite* pSprite)
{
    CGameEffect* aRound[] = {
        MakeDamageEffect(pSprite, BURST_DAMAGE_FIRE, m_diceCount, m_diceSides, 0, (BYTE)m_power, BURST_SAVE_BERSERK),
        ApplyBerserkEffectTo(pSprite, BURST_ROUND_SECONDS, (BYTE)m_power, BURST_SAVE_BERSERK),
        ApplyPortraitIconEffectTo(pSprite, BURST_ICON_BERSERK, BURST_ROUND_SECONDS, (BYTE)m_power, BURST_SAVE_BERSERK),
        ApplyDisplayStringEffectTo(pSprite, BURST_STRREF_BERSERK, (BYTE)m_power, BURST_SAVE_BERSERK),
    };
    if (aRound[1] != nullptr)
        aRound[1]->SetParam2(1);
    for (CGameEffect* pEffect : aRound) {
        if (pEffect == nullptr)
            continue;
        pEffect->m_flags |= CGAMEEFFECT_FLAG_IGNORES_RESISTANCE;
        pEffect->m_parentResource = m_parentResource;
        pEffect->m_casterLevel = m_casterLevel;
        pSprite->AddEffect(pEffect, 1, FALSE, TRUE);
    }
}

// The aura's protection from itself for a while, then its damage: fire for param2 0, cold for
// 1. Any other mode is a data error: FALSE, nothing to burst.
BOOL VelkaraCGameEffectSpellBurst::LoadAura(CGameSprite* pSprite, std::vector<CGameEffect*>& aEffects) const
{
    if (m_param2 > 1) {
        if (!s_bAuraReported.exchange(TRUE))
            SnReport(__LINE__, __FILE__, "damage aura: a mode other than 0 or 1 carries nothing");
        return FALSE;
    }
    CGameEffect* pGuard = ApplyEffect206To(pSprite, m_parentResource, m_param2 == 0 ? 3 : 25, BURST_IMMUNITY_SECONDS, 0,
                                           BURST_IMMUNITY_TARGET);
    CGameEffect* pDamage = MakeDamageEffect(pSprite, m_param2 == 0 ? BURST_DAMAGE_FIRE : BURST_DAMAGE_COLD, m_diceCount,
                                            m_diceSides, m_param1, (BYTE)m_power, 0);
    for (CGameEffect* pEffect : {pGuard, pDamage}) {
        if (pEffect == nullptr)
            continue;
        pEffect->m_parentResource = m_parentResource;
        pEffect->m_casterLevel = m_casterLevel;
        aEffects.push_back(pEffect);
    }
    return TRUE;
}

// Protection from the aura's own spell in four modes, the confusion, and the protection for as
// long as the confusion lasts.
void VelkaraCGameEffectSpellBurst::LoadConfusion(CGameSprite* pSprite, std::vector<CGameEffect*>& aEffects) const
{
    const CResRef spell("SpIn994");
    const DWORD nSeconds = (DWORD)std::max<LONG>(m_param1, 0);
    for (DWORD nMode : {17u, 27u, 29u, 23u})
        aEffects.push_back(ApplyEffect206To(pSprite, spell, nMode, BURST_IMMUNITY_SECONDS, 0, BURST_IMMUNITY_TARGET));
    aEffects.push_back(ApplyEffect128To(pSprite, nSeconds, 0, BURST_SAVE_CONFUSION));
    aEffects.push_back(ApplyEffect206To(pSprite, spell, 0, nSeconds, 0, BURST_IMMUNITY_TARGET));
    aEffects.erase(std::remove(aEffects.begin(), aEffects.end(), nullptr), aEffects.end());
    for (CGameEffect* pEffect : aEffects)
        pEffect->m_parentResource = spell;
}

// The factory's projectile of type param2 + 1 from the source at the creature, carrying the
// spell cast by the source.
void VelkaraCGameEffectSpellBurst::FireSpellProjectile(CGameSprite* pSprite, const VelkaraCGameEffectSpellBurstRow& row,
                                                       CGameObject* pSource)
{
    CGameSprite* pCaster = dynamic_cast<CGameSprite*>(pSource);
    CGameArea* pArea = pSprite->GetArea();
    if (pCaster == nullptr || pArea == nullptr)
        return;
    const WORD nType = (WORD)(m_param2 + 1);
    if (s_pfnProjectileHook != nullptr)
        s_pfnProjectileHook(nType);
    CProjectile* pProjectile = CProjectile::CreateProjectile(nType, pCaster, 0);
    if (pProjectile == nullptr)
        return;
    std::vector<CGameEffect*> aEffects;
    LoadSpell(pCaster, row, aEffects);
    for (CGameEffect* pEffect : aEffects) {
        pEffect->m_targetX = m_targetX;
        pEffect->m_targetY = m_targetY;
        pProjectile->AddEffect(pEffect);
    }
    pProjectile->Fire(pArea, pCaster->GetId(), pSprite->GetId(), pSprite->m_pos.x, pSprite->m_pos.y, 0, 0);
}

// An unseen cone from the carrier toward the point its range ahead along its facing; its
// targets take the loaded effects on arrival. With no area the effects go.
void VelkaraCGameEffectSpellBurst::FireConeAhead(CGameSprite* pSprite, std::vector<CGameEffect*>& aEffects)
{
    CGameArea* pArea = AreaForLoad(pSprite, aEffects);
    if (pArea == nullptr)
        return;
    auto* pCone = new VelkaraCProjectileSpray(CResRef(), CResRef());
    pCone->itsSprayWidth = BURST_CONE_WIDTH;
    pCone->itsSprayLength = BURST_CONE_RANGE;
    pCone->m_nSpeed = (SHORT)(pCone->m_nSpeed * BURST_CONE_SPEED_FACTOR);
    for (CGameEffect* p : aEffects)
        pCone->AddEffect(p);
    aEffects.clear();
    const POINT ptStep = GetDirectionOffset(pSprite->m_nDirection & 0x0F);
    const POINT ptAhead = MovePointAlongVector(pSprite->m_pos, ptStep.x, ptStep.y, BURST_CONE_RANGE);
    if (s_pfnConeHook != nullptr)
        s_pfnConeHook(*pCone, ptAhead);
    pCone->Fire(pArea, pSprite->GetId(), -1, ptAhead.x, ptAhead.y, 0, 0);
}

// The events are the derived statistics' and go at every rebuild: each pass adds its event
// again, from the start time of the first.
void VelkaraCGameEffectSpellBurst::AddDamageEvent(CGameSprite* pSprite)
{
    if (m_firstApplication)
        m_special = (LONG)Now();
    Feedback(pSprite, BURST_STRREF_DAMAGE_EVENT);
    AddPortraitIcon(pSprite, BURST_ICON_DAMAGE_EVENT);
    LONG nAmount = m_param1;
    LONG nPeriod = 0;
    switch (m_param2) {
    case 0: nPeriod = BURST_EVENT_PERIOD; break;
    case 1: nPeriod = (LONG)TICKS_PER_SECOND; break;
    case 2:
        nAmount = 1;
        nPeriod = (LONG)std::clamp<int64_t>((int64_t)m_param1 * TICKS_PER_SECOND, -1, 0x7FFFFFFF);
        break;
    default:
        if (!s_bEventReported.exchange(TRUE))
            SnReport(__LINE__, __FILE__, "damage event: a mode other than 0-2 builds nothing");
        return;
    }
    AddPeriodicEvent(pSprite, new CPeriodicDamageEvent(BURST_DAMAGE_EVENT, nAmount, nPeriod, (DWORD)m_special,
                                               IsPermanent() ? 0 : m_duration));
}

void VelkaraCGameEffectSpellBurst::AddTimedSpellEvent(CGameSprite* pSprite)
{
    if (m_firstApplication)
        m_special = (LONG)Now();
    const LONG nPeriod = (LONG)std::clamp<int64_t>((int64_t)m_param1 * TICKS_PER_SECOND, -1, 0x7FFFFFFF);
    AddPeriodicEvent(pSprite, new CPeriodicSpellEvent(m_resource, nPeriod, (DWORD)m_special, IsPermanent() ? 0 : m_duration));
}

void VelkaraCGameEffectSpellBurst::AddSpellBurstEvent(CGameSprite* pSprite)
{
    if (m_firstApplication)
        m_special = (LONG)Now();
    auto* pEvent = new CPeriodicSpellBurstEvent(m_resource, m_param1, BURST_EVENT_PERIOD, (DWORD)m_special,
                                                IsPermanent() ? 0 : m_duration);
    if (m_param2 == 3)
        pEvent->m_leaveOut.insert(pSprite->GetId());
    AddPeriodicEvent(pSprite, pEvent);
}
