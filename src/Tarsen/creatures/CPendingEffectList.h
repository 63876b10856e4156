// CPendingEffectList.h — projectile launches a creature holds back and releases in one batch
// from its own update. Each record owns its projectile until it is fired. Update thread.
#pragma once
#include "platform/CPtrList.h"
#include "platform/WinTypes.h"

class CGameSprite;
class CProjectile;

// One held-back launch.
struct CPendingEffect {
    LONG m_nAmount = 0;   // above 0: taken off the first parameter of the creature's effects
    WORD m_nOpcode = 0;   // of that opcode
    CProjectile* m_pProjectile = nullptr;
    DWORD m_bSkip = 0;    // not 0: the projectile is not launched
};

class CPendingEffectList {
public:
    CPendingEffectList() = default;
    // Deletes the records left and their projectiles.
    ~CPendingEffectList();
    CPendingEffectList(const CPendingEffectList&) = delete;
    CPendingEffectList& operator=(const CPendingEffectList&) = delete;

    // Queues a launch; the list owns the projectile from now on.
    void Add(CProjectile* pProjectile, LONG nAmount, WORD nOpcode, BOOL bSkip);
    // Launches every queued projectile of the creature toward its target, tells the peers,
    // and empties the list. A record whose target is gone, or that is skipped, launches
    // nothing and its projectile is destroyed. The creature is held by the caller.
    void Process(CGameSprite* pSprite);
    int GetCount() const { return m_list.GetCount(); }

private:
    // Fires one record's projectile, or destroys it.
    static void Launch(CGameSprite* pSprite, CPendingEffect* pRecord);

    CPtrList m_list{10}; // CPendingEffect*, owned, oldest first
};
