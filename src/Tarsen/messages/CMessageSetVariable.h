// CMessageSetVariable.h — sets (or, in mode 1, adds to) a named game variable on every
// machine: of scope "GLOBAL", "LOCALS" (the target creature's), "MYAREA" (the target's area)
// or an area named by its resource name, made when it is missing.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CGameVariableArray;

constexpr DWORD CMESSAGESETVARIABLE_LOCAL = 0xFFFFFFFF; // made on this machine

class CMessageSetVariable : public CMessage {
public:
    static constexpr BYTE MODE_SET = 0;
    static constexpr BYTE MODE_ADD = 1;
    // Flags: the name leaves the object-name table of the area the scope names, or the
    // game's; either changes no variable.
    static constexpr LONG FLAG_REMOVE_AREA_NAME = 2;
    static constexpr LONG FLAG_REMOVE_GAME_NAME = 4;

    // New variables a peer may make in one game; beyond it the change is dropped and logged.
    static constexpr int MAX_CREATED_PER_PLAYER = 256;
    static constexpr int MAX_NAME_LENGTH = 32;

    explicit CMessageSetVariable(const CString& sScope = CString(), const CString& sName = CString(), LONG nValue = 0,
                                 BYTE nMode = MODE_SET, LONG nFlags = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_sScope(sScope), m_sName(sName), m_nValue(nValue), m_nMode(nMode),
          m_nFlags(nFlags)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 53; }
    // The target pair, the name and the scope (16-bit length each), the value, the mode and
    // the flags: 24 + N + S bytes. Strict marshal, lenient unmarshal. A peer's frame must
    // name 1 to 32 characters, a scope of "GLOBAL", "LOCALS", "MYAREA" or an area's resource
    // name, and flags 0, 2, 4 or 6.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Notes the sender, whose new variables are counted.
    BOOL MayRunFrom(DWORD nSenderId) const override;
    // A scope that names no table here (an area not loaded, "LOCALS" of an object that is
    // not a creature, a target gone) changes nothing. With a name flag set and the target
    // reached, the entry of the name and the target's id leaves the tables the flags name.
    void Run() override;
    CString Describe() const override;

    CString m_sScope;
    CString m_sName;
    LONG m_nValue;
    BYTE m_nMode;
    LONG m_nFlags;

    // Test hook: every player's count of new variables starts again.
    static void ResetCreatedCounts();

private:
    // FALSE, with a log line, when the sender has made its share of new variables.
    BOOL MayCreate() const;

    mutable DWORD m_nSenderId = CMESSAGESETVARIABLE_LOCAL;
};
