#include "Tarsen/messages/CMessageFactory.h"

#include "Tarsen/messages/CMessageAddAction.h"
#include "Tarsen/messages/CMessageCancelDialogAction.h"
#include "Tarsen/messages/CMessageClearActions.h"
#include "Tarsen/messages/CMessageClearGameTableEntry.h"
#include "Tarsen/messages/CMessageClearTriggers.h"
#include "Tarsen/messages/CMessageAmbientSound.h"
#include "Tarsen/messages/CMessageChangeArea.h"
#include "Tarsen/messages/CMessageChangeReputation.h"
#include "Tarsen/messages/CMessageDisplayText.h"
#include "Tarsen/messages/CMessageDisplayTextRef.h"
#include "Tarsen/messages/CMessageForceScriptUpdate.h"
#include "Tarsen/messages/CMessageJumpToArea.h"
#include "Tarsen/messages/CMessageLeaveParty.h"
#include "Tarsen/messages/CMessageLoadArea.h"
#include "Tarsen/messages/CMessageObjectResRef.h"
#include "Tarsen/messages/CMessageObjectResRefB.h"
#include "Tarsen/messages/CMessageObjectValue.h"
#include "Tarsen/messages/CMessagePlaySound.h"
#include "Tarsen/messages/CMessagePlaySoundSet.h"
#include "Tarsen/messages/CMessageProjectileVisual.h"
#include "Tarsen/messages/CMessageQueueAction.h"
#include "Tarsen/messages/CMessageQueueResponse.h"
#include "Tarsen/messages/CMessageSetAttackSequence.h"
#include "Tarsen/messages/CMessageSetCreatureReputation.h"
#include "Tarsen/messages/CMessageSetCurrentActionId.h"
#include "Tarsen/messages/CMessageSetCutsceneMode.h"
#include "Tarsen/messages/CMessageSetIdle.h"
#include "Tarsen/messages/CMessageSetPath.h"
#include "Tarsen/messages/CMessageSetSong.h"
#include "Tarsen/messages/CMessageSetVisibility.h"
#include "Tarsen/messages/CMessageShowFeedback.h"
#include "Tarsen/messages/CMessageStartCutscene.h"

namespace {

CMessageFactory::Creator s_apfnRegistered[256] = {};

CMessage* CreateBuiltIn(BYTE nSubType)
{
    switch (nSubType) {
    case 0:
        return new CMessageAddAction;
    case 5:
        return new CMessageClearActions;
    case 6:
        return new CMessageCancelDialogAction;
    case 7:
        return new CMessageClearGameTableEntry;
    case 8:
        return new CMessageClearTriggers;
    case 15:
        return new CMessageStartCutscene;
    case 16:
        return new CMessageDisplayText;
    case 17:
        return new CMessageDisplayTextRef;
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
    case 36:
        return new CMessageChangeReputation;
    case 37:
        return new CMessageAmbientSound;
    case 43:
        return new CMessageForceScriptUpdate;
    case 44:
        return new CMessageSetCreatureReputation;
    case 45:
        return new CMessageSetCutsceneMode;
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
    case 94:
        return new CMessageSetSong;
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
