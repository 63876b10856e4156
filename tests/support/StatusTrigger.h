// StatusTrigger.h — builds a status trigger for the tests of the scripted
// objects' trigger answers, and selectors naming one object by id.
#pragma once
#include "Tarsen/scripts/CAIObjectType.h"
#include "Tarsen/scripts/CScriptTrigger.h"

struct CTriggerArgs {
    LONG nP1 = 0;
    LONG nP2 = 0;
    LONG nP3 = 0;
    const char* pszS1 = "";
    const char* pszS2 = "";
    CAIObjectType object = CAIObjectType();
};

inline CScriptTrigger MakeStatusTrigger(SHORT nId, const CTriggerArgs& args = CTriggerArgs())
{
    CScriptTrigger trigger(nId, args.object, args.nP1);
    trigger.m_nParam2 = args.nP2;
    trigger.m_nParam3 = args.nP3;
    trigger.m_sParam1 = args.pszS1;
    trigger.m_sParam2 = args.pszS2;
    return trigger;
}

// The selector of exactly that object.
inline CAIObjectType ObjectById(LONG nId)
{
    CAIObjectType type;
    type.m_nInstance = nId;
    return type;
}
