/*
 * Turns a game-message subtype byte into a new, default-constructed message object and decides
 * where that object's memory comes from. Create asks the table that Register fills first and falls
 * back to the built-in switch; both end in a plain new expression, which for a message class
 * arrives in AllocateMessage. CreateTemporary steers that one allocation into a static buffer by
 * raising a flag around its call to Create, and FreeMessage recognises the buffer by its address
 * when the message is deleted. The table and the flags are plain statics without a lock, so the
 * calls that touch them depend on staying on one thread.
 */
#include "Tarsen/messages/CMessageFactory.h"

#include "Tarsen/messages/CMessageAddAction.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageAddEffects.h"
#include "Tarsen/messages/CMessageAddMeleeHitSpell.h"
#include "Tarsen/messages/CMessageAddProjectileImmunities.h"
#include "Tarsen/messages/CMessageAddWeaponImmunities.h"
#include "Tarsen/messages/CMessageCancelDialogAction.h"
#include "Tarsen/messages/CMessageClearActions.h"
#include "Tarsen/messages/CMessageClearGameTableEntry.h"
#include "Tarsen/messages/CMessageClearLeavingArea.h"
#include "Tarsen/messages/CMessageClearTriggers.h"
#include "Tarsen/messages/CMessageAmbientSound.h"
#include "Tarsen/messages/CMessageChangeArea.h"
#include "Tarsen/messages/CMessageChangeReputation.h"
#include "Tarsen/messages/CMessageClearWaitSignal.h"
#include "Tarsen/messages/CMessageContainerStatus.h"
#include "Tarsen/messages/CMessageDisplayObjectString.h"
#include "Tarsen/messages/CMessageDisplayText.h"
#include "Tarsen/messages/CMessageDisplayTextRef.h"
#include "Tarsen/messages/CMessageDoorStatus.h"
#include "Tarsen/messages/CMessageFadeScreen.h"
#include "Tarsen/messages/CMessageFloatingText.h"
#include "Tarsen/messages/CMessageForceScriptUpdate.h"
#include "Tarsen/messages/CMessageJumpToArea.h"
#include "Tarsen/messages/CMessageLeaveParty.h"
#include "Tarsen/messages/CMessageMarkSearchMap.h"
#include "Tarsen/messages/CMessageLoadArea.h"
#include "Tarsen/messages/CMessageObjectResRef.h"
#include "Tarsen/messages/CMessageObjectResRefB.h"
#include "Tarsen/messages/CMessageObjectValue.h"
#include "Tarsen/messages/CMessagePlaySound.h"
#include "Tarsen/messages/CMessagePlaySoundSet.h"
#include "Tarsen/messages/CMessagePlaySoundSetEntry.h"
#include "Tarsen/messages/CMessageProjectileVisual.h"
#include "Tarsen/messages/CMessageQueueAction.h"
#include "Tarsen/messages/CMessageQueueResponse.h"
#include "Tarsen/messages/CMessageSetLastTriggerObject.h"
#include "Tarsen/messages/CMessageSetCharacterTokens.h"
#include "Tarsen/messages/CMessageSetContainerItem.h"
#include "Tarsen/messages/CMessageSetContainerItems.h"
#include "Tarsen/messages/CMessageSetAttackSequence.h"
#include "Tarsen/messages/CMessageSetCreatureReputation.h"
#include "Tarsen/messages/CMessageSetBaseStat.h"
#include "Tarsen/messages/CMessageSetCurrentActionId.h"
#include "Tarsen/messages/CMessageSetCutsceneMode.h"
#include "Tarsen/messages/CMessageSetDirection.h"
#include "Tarsen/messages/CMessageSetInventory.h"
#include "Tarsen/messages/CMessageSetDialog.h"
#include "Tarsen/messages/CMessageSetHighlightCountdown.h"
#include "Tarsen/messages/CMessageSetLastAttacker.h"
#include "Tarsen/messages/CMessageSetLeavingArea.h"
#include "Tarsen/messages/CMessageSetBaseReaction.h"
#include "Tarsen/messages/CMessageSetLocked.h"
#include "Tarsen/messages/CMessageSetDisarming.h"
#include "Tarsen/messages/CMessageSetInStore.h"
#include "Tarsen/messages/CMessageSetScript.h"
#include "Tarsen/messages/CMessageSetIdle.h"
#include "Tarsen/messages/CMessageSetPath.h"
#include "Tarsen/messages/CMessageSubmitSearchRequest.h"
#include "Tarsen/messages/CMessageSetSong.h"
#include "Tarsen/messages/CMessageSetTalkCount.h"
#include "Tarsen/messages/CMessageSetVariable.h"
#include "Tarsen/messages/CMessageSetWaitSignal.h"
#include "Tarsen/messages/CMessageSetSpawnPointEnabled.h"
#include "Tarsen/messages/CMessageSetTriggerFlags.h"
#include "Tarsen/messages/CMessageSetVisualRange.h"
#include "Tarsen/messages/CMessageShowChapterScreen.h"
#include "Tarsen/messages/CMessageSetSpellLevelImmunity.h"
#include "Tarsen/messages/CMessageSetVisibility.h"
#include "Tarsen/messages/CMessageChangePartyGold.h"
#include "Tarsen/messages/CMessageStartCutscene.h"
#include "Tarsen/messages/CMessageTakeItemFromSlot.h"
#include "Tarsen/messages/CMessageToggleDoor.h"
#include "Tarsen/messages/CMessageApplyColors.h"
#include "Tarsen/messages/CMessageApplyDeath.h"
#include "Tarsen/messages/CMessageChangeAnimation.h"
#include "Tarsen/messages/CMessageFacePoint.h"
#include "Tarsen/messages/CMessageFireProjectile.h"
#include "Tarsen/messages/CMessageGiveItem.h"
#include "Tarsen/messages/CMessageSetColorIndices.h"
#include "Tarsen/messages/CMessageSetColors.h"
#include "Tarsen/messages/CMessageSetEffectCount.h"
#include "Tarsen/messages/CMessageSetFaceTarget.h"
#include "Tarsen/messages/CMessageSetIdleDelay.h"
#include "Tarsen/messages/CMessageSetPetrified.h"
#include "Tarsen/messages/CMessageSetSequence.h"
#include "Tarsen/messages/CMessageSetUpdateRate.h"
#include "Tarsen/messages/CMessageAddCasterRecord.h"
#include "Tarsen/messages/CMessageAddSummon.h"
#include "Tarsen/messages/CMessageAddFlaggedSummon.h"
#include "Tarsen/messages/CMessageDemandStore.h"
#include "Tarsen/messages/CMessageReleaseStore.h"
#include "Tarsen/messages/CMessageRemoveSummon.h"
#include "Tarsen/messages/CMessageSetFamiliar.h"
#include "Tarsen/messages/CMessageStoreAddItem.h"
#include "Tarsen/messages/CMessageStoreRefresh.h"
#include "Tarsen/messages/CMessageStoreTransaction.h"
#include "Tarsen/messages/CMessageUnsummon.h"
#include "Tarsen/messages/CMessageAutoSave.h"
#include "Tarsen/messages/CMessageChapterDone.h"
#include "Tarsen/messages/CMessageRemoveRandomCreature.h"
#include "Tarsen/messages/CMessageSetInCharacterScreen.h"
#include "Tarsen/messages/CMessageSetViewedCharacter.h"
#include "Tarsen/messages/CMessageStartEndGame.h"
#include "Tarsen/messages/CMessageFireProjectileAt.h"
#include "Tarsen/messages/CMessageHideInterface.h"
#include "Tarsen/messages/CMessagePlaySoundAtPoint.h"
#include "Tarsen/messages/CMessageScreenShake.h"
#include "Tarsen/messages/CMessageSetAreaExplored.h"
#include "Tarsen/messages/CMessageSetAreaFlags.h"
#include "Tarsen/messages/CMessageSetRestEncounterChance.h"
#include "Tarsen/messages/CMessageSetStaticFlag.h"
#include "Tarsen/messages/CMessageSpawnPoint.h"

