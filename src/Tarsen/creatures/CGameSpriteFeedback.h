// CGameSpriteFeedback.h — what a creature's roll feedback is made of: per kind the option bit
// that gates it, the way it is shown and its talk-table reference; the 115 label colours of
// the colour-range values; and the formatter that fills a talk-table format with numbers.
#pragma once
#include "platform/CString.h"
#include "platform/WinTypes.h"

constexpr int CGAMESPRITEFEEDBACK_LAST_KIND = 93;
constexpr int CGAMESPRITEFEEDBACK_LABEL_COLORS = 115;
constexpr COLORREF CGAMESPRITEFEEDBACK_TEXT_COLOR = 0x00BED7D7;

struct CGameSpriteFeedbackKind {
    enum Route : BYTE {
        ROUTE_NONE,        // shows nothing
        ROUTE_SPEECH,      // the creature says it
        ROUTE_BY_REFERENCE, // a line by string reference on every machine
        ROUTE_TEXT,        // a line of composed text on every machine
        ROUTE_REF_OR_TEXT, // by reference without an argument, else composed text
        ROUTE_LOCAL,       // a line of text on this machine only
    };
    BYTE m_nGate;     // the "Effect Text Level" bits that must be set; 0 none
    Route m_nRoute;
    DWORD m_nStrref;  // the kind's own text; 0 when the caller's argument or a rule picks it
};

// Kind 0..93; kinds without a case show nothing (ROUTE_NONE).
const CGameSpriteFeedbackKind& GetFeedbackKind(int nKind);
// The label colour of a colour-range value; values past the table take entry 0.
COLORREF GetFeedbackLabelColor(BYTE nRange);

// Fills a format from the talk table with up to nValues integers, in order. Only %d, %i, %u,
// %+d and %% convert; any other conversion, and any past the integers given, stays as it
// stands. No text from data ever reaches the C library's formatting.
CString FormatFeedbackText(const CString& sFormat, const int* pValues, int nValues);
