// CUIControlEdit.h — the single-line text field of the panels (names, save names, the chat
// line, numbers): a text edited with a caret while the control holds the manager's keyboard
// capture, a short history of entered lines, copy and paste through the clipboard and, in
// double-byte mode, the input method's finished text. Screens derive from it and act on an
// entered line in OnEditReturn. The multi-line edit shares its record, font, caret cell and
// key table.
// Threads: keys and clicks arrive on the update thread, drawing on the main thread; every
// change of text or caret is made under the manager's render lock, so a draw sees a whole
// state.
#pragma once
#include "Tarsen/ui/CUIControlBase.h"
#include "platform/CString.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidFont.h"
#include "sarnic/video/CVidMosaic.h"

// The record of both edit kinds runs to its input kind, at 104.
constexpr DWORD CUICONTROLEDIT_RECORD_BYTES = 106;
constexpr int CUICONTROLEDIT_HISTORY = 10;
// Colours of the font as the record sets it (red in the low byte).
constexpr COLORREF CUICONTROLEDIT_FOREGROUND = 0xC8C8C8;
constexpr COLORREF CUICONTROLEDIT_BACKGROUND = 0x3C3C3C;
// Letter case 2 is lower case, 0 follows Caps Lock and Shift, the rest upper case.
constexpr WORD CUICONTROLEDIT_CASE_FOLLOWS = 0;
constexpr WORD CUICONTROLEDIT_CASE_LOWER = 2;
// Input kind 2 refuses letters and blanks.
constexpr WORD CUICONTROLEDIT_INPUT_NUMBERS = 2;
// Primary languages whose input methods take keys of their own.
constexpr WORD CUICONTROLEDIT_LANG_JAPANESE = 0x11;
constexpr WORD CUICONTROLEDIT_LANG_KOREAN = 0x12;
// Keys of the input method, beside the virtual keys of the platform.
constexpr SHORT CUICONTROLEDIT_KEY_F3 = 0x72;
constexpr SHORT CUICONTROLEDIT_KEY_F4 = 0x73;
constexpr SHORT CUICONTROLEDIT_KEY_IME = 0xE5;

class CUIControlEdit : public CUIControlBase {
public:
    // Asserts "panel != NULL && controlInfo != NULL": the factory checked the record.
    // bRestoreOnCancel: a click outside restores the text saved when editing began.
    CUIControlEdit(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo, BOOL bRestoreOnCancel = FALSE);
    ~CUIControlEdit() override;

    // An edit record is 106 bytes.
    static BOOL CheckRecord(const UI_CONTROL_INFO& info, CString& sReason);

    // The byte a key types, or -1 for a key that types nothing or is refused by the input
    // kind: letters by the letter case (case 0: lower unless exactly one of Caps Lock and
    // Shift), digits and the keypad's digits with Shift as the digit row's symbols, the
    // keypad's operators, the punctuation keys. The blank is typed by Space.
    static int KeyToByte(SHORT nKey, BOOL bShift, BOOL bCapsLock, WORD nLetterCase, WORD nInputKind);
    // The text with its control bytes left out (a line feed kept when bKeepLineBreaks), no
    // longer than nMaxBytes (-1: any) and cut only between characters; the double-byte pairs
    // stay whole, and a lead byte without its trail byte at the end goes.
    static CString CleanInsertedText(const CString& sText, BOOL bKeepLineBreaks, int nMaxBytes);
    // Upper-cases ASCII letters, leaving the trail bytes of double-byte pairs as they are.
    static void MakeUpperSkippingTrailBytes(CString& sText);

    // Activation loads the font's OpenGL pages, deactivation drops them.
    void SetActive(BYTE bActive) override;
    void KillFocus() override;
    void SetFocus() override;
    BOOL OnLButtonDown(LONG x, LONG y) override;
    BOOL OnRButtonDown(LONG x, LONG y) override;
    void OnKeyDown(SHORT nKey) override;
    void CancelInvalidate() override {}

    // The entered line (Return); nothing in the base.
    virtual void OnEditReturn(const CString& sText) {}
    virtual CString GetText();
    // The saved text becomes the text; an equal text changes nothing else.
    virtual void SetText(const CString& sText);
    // Empties the text, the saved text and the history, overwriting what they held: an edit
    // that took a password keeps nothing of it once it is used.
    void WipeText();

    BOOL IsEditing() const { return m_bEditing; }
    LONG GetCaret() const { return m_nCaret; }
    LONG GetFirstVisible() const { return m_nFirstVisible; }

    CVidMosaic m_mosBackground;
    CVidMosaic m_mosFrameEditing;
    CVidMosaic m_mosFrameIdle;
    CVidCell m_cCaret;
    LONG m_nFrameX = 0, m_nFrameY = 0; // the frame's (or text's) offset inside the control
    LONG m_nKept1 = 0, m_nKept2 = 0;   // record values 54 and 56, doubled with the rest
    CVidFont m_font;
    WORD m_nMaxLength = 0;
    WORD m_nLetterCase = 0;
    WORD m_nInputKind = 0;
    BOOL m_bEditing = FALSE;
    CString m_sText;
    CString m_sSavedText;
    BYTE m_nHistoryIndex = 1;
    BYTE m_nHistoryCount = 1; // at most CUICONTROLEDIT_HISTORY; subclasses raise it
    CString m_aHistory[CUICONTROLEDIT_HISTORY];
    BOOL m_bRestoreOnCancel = FALSE;
    BYTE m_bReleaseOnReturn = 1;
    BYTE m_bRefreshFont = 0;

protected:
    BOOL Draw(const RECT& rClip) override;
    // Keeps the caret inside the frame by moving the first visible character.
    virtual void UpdateScroll();
    // A masked edit draws a star for each byte it holds, so a secret typed is never seen;
    // the stars keep the text's indices, so the caret and the scroll need no second count.
    void SetMasked(BOOL bMasked) { m_bMasked = bMasked; }
    CString ShownText() const;
    // The owner screen's key states.
    BOOL ShiftHeld() const;
    BOOL CtrlHeld() const;
    BOOL AltHeld() const;
    BOOL CapsLockOn() const;
    static BOOL DoubleByte();
    // The character at nIndex is a pair (double-byte mode and a lead byte with a trail).
    static BOOL IsPairAt(const CString& sText, LONG nIndex);
    // Opens the input method for this control and places its composition window (F3 and the
    // input-method key).
    void OpenInputMethod();
    // Closes the input method and gives back the panel's composition rectangle.
    void CloseInputMethod();
    // Ends the capture as Escape does: the holder loses the focus, the capture is cleared.
    void EndCapture();
    // The owner screen is told that editing starts or ends.
    void TellOwnerSetFocus();
    void TellOwnerKillFocus();
    // The composition text, drawn inside the panel's composition rectangle.
    void DrawComposition(LONG x, LONG y, const RECT& rLockClip);

    LONG m_nCaret = -1;
    LONG m_nFirstVisible = 0;
    BOOL m_bMasked = FALSE;

private:
    void OnCompositionKey(SHORT nKey);
    void OnNormalKey(SHORT nKey);
    // Inserts text at the caret; FALSE when nothing went in.
    BOOL InsertAtCaret(const CString& sText, BOOL bMoveCaret);
    void Paste();
    void HistoryStep();
    // The frame mosaic in use and its size.
    CVidMosaic& Frame() { return m_bEditing ? m_mosFrameEditing : m_mosFrameIdle; }
};
