// CInventoryMember.h — a party member of the inventory screen under shared or exclusive access
// for one scope, released at its end; null when the index names nobody or access is refused.
#pragma once
#include "Include/TarsenGlobals.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"

// The constructor takes the access and the destructor gives it back, so an early return in the
// caller cannot leave the object locked.
class CInventoryMember {
public:
    CInventoryMember(LONG nIndex, BOOL bExclusive = FALSE) : m_bExclusive(bExclusive)
    {
        COrvGame* pGame = Game();
        if (pGame == nullptr || nIndex < 0 || nIndex >= CORVGAME_MAXCHARACTERS)
            return;
        m_nId = pGame->m_aCharacterIds[nIndex];
        CGameObject* pObject = nullptr;
        const BYTE nResult =
            bExclusive ? pGame->GetObjectArray().GetDeny(m_nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1)
                       : pGame->GetObjectArray().GetShare(m_nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1);
        if (nResult != CGameObjectArray::SUCCESS)
            return;
        // Marked before the cast: an object that is not a sprite leaves m_pSprite null but is
        // still held and must be released.
        m_bHeld = TRUE;
        m_pSprite = dynamic_cast<CGameSprite*>(pObject);
    }
    ~CInventoryMember()
    {
        if (!m_bHeld)
            return;
        // The release has to match the kind of access taken, hence the stored flag.
        if (m_bExclusive)
            Game()->GetObjectArray().FreeDeny(m_nId, CGameObjectArray::THREAD_ASYNCH, -1);
        else
            Game()->GetObjectArray().FreeShare(m_nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    // Not copyable, since two copies would release the same access twice.
    CInventoryMember(const CInventoryMember&) = delete;
    CInventoryMember& operator=(const CInventoryMember&) = delete;
    // Test Get() for null before using this; it returns the pointer unchecked.
    CGameSprite* operator->() const { return m_pSprite; }
    CGameSprite* Get() const { return m_pSprite; }

private:
    // Kept so that the release names the same object even if the party order changes meanwhile.
    LONG m_nId = -1;
    BOOL m_bHeld = FALSE;
    BOOL m_bExclusive = FALSE;
    CGameSprite* m_pSprite = nullptr;
};
