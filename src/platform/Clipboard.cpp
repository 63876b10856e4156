// The desktop's clipboard through SDL once its video is up; before that, and for tests, a
// process-wide text under a lock (any thread may copy or paste).
#include "platform/Clipboard.h"

#include <SDL.h>

#include <cstring>
#include <mutex>
#include <string>

#include "platform/ClipboardTest.h"
#include "platform/CodePages.h"
#include "platform/System.h"

namespace {

// Guards the three variables below and the SDL clipboard calls made here.
std::mutex s_clipboardMutex;
std::string s_sMemoryClipboard; // UTF-8, as the desktop would keep it
bool s_bForceMemory = false;
bool s_bMemoryRefuses = false;

// Called with s_clipboardMutex held. The choice is made anew at each call, so the desktop takes
// over as soon as SDL's video is up.
bool ClipboardUsesDesktop()
{
    return !s_bForceMemory && SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

} // namespace

BOOL GetClipboardText(CString& sText)
{
    sText.Empty();
    std::string sUtf8;
    {
        // The lock covers only the fetch; the conversion afterwards works on a local copy.
        std::lock_guard<std::mutex> lock(s_clipboardMutex);
        if (ClipboardUsesDesktop()) {
            if (!SDL_HasClipboardText())
                return FALSE;
            char* psz = SDL_GetClipboardText();
            if (psz == nullptr)
                return FALSE;
            sUtf8 = psz;
            // SDL hands over an allocated string, which must be freed once copied.
            SDL_free(psz);
        } else {
            sUtf8 = s_sMemoryClipboard;
        }
    }
    // An empty text counts as no text, whichever clipboard it came from.
    if (sUtf8.empty())
        return FALSE;
    std::string sBytes = Utf8ToMultiByte(GetACP(), sUtf8.data(), sUtf8.size());
    sText = CString(sBytes.data(), (int)sBytes.size());
    return TRUE;
}

BOOL SetClipboardText(const CString& sText)
{
    LPCSTR psz = sText.GetString();
    // Converted before the lock is taken, to keep the locked part short.
    std::string sUtf8 = MultiByteToUtf8(GetACP(), psz, strlen(psz));
    std::lock_guard<std::mutex> lock(s_clipboardMutex);
    if (ClipboardUsesDesktop())
        return SDL_SetClipboardText(sUtf8.c_str()) == 0 ? TRUE : FALSE;
    // Tested after the desktop branch, so it affects the memory clipboard alone; a refusal leaves
    // the earlier text in place.
    if (s_bMemoryRefuses)
        return FALSE;
    s_sMemoryClipboard = sUtf8;
    return TRUE;
}

void UseMemoryClipboard(BOOL bMemory)
{
    std::lock_guard<std::mutex> lock(s_clipboardMutex);
    s_bForceMemory = bMemory != FALSE;
    // Text and refusal are reset in both directions, so nothing carries over from one test to the
    // next.
    s_sMemoryClipboard.clear();
    s_bMemoryRefuses = false;
}

void SetMemoryClipboardRefuses(BOOL bRefuse)
{
    std::lock_guard<std::mutex> lock(s_clipboardMutex);
    s_bMemoryRefuses = bRefuse != FALSE;
}
