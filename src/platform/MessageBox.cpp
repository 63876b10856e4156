/*
 * Answers a Windows-style message box through SDL, or without showing it, from an environment
 * variable or the type's default button. The type is read in fields: the low four bits choose the
 * buttons, the next four the icon, and bits 8 to 11 the default button. Each way out of
 * MessageBoxA passes through LogMessageBox, so a box on screen is logged after its answer.
 */
#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/CString.h"
#include "platform/Log.h"

namespace {

// Buttons of each box type in display order.
std::vector<int> ButtonsOf(UINT uType)
{
    switch (uType & 0x0F) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

const char* ButtonText(int nId)
{
    switch (nId) {
    case IDCANCEL:
        return "Cancel";
    case IDABORT:
        return "Abort";
    case IDRETRY:
        return "Retry";
    case IDIGNORE:
        return "Ignore";
    case IDYES:
        return "Yes";
    case IDNO:
        return "No";
    default:
        return "OK";
    }
}

// Every box's text goes to the log, an error's to the error file as well, whoever answered it.
int LogMessageBox(const char* pszCaption, const char* pszText, UINT uType, int nAnswer)
{
    CString sLine;
    sLine.Format("MessageBox [%s]: %s -> %d\n", pszCaption, pszText, nAnswer);
    // LogError writes to the log too, so calling both would log the line twice.
    if ((uType & 0xF0) == MB_ICONHAND)
        LogError(sLine);
    else
        LogWrite(sLine);
    return nAnswer;
}

} // namespace

int GetDefaultMessageBoxAnswer(UINT uType)
{
    std::vector<int> aButtons = ButtonsOf(uType);
    // A zero-based index: 0x0104 (MB_YESNO with MB_DEFBUTTON2) gives 1, hence IDNO. An index past
    // the last button falls back to the first.
    size_t nDefault = (uType >> 8) & 0x0F;
    return aButtons[nDefault < aButtons.size() ? nDefault : 0];
}

BOOL IsHeadless()
{
    const char* pszDriver = getenv("SDL_VIDEODRIVER");
    if (pszDriver != nullptr && (strcmp(pszDriver, "dummy") == 0 || strcmp(pszDriver, "offscreen") == 0))
        return TRUE;
    const char* pszX = getenv("DISPLAY");
    const char* pszWayland = getenv("WAYLAND_DISPLAY");
    // An empty variable counts as unset; either display is enough.
    return ((pszX == nullptr || *pszX == '\0') && (pszWayland == nullptr || *pszWayland == '\0')) ? TRUE : FALSE;
}

int MessageBoxA(HWND /*hWnd*/, LPCSTR pszText, LPCSTR pszCaption, UINT uType)
{
    const char* pszCaptionText = pszCaption ? pszCaption : "Error";
    const char* pszBody = pszText ? pszText : "";
    const char* pszScripted = getenv("VKR2_MESSAGEBOX_ANSWER");
    bool bScripted = pszScripted != nullptr && *pszScripted;
    if (IsHeadless() || bScripted) {
        // The scripted number is returned as it is, without regard to the box's buttons: "6"
        // answers IDYES.
        int nAnswer = bScripted ? atoi(pszScripted) : GetDefaultMessageBoxAnswer(uType);
        return LogMessageBox(pszCaptionText, pszBody, uType, nAnswer);
    }

    std::vector<int> aButtons = ButtonsOf(uType);
    int nDefault = GetDefaultMessageBoxAnswer(uType);
    std::vector<SDL_MessageBoxButtonData> aData;
    for (int nId : aButtons) {
        SDL_MessageBoxButtonData button{};
        button.buttonid = nId;
        button.text = ButtonText(nId);
        // One button may hold both keys: with MB_YESNO and MB_DEFBUTTON2, No answers Return and
        // Escape.
        if (nId == nDefault)
            button.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (nId == IDCANCEL || nId == IDNO)
            button.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        aData.push_back(button);
    }
    SDL_MessageBoxData box{};
    UINT uIcon = uType & 0xF0;
    box.flags = uIcon == MB_ICONHAND ? SDL_MESSAGEBOX_ERROR
                                     : (uIcon == MB_ICONEXCLAMATION ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION);
    box.title = pszCaptionText;
    box.message = pszBody;
    box.numbuttons = (int)aData.size();
    // Taken after the last push_back, since growth would move the elements.
    box.buttons = aData.data();
    int nPressed = nDefault;
    if (SDL_ShowMessageBox(&box, &nPressed) != 0)
        return LogMessageBox(pszCaptionText, pszBody, uType, nDefault);
    // SDL reports -1 for a box closed without a button; the default then stands in.
    return LogMessageBox(pszCaptionText, pszBody, uType, nPressed < 0 ? nDefault : nPressed);
}
