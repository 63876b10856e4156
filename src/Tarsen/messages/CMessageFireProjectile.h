// CMessageFireProjectile.h — a projectile launched on one machine: the others create and
// fire the same one from the same caster.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageFireProjectile : public CMessage {
public:
    CMessageFireProjectile(WORD nProjectileType, LONG nTargetId, const POINT& ptTarget, LONG nSourceHeight,
                           LONG nCasterId, LONG nRandom)
        : CMessage(nTargetId, nCasterId), m_projectileType(nProjectileType), m_ptTarget(ptTarget),
          m_nSourceHeight(nSourceHeight), m_nRandom(nRandom)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    // Fires a new projectile of the type from the caster's area; nothing when the caster
    // is gone or stands in no area.
    void Run() override;
    CString Describe() const override;

    WORD m_projectileType;
    POINT m_ptTarget;
    LONG m_nSourceHeight;
    LONG m_nRandom;
};
