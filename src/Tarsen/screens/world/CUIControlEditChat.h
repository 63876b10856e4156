// CUIControlEditChat.h — the world screen's text line (control 0 of panel 6): a line that
// begins with the chat prefix is chat, "name:" and text a whisper to that player, anything
// else a console command; while a debug key has armed it, the line heads a debug dump. It
// keeps ten lines of history in the settings file between runs. Update thread.
#pragma once
#include "Tarsen/ui/CUIControlEdit.h"

constexpr int CUICONTROLEDITCHAT_HISTORY = 10;
constexpr DWORD CUICONTROLEDITCHAT_LINE_BYTES = 128; // a history line reads back at most 127 bytes
constexpr DWORD CUICONTROLEDITCHAT_PREFIX_STRREF = 13711;
constexpr LPCSTR CUICONTROLEDITCHAT_NOT_CONNECTED = "You are not connected to multiplayer.";

// Where an entered line went.
enum class CUIControlEditChatRoute { DebugDump, DumpRetry, DumpGone, Chat, Whisper, NotConnected, Console };

class CUIControlEditChat : public CUIControlEdit {
public:
    // The history is read from the settings file; its newest line becomes the text.
    CUIControlEditChat(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

    // Rewrites the whole history to the settings file, then routes the line.
    void OnEditReturn(const CString& sText) override;
    // The routing alone: chat and whispers only with a multiplayer session, the debug dump
    // while armed (a target that is gone ends it with a message, a busy one waits for the
    // next Enter). Echoes and console lines go to the world screen's message window.
    CUIControlEditChatRoute Route(const CString& sText);
    // The line as the settings file may hold it: control bytes (CR, LF and the rest) left out,
    // double-byte pairs whole.
    static CString CleanHistoryLine(const CString& sText);

    BYTE m_bDebugDump = 0;
    LONG m_nDumpTarget = -1; // -1: the visible area

private:
    void WriteHistory() const;
    CUIControlEditChatRoute DebugDump(const CString& sText);
};
