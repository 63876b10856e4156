// The status triggers about one object: the fields of a resolved selector, a
// creature's own state, and the object a selector names (doors, statics,
// sounds, trigger regions and creatures). Each takes at most one share, held by
// a guard until it answers.
#include "Tarsen/objects/CGameAIBase.h"

#include <algorithm>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/game/CSummonTable.h"
#include "Tarsen/objects/CGameAIBaseTriggerSteps.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/areas/CGameSound.h"
#include "Tarsen/areas/CGameStatic.h"
#include "Tarsen/areas/CGameTrigger.h"
#include "Tarsen/scripts/CScriptTrigger.h"

using namespace TriggerSteps;

namespace {

constexpr DWORD TRIGGERSTATE_STATE_DEAD = CGAMESPRITE_STATE_DEAD;
// Indexes into m_rememberedObjects. 0x40A8 compares with 6, 0x40E1 writes 12 and 0x40F4 writes 14,
// the fifteenth entry counting from zero.
constexpr int REMEMBERED_COMPARED = 6;
constexpr int TRIGGERSTATE_REMEMBERED_TRIGGER_OBJECT = 12;
constexpr int REMEMBERED_TRIGGER_OBJECT_15 = 14;
constexpr int FEEDBACK_REACTION = 29;
constexpr DWORD CREATURE_FLAG_200 = 0x200;
constexpr DWORD TRIGGERSTATE_CREATURE_FLAG_2000 = 0x2000;

// These values have bits in one half of the alignment byte only, so 0x400A tests them as masks;
// other values must match the whole byte. P1 32 accepts alignment 0x21, while P1 0x21 accepts
// nothing but 0x21.
BOOL IsAlignmentGroup(LONG nAlignment)
{
    return nAlignment == 1 || nAlignment == 2 || nAlignment == 3 || nAlignment == 16 || nAlignment == 32 ||
           nAlignment == 48;
}

// Either set of flags is enough: a creature marked dead in its base statistics counts as dead even
// if the derived flags do not show it.
BOOL TriggerStateIsDead(const CGameSprite& sprite)
{
    return (sprite.m_derivedStateFlags & TRIGGERSTATE_STATE_DEAD) != 0 || (sprite.m_baseStats.GetStateFlags() & TRIGGERSTATE_STATE_DEAD) != 0;
}

// The screen zone of 0x40B0: three bands of the lower left, closed on the right
// at 1027.
BOOL InZone(const POINT& pt)
{
    if (pt.x > 1027 || pt.y < 105 || pt.y > 590)
        return FALSE;
    // The further right, the lower y must be. (600,500) is in by the first band; (700,500) misses
    // all three; (700,400) is in by the second.
    return (pt.x < 692 && pt.y < 590) || (pt.x < 1018 && pt.y < 459) || (pt.x < 1027 && pt.y < 301);
}

// The field P1 (1 EA ... 7 Alignment) of a selector; null for any other P1.
BYTE* SelectorField(CAIObjectType& type, LONG nField)
{
    // The pointer leads into the caller's selector, so writing through it changes that selector,
    // as 0x40A8 does, and it lasts no longer than the selector.
    switch (nField) {
    case 1:
        return &type.m_nEnemyAlly;
    case 2:
        return &type.m_nGeneral;
    case 3:
        return &type.m_nRace;
    case 4:
        return &type.m_nClass;
    case 5:
        return &type.m_nSpecific;
    case 6:
        return &type.m_nGender;
    case 7:
        return &type.m_nAlignment;
    default:
        return nullptr;
    }
}

// The one-attempt share of an id; -1 and failures give none.
CGameObject* ShareOnce(LONG nId)
{
    // The pointer returned carries a share that the caller has to release; the callers here hand
    // it straight to a CShare.
    COrvGame* pGame = Game();
    CGameObject* pObject = nullptr;
    if (pGame == nullptr || nId == -1 ||
        pGame->GetObjectArray().GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) !=
            CGameObjectArray::SUCCESS)
        return nullptr;
    return pObject;
}

