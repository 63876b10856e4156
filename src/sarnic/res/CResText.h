// CResText.h — a text resource (scripts, rule tables, identifier lists) as a string.
#pragma once
#include "sarnic/res/CRes.h"
#include "platform/CString.h"

class CResText : public CRes {
public:
    CResText();
    ~CResText() override;

    // Rebuilds m_sText from the data (see GetText); the data, or null when none can be had.
    void* Demand();
    // Drops one demand; the text keeps its last contents.
    void Release();
    // The empty string without data; else the data as text. Scrambled data (0xFF 0xFF first)
    // are unscrambled in place once, and read as unscrambled while they stay loaded.
    CString GetText();
    // Demands the text, copies it and releases it again: what the table parsers read.
    CString CopyText();

    CString m_sText;

private:
    // The data and size that were last unscrambled: data loaded afresh differ in either.
    const BYTE* m_pDescrambled = nullptr;
    DWORD m_nDescrambledSize = 0;
};
