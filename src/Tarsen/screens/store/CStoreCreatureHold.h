// CStoreCreatureHold.h — a creature of the object table held for a store screen's scope,
// shared or exclusive, waiting for it; null when it is no creature or cannot be had.
#pragma once
#include "Include/TarsenGlobals.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"

class CStoreCreatureHold {
public:
    explicit CStoreCreatureHold(LONG nId, BOOL bExclusive = FALSE) : m_nId(nId), m_bExclusive(bExclusive)
    {
        COrvGame* pGame = Game();
        CGameObject* pObject = nullptr;
        if (pGame == nullptr || nId == -1)
            return;
        CGameObjectArray& objects = pGame->GetObjectArray();
        const BYTE nResult = bExclusive ? objects.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject)
                                        : objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject);
        if (nResult != CGameObjectArray::SUCCESS)
            return;
        m_bHeld = TRUE;
        if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
            m_pSprite = static_cast<CGameSprite*>(pObject);
    }
    ~CStoreCreatureHold() { Release(); }
    CStoreCreatureHold(const CStoreCreatureHold&) = delete;
    CStoreCreatureHold& operator=(const CStoreCreatureHold&) = delete;
    CGameSprite* Get() const { return m_pSprite; }
    // Gives the creature back before the scope ends.
    void Release()
    {
        if (m_bHeld) {
            if (m_bExclusive)
                Game()->GetObjectArray().FreeDeny(m_nId, CGameObjectArray::THREAD_ASYNCH, -1);
            else
                Game()->GetObjectArray().FreeShare(m_nId, CGameObjectArray::THREAD_ASYNCH, -1);
        }
        m_bHeld = FALSE;
        m_pSprite = nullptr;
    }

private:
    LONG m_nId;
    BOOL m_bExclusive;
    BOOL m_bHeld = FALSE;
    CGameSprite* m_pSprite = nullptr;
};
