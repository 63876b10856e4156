// The damage effect. One table describes the fifteen damage types (resistance, feat, spell
// state, death kind, hit sound, visual, name); ApplyEffect walks the hit's steps in the order
// other effects rely on: the line is queued before the hit points change, and the death comes
// after the sound, visual and hurt sequence. Hit points are computed in 32 bits and held to
// the creature's 16-bit field, so a huge hit kills instead of wrapping round into a heal.
// Update thread, the creature held by its caller; the source only by a share, released on
// every path.
#include "Tarsen/effects/CGameEffectDamage.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffectDeath.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessagePlaySound.h"
#include "Tarsen/messages/CMessagePlaySoundSet.h"
#include "Tarsen/messages/CMessageSetEffectCount.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "sarnic/res/CTlkTable.h"
#include "sarnic/sound/CTlkString.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Chosen by the table row and read in Die. FIXED and DRAINING take the same branch there; the
// drinking tests the damage type, not this rule.
enum DamageDeathRule : BYTE {
    EFFECTDEATH_PHYSICAL,  // 8 when torn apart, else 4
    EFFECTDEATH_ELEMENTAL, // the type's kind below -5, else 4
    EFFECTDEATH_FIXED,     // the type's kind
    EFFECTDEATH_KNOCK_OUT, // subdual: sleep instead
    EFFECTDEATH_DRAINING,  // kind 8, and the killer drinks
};

enum DamageVisual : BYTE {
    EFFECTVISUAL_NONE,
    EFFECTVISUAL_SPRAY, // blood spray toward the blow
    EFFECTVISUAL_SOUND, // the sound, and a blood kind when it has one
};

// One row per damage type, found by an exact match on dwType. A new type also needs its cases in
// AdjustAmount, for spell states, and in GetHitSoundName, for its hit sound.
struct CDamageTypeRow {
    DWORD dwType;
    // Both entries are subtracted, so a piercing missile against 3 in statistic 24 and 2 in
    // statistic 23 loses 5.
    int anResistances[2]; // snapshot statistics subtracted, 0 none
    // Feat 0 is a real feat, used by the cold row, so none has to be -1 here, unlike the 0 of the
    // resistances.
    int nFeat;            // of a creature source: the amount times 1.2; -1 none
    DamageDeathRule nDeathRule;
    // For an elemental row this holds only below -5 hit points; down to there the kind is 4.
    DWORD nDeathKind;
    const char* pszHitSound; // the middle part of the hit-sound name, null none
    DamageVisual nVisual;
    // Must be set when nVisual is EFFECTVISUAL_SOUND, because ShowHit builds a resource name from
    // it without a test.
    const char* pszSound;
    BYTE nBloodKind;         // 0 none
    LONG nNameRef;
};

// The order of the rows is free, but each dwType may appear once, since the first match wins.
const CDamageTypeRow s_aDamageTypes[] = {
    {CGAMEEFFECTDAMAGE_CRUSHING, {22, 0}, -1, EFFECTDEATH_PHYSICAL, 4, "BL_", EFFECTVISUAL_SPRAY, nullptr, 0, 25023},
    {CGAMEEFFECTDAMAGE_ACID, {17, 0}, 2, EFFECTDEATH_ELEMENTAL, 0, nullptr, EFFECTVISUAL_SOUND, "EFF_M47", 4, 25027},
    {CGAMEEFFECTDAMAGE_COLD, {15, 0}, 0, EFFECTDEATH_ELEMENTAL, 0x20, nullptr, EFFECTVISUAL_SOUND, "EFF_M46", 3, 25026},
    {CGAMEEFFECTDAMAGE_ELECTRICITY, {16, 0}, 51, EFFECTDEATH_ELEMENTAL, 0x100, nullptr, EFFECTVISUAL_SOUND, "MISC_02C", 2, 25025},
    {CGAMEEFFECTDAMAGE_FIRE, {14, 0}, 65, EFFECTDEATH_ELEMENTAL, 1, nullptr, EFFECTVISUAL_SOUND, "MISC_01C", 1, 25024},
    {CGAMEEFFECTDAMAGE_PIERCING, {23, 0}, -1, EFFECTDEATH_PHYSICAL, 4, "PC_", EFFECTVISUAL_SPRAY, nullptr, 0, 25022},
    {CGAMEEFFECTDAMAGE_POISON, {74, 0}, -1, EFFECTDEATH_FIXED, 4, nullptr, EFFECTVISUAL_NONE, nullptr, 0, 25018},
    {CGAMEEFFECTDAMAGE_MAGIC, {73, 0}, -1, EFFECTDEATH_FIXED, 4, nullptr, EFFECTVISUAL_SOUND, "HIT_07", 0, 25019},
    {CGAMEEFFECTDAMAGE_SLASHING, {21, 0}, -1, EFFECTDEATH_PHYSICAL, 4, "SL_", EFFECTVISUAL_SPRAY, nullptr, 0, 25021},
    {CGAMEEFFECTDAMAGE_MISSILE_PIERCING, {24, 23}, -1, EFFECTDEATH_FIXED, 4, "ML_", EFFECTVISUAL_SPRAY, nullptr, 0, 25022},
    {CGAMEEFFECTDAMAGE_MISSILE_CRUSHING, {24, 22}, -1, EFFECTDEATH_FIXED, 4, "ML_", EFFECTVISUAL_SPRAY, nullptr, 0, 25023},
    {CGAMEEFFECTDAMAGE_SUBDUAL, {0, 0}, -1, EFFECTDEATH_KNOCK_OUT, 4, nullptr, EFFECTVISUAL_NONE, nullptr, 0, 25023},
    {CGAMEEFFECTDAMAGE_DRAINING, {0, 0}, -1, EFFECTDEATH_DRAINING, 8, nullptr, EFFECTVISUAL_NONE, nullptr, 0, 25019},
    {0x20000000, {0, 0}, -1, EFFECTDEATH_FIXED, 4, nullptr, EFFECTVISUAL_NONE, nullptr, 0, 10912},
    {0x40000000, {0, 0}, -1, EFFECTDEATH_FIXED, 4, nullptr, EFFECTVISUAL_NONE, nullptr, 0, 10911},
};

// Expects the type with the mode bits already masked off; a whole param2 with a mode in it would
// match no row. Null means an unknown type, which each caller has to handle.
const CDamageTypeRow* EffectDamageTypeRow(DWORD dwType)
{
    for (const CDamageTypeRow& row : s_aDamageTypes)
        if (row.dwType == dwType)
            return &row;
    return nullptr;
}