// 0x4043: a living creature of the list that matches the selector.
BOOL ListHasLivingMatch(const LONG* pIds, size_t nIds, const CAIObjectType& type)
{
    for (size_t i = 0; i < nIds; ++i) {
        // The guard lives for one pass, so each creature is released before the next is fetched,
        // and also when a match returns early.
        CShare share(ShareOnce(pIds[i]));
        if (share && IsLivingCreature(share.Get()) && share->GetAIType().Matches(type, FALSE, FALSE))
            return TRUE;
    }
    return FALSE;
}

BOOL TriggerStateListHolds(const LONG* pIds, size_t nIds, LONG nId)
{
    // An empty list is an empty range, which finds nothing and answers false.
    return std::find(pIds, pIds + nIds, nId) != pIds + nIds;
}

// 0x40A9: the creature within P3 cells (16 x 12 pixels, truncated offsets) of a
// point: P1 and P2, -1 the scripted object's position, -2 its creature's own
// point (none for an object that is no creature).
LONG NearPoint(CGameAIBase& self, const CGameSprite& sprite, const CScriptTrigger& trigger)
{
    // The two coordinates are replaced independently, so P1 -1 with P2 300 means this object's x
    // and a fixed y of 300. 64 bits keep the offsets and squares below from overflowing.
    int64_t aPoint[2] = {trigger.m_nParam1, trigger.m_nParam2};
    for (int i = 0; i < 2; ++i) {
        if (aPoint[i] == -2) {
            if (self.GetObjectType() != CGameObject::TYPE_SPRITE)
                return 0;
            const CCreatureFileBaseStats& own = static_cast<CGameSprite&>(self).m_baseStats;
            aPoint[i] = own.U16(i == 0 ? CCreatureFileBaseStats::START_X : CCreatureFileBaseStats::START_Y);
        } else if (aPoint[i] == -1) {
            aPoint[i] = i == 0 ? self.m_pos.x : self.m_pos.y;
        }
    }
    // Tested after the replacement, so a position or start point with a coordinate below 1 is
    // refused too, as is any other negative parameter.
    if (aPoint[0] < 1 || aPoint[1] < 1)
        return 0;
    // Division drops the remainder toward zero, so up to 15 pixels either way is no cell at all.
    // Offsets of 40 and 30 pixels become 2 and 2 cells; 8 is within P3 3, whose square is 9, but
    // not within P3 2.
    const int64_t dx = (sprite.m_pos.x - aPoint[0]) / CGAMEAREA_CELL_WIDTH;
    const int64_t dy = (sprite.m_pos.y - aPoint[1]) / CGAMEAREA_CELL_HEIGHT;
    const int64_t nRange = trigger.m_nParam3;
    return dx * dx + dy * dy <= nRange * nRange;
}

} // namespace