#include <new>
#include "Tarsen/messages/CMessageDialogBundle.h"
#include "Tarsen/messages/CMessageEndStore.h"
#include "Tarsen/messages/CMessageEnterDialogMode.h"
#include "Tarsen/messages/CMessageLeaveDialogMode.h"
#include "Tarsen/messages/CMessageSetDialogState.h"
#include "Tarsen/messages/CMessageShowDialogReply.h"
#include "Tarsen/messages/CMessageStartDialog.h"
#include "Tarsen/messages/CMessageStartStore.h"

namespace {

// Indexed directly by the subtype. A BYTE reaches 255 at most, so 256 entries cover it and no
// bounds check is needed. The empty initialiser makes each entry null, which means that the
// built-in switch decides.
CMessageFactory::Creator s_apfnRegistered[256] = {};

// The receive step's temporary: lent for the one construction CreateTemporary makes, held
// until that message is deleted.
alignas(std::max_align_t) BYTE s_aTemporary[CMESSAGEFACTORY_TEMPORARY_BYTES];
// TRUE only inside CreateTemporary, from the moment it offers the buffer until an allocation takes
// it or Create returns. Outside that window AllocateMessage uses the heap.
BOOL s_bTemporaryLent = FALSE;
// TRUE from the allocation that takes the buffer until FreeMessage is given its address. While it
// is set the buffer contains a live message, and lending it again would build a second object over
// the first.
BOOL s_bTemporaryHeld = FALSE;
// Written only when a message goes into the buffer. Heap messages and FreeMessage leave it alone,
// so it outlives the message it describes.
DWORD s_nTemporaryBytes = 0;

// Makes the class with its default constructor arguments; the real field values come later from
// Unmarshal. The choice between buffer and heap is not made here: each new expression calls the
// message's own operator new, which leads to AllocateMessage. A class added here needs its header
// included above as well.
CMessage* CreateBuiltIn(BYTE nSubType)
{
    // Each label has to equal the GetMsgSubType of the class it makes, as with 26 for
    // CMessageFireProjectile, 41 for CMessageFacePoint and 73 for CMessageFadeScreen. With a
    // mismatch, a frame would be read by a class that expects another layout, and the compiler
    // would not notice. It does reject a label used twice. The order of the cases has no effect.
    switch (nSubType) {
    case 0:
        return new CMessageAddAction;
    case 4:
        return new CMessageSetDirection;
    case 1:
        return new CMessageAddEffect;
    case 5:
        return new CMessageClearActions;
    case 6:
        return new CMessageCancelDialogAction;
    case 7:
        return new CMessageClearGameTableEntry;
    case 8:
        return new CMessageClearTriggers;
    case 12:
        return new CMessageSetContainerItem;
    case 13:
        return new CMessageSetContainerItems;
    case 14:
        return new CMessageContainerStatus;
    case 15:
        return new CMessageStartCutscene;
    case 16:
        return new CMessageDisplayText;
    case 17:
        return new CMessageDisplayTextRef;
    case 18:
        return new CMessageToggleDoor;
    case 19:
        return new CMessageDoorStatus;
    case 21:
        return new CMessageSetDialogState;
    case 22:
        return new CMessageEnterDialogMode;
    case 23:
        return new CMessageStartStore;
    case 24:
        return new CMessageLeaveDialogMode;
    case 25:
        return new CMessageEndStore;
    case 30:
        return new CMessageStartDialog;
    case 35:
        return new CMessageShowDialogReply;
    case 113:
        return new CMessageDialogBundle;
    case 27:
        return new CMessageQueueAction;
    case 28:
        return new CMessageQueueResponse;
    case 29:
        return new CMessageLeaveParty;
    case 31:
        return new CMessageChangePartyGold;
    case 32:
        return new CMessagePlaySoundSet;
    case 33:
        return new CMessagePlaySound;
    case 34:
        return new CMessageTakeItemFromSlot;
    case 36:
        return new CMessageChangeReputation;
    case 37:
        return new CMessageAmbientSound;
    case 42:
        return new CMessageSetHighlightCountdown;
    case 43:
        return new CMessageForceScriptUpdate;
    case 44:
        return new CMessageSetCreatureReputation;
    case 45:
        return new CMessageSetCutsceneMode;
    case 55:
        return new CMessageSetInventory;
    case 46:
        return new CMessageSetLastAttacker;
    case 47:
        return new CMessageSetLastTriggerObject;
    case 48:
        return new CMessageSetTalkCount;
    case 52:
        return new CMessageAddTrigger;
    case 53:
        return new CMessageSetVariable;
    case 58:
        return new CMessageSetWaitSignal;
    case 61:
        return new CMessageClearWaitSignal;
    case 63:
        return new CMessageSetLocked;
    case 64:
        return new CMessageSetBaseReaction;
    case 68:
        return new CMessageSetDialog;
    case 69:
        return new CMessageSetLeavingArea;
    case 62:
        return new CMessageSetTriggerFlags;
    case 65:
        return new CMessagePlaySoundSetEntry;
    case 70:
        return new CMessageDisplayObjectString;
    case 73:
        return new CMessageFadeScreen;
    case 74:
        return new CMessageShowChapterScreen;
    case 75:
        return new CMessageSetSpawnPointEnabled;
    case 82:
        return new CMessageClearLeavingArea;
    case 78:
        return new CMessageStoreAddItem;
    case 79:
        return new CMessageStoreTransaction;
    case 80:
        return new CMessageSetFamiliar;
    case 87:
        return new CMessageReleaseStore;
    case 88:
        return new CMessageAddSummon;
    case 89:
        return new CMessageUnsummon;
    case 95:
        return new CMessageAddFlaggedSummon;
    case 96:
        return new CMessageRemoveSummon;
    case 100:
        return new CMessageDemandStore;
    case 108:
        return new CMessageStoreRefresh;
    case 49:
        return new CMessageSetPath;
    case 50:
        return new CMessageSetAttackSequence;
    case 51:
        return new CMessageSubmitSearchRequest;
    case 57:
        return new CMessageChangeArea;
    case 59:
        return new CMessageLoadArea;
    case 60:
        return new CMessageSetIdle;
    case 66:
        return new CMessageSetVisibility;
    case 71:
        return new CMessageSetCurrentActionId;
    case 72:
        return new CMessageJumpToArea;
    case 83:
        return new CMessageObjectResRef;
    case 84:
        return new CMessageObjectResRefB;
    case 85:
        return new CMessageObjectValue;
    case 86:
        return new CMessageProjectileVisual;
    case 90:
        return new CMessageMarkSearchMap;
    case 91:
        return new CMessageFloatingText;
    case 92:
        return new CMessageSetVisualRange;
    case 93:
        return new CMessageSetCharacterTokens;
    case 94:
        return new CMessageSetSong;
    case 97:
        return new CMessageSetScript;
    case 101:
        return new CMessageSetInStore;
    case 107:
        return new CMessageSetDisarming;
    case 102:
        return new CMessageAddWeaponImmunities;
    case 104:
        return new CMessageAddProjectileImmunities;
    case 105:
        return new CMessageAddEffects;
    case 116:
        return new CMessageSetBaseStat;
    case 117:
        return new CMessageAddMeleeHitSpell;
    case 118:
        return new CMessageSetSpellLevelImmunity;
    // Creature looks, equipment and facing.
    case 2:
        return new CMessageGiveItem;
    case 3:
        return new CMessageChangeAnimation;
    case 9:
        return new CMessageSetColorIndices;
    case 10:
        return new CMessageApplyColors;
    case 11:
        return new CMessageSetColors;
    case 20:
        return new CMessageSetSequence;
    case 26:
        return new CMessageFireProjectile;
    case 38:
        return new CMessageSetUpdateRate;
    case 39:
        return new CMessageSetIdleDelay;
    case 40:
        return new CMessageSetFaceTarget;
    case 41:
        return new CMessageFacePoint;
    case 54:
        return new CMessageApplyDeath;
    case 56:
        return new CMessageSetPetrified;
    case 67:
        return new CMessageSetEffectCount;
    case 76:
        return new CMessageSpawnPoint;
    case 77:
        return new CMessageSetStaticFlag;
    case 99:
        return new CMessageScreenShake;
    case 106:
        return new CMessageHideInterface;
    case 109:
        return new CMessageSetAreaFlags;
    case 110:
        return new CMessageSetRestEncounterChance;
    case 112:
        return new CMessagePlaySoundAtPoint;
    case 114:
        return new CMessageSetAreaExplored;
    case 115:
        return new CMessageFireProjectileAt;
    case 81:
        return new CMessageRemoveRandomCreature;
    case 98:
        return new CMessageChapterDone;
    case 103:
        return new CMessageSetViewedCharacter;
    case 111:
        return new CMessageAutoSave;
    case 120:
        return new CMessageSetInCharacterScreen;
    case 121:
        return new CMessageStartEndGame;
    // The label is a named constant here instead of a literal. It still has to differ from the
    // other labels, or the switch does not compile.
    case CMESSAGEADDCASTERRECORD_SUBTYPE:
        return new CMessageAddCasterRecord;
    // Nothing is allocated on this path, so a lent buffer stays lent when control returns to
    // CreateTemporary, which has to withdraw it.
    default:
        return nullptr;
    }
}

} // namespace

