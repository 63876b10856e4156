// ActionWorld.h — a test world with one area for the dispatcher's actions: an action built
// from its parameters runs one tick on an object, the messages it queued are read by class,
// and the projectiles that a cast left in the area are found.
#pragma once
#include <string>
#include <vector>

#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "Tarsen/projectiles/VelkaraCProjectileCastingGlow.h"
#include "support/TestWorld.h"

struct CActionWorld {
    explicit CActionWorld(CTestWorld::Mode mode = CTestWorld::Mode::SinglePlayer)
    {
        world.SetMode(mode);
        pArea = world.AddArea("AR0100", 2000, 1500, true);
        world.SetClock(1000);
    }
    // The action with its id, strings and numbers.
    static CScriptAction Action(SHORT nId, const char* psz1 = "", LONG n1 = 0, LONG n2 = 0, LONG n3 = 0,
                                const char* psz2 = "")
    {
        CScriptAction action;
        action.m_nActionId = nId;
        action.m_sParam1 = psz1;
        action.m_sParam2 = psz2;
        action.m_nParam1 = n1;
        action.m_nParam2 = n2;
        action.m_nParam3 = n3;
        return action;
    }
    // Installs the action on the object and runs one tick; the object keeps it current.
    SHORT Run(LONG nActor, const CScriptAction& action)
    {
        CGameAIBase* pActor = world.Get<CGameAIBase>(nActor);
        pActor->SetCurrentAction(action);
        return pActor->ExecuteAction();
    }
    // The next tick of the current action, as the per-tick AI counts it.
    SHORT Tick(LONG nActor)
    {
        CGameAIBase* pActor = world.Get<CGameAIBase>(nActor);
        ++pActor->m_actionTicks;
        return pActor->ExecuteAction();
    }
    // The action's target selector naming an object by id.
    static CScriptAction& Aim(CScriptAction& action, LONG nTarget, LONG nThird = -1)
    {
        action.m_object2 = CAIObjectType::ANYONE;
        action.m_object2.m_nInstance = nTarget;
        if (nThird != -1) {
            action.m_object3 = CAIObjectType::ANYONE;
            action.m_object3.m_nInstance = nThird;
        }
        return action;
    }
    // The queued messages of that class, oldest first; all of them for an empty name.
    std::vector<std::string> Sent(const std::string& sClass = "") const
    {
        std::vector<std::string> asSent;
        for (const std::string& sMessage : world.Messages())
            if (sClass.empty() || sMessage.rfind(sClass + " ", 0) == 0)
                asSent.push_back(sMessage);
        return asSent;
    }
    // The projectiles standing in the area, in the order they were fired.
    std::vector<CProjectile*> Projectiles()
    {
        pArea->SortVertLists();
        std::vector<CProjectile*> apFound;
        CPtrList& list = pArea->GetVertList(CGameObject::LIST_FRONT);
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            if (CProjectile* p = world.Get<CProjectile>((LONG)(intptr_t)list.GetNext(pos)))
                // The glow at a caster's hand while it casts is no spell's projectile.
                if (dynamic_cast<VelkaraCProjectileCastingGlow*>(p) == nullptr)
                    apFound.push_back(p);
        return apFound;
    }

    CTestWorld world;
    CGameArea* pArea = nullptr;
};
