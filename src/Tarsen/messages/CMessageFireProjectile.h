// CMessageFireProjectile.h — a projectile launched on the machine that controls its firing
// object: every other machine of the session creates and fires the same one.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageFireProjectile : public CMessage {
public:
    CMessageFireProjectile() : CMessage(-1, -1) {}
    // The message acts on the caster; nTargetId is the projectile's target object (-1 for
    // none) and nRandom the extra value a type 304 takes.
    CMessageFireProjectile(WORD nProjectileType, LONG nTargetId, const POINT& ptTarget, LONG nSourceHeight,
                           LONG nCasterId, LONG nRandom, BYTE nArgument = 0)
        : CMessage(nCasterId, nCasterId), m_projectileType(nProjectileType), m_nObjectId(nTargetId),
          m_ptTarget(ptTarget), m_nSourceHeight(nSourceHeight), m_nRandom(nRandom), m_nArgument(nArgument)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 26; }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Lenient on the caster (-1 when it does not map: the Run does nothing), strict on the
    // projectile's target; refuses a projectile id the factory does not know.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Only the controller of the firing object; creature spawning only from the host.
    BOOL MayRunFrom(DWORD nSenderId) const override;
    // In a session, where the caster is not controlled (its controller fired the projectile
    // when it sent the message) and it stands in an area: one new projectile, fired at the
    // point brought inside the area.
    void Run() override;
    CString Describe() const override;

    static constexpr WORD TYPE_WITH_EXTRA = 304;
    static constexpr WORD TYPE_SPAWNS_CREATURES = 351; // stored, as m_projectileType

    WORD m_projectileType = 0;
    LONG m_nObjectId = -1;
    POINT m_ptTarget{0, 0};
    LONG m_nSourceHeight = 0;
    LONG m_nRandom = 0;
    BYTE m_nArgument = 0;
};
