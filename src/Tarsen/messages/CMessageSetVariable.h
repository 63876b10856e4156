// CMessageSetVariable.h — sets (or, in mode 1, adds to) a named game variable on every
// machine: of scope "GLOBAL", "LOCALS" (the target creature's), "MYAREA" (the target's area)
// or an area named by its resource name, made when it is missing.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CGameVariableArray;

class CMessageSetVariable : public CMessage {
public:
    static constexpr BYTE MODE_SET = 0;
    static constexpr BYTE MODE_ADD = 1;
    // Flags: the name leaves the object-name table of the area the scope names, or the
    // game's; either changes no variable.
    static constexpr LONG FLAG_REMOVE_AREA_NAME = 2;
    static constexpr LONG FLAG_REMOVE_GAME_NAME = 4;

    CMessageSetVariable(const CString& sScope, const CString& sName, LONG nValue, BYTE nMode, LONG nFlags,
                        LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_sScope(sScope), m_sName(sName), m_nValue(nValue), m_nMode(nMode),
          m_nFlags(nFlags)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 53; }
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
};
