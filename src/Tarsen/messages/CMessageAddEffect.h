// CMessageAddEffect.h — hands an effect to a scripted object, which adds it through its
// AddEffect (creatures keep it; the base destroys it).
#pragma once
#include <memory>

#include "Tarsen/messages/CMessage.h"

class CGameEffect;

class CMessageAddEffect : public CMessage {
public:
    // Takes ownership of the effect.
    CMessageAddEffect(CGameEffect* pEffect, LONG nTargetId, LONG nSourceId);
    ~CMessageAddEffect() override;

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    // The target takes the effect on its timed list, applied at once; a target that is gone
    // or not scripted leaves it to be destroyed with the message.
    void Run() override;
    CString Describe() const override;

    std::unique_ptr<CGameEffect> m_pEffect;
};