// Overwrites the entry without a check, so the last registration for a subtype wins. It can
// replace a built-in class or supply one where the switch has none: after a creator is registered
// for 119, Create(119) calls it instead of ending in the default case.
void CMessageFactory::Register(BYTE nSubType, Creator pfnCreate)
{
    s_apfnRegistered[nSubType] = pfnCreate;
}

// Used directly, this gives a heap message, because the lent flag is down. Called through
// CreateTemporary, the same code may place the message in the buffer.
CMessage* CMessageFactory::Create(BYTE nSubType)
{
    // A registered creator has the final word. If it returns null, that null goes to the caller,
    // and the built-in class for the subtype is not tried.
    if (s_apfnRegistered[nSubType] != nullptr)
        return s_apfnRegistered[nSubType]();
    // Reached only with an empty table entry; null from here means that neither source has a class
    // for the subtype.
    return CreateBuiltIn(nSubType);
}

// Answers by really making a message and deleting it, so it costs a construction and follows the
// table and the switch without a separate list to maintain.
BOOL CMessageFactory::IsKnown(BYTE nSubType)
{
    // Create is called without lending the buffer, so this trial object goes to the heap. A
    // message that currently lives in the buffer is not disturbed, and the recorded byte count
    // does not change.
    CMessage* pMessage = Create(nSubType);
    const BOOL bKnown = pMessage != nullptr;
    // For an unknown subtype the pointer is null, and deleting null does nothing.
    delete pMessage;
    return bKnown;
}