// Most cases read only the resolved selector and need no live object. 0x4043 and 0x4090 go on to
// the game's lists and fetch the creature itself.
LONG CGameAIBase::EvaluateSelectorTrigger(CScriptTrigger& trigger)
{
    CAIObjectType& type = trigger.m_object;
    type.Resolve(this);
    const LONG nP1 = trigger.m_nParam1;
    COrvGame* pGame = Game();
    switch (trigger.m_nTriggerId) {
    case 0x400A:
        return IsAlignmentGroup(nP1) ? (type.m_nAlignment & nP1) != 0 : type.m_nAlignment == nP1;
    case 0x400B:
        // The byte is compared with the whole of P1, so a P1 outside 0 to 255 matches nothing
        // instead of wrapping.
        return type.m_nEnemyAlly == nP1;
    case 0x400C:
        // A class past a byte is none: it must not wrap into a valid one.
        return nP1 >= 0 && nP1 <= 0xFF && type.IsClassValid((BYTE)nP1);
    case 0x400E:
        return type.m_nGeneral == nP1;
    case 0x4017:
        return type.m_nRace == nP1;
    case 0x401D:
        return type.m_nSpecific == nP1;
    case 0x404D:
        return type.m_nGender == nP1;
    case 0x40CD:
        // P1 packs the race in its high 16 bits and the subrace in the low 16: 0x00020003 asks for
        // race 2, subrace 3. The unsigned cast keeps the shift from dragging the sign bit down.
        return type.m_nRace == ((DWORD)nP1 >> 16) && type.m_nSubRace == ((DWORD)nP1 & 0xFFFF);
    case 0x4043: {
        if (pGame == nullptr)
            return 0;
        // Only the first nParty entries of m_aCharacterIds are read, both for the match and for
        // the lookup of an instance.
        const size_t nParty = (size_t)PartyCount(pGame);
        const LONG* pNonParty = pGame->m_aNonPartyIds.data();
        const size_t nNonParty = pGame->m_aNonPartyIds.size();
        if (type.m_nInstance == -1)
            return ListHasLivingMatch(pGame->m_aCharacterIds, nParty, type) ||
                   ListHasLivingMatch(pNonParty, nNonParty, type);
        // A named instance must belong to one of the two lists before its share is taken; being
        // alive elsewhere is not enough.
        if (!TriggerStateListHolds(pGame->m_aCharacterIds, nParty, type.m_nInstance) &&
            !TriggerStateListHolds(pNonParty, nNonParty, type.m_nInstance))
            return 0;
        CShare share(ShareOnce(type.m_nInstance));
        return IsLivingCreature(share.Get());
    }
    default: { // 0x4090
        if (pGame == nullptr)
            return 0;
        if (type.m_nInstance == -1) {
            // P1 indexes the slot array directly, counting from 0, so it is bounded first. 0x40E5
            // counts the same slots from 1.
            if (nP1 < 0 || nP1 >= CORVGAME_MAXCHARACTERS)
                return 0;
            CShare share(ShareOnce(pGame->m_aCharacterSlots[nP1]));
            return IsLivingCreature(share.Get()) && share->GetAIType().Matches(type, FALSE, FALSE);
        }
        // With a named instance P1 is not an index but the slot the creature must hold.
        if (pGame->GetCharacterSlotByOrder(type.m_nInstance) != nP1)
            return 0;
        CShare share(ShareOnce(type.m_nInstance));
        return IsLivingCreature(share.Get());
    }
    }
}

