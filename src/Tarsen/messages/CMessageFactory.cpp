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
#include "Tarsen/messages/CMessageRememberObject.h"
#include "Tarsen/messages/CMessageSetBaseStat.h"
#include "Tarsen/messages/CMessageSetCharacterTokens.h"
#include "Tarsen/messages/CMessageSetAttackSequence.h"
#include "Tarsen/messages/CMessageSetCreatureReputation.h"
#include "Tarsen/messages/CMessageSetCurrentActionId.h"
#include "Tarsen/messages/CMessageSetCutsceneMode.h"
#include "Tarsen/messages/CMessageSetDirection.h"
#include "Tarsen/messages/CMessageSetInventory.h"
#include "Tarsen/messages/CMessageSetDialog.h"
#include "Tarsen/messages/CMessageSetHighlightCountdown.h"
#include "Tarsen/messages/CMessageSetLastAttacker.h"
#include "Tarsen/messages/CMessageSetLeavingArea.h"
#include "Tarsen/messages/CMessageSetLockState.h"
#include "Tarsen/messages/CMessageSetReactionBase.h"
#include "Tarsen/messages/CMessageSetDisarming.h"
#include "Tarsen/messages/CMessageSetInStore.h"
#include "Tarsen/messages/CMessageSetScript.h"
#include "Tarsen/messages/CMessageSetIdle.h"
#include "Tarsen/messages/CMessageSetPath.h"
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
#include "Tarsen/messages/CMessageShowFeedback.h"
#include "Tarsen/messages/CMessageStartCutscene.h"
#include "Tarsen/messages/CMessageTakeItemFromSlot.h"
#include "Tarsen/messages/CMessageToggleDoor.h"

namespace {

CMessageFactory::Creator s_apfnRegistered[256] = {};

CMessage* CreateBuiltIn(BYTE nSubType)
{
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
    case 27:
        return new CMessageQueueAction;
    case 28:
        return new CMessageQueueResponse;
    case 29:
        return new CMessageLeaveParty;
    case 31:
        return new CMessageShowFeedback;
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
        return new CMessageRememberObject;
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
        return new CMessageSetLockState;
    case 64:
        return new CMessageSetReactionBase;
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
    case 49:
        return new CMessageSetPath;
    case 50:
        return new CMessageSetAttackSequence;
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
    default:
        return nullptr;
    }
}

} // namespace

void CMessageFactory::Register(BYTE nSubType, Creator pfnCreate)
{
    s_apfnRegistered[nSubType] = pfnCreate;
}

CMessage* CMessageFactory::Create(BYTE nSubType)
{
    if (s_apfnRegistered[nSubType] != nullptr)
        return s_apfnRegistered[nSubType]();
    return CreateBuiltIn(nSubType);
}

BOOL CMessageFactory::IsKnown(BYTE nSubType)
{
    CMessage* pMessage = Create(nSubType);
    const BOOL bKnown = pMessage != nullptr;
    delete pMessage;
    return bKnown;
}