// Hit-sound variants by material (rows) and type (bludgeoning, piercing, slashing, missile).
struct CHitSoundMaterial {
    // Goes into the sound name as it stands, after the weapon part.
    const char* pszCode;
    // How many numbered sounds exist, counted from 1. None may be 0, because GetHitSoundName takes
    // a remainder by it.
    int anVariants[4];
};
const CHitSoundMaterial s_aHitSoundMaterials[] = {
    {"CL", {3, 4, 3, 4}}, {"LR", {3, 3, 3, 3}}, {"Ch", {4, 4, 3, 5}}, {"PT", {3, 5, 4, 5}},
    {"BN", {3, 3, 3, 4}}, {"MS", {3, 5, 4, 5}}, {"MM", {3, 4, 3, 4}}, {"ML", {4, 4, 3, 5}},
};

// An effect's param2 packs two values: the damage type in the high word and the mode in the low
// one. 0x20000003 splits into type 0x20000000 and mode 3.
constexpr DWORD EFFECTDAMAGE_TYPE_MASK = 0xFFFF0000;
constexpr DWORD EFFECTDAMAGE_MODE_MASK = 0x0000FFFF;
constexpr BYTE EFFECTDAMAGE_CLASS_DRUID = 4;
constexpr DWORD EFFECTDAMAGE_BASE_PETRIFIED = 0x80, EFFECTDAMAGE_BASE_FROZEN = 0x40;
constexpr WORD EFFECTDAMAGE_OPCODE_DEATH = 13, EFFECTDAMAGE_OPCODE_SLEEP = 39, EFFECTDAMAGE_OPCODE_MIRROR_IMAGE = 119;
constexpr WORD EFFECTDAMAGE_OPCODE_SKIN = 218, EFFECTDAMAGE_OPCODE_SKIN_COUNT = 426, EFFECTDAMAGE_OPCODE_ABSORB = 432;
constexpr WORD EFFECTDAMAGE_OPCODE_HALF_HEALTH = 438, EFFECTDAMAGE_OPCODE_PORTRAIT_ICON = 142;
constexpr int EFFECTDAMAGE_STATE_ABSORB = 58;
// Sides up to 30 count as the party's own or its friends; side 2 alone is treated as a player's in
// Die.
constexpr BYTE EFFECTDAMAGE_PARTY_SIDE = 30, EFFECTDAMAGE_PLAYER_SIDE = 2;
constexpr int EFFECTDAMAGE_FEAT_EVASION_ARMOUR = 31, EFFECTDAMAGE_FEAT_HALF_HEALTH = 29;
constexpr SHORT EFFECTDAMAGE_TRIGGER_HIT = 32, EFFECTDAMAGE_TRIGGER_ATTACKED = 2;
constexpr DWORD EFFECTDAMAGE_ENEMY_MARK = 0x200000;
constexpr COLORREF EFFECTDAMAGE_TEXT_COLOR = 0xBED7D7;
constexpr int EFFECTDAMAGE_SOUND_CHANNEL = 14;
constexpr DWORD EFFECTDAMAGE_FEEDBACK_LINES = 0x2;

CMessageDispatcher* EffectDamageDispatcher()
{
    return g_pTarsenSarnic != nullptr ? &g_pTarsenSarnic->m_cMessageDispatcher : nullptr;
}

// Takes ownership in both cases, so callers can pass a new message straight in even when no
// dispatcher exists.
void EffectDamageQueue(CMessage* pMessage)
{
    if (CMessageDispatcher* p = EffectDamageDispatcher())
        p->QueueMessage(pMessage, FALSE);
    else
        delete pMessage;
}

// A share of the source, retried while another thread has it; null when it cannot be had.
// The holder releases it when it goes out of scope.
class CDamageSourceShare {
public:
    // Id -1 or a missing game leaves the share empty. Waiting is acceptable here, unlike in a
    // one-try question, because a hit happens once and has no later pass to ask again.
    explicit CDamageSourceShare(LONG nId) : m_nId(nId)
    {
        COrvGame* pGame = Game();
        if (pGame == nullptr || nId == -1)
            return;
        if (pGame->GetObjectArray().GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &m_pObject) !=
            CGameObjectArray::SUCCESS)
            m_pObject = nullptr;
    }
    ~CDamageSourceShare()
    {
        // Game() needs no test: the pointer is set only if a game was there when the share was
        // taken.
        if (m_pObject != nullptr)
            Game()->GetObjectArray().FreeShare(m_nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    // Not copyable, because two copies would release the same share twice.
    CDamageSourceShare(const CDamageSourceShare&) = delete;
    CDamageSourceShare& operator=(const CDamageSourceShare&) = delete;
    CGameObject* Get() const { return m_pObject; }
    // A source can be something other than a creature, and then this is null although Get() is
    // not. The pointer holds only as long as this share does.
    CGameSprite* Creature() const
    {
        return m_pObject != nullptr && m_pObject->GetObjectType() == CGameObject::TYPE_SPRITE
                   ? static_cast<CGameSprite*>(m_pObject)
                   : nullptr;
    }

private:
    LONG m_nId;
    CGameObject* m_pObject = nullptr;
};

// With 40 hit points and a hit of 100000 the result is -99960. A plain cast to 16 bits would turn
// that into +31112; the clamp gives -32768.
SHORT EffectDamageClampShort(LONG n)
{
    return (SHORT)std::clamp<LONG>(n, INT16_MIN, INT16_MAX);
}

// Built with no checks of its own: the caller adds it forced and applied at once.
CGameEffect* EffectDamageMakeEffect(WORD nOpcode, DWORD dwParam2, const POINT& ptSource, LONG nSourceId)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, nOpcode);
    record.dwFlags = dwParam2;
    record.durationType = (BYTE)CGAMEEFFECT_TIMING_PERMANENT;
    record.targetType = 2;
    return CGameEffect::CreateFromItemEffect(&record, ptSource, nSourceId, ptSource);
}

// An effect can sit in the equipped or the timed list, so both are swept; one left in either would
// set its condition again on the next pass.
void EffectDamageRemoveFromBothLists(CGameSprite* pSprite, DWORD nOpcode, LONG nParam2)
{
    pSprite->m_equippedEffects.RemoveAllOfType(pSprite, nOpcode, nullptr, nParam2);
    pSprite->m_aEffects.RemoveAllOfType(pSprite, nOpcode, nullptr, nParam2);
}

// Writes the remaining count into the effects themselves, which outlast the pass, while the
// derived statistics are rebuilt.
void EffectDamageSetParam1InBothLists(CGameSprite* pSprite, DWORD nOpcode, LONG nValue)
{
    pSprite->m_equippedEffects.SetParam1OfType(nOpcode, nValue, FALSE);
    pSprite->m_aEffects.SetParam1OfType(nOpcode, nValue, FALSE);
}

// Reported once a run: a data set with a stray type would fill the log every hit.
std::atomic<BOOL> s_bEffectDamageUnknownTypeReported{FALSE};

} // namespace