// Every case asks about one creature, found once at the top. The switch can therefore use sprite
// without a null test, and the guard releases it on whichever return is taken.
LONG CGameAIBase::EvaluateCreatureTrigger(CScriptTrigger& trigger)
{
    const SHORT nId = trigger.m_nTriggerId;
    CGameSprite* pFound = nullptr;
    ResolveTriggerSprite(trigger, pFound);
    // The guard takes over the share at once, before any return; a null pFound, not the call's
    // result, is what marks failure.
    CShare share(pFound);
    if (pFound == nullptr)
        return nId == 0x40B0; // no creature is none in the zone's way
    CGameSprite& sprite = *pFound;
    const LONG nP1 = trigger.m_nParam1;
    const LONG nP2 = trigger.m_nParam2;
    const LONG nHitPoints = sprite.m_nHitPoints;
    const LONG nMaxHitPoints = sprite.m_nMaxHitPoints;
    COrvGame* pGame = Game();
    switch (nId) {
    case 0x4010:
    case 0x4011:
    case 0x4012:
        return Compared(nHitPoints, nP1, RowCompare(nId, 0x4010));
    case 0x4014:
    case 0x4015:
    case 0x4016:
        // P1 is cut to a byte to match the morale byte: 260 is compared as 4.
        return Compared(sprite.m_baseStats.U8(CCreatureFileBaseStats::MORALE), (BYTE)nP1, RowCompare(nId, 0x4014));
    case 0x4019:
    case 0x401A:
    case 0x401B: {
        // Party members answer with the game's common reputation, kept in tenths, so 125 reads as
        // 12. Anyone else answers with the byte of their own creature data.
        const LONG nReputation = pGame != nullptr && pGame->GetPartySlot(sprite.GetId()) != -1
                                     ? pGame->m_nReputation / 10
                                     : sprite.m_baseStats.U8(CCreatureFileBaseStats::REPUTATION);
        return Compared(nReputation, nP1, RowCompare(nId, 0x4019));
    }
    case 0x402C:
    case 0x402D:
    case 0x402E:
        // Without maximum hit points there is no percentage to compare.
        if (nMaxHitPoints == 0)
            return 0;
        // Multiplied before dividing, since the quotient alone would be 0 for any wounded
        // creature. The fraction is dropped: 25 of 60 is 41 percent.
        return Compared(nHitPoints * 100 / nMaxHitPoints, nP1, RowCompare(nId, 0x402C, Compare::Less));
    case 0x4037:
        // One shared bit is enough here, and 0x4038 is the exact opposite. P1 0 makes this false
        // and 0x4038 true.
        return ((DWORD)nP1 & sprite.m_derivedStateFlags) != 0;
    case 0x4038:
        return ((DWORD)nP1 & sprite.m_derivedStateFlags) == 0;
    case 0x403C:
    case 0x403D:
    case 0x403E: {
        const BYTE nReaction = GetReaction(&sprite);
        // Shown before the comparison, so the feedback appears whether or not the trigger holds.
        sprite.DisplayRollFeedback(FEEDBACK_REACTION, nReaction, 0, 0, 0, 0, 0);
        return Compared(nReaction, nP1, RowCompare(nId, 0x403C));
    }
    case 0x4044:
    case 0x4045:
    case 0x4046:
        // P2 picks the statistic and P1 is the value compared with it; the skill and class cases
        // below split their parameters the same way.
        return Compared(sprite.m_derivedStats.GetStat(nP2), nP1, RowCompare(nId, 0x4044));
    case 0x4064:
        return sprite.m_equipment.m_selectedWeapon != CGameSpriteEquipment::SLOT_FIST;
    case 0x4065:
    case 0x4066:
    case 0x4067:
        return Compared(sprite.m_reputationValue, nP1, RowCompare(nId, 0x4065));
    case 0x4094:
    case 0x4095:
    case 0x4096:
        return Compared(sprite.m_derivedStats.GetClassMaskLevel(0xFFF), nP1, RowCompare(nId, 0x4094));
    case 0x40A7:
        return sprite.m_baseStats.U8(CCreatureFileBaseStats::INACTIVE);
    case 0x40A8: {
        // A copy, while the remembered selector is reached in place: the comparison uses up the
        // remembered field and leaves the creature's own type alone.
        CAIObjectType own(sprite.GetAIType());
        BYTE* pOwn = SelectorField(own, nP1);
        BYTE* pRemembered = SelectorField(m_rememberedObjects[REMEMBERED_COMPARED], nP1);
        // Both pointers come from the same P1, so both are null or neither is, and one test covers
        // them.
        if (pOwn == nullptr)
            return 0;
        // Must be worked out before the remembered field is overwritten. Class is compared by
        // common bits, the other fields by equality: classes 6 and 2 share bit 2 and answer 2,
        // whereas races 6 and 2 answer 0.
        const LONG nAnswer = nP1 == 4 ? (*pOwn & *pRemembered) : *pOwn == *pRemembered;
        *pRemembered = 0xFF;
        return nAnswer;
    }
    case 0x40A9:
        return NearPoint(*this, sprite, trigger);
    case 0x40AC:
    case 0x40AD:
        // The range is checked first, as P1 comes unchecked from the script.
        return nP1 >= 0 && nP1 < CDERIVEDSTATS_SPELL_STATES && sprite.m_derivedStats.HasSpellState(nP1);
    case 0x40B0:
        // A dead creature is true wherever it lies, like a missing one above; the zone matters
        // only for the living.
        return TriggerStateIsDead(sprite) || InZone(sprite.m_pos);
    case 0x40B2:
    case 0x40B3:
    case 0x40B4:
        // The count belongs to the one summon table, not to this creature, which only has to exist
        // for the question to be asked.
        return Compared(CSummonTable::GetInstance().GetCount(), nP1, RowCompare(nId, 0x40B2));
    case 0x40DB:
    case 0x40DC:
    case 0x40DD:
        // The damage taken: 30 of 50 hit points compares 20 with P1.
        return Compared(nMaxHitPoints - nHitPoints, nP1, RowCompare(nId, 0x40DB));
    case 0x40DF:
        return sprite.m_animation != nullptr && sprite.m_animation->m_id == nP1;
    case 0x40E6:
    case 0x40E7:
    case 0x40E8: {
        // The byte array starting at statistic 25 is the skill ranks: a byte past them is none.
        if (nP2 < 0 || nP2 >= CDERIVEDSTATS_SKILLS)
            return 0;
        return Compared(sprite.m_derivedStats.m_aSkills[nP2], nP1, RowCompare(nId, 0x40E6));
    }
    case 0x40E9:
    case 0x40EA:
    case 0x40EB:
        // Classes come from script parameters: one outside 1-11 is false, not a
        // fault.
        if (nP2 < 1 || nP2 > CDERIVEDSTATS_CLASSES)
            return 0;
        // The cast to a byte loses nothing, because P2 was bounded just above.
        return Compared(sprite.m_derivedStats.GetClassLevel((BYTE)nP2), nP1, RowCompare(nId, 0x40E9));
    default: // 0x40EC
        return ((DWORD)nP1 & sprite.m_baseStats.GetFlags()) != 0;
    }
}

