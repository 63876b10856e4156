// CGameEffectCharm.h — opcodes 5, 412 and 425: the creature changes side to its
// charmer's (kinds 0 charm, 1 dominate, 2 the weaker charm with -2 to-hit). The
// first pass asks the source for its side and keeps the answer in the dice
// fields (count: the allegiance, sides: whether charmer and creature are both
// of the party), so later passes and a saved game keep it.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectCharm : public CGameEffectCopy<CGameEffectCharm, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    // The dice fields to -1: the side is asked of the source on the first pass.
    void OnAddSpecific(CGameSprite* pSprite) override;
    void OnRemove(CGameSprite* pSprite) override;

private:
    // The creature with the feat of will tries its save again after 7 seconds.
    void SendRecheck(CGameSprite* pSprite);
};