// Masks the mode off itself, so a whole param2 may be passed. An unknown type gives -1, which
// GetDamageTypeName turns into an empty string.
LONG CGameEffectDamage::GetDamageTypeNameRef(DWORD dwType)
{
    const CDamageTypeRow* pRow = EffectDamageTypeRow(dwType & EFFECTDAMAGE_TYPE_MASK);
    return pRow != nullptr ? pRow->nNameRef : -1;
}

CString CGameEffectDamage::GetDamageTypeName(DWORD dwType)
{
    const LONG nRef = GetDamageTypeNameRef(dwType);
    return nRef == -1 ? CString() : FetchString((DWORD)nRef);
}

// Tells the creature's side and scripts who struck it. Without a source that can be shared there
// is no one to name, so neither the mark nor the triggers are made.
void CGameEffectDamage::OnAddSpecific(CGameSprite* pSprite)
{
    CDamageSourceShare source(m_sourceId);
    if (source.Get() == nullptr)
        return;
    const CAIObjectType sourceType = source.Get()->GetAIType();
    // The mark is tested first so that the team's variables are set on the first blow from a
    // party-side source and not on each one after it.
    if ((pSprite->m_dwTeamMask & EFFECTDAMAGE_ENEMY_MARK) == 0 && sourceType.m_nEnemyAlly <= EFFECTDAMAGE_PARTY_SIDE) {
        pSprite->m_dwTeamMask |= EFFECTDAMAGE_ENEMY_MARK;
        pSprite->SetTeamEnemyVariables();
    }
    // The shift leaves the type alone as the trigger's number: 0x20000000 is passed as 0x2000.
    EffectDamageQueue(new CMessageAddTrigger(CScriptTrigger(EFFECTDAMAGE_TRIGGER_HIT, sourceType, (LONG)(m_param2 >> 16)),
                                       pSprite->GetId(), m_sourceId));
    EffectDamageQueue(new CMessageAddTrigger(CScriptTrigger(EFFECTDAMAGE_TRIGGER_ATTACKED, sourceType, 0), pSprite->GetId(),
                                       m_sourceId));
}

// TRUE means the effect goes on to be applied. Mirror images are used up before any save is
// rolled, and in half mode a made save still returns TRUE, because the halving itself is left to
// ApplyEffect. The method may change m_param2, so it must run before the hit.
BOOL CGameEffectDamage::CheckSave(CGameSprite* pSprite, BYTE* pFortitude, BYTE* pReflex, BYTE* pWill,
                                  BYTE* pSpellResistance)
{
    // Returns before the images and skins, so this race spends neither and rolls no save.
    if (pSprite->GetAIType().m_nRace == 190)
        return TRUE;
    if (pSprite->m_nMirrorImages > 0) {
        // One image swallows the whole effect, whatever its size. The new count goes to the
        // creature, to the effects that hold it and into a message.
        --pSprite->m_nMirrorImages;
        EffectDamageSetParam1InBothLists(pSprite, EFFECTDAMAGE_OPCODE_MIRROR_IMAGE, pSprite->m_nMirrorImages);
        EffectDamageQueue(new CMessageSetEffectCount(CMessageSetEffectCount::KIND_IMAGES,
                                                     (BYTE)pSprite->m_nMirrorImages, pSprite->GetId(), pSprite->GetId()));
        return FALSE;
    }
    const LONG nSkins = (LONG)pSprite->m_derivedStats.m_nStat88;
    if (nSkins > 0) {
        // A skin is used up but does not stop the hit here: the code goes on to the save. The
        // derived count is lowered too, so another hit in the same pass sees the new number.
        pSprite->m_derivedStats.m_nStat88 = (DWORD)(nSkins - 1);
        EffectDamageSetParam1InBothLists(pSprite, EFFECTDAMAGE_OPCODE_SKIN, nSkins - 1);
        EffectDamageSetParam1InBothLists(pSprite, EFFECTDAMAGE_OPCODE_SKIN_COUNT, nSkins - 1);
        // With the last skin gone, the effects that gave them go as well.
        if (nSkins - 1 == 0)
            EffectDamageRemoveFromBothLists(pSprite, EFFECTDAMAGE_OPCODE_SKIN, -1);
        // The message has one byte for the count, so 300 is sent as 255 instead of wrapping to 44.
        EffectDamageQueue(new CMessageSetEffectCount(CMessageSetEffectCount::KIND_STAT88,
                                                     (BYTE)std::min<LONG>(nSkins - 1, 255), pSprite->GetId(),
                                                     pSprite->GetId()));
    }
    const BOOL bTakes = CGameEffect::CheckSave(pSprite, pFortitude, pReflex, pWill, pSpellResistance);
    // Outside half mode the base class's answer is final; the rest deals only with saves that
    // halve.
    if ((m_param2 & EFFECTDAMAGE_MODE_MASK) != CGAMEEFFECTDAMAGE_MODE_HALF)
        return bTakes;
    auto showAvoided = [&]() {
        pSprite->DisplayRollFeedback(54, 0, 0, 0, CGameEffect::GetResourceNameRef(m_parentResource), 0, 0);
    };
    // Here the save was made, carries bit 0x8 and the creature can avoid the effect altogether, so
    // nothing is applied.
    if (!bTakes && (m_saveType & 0x8) != 0 && CanAvoidEffectOnSave(pSprite)) {
        showAvoided();
        return FALSE;
    }
    // With the feat and no armour, or armour of type 0 or 1, the half mode is kept even after a
    // failed save, so the creature still takes only half.
    if ((m_saveType & 0x8) != 0 && pSprite->HasFeat(EFFECTDAMAGE_FEAT_EVASION_ARMOUR) &&
        (pSprite->m_equipment.m_items[CGameSpriteEquipment::SLOT_ARMOR] == nullptr || pSprite->IsWearingArmorType(0) ||
         pSprite->IsWearingArmorType(1))) {
        showAvoided();
        return TRUE;
    }
    // The save was made: the effect is let through with its mode untouched, and ApplyEffect halves
    // the amount.
    if (!bTakes)
        return TRUE;
    // Clearing the mode bits is what makes ApplyEffect skip the halving; the type in the high word
    // stays.
    m_param2 &= EFFECTDAMAGE_TYPE_MASK; // a failed save takes it all
    return bTakes;
}

