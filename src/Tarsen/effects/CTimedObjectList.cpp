#include "Tarsen/effects/CTimedObjectList.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CTimedObject.h"

CTimedObjectList::~CTimedObjectList()
{
    while (!m_list.IsEmpty())
        delete (CTimedObject*)m_list.RemoveHead();
}

void CTimedObjectList::Update(CGameSprite* pSprite, LONG nArgument)
{
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        const POSITION posThis = pos;
        CTimedObject* pObject = (CTimedObject*)m_list.GetNext(pos);
        if (pObject->m_bFinished == 0) {
            pObject->Update(pSprite, nArgument);
            if (pSprite->m_derivedStateFlags & CGAMESPRITE_STATE_DEAD)
                return;
            if (pObject->m_bFinished == 0 && pObject->m_bExpired == 0)
                continue;
        }
        m_list.RemoveAt(posThis);
        delete pObject;
    }
    ++m_nPasses;
}
