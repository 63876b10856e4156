// CMessageAutoSave.h — a script's automatic save, made on the host and in a single-player
// game, even where the area forbids saving. Frame: the strref of the save's title (signed
// 32-bit), 7 bytes, no object.
#pragma once
#include "Tarsen/messages/CMessage.h"

constexpr DWORD CMESSAGEAUTOSAVE_PREFIX = 39935;     // the text before every automatic save's title
constexpr DWORD CMESSAGEAUTOSAVE_NIGHTMARE = 41363;  // appended in the hardest mode
constexpr int CMESSAGEAUTOSAVE_FOLDER_MAX = 64;      // characters of a save folder's name

class CMessageAutoSave : public CMessage {
public:
    explicit CMessageAutoSave(LONG nStrref = -1, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_nStrref(nStrref)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 111; }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Only the host saves a session's game.
    BOOL MayRunFrom(DWORD nSenderId) const override;
    // Nothing on a client. Otherwise the title "000000000-<prefix> - <title>" (with the
    // hardest mode's text in brackets) built without strref numbers, every loaded area's
    // no-saving flag lifted for the save and given back after it, success or not.
    void Run() override;
    CString Describe() const override;

    // The title as a folder name: separators, "..", drive colons, wildcards and control
    // characters become '_', and it is cut to CMESSAGEAUTOSAVE_FOLDER_MAX characters.
    static CString MakeFolderName(const CString& sTitle);

    LONG m_nStrref;
};