// Changes m_param1 in this order: difficulty, the source's feat, resistances, spell states, the
// cap for weak party members, damage reduction. The order affects the result, because the
// percentages and halvings act on what the earlier steps left.
void CGameEffectDamage::AdjustAmount(CGameSprite* pSprite, DWORD dwType, LONG& nResisted)
{
    COrvGame* pGame = Game();
    const CDerivedStats& snapshot = pSprite->m_derivedStatsSnapshot;
    const BOOL bPartyMember = pGame != nullptr && pGame->GetPartySlot(pSprite->GetId()) != -1;
    CDamageSourceShare source(m_sourceId);
    CGameSprite* pSourceCreature = source.Creature();
    if (bPartyMember && pGame != nullptr) {
        const CGameOptions& options = pGame->m_cOptions;
        // An open network session reads the copy of the multiplier, so the two settings can
        // differ.
        const LONG nPercent = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen()
                                  ? options.m_nDifficultyMultiplierCopy
                                  : options.m_nDifficultyMultiplier;
        // The harder game does not make the party's own blows on each other worse.
        const BOOL bAllied = pSourceCreature != nullptr && pSprite->GetAIType().m_nEnemyAlly <= EFFECTDAMAGE_PARTY_SIDE &&
                             pSourceCreature->GetAIType().m_nEnemyAlly <= EFFECTDAMAGE_PARTY_SIDE;
        // The percentage is added to the amount: 50 turns 10 into 15, and -50 turns it into 5. A
        // reduction applies to hits from any source; an increase needs a source not allied with
        // the party and the option off. The product is taken in 64 bits so that it cannot
        // overflow.
        if (nPercent <= 0 || (!bAllied && options.m_bSuppressExtraDifficultyDamage == 0))
            m_param1 += (LONG)((int64_t)m_param1 * nPercent / 100);
    }
    // Taken after the difficulty and before the feat, so nResisted leaves the difficulty out but
    // counts the feat against the resistance.
    const LONG nAdjusted = m_param1;
    const CDamageTypeRow* pRow = EffectDamageTypeRow(dwType);
    if (pRow != nullptr) {
        // The result is cut to a whole number: 9 becomes 10.8 and then 10.
        if (pRow->nFeat >= 0 && pSourceCreature != nullptr && pSourceCreature->HasFeat((DWORD)pRow->nFeat))
            m_param1 = (LONG)((double)(float)m_param1 * 1.2);
        // A negative resistance raises the amount, since it is subtracted with its sign.
        for (int nStat : pRow->anResistances)
            if (nStat != 0)
                m_param1 -= (SHORT)snapshot.GetStat(nStat);
    }
    // Spell states come from the live derived statistics, while the resistances above are read
    // from the snapshot.
    const CDerivedStats& stats = pSprite->m_derivedStats;
    switch (dwType) {
    case CGAMEEFFECTDAMAGE_ACID:
        if (stats.HasSpellState(89))
            m_param1 /= 2;
        break;
    case CGAMEEFFECTDAMAGE_COLD:
        if (stats.HasSpellState(5))
            m_param1 /= 2;
        break;
    case CGAMEEFFECTDAMAGE_ELECTRICITY:
        if (stats.HasSpellState(89))
            m_param1 = 0;
        break;
    case CGAMEEFFECTDAMAGE_FIRE:
        // The two fire states add up: with both, 20 goes to 10 and then to 5.
        if (stats.HasSpellState(6))
            m_param1 /= 2;
        if (stats.HasSpellState(89))
            m_param1 /= 2;
        break;
    default:
        break;
    }
    // A resistance larger than the hit must end at 0; a negative amount would be subtracted from
    // the hit points as a heal.
    m_param1 = std::max<LONG>(m_param1, 0);
    const LONG nMaximum = (SHORT)snapshot.GetStat(1);
    // For a party member with a maximum below 14, a single hit above that maximum is cut to one
    // less: with 8 at most, a hit of 30 becomes 7, so from full health the creature keeps 1.
    if (bPartyMember && nMaximum < 14 && m_param1 > nMaximum)
        m_param1 = std::max<LONG>(nMaximum - 1, 0);
    // Comes last, on what is left of the amount; a special value of -1 skips it.
    if (m_special != -1)
        m_param1 = std::max<LONG>(pSprite->m_derivedStats.ApplyDamageReduction(m_param1, m_special, (LONG)dwType), 0);
    // Negative when the feat added more than was resisted. 10 with the feat becomes 12; a
    // resistance of 5 leaves 7 and reports 3, while no resistance reports -2.
    // DisplayDamageFeedback picks its line by this sign.
    nResisted = nAdjusted - m_param1;
}