// Lends the buffer for the length of one Create call. For example, a first CreateTemporary(73)
// finds the buffer free, and AllocateMessage marks it held; a second call before the first message
// is deleted finds it held, lends nothing and returns a heap message. The caller deletes both in
// the same way.
CMessage* CMessageFactory::CreateTemporary(BYTE nSubType)
{
    // An assignment, not just a raise: with the buffer held, this sets FALSE and Create falls back
    // to the heap.
    s_bTemporaryLent = !s_bTemporaryHeld;
    CMessage* pMessage = Create(nSubType);
    // Needed when AllocateMessage did not take the buffer, because the subtype had no class or the
    // class was too large. A flag left standing would give the buffer to the next message made
    // anywhere with new, outside the receive step.
    s_bTemporaryLent = FALSE;
    return pMessage;
}

// Returns 0 until a message has been placed in the buffer, and afterwards the size of the latest
// one, even when that message is already gone.
DWORD CMessageFactory::GetTemporaryBytes()
{
    return s_nTemporaryBytes;
}

// Runs before the constructor of the message, with the size of the complete class that the new
// expression names.
void* CMessageFactory::AllocateMessage(size_t nSize)
{
    // The limit is inclusive: a class of 4096 bytes goes into the buffer and one of 4097 goes to
    // the heap. The size test prevents a large class from being constructed past the end of the
    // array.
    if (s_bTemporaryLent && nSize <= sizeof(s_aTemporary)) {
        // The loan covers a single allocation. It ends before the constructor runs, so a message
        // that a constructor makes in turn gets its own heap storage and not the same bytes.
        s_bTemporaryLent = FALSE;
        s_bTemporaryHeld = TRUE;
        s_nTemporaryBytes = (DWORD)nSize;
        // The array is aligned for std::max_align_t, so an object with ordinary alignment can be
        // constructed at its start just as in heap memory.
        return s_aTemporary;
    }
    // The global operator is named explicitly so that this call cannot come back to a class's own
    // operator new. It throws std::bad_alloc on failure and does not return null.
    return ::operator new(nSize);
}

// Runs after the destructor, so the bytes no longer contain an object and may be lent again at
// once.
void CMessageFactory::FreeMessage(void* p)
{
    // The address alone tells the two kinds of storage apart. The static array did not come from
    // operator new, so passing it to ::operator delete would be undefined behaviour; hence the
    // early return.
    if (p == s_aTemporary) {
        s_bTemporaryHeld = FALSE;
        return;
    }
    ::operator delete(p);
}
