// CMessageSetScript.h — one of a creature's scripts, chosen on its controller's machine,
// replaced on every other machine. It runs at once even while an area loads, so its frame is
// checked hardest: a level of the script slots 1-6, a plain resource name, and a sender that
// controls the creature.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "sarnic/res/CResRef.h"

constexpr LONG CMESSAGESETSCRIPT_FIRST_LEVEL = 1;
constexpr LONG CMESSAGESETSCRIPT_LAST_LEVEL = 6;

class CMessageSetScript : public CMessage {
public:
    explicit CMessageSetScript(LONG nSourceId = -1, LONG nTargetId = -1, LONG nLevel = CMESSAGESETSCRIPT_FIRST_LEVEL,
                               const CResRef& resRef = CResRef())
        : CMessage(nTargetId, nSourceId), m_nLevel(nLevel), m_resRef(resRef)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 97; }
    // The target pair, the signed 32-bit level and the 8-byte name: 23 bytes, strict.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A creature, held shared, takes a script loaded from the name (an empty script for a
    // name no resource has) at that level.
    void Run() override;
    CString Describe() const override;

    LONG m_nLevel;
    CResRef m_resRef;
};