// Carries out one hit from start to end: tests that stop it, rolling the amount, reducing it,
// changing the hit points, showing it, and then death or the half-health effect. The early returns
// before the hit points change leave them as they were.
LONG CGameEffectDamage::ApplyEffect(CGameSprite* pSprite)
{
    // Set before the first return, so a hit that is refused is spent as well and does not come
    // back on the next pass.
    m_done = TRUE;
    pSprite->m_bColorsChanged = TRUE;
    const DWORD dwType = m_param2 & EFFECTDAMAGE_TYPE_MASK;
    const DWORD dwMode = m_param2 & EFFECTDAMAGE_MODE_MASK;
    // Nine levels of class 4 make the creature ignore poison damage entirely.
    if (dwType == CGAMEEFFECTDAMAGE_POISON && pSprite->m_derivedStats.GetClassLevel(EFFECTDAMAGE_CLASS_DRUID) >= 9)
        return 1;
    // Kept for the lost amount in ShowHit, for the set mode and for the percentages in
    // ShowLowHealth.
    const LONG nHitPointsBefore = pSprite->m_nHitPoints;
    COrvGame* pGame = Game();
    if ((pSprite->m_animation != nullptr && pSprite->m_animation->IgnoresDamage()) ||
        (pGame != nullptr && pGame->m_bEndGameStarted))
        return 1;
    SHORT nFacing = 0;
    if (m_sourceId == -1) {
        nFacing = pSprite->GetDirectionToPoint(POINT{m_sourceX, m_sourceY});
    } else {
        // Held only in this block, so the share is released before the later steps take their own.
        CDamageSourceShare source(m_sourceId);
        if (source.Get() != nullptr)
            nFacing = pSprite->GetDirectionToPoint(source.Get()->m_pos);
    }
    const DWORD dwBaseState = pSprite->m_baseStats.GetStateFlags();
    // Reads the base word, so a state that a passing effect put only into the derived word does
    // not lead to shattering.
    if ((dwBaseState & (EFFECTDAMAGE_BASE_PETRIFIED | EFFECTDAMAGE_BASE_FROZEN)) != 0) {
        // A statue or a block of ice shatters at the first blow.
        const DWORD dwKind = (dwBaseState & EFFECTDAMAGE_BASE_PETRIFIED) != 0 ? 0x40 : 0x80;
        // The death kinds cross over: base bit 0x80 gives kind 0x40, and base bit 0x40 gives kind
        // 0x80. If both bits are set, 0x80 decides.
        if (CGameEffect* pDeath = EffectDamageMakeEffect(EFFECTDAMAGE_OPCODE_DEATH, dwKind, POINT{m_sourceX, m_sourceY}, m_sourceId)) {
            pDeath->m_casterLevel = m_casterLevel;
            pSprite->AddEffect(pDeath, 1, TRUE, TRUE);
        }
        return 1;
    }
    // At -10 or below, or once dead, further hits are dropped, so no second death is made.
    if (nHitPointsBefore <= -10 || (dwBaseState & CGAMESPRITE_STATE_DEAD) != 0)
        return 1;

    // The record's dice count is outside data: more than a byte's worth is refused.
    if (m_diceCount < 0 || m_diceCount > 255) {
        SnReport(__LINE__, __FILE__, "a damage effect's dice count lies outside 0-255; it is held to that range");
        m_diceCount = std::clamp<LONG>(m_diceCount, 0, 255);
    }
    const int nLuck = (SHORT)pSprite->m_derivedStatsSnapshot.GetStat(32);
    // Summed in 64 bits because a large param1 plus up to 255 dice could pass the 32-bit range;
    // the total is clamped afterwards.
    int64_t nAmount = m_param1;
    if (m_diceSides > 0)
        for (LONG i = 0; i < m_diceCount; ++i)
            nAmount += 1 + SnRandom((int)std::min<LONG>(m_diceSides, 0x7FFF), -nLuck);
    m_param1 = (LONG)std::clamp<int64_t>(nAmount, INT32_MIN, INT32_MAX);
    // Holds for each mode: a total of 0 or less ends here with no sound, line or change.
    if (m_param1 <= 0)
        return 1;
    // Read before the hit's own effects can change it; the hurt sequence below depends on what the
    // creature was doing when struck.
    const WORD nSequenceBefore = pSprite->m_nSequence;
    // Half is rounded down but not below 1: 7 becomes 3 and 1 stays 1.
    if (dwMode == CGAMEEFFECTDAMAGE_MODE_HALF)
        m_param1 = std::max<LONG>(m_param1 / 2, 1);

    LONG nResisted = 0;
    // The set and percent modes skip both the pool and the resistances, so nResisted stays 0 for
    // them.
    if (dwMode == CGAMEEFFECTDAMAGE_MODE_NORMAL || dwMode == CGAMEEFFECTDAMAGE_MODE_HALF) {
        if (pSprite->m_derivedStats.HasSpellState(EFFECTDAMAGE_STATE_ABSORB)) {
            // The pool takes the whole hit instead of the hit points.
            LONG& nPool = pSprite->m_nAbsorptionPool;
            // Nothing carries over to the hit points: a pool of 5 hit for 20 goes to -15, its
            // effects are removed, and the creature loses none.
            nPool -= m_param1;
            EffectDamageSetParam1InBothLists(pSprite, EFFECTDAMAGE_OPCODE_ABSORB, nPool);
            DisplayAbsorbFeedback(pSprite, m_param1);
            if (nPool < 1) {
                EffectDamageRemoveFromBothLists(pSprite, EFFECTDAMAGE_OPCODE_ABSORB, -1);
                DisplayStringFeedback(pSprite, 17096);
            }
            // The blow was felt although it was absorbed, so it still wakes a sleeper.
            RemoveDisablingStates(pSprite);
            return 1;
        }
        AdjustAmount(pSprite, dwType, nResisted);
    }
    // A hit resisted down to 0 leaves the previous value in place.
    if (m_param1 > 0)
        pSprite->m_nLastDamage = m_param1;

    if (dwType == CGAMEEFFECTDAMAGE_POISON) {
        // Poison strikes again and again, so its cry is limited by a countdown; other types cry
        // out at each hit.
        if (pSprite->m_nPoisonSoundCountdown <= 0) {
            pSprite->m_nPoisonSoundCountdown = 100;
            EffectDamageQueue(new CMessagePlaySoundSet(6, TRUE, TRUE, pSprite->GetId(), pSprite->GetId()));
        }
    } else {
        EffectDamageQueue(new CMessagePlaySoundSet(6, TRUE, TRUE, pSprite->GetId(), pSprite->GetId()));
    }

    switch (dwMode) {
    case CGAMEEFFECTDAMAGE_MODE_NORMAL:
    case CGAMEEFFECTDAMAGE_MODE_HALF:
        DisplayDamageFeedback(pSprite, nResisted);
        pSprite->m_nHitPoints = EffectDamageClampShort((LONG)pSprite->m_nHitPoints - m_param1);
        break;
    case CGAMEEFFECTDAMAGE_MODE_SET: {
        const LONG nMaximum = (SHORT)pSprite->m_derivedStatsSnapshot.GetStat(1);
        pSprite->m_nHitPoints = EffectDamageClampShort(std::min<LONG>(m_param1, nMaximum));
        // Turns the new value into the loss, for the line: set to 12 from 30 gives 18.
        m_param1 = nHitPointsBefore - m_param1;
        DisplayDamageFeedback(pSprite, 0);
        break;
    }
    case CGAMEEFFECTDAMAGE_MODE_PERCENT:
        // The amount is the share that remains, not the share lost: 40 hit points at 25 leave 10.
        // The product is taken in 64 bits, and no line is shown.
        pSprite->m_nHitPoints = EffectDamageClampShort((LONG)((int64_t)pSprite->m_nHitPoints * m_param1 / 100));
        break;
    default:
        break;
    }
    pSprite->m_bDamagePulsePending = TRUE;
    pSprite->m_nDamageFlash = 128;
    pSprite->m_nDamagePulse = 128;
    // Runs after the change because it works out the loss from the hit points before and now.
    ShowHit(pSprite, dwType, nHitPointsBefore, nFacing);
    // A creature already hurt, dying, twitching or asleep keeps its sequence; the hurt one would
    // pull it out of its pose.
    if (nSequenceBefore != CGameAnimationType::SEQ_DAMAGE && nSequenceBefore != CGameAnimationType::SEQ_DIE &&
        nSequenceBefore != CGameAnimationType::SEQ_TWITCH && nSequenceBefore != CGameAnimationType::SEQ_SLEEP)
        pSprite->SetSequence(CGameAnimationType::SEQ_DAMAGE);
    // Statistic 83 is a floor under the hit points: with 1 there, a creature at -5 goes back to 1.
    // This has to come before bStruckDown is read, or the creature would still be killed.
    const LONG nMinimum = pSprite->m_derivedStats.GetStat(83);
    if (nMinimum > 0 && pSprite->m_nHitPoints <= 0)
        pSprite->m_nHitPoints = EffectDamageClampShort(nMinimum);

    // A blow that knocks the creature out puts it to sleep; it must not wake it at once.
    const BOOL bStruckDown = pSprite->m_nHitPoints <= 0;
    if (bStruckDown) {
        Die(pSprite, dwType);
    } else if (pSprite->HasFeat(EFFECTDAMAGE_FEAT_HALF_HEALTH) &&
               pSprite->m_nHitPoints <= (LONG)(pSprite->m_baseStats.U16(CCreatureFileBaseStats::MAX_HIT_POINTS) / 2)) {
        // Reached at half the base maximum or less, rounded down: 12 of 25 counts, 13 does not.
        // The test keeps repeated hits from piling up the effect.
        if (!pSprite->m_aEffects.HasEffectOfType(EFFECTDAMAGE_OPCODE_HALF_HEALTH)) {
            ITEM_EFFECT record;
            CGameEffect::ClearItemEffect(&record, EFFECTDAMAGE_OPCODE_HALF_HEALTH);
            record.durationType = (BYTE)CGAMEEFFECT_TIMING_PERMANENT;
            if (CGameEffect* p = CGameEffect::CreateFromItemEffect(&record, pSprite->m_pos, pSprite->GetId(),
                                                                   pSprite->m_pos)) {
                // The flag is cleared before the effect is handed over, so that dispelling does
                // not take it off.
                p->m_flags &= ~CGAMEEFFECT_FLAG_DISPELLABLE;
                EffectDamageQueue(new CMessageAddEffect(p, pSprite->GetId(), pSprite->GetId()));
            }
        }
        pSprite->DisplayRollFeedback(80, 0, 0, 0, 0, 0, 0);
    }
    if (COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
        pGame != nullptr && pGame->IsHitPointsTooltipOf(pSprite->GetId()))
        pSprite->FormatHitPointsText(nullptr);
    // Comes after death and the floor, so the percentage is that of the final hit points.
    ShowLowHealth(pSprite, nHitPointsBefore);
    // Die leaves a creature knocked out by subdual damage at 1 hit point, so the hit points alone
    // would pass this test and its new sleep would be removed at once.
    if (pSprite->m_nHitPoints > 0 && !bStruckDown)
        RemoveDisablingStates(pSprite);
    return 1;
}