// Works in two steps: the first switch picks the kind of object to fetch, the second asks the
// question. The casts and untested pointers of the second rely on the first, so an id moved to
// another group there needs its case here checked as well.
LONG CGameAIBase::EvaluateObjectTrigger(CScriptTrigger& trigger)
{
    const SHORT nId = trigger.m_nTriggerId;
    CAIObjectType& type = trigger.m_object;
    type.Resolve(this);
    CShare share;
    switch (nId) {
    case 0x400D:
    case 0x4051:
        share.Reset(type.GetShareObjectForTrigger(this, TRUE));
        break;
    case 0x40CF:
    case 0x40D0:
        share.Reset(type.GetShareObjectOfType(this, TYPE_AIBASE, FALSE));
        break;
    case 0x40CE:
    case 0x40D5:
    case 0x40D8:
    case 0x40D9:
    case 0x40DE:
        // These ids get a creature or nothing, which is why their cases below use pSprite without
        // a test.
        share.Reset(type.GetShareObjectOfType(this, TYPE_SPRITE, FALSE));
        break;
    case 0x40D4:
        share.Reset(type.GetShareObjectOfType(this, TYPE_DOOR, FALSE));
        break;
    default:
        // Any kind of object may come back here, so the cases of these ids look at its type before
        // casting.
        share.Reset(type.GetShareObject(this, FALSE));
        break;
    }
    CGameObject* pObject = share.Get();
    CGameSprite* pSprite = share.Sprite();
    const LONG nP1 = trigger.m_nParam1;
    // The remembering triggers answer 1 with or without an object.
    if (nId == 0x40E1 || nId == 0x40F4) {
        // With no object the slot is set to NOONE, so an earlier object does not linger in it.
        m_rememberedObjects[nId == 0x40E1 ? TRIGGERSTATE_REMEMBERED_TRIGGER_OBJECT : REMEMBERED_TRIGGER_OBJECT_15] =
            pObject != nullptr ? pObject->GetAIType() : CAIObjectType::NOONE;
        return 1;
    }
    // Has to stand before the null test: a missing object, or one that is no creature, counts as
    // dead.
    if (nId == 0x4051)
        return pSprite == nullptr || TriggerStateIsDead(*pSprite);
    if (pObject == nullptr)
        return 0;
    const BYTE nType = pObject->GetObjectType();
    switch (nId) {
    case 0x400D:
        return 1;
    case 0x4076:
        if (nType != TYPE_DOOR)
            return 0;
        // Both sides are reduced to true or false, so any P1 but 0 asks for an open door and 0 for
        // a closed one.
        return ((static_cast<CGameDoor*>(pObject)->m_dwFlags & CGameDoor::FLAG_OPEN) != 0) == (nP1 != 0);
    case 0x40AF:
        if (nType == TYPE_STATIC)
            return static_cast<CGameStatic*>(pObject)->m_nCurrentSequence == nP1;
        return pSprite != nullptr && pSprite->m_nAnimationState == nP1;
    case 0x40CE:
        // All bits of P1 must be in the kit, not just one: P1 5 against a kit of 4 leaves 4 and is
        // false. P1 0 is true for any creature.
        return ((DWORD)nP1 & pSprite->GetKit()) == (DWORD)nP1;
    case 0x40CF: {
        CGameArea* pArea = pObject->GetArea();
        if (pArea == nullptr)
            return 0;
        const CString sName = pArea->m_resRef.FormatResRef();
        // The area's number is the first run of digits in its name, leading zeros ignored:
        // AB0120C3 gives 120, and the 3 is not looked at. A name without digits is false.
        for (int i = 0; i < sName.GetLength(); ++i)
            if (sName[i] >= '0' && sName[i] <= '9') {
                LONG nNumber = 0;
                for (int j = i; j < sName.GetLength() && sName[j] >= '0' && sName[j] <= '9'; ++j)
                    nNumber = nNumber * 10 + (sName[j] - '0');
                return nNumber == nP1;
            }
        return 0;
    }
    case 0x40D0:
        return static_cast<CGameAIBase*>(pObject)->GetScriptNameText().CompareNoCase(trigger.m_sParam1) == 0;
    case 0x40D4:
        // Gives the matching bits themselves, not 1, so the answer can be any nonzero value.
        return (LONG)((DWORD)nP1 & static_cast<CGameDoor*>(pObject)->m_dwFlags);
    case 0x40D5:
        return pSprite->m_nModalState;
    case 0x40D7:
        // What is asked depends on the kind of object: a sound's active flag, a creature's
        // activity value as it is, or a region whose countdown is running and which is not flagged
        // inactive. Other kinds are false.
        if (nType == TYPE_SOUND)
            return (static_cast<CGameSound*>(pObject)->m_dwFlags & CGameSound::FLAG_ACTIVE) != 0;
        if (pSprite != nullptr)
            return (LONG)pSprite->m_dwActivity;
        if (nType == TYPE_TRIGGER) {
            const CGameTrigger* pRegion = static_cast<CGameTrigger*>(pObject);
            return pRegion->m_nCountdown != 0 && (pRegion->m_dwFlags & CGameTrigger::FLAG_INACTIVE) == 0;
        }
        return 0;
    case 0x40D8:
        return pSprite->m_nSequence == nP1;
    case 0x40D9:
        // True while the current sequence number equals the facing stored in the creature's data.
        return pSprite->m_baseStats.U8(CCreatureFileBaseStats::START_FACING) == pSprite->m_nSequence;
    case 0x40DA: {
        LONG nFrame;
        if (nType == TYPE_STATIC)
            nFrame = static_cast<CGameStatic*>(pObject)->m_nCurrentFrame;
        else if (pSprite != nullptr && pSprite->m_animation != nullptr)
            nFrame = pSprite->m_animation->GetCurrentFrame();
        else
            return 0;
        const LONG nP2 = trigger.m_nParam2;
        // The bounds are inclusive and may come in either order: P1 8 and P2 3 accept frame 5, as
        // P1 3 and P2 8 do.
        return nFrame >= std::min(nP1, nP2) && nFrame <= std::max(nP1, nP2);
    }
    case 0x40DE:
        return (pSprite->m_derivedStats.m_nTriggerByte & 7) != 0 &&
               (pSprite->m_baseStats.GetFlags() & CREATURE_FLAG_200) != 0;
    case 0x40E5: {
        COrvGame* pGame = Game();
        // P1 counts from 1, so 1 reads slot 0 and the upper bound is itself allowed.
        return pGame != nullptr && nP1 >= 1 && nP1 <= CORVGAME_MAXCHARACTERS &&
               pGame->m_aCharacterSlots[nP1 - 1] == pObject->GetId();
    }
    default: // 0x40F5
        return pSprite != nullptr && (pSprite->m_baseStats.GetFlags() & TRIGGERSTATE_CREATURE_FLAG_2000) != 0;
    }
}
