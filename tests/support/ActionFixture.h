// ActionFixture.h — one script action run for a step on an object of a CTestWorld, its
// target named by instance id, and the messages it queued, by class.
#pragma once
#include <string>
#include <vector>

#include "Tarsen/objects/CGameAIBase.h"
#include "support/TestWorld.h"

// An action of the id aimed at the object (-1: none), with its first integer and strings.
inline CScriptAction MakeAction(SHORT nId, LONG nTargetId = -1, LONG n1 = 0, const char* psz1 = "",
                                const char* psz2 = "")
{
    CScriptAction action;
    action.m_nActionId = nId;
    action.m_nParam1 = n1;
    action.m_sParam1 = psz1;
    action.m_sParam2 = psz2;
    if (nTargetId != -1)
        action.m_object2.m_nInstance = nTargetId;
    else
        action.m_object2 = CAIObjectType::NOONE;
    return action;
}

// The action installed on the actor and run one step: its status.
inline SHORT RunAction(CTestWorld& world, LONG nActorId, const CScriptAction& action)
{
    CGameAIBase* pActor = world.Get<CGameAIBase>(nActorId);
    pActor->SetCurrentAction(action);
    return pActor->ExecuteAction();
}

// Each queued message as "<class> target <id>" and its fields, without the source and the
// kind; the trace is emptied.
inline std::vector<std::string> TakeMessages(CTestWorld& world)
{
    std::vector<std::string> asMessages;
    for (const std::string& sMessage : world.Messages()) {
        const size_t nSource = sMessage.find(" source ");
        const size_t nFields = sMessage.find(' ', nSource + 8);
        const size_t nKind = sMessage.rfind(" kind ");
        std::string sShort = sMessage.substr(0, nSource);
        if (nFields != std::string::npos && nFields < nKind)
            sShort += sMessage.substr(nFields, nKind - nFields);
        asMessages.push_back(sShort);
    }
    world.ClearMessages();
    return asMessages;
}

// The scripted object placed with a script name, entered under it in the area's name table.
inline LONG PlaceNamed(CTestWorld& world, CGameAIBase* pObject, CGameArea* pArea, POINT pos, const char* pszName)
{
    strncpy(pObject->GetScriptName(), pszName, CGAMEAIBASE_SCRIPT_NAME_LENGTH);
    CAIObjectType named(CAIObjectType::INACTIVE);
    named.m_sName = pszName;
    const LONG nId = world.Place(pObject, pArea, pos, named);
    CVariable entry;
    entry.SetName(pszName);
    entry.m_intValue = nId;
    pArea->GetObjectNameTable()->Add(&entry);
    return nId;
}