// Expects the hit points already changed and the old ones passed in. The weapon sound is tried
// first, even for a type without a row; the rest comes from the row.
void CGameEffectDamage::ShowHit(CGameSprite* pSprite, DWORD dwType, LONG nHitPointsBefore, SHORT nFacing)
{
    PlayHitSound(dwType, pSprite);
    const CDamageTypeRow* pRow = EffectDamageTypeRow(dwType);
    if (pRow == nullptr)
        return;
    const LONG nLost = nHitPointsBefore - pSprite->m_nHitPoints;
    switch (pRow->nVisual) {
    case EFFECTVISUAL_SOUND:
        PlaySound(CResRef(pRow->pszSound), pSprite);
        if (pRow->nBloodKind != 0)
            pSprite->PlayBloodEffect(pRow->nBloodKind, 0, (BYTE)(3 * nLost), 1);
        break;
    case EFFECTVISUAL_SPRAY:
        // The animation differs by the loss: below 6 it is number 5, otherwise number 4.
        pSprite->PlayDamageVisual(nFacing, nLost < 6 ? 5 : 4);
        break;
    default:
        break;
    }
}

// Turns hit points of 0 or less into an effect, added at once: a death of the kind the row's rule
// gives, or sleep for subdual damage. Draining damage then also rewards the source.
void CGameEffectDamage::Die(CGameSprite* pSprite, DWORD dwType)
{
    const CDamageTypeRow* pRow = EffectDamageTypeRow(dwType);
    // Copied first, because the sleep branch overwrites the field.
    const LONG nHitPoints = pSprite->m_nHitPoints;
    DWORD dwKind = 4;
    BOOL bSleep = FALSE;
    // The limit depends on the side: at -15 a creature of side 2 dies with kind 4, and one of
    // another side with kind 8. Side 2 reaches kind 8 only below -30.
    auto physical = [&]() {
        const BOOL bPlayer = pSprite->GetAIType().m_nEnemyAlly == EFFECTDAMAGE_PLAYER_SIDE;
        return (bPlayer && nHitPoints < -30) || (!bPlayer && nHitPoints < -10) ? 8u : 4u;
    };
    if (pRow == nullptr) {
        // A type no table row names is a fault of the data: the creature dies plainly.
        if (!s_bEffectDamageUnknownTypeReported.exchange(TRUE))
            SnReport(__LINE__, __FILE__, "WIERD damage: a damage type no rule knows killed a creature");
    } else {
        switch (pRow->nDeathRule) {
        case EFFECTDEATH_PHYSICAL:
            dwKind = physical();
            break;
        case EFFECTDEATH_ELEMENTAL:
            // At -5 fire still gives kind 4; at -6 it gives the row's kind, 1.
            dwKind = nHitPoints < -5 ? pRow->nDeathKind : 4;
            break;
        case EFFECTDEATH_KNOCK_OUT:
            // Three outcomes: general type 4 dies as from a physical blow, a creature open to
            // sleep is put to sleep, and one immune to it dies with kind 0.
            if (pSprite->GetAIType().m_nGeneral == 4)
                dwKind = physical();
            else if (pSprite->m_derivedStats.m_effectImmunities.count(EFFECTDAMAGE_OPCODE_SLEEP) == 0)
                bSleep = TRUE;
            else
                dwKind = 0;
            break;
        default:
            dwKind = pRow->nDeathKind;
            break;
        }
    }
    CGameEffect* pEffect = nullptr;
    if (bSleep) {
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, EFFECTDAMAGE_OPCODE_SLEEP);
        // Sleep grows with the excess damage: 0 hit points give 15, and -3 gives 60.
        record.duration = (DWORD)(15 * (1 - nHitPoints));
        pEffect = CGameEffect::CreateFromItemEffect(&record, POINT{-1, -1}, -1, POINT{-1, -1});
        // Back to 1, so the sleeper does not count as struck down when the next hit or test reads
        // its hit points.
        pSprite->m_nHitPoints = 1;
    } else {
        pEffect = EffectDamageMakeEffect(EFFECTDAMAGE_OPCODE_DEATH, dwKind, POINT{m_sourceX, m_sourceY}, m_sourceId);
    }
    if (pEffect != nullptr) {
        pEffect->m_casterLevel = m_casterLevel;
        pSprite->AddEffect(pEffect, 1, TRUE, TRUE);
    }
    if (dwType != CGAMEEFFECTDAMAGE_DRAINING)
        return;
    // Taken only now, for draining alone, and held until the spell's effects have been given to
    // the killer.
    CDamageSourceShare source(m_sourceId);
    CGameSprite* pKiller = source.Creature();
    if (pKiller == nullptr)
        return;
    std::vector<CGameEffect*> aEffects;
    ApplySpellToTarget(aEffects, pKiller, CResRef("EffSE"), (BYTE)m_casterLevel);
    for (CGameEffect* p : aEffects) {
        // The effects are stamped before AddEffect takes them. Their target point is the victim's
        // place, although the killer receives them.
        p->m_parentResource = m_parentResource;
        p->m_targetX = pSprite->m_pos.x;
        p->m_targetY = pSprite->m_pos.y;
        p->m_casterLevel = m_casterLevel;
        pKiller->AddEffect(p, 1, TRUE, TRUE);
    }
}

// Warns by sound and auto-pause when a hit leaves the creature above 0 and under 30 percent.
void CGameEffectDamage::ShowLowHealth(CGameSprite* pSprite, LONG nHitPointsBefore)
{
    const LONG nMaximum = (SHORT)pSprite->m_derivedStatsSnapshot.GetStat(1);
    // Without a maximum there are no percentages to cross.
    if (nMaximum <= 0)
        return;
    // Multiplied before dividing, since whole-number division the other way round would give 0.
    // With a maximum of 40, 15 is 37 percent and 10 is 25.
    const LONG nBefore = nHitPointsBefore * 100 / nMaximum;
    const LONG nAfter = (LONG)pSprite->m_nHitPoints * 100 / nMaximum;
    const BOOL bLow = nAfter > 0 && nAfter < 30;
    // Crossing down from above 30 percent warns each time; further hits while low warn about one
    // time in ten.
    if ((bLow && nBefore > 30) || (bLow && CrtRand() % 10 == 0)) {
        EffectDamageQueue(new CMessagePlaySoundSet(8, TRUE, FALSE, pSprite->GetId(), pSprite->GetId()));
        pSprite->SignalAutoPause(8);
    }
}

// Lets a blow end sleep and, in one case, the state of bit 0x8. Each state leaves together with
// its effects and portrait icon, as those would bring it back on a later pass.
void CGameEffectDamage::RemoveDisablingStates(CGameSprite* pSprite)
{
    DWORD dwBase = pSprite->m_baseStats.GetStateFlags();
    if ((dwBase & CGAMESPRITE_STATE_DEAD) != 0)
        return;
    DWORD& dwDerived = pSprite->m_derivedStats.m_generalState;
    // The state may sit in either word, so both are looked at and both are cleared. Spell state 36
    // keeps the creature asleep in spite of blows.
    if (((dwBase | dwDerived) & 0x1) != 0 && !pSprite->m_derivedStats.HasSpellState(36)) {
        dwBase &= ~0x21u;
        dwDerived &= ~0x21u;
        pSprite->m_baseStats.SetStateFlags(dwBase);
        EffectDamageRemoveFromBothLists(pSprite, EFFECTDAMAGE_OPCODE_SLEEP, -1);
        EffectDamageRemoveFromBothLists(pSprite, EFFECTDAMAGE_OPCODE_PORTRAIT_ICON, 14);
    }
    // The other way round from sleep: this state gives way only if spell state 37 is there.
    if ((dwDerived & 0x8) != 0 && pSprite->m_derivedStats.HasSpellState(37)) {
        dwDerived &= ~0x8u;
        // Reads the base word afresh instead of using dwBase, so it builds on what is stored now.
        pSprite->m_baseStats.SetStateFlags(pSprite->m_baseStats.GetStateFlags() & ~0x8u);
        EffectDamageRemoveFromBothLists(pSprite, 45, -1);
        EffectDamageRemoveFromBothLists(pSprite, EFFECTDAMAGE_OPCODE_PORTRAIT_ICON, 44);
        EffectDamageRemoveFromBothLists(pSprite, 109, -1);
        EffectDamageRemoveFromBothLists(pSprite, EFFECTDAMAGE_OPCODE_PORTRAIT_ICON, 13);
    }
    // The separate copy of the flags follows, so its readers see the change within this pass.
    pSprite->m_derivedStateFlags = dwDerived;
}

// Builds H_, the weapon part, the material and a number, such as H_SL_LR2 for a slash on the
// second armour kind. An empty name means no hit sound. It also remembers the name in the
// creature, so calling it has a side effect.
CString CGameEffectDamage::GetHitSoundName(DWORD dwType, CGameSprite* pSprite)
{
    int nColumn = -1;
    const char* pszPart = nullptr;
    switch (dwType) {
    case CGAMEEFFECTDAMAGE_CRUSHING: nColumn = 0; pszPart = "BL_"; break;
    case CGAMEEFFECTDAMAGE_PIERCING: nColumn = 1; pszPart = "PC_"; break;
    case CGAMEEFFECTDAMAGE_SLASHING: nColumn = 2; pszPart = "SL_"; break;
    case CGAMEEFFECTDAMAGE_MISSILE_PIERCING:
    case CGAMEEFFECTDAMAGE_MISSILE_CRUSHING: nColumn = 3; pszPart = "ML_"; break;
    case CGAMEEFFECTDAMAGE_SUBDUAL: return CString("HIT_03A");
    default: return CString();
    }
    const char* pszMaterial = nullptr;
    CItem* pArmor = pSprite->m_equipment.m_items[CGameSpriteEquipment::SLOT_ARMOR];
    const WORD nCode = pArmor != nullptr ? pArmor->GetAppearanceCode() : 0;
    // The appearance code is two characters in one word: A in the low byte marks armour, and the
    // digit in the high byte gives the material. No armour gives 0 and falls through to the body.
    if ((nCode & 0xFF) == 'A') {
        switch (nCode >> 8) {
        case '1': pszMaterial = "CL"; break;
        case '2': pszMaterial = "LR"; break;
        case '3': pszMaterial = "Ch"; break;
        case '4': pszMaterial = "PT"; break;
        default: return CString(); // armour of no known material rings of nothing
        }
    } else {
        const WORD nAnimation = pSprite->m_animation != nullptr ? pSprite->m_animation->m_id : 0;
        const BYTE nSpace = pSprite->m_animation != nullptr ? pSprite->m_animation->GetPersonalSpace() : 3;
        // Three animations have a material of their own; the others go by personal space: below 3
        // MS, 3 to 5 MM, above 5 ML. Without an animation the space counts as 3, which gives MM.
        if (nAnimation == 0x6403 || nAnimation == 0xE62C || nAnimation == 0xF019)
            pszMaterial = "BN";
        else
            pszMaterial = nSpace < 3 ? "MS" : nSpace <= 5 ? "MM" : "ML";
    }
    int nVariants = 3;
    for (const CHitSoundMaterial& material : s_aHitSoundMaterials)
        if (CString(material.pszCode) == pszMaterial)
            nVariants = material.anVariants[nColumn];
    const CString sStem = CString("H_") + pszPart + pszMaterial;
    int nVariant = CrtRand() % nVariants;
    CString sName;
    sName.Format("%s%d", sStem.GetString(), nVariant + 1);
    // Moves on to the next number, so the same sound does not come twice running: of three
    // variants, a repeated 3 becomes 1.
    if (sName == pSprite->m_sLastHitSound) {
        nVariant = (nVariant + 1) % nVariants;
        sName.Format("%s%d", sStem.GetString(), nVariant + 1);
    }
    pSprite->m_sLastHitSound = sName;
    return sName;
}

void CGameEffectDamage::PlayHitSound(DWORD dwType, CGameSprite* pSprite)
{
    const CString sName = GetHitSoundName(dwType, pSprite);
    if (sName.IsEmpty())
        return;
    const CResRef sound(sName);
    // The sound is both sent as a message and played here at the creature's position.
    EffectDamageQueue(new CMessagePlaySound(sound, pSprite->GetId(), pSprite->GetId()));
    m_sound.SetResRef(sound);
    m_sound.SetChannel(EFFECTDAMAGE_SOUND_CHANNEL, (intptr_t)pSprite->GetArea());
    m_sound.PlayAtPosition(pSprite->m_pos.x, pSprite->m_pos.y, 0, FALSE);
}

// Picks one line of text by who struck and how much got through, fills its tokens and shows it.
// m_param1 must already be the final amount, and nResisted the value AdjustAmount gave.
void CGameEffectDamage::DisplayDamageFeedback(CGameSprite* pSprite, LONG nResisted)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || g_pTarsenSarnic == nullptr)
        return;
    CTlkTable& tlk = g_pTarsenSarnic->m_tlkTable;
    auto setNumber = [&](const char* pszToken, LONG n) {
        CString s;
        s.Format("%d", (int)n);
        tlk.SetToken(pszToken, s);
    };
    const BOOL bOwnSource = m_sourceId == pSprite->GetId();
    // A creature that hurt itself is already held by the caller, so no second share is asked for;
    // -1 leaves the share empty.
    CDamageSourceShare source(bOwnSource ? -1 : m_sourceId);
    CGameSprite* pSourceCreature = source.Creature();
    const CString sSourceName = pSourceCreature != nullptr ? pSourceCreature->GetName() : CString();
    DWORD nStrref = (DWORD)-1;
    BOOL bFormatted = FALSE;
    CString sSpeaker = pSprite->GetName();
    COLORREF rgbSpeaker = pSprite->GetNameColor();
    if (m_param1 > 0) {
        if ((pGame->m_cOptions.m_nEffectTextLevel & EFFECTDAMAGE_FEEDBACK_LINES) == 0)
            return;
        CString sRow;
        sRow.Format("%d", (int)m_opcode);
        // The table's row is named by the opcode; an opcode without a line there shows nothing.
        const LONG nTableRef = pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_EFFTEXT).GetInt("STRREF", sRow);
        if (nTableRef == -1)
            return;
        setNumber("AMOUNT", m_param1);
        tlk.SetToken("TYPE", GetDamageTypeName(m_param2));
        if (bOwnSource) {
            setNumber("RESISTED", nResisted);
            nStrref = nResisted < 0 ? 26222 : nResisted > 0 ? 25040 : 25039;
        } else {
            setNumber("RESISTED", nResisted < 0 ? -nResisted : nResisted);
            if (!sSourceName.IsEmpty()) {
                tlk.SetToken("DAMAGER", sSourceName);
                // Three lines for a named source: the amount was raised, partly resisted, or
                // neither.
                nStrref = nResisted < 0 ? 26223 : nResisted > 0 ? 25017 : 25028;
            } else {
                // With no name to show, the table's general line is used, and the amount is added
                // in brackets at the end.
                nStrref = (DWORD)nTableRef;
                bFormatted = TRUE;
            }
        }
    } else {
        // Nothing got through, so the line is spoken by the attacker; without a named one there is
        // no speaker.
        if (bOwnSource || sSourceName.IsEmpty())
            return;
        tlk.SetToken("DAMAGEE", pSprite->GetName());
        tlk.SetToken("TYPE", GetDamageTypeName(m_param2));
        nStrref = 25038;
        sSpeaker = sSourceName;
        // The creature cannot be null here, because a name that is not empty came from it.
        rgbSpeaker = pSourceCreature->GetNameColor();
    }
    CTlkString entry;
    if (!tlk.Fetch(nStrref, entry))
        return;
    CString sText = entry.m_sText;
    // The tokens set above are put into the text only now, so they all have to be set before this
    // point.
    tlk.ResolveTokens(sText);
    const CResRef lineSound = entry.m_cSound.GetResRef();
    // A line may bring its own sound, which plays even if its text turns out empty.
    if (lineSound != CResRef()) {
        EffectDamageQueue(new CMessagePlaySound(lineSound, pSprite->GetId(), pSprite->GetId()));
        CSound sound(lineSound);
        sound.SetChannel(EFFECTDAMAGE_SOUND_CHANNEL, (intptr_t)pSprite->GetArea());
        sound.PlayAtPosition(pSprite->m_pos.x, pSprite->m_pos.y, 0, FALSE);
    }
    if (sText.IsEmpty())
        return;
    if (bFormatted) {
        CString sLine;
        // A general line for 7 points ends in (7).
        sLine.Format("%s (%d)", sText.GetString(), (int)m_param1);
        sText = sLine;
    }
    g_pTarsenSarnic->m_cTarsenMessage.DisplayText(sSpeaker, sText, rgbSpeaker, EFFECTDAMAGE_TEXT_COLOR, -1,
                                                  pSprite->GetId(), pSprite->GetId());
}

void CGameEffectDamage::DisplayAbsorbFeedback(CGameSprite* pSprite, LONG nAmount)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || g_pTarsenSarnic == nullptr ||
        (pGame->m_cOptions.m_nEffectTextLevel & EFFECTDAMAGE_FEEDBACK_LINES) == 0)
        return;
    CTlkTable& tlk = g_pTarsenSarnic->m_tlkTable;
    // The line without an attacker; it is replaced only if another creature with a name did the
    // damage.
    DWORD nStrref = 17075;
    if (m_sourceId != pSprite->GetId()) {
        CDamageSourceShare source(m_sourceId);
        if (CGameSprite* pSource = source.Creature(); pSource != nullptr && !pSource->GetName().IsEmpty()) {
            tlk.SetToken("DAMAGER", pSource->GetName());
            nStrref = 17067;
        }
    }
    CString sAmount;
    sAmount.Format("%d", (int)nAmount);
    // Set before FetchString is called below, so the amount is in place when the line is read.
    tlk.SetToken("AMOUNT", sAmount);
    g_pTarsenSarnic->m_cTarsenMessage.DisplayText(pSprite->GetName(), FetchString(nStrref), pSprite->GetNameColor(),
                                                  EFFECTDAMAGE_TEXT_COLOR, -1, pSprite->GetId(), pSprite->GetId());
}
