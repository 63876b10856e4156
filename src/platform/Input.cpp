/*
 * Holds the latest key, button and pointer state in atomics that are read without a lock, and
 * beside them a locked queue of key presses in typing order. Each recorded transition goes through
 * Move, which updates the table and then either stamps a mouse button with the cursor position or
 * queues a key press. The cursor must therefore be recorded before the button that belongs to it.
 * Some queries consume what they report, so two callers of the same one share a single supply.
 */
#include "platform/Input.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "platform/VirtualKeys.h"

namespace {

// Bits of a table entry, which the queries translate into their own result. A key tapped between
// two queries is left with 0x01: up now, but pressed since.
constexpr BYTE INPUT_DOWN = 0x80;
constexpr BYTE INPUT_PRESSED = 0x01;
constexpr BYTE INPUT_TOGGLED = 0x02;

std::atomic<BYTE> s_aKeys[256];
// x in the low half, y in the high half, so a reader never sees half of a move.
std::atomic<uint64_t> s_nCursor{0};

std::mutex s_pressMutex; // guards s_presses
std::deque<CKeyPress> s_presses;

// The cursor, packed as s_nCursor, at the last press and the last release of the left, right
// and middle button.
std::atomic<uint64_t> s_aButtonDown[3];
// Tells a button never pressed from one pressed at (0, 0).
std::atomic<bool> s_abButtonPressed[3];
std::atomic<uint64_t> s_aButtonUp[3];
std::atomic<bool> s_abButtonReleased[3];
std::atomic<int> s_anButtonPresses[3];

int ButtonIndex(BYTE nVirtualKey)
{
    switch (nVirtualKey) {
    case VK_LBUTTON:
        return 0;
    case VK_RBUTTON:
        return 1;
    case VK_MBUTTON:
        return 2;
    default:
        return -1;
    }
}

void Unpack(uint64_t nCursor, POINT* pPoint)
{
    // Cut to 32 bits, then read as signed, so points left of or above the origin survive:
    // 0xFFFFFFFB comes back as -5.
    pPoint->x = (LONG)(int32_t)(uint32_t)nCursor;
    pPoint->y = (LONG)(int32_t)(uint32_t)(nCursor >> 32);
}

bool IsDown(BYTE nVirtualKey)
{
    return (s_aKeys[nVirtualKey].load() & INPUT_DOWN) != 0;
}

void Move(BYTE nVirtualKey, BOOL bDown)
{
    if (!bDown) {
        // Clears the down bit alone; the pressed bit must outlive the release or a short tap would
        // go unseen.
        s_aKeys[nVirtualKey].fetch_and((BYTE)~INPUT_DOWN);
        if (const int nButton = ButtonIndex(nVirtualKey); nButton >= 0) {
            s_aButtonUp[nButton].store(s_nCursor.load());
            s_abButtonReleased[nButton].store(true);
        }
        return;
    }
    const bool bRepeat = (s_aKeys[nVirtualKey].fetch_or(INPUT_DOWN | INPUT_PRESSED) & INPUT_DOWN) != 0;
    if (const int nButton = ButtonIndex(nVirtualKey); nButton >= 0) {
        // The position goes in before the flag, so whoever sees the flag finds a position.
        s_aButtonDown[nButton].store(s_nCursor.load());
        s_abButtonPressed[nButton].store(true);
        if (!bRepeat)
            s_anButtonPresses[nButton].fetch_add(1);
        return;
    }
    // The key's own down bit is already set here, so a press of VK_SHIFT itself carries bShift.
    CKeyPress press{nVirtualKey, bRepeat, IsDown(VK_SHIFT), IsDown(VK_CONTROL), IsDown(VK_MENU)};
    std::lock_guard<std::mutex> lock(s_pressMutex);
    if (s_presses.size() < (size_t)INPUT_KEY_PRESSES)
        s_presses.push_back(press);
}

} // namespace

SHORT GetAsyncKeyState(int nVirtualKey)
{
    if (nVirtualKey < 0 || nVirtualKey > 255)
        return 0;
    // Read and cleared in one step, so two threads cannot both get the same press. Held and newly
    // pressed gives 0x8001, which is negative as a SHORT.
    BYTE nState = s_aKeys[nVirtualKey].fetch_and((BYTE)~INPUT_PRESSED);
    return (SHORT)(((nState & INPUT_DOWN) ? 0x8000 : 0) | ((nState & INPUT_PRESSED) ? 1 : 0));
}

SHORT GetKeyState(int nVirtualKey)
{
    if (nVirtualKey < 0 || nVirtualKey > 255)
        return 0;
    BYTE nState = s_aKeys[nVirtualKey].load();
    return (SHORT)(((nState & INPUT_DOWN) ? 0x8000 : 0) | ((nState & INPUT_TOGGLED) ? 1 : 0));
}

BOOL GetCursorPos(POINT* pPoint)
{
    if (pPoint == nullptr)
        return FALSE;
    Unpack(s_nCursor.load(), pPoint);
    return TRUE;
}

namespace {

BOOL ButtonPos(int nVirtualKey, const std::atomic<bool>* pbSeen, const std::atomic<uint64_t>* pPos, POINT* pPoint)
{
    // The range is checked before the cast, which would turn 257 into 1, the left button.
    const int nButton = nVirtualKey >= 0 && nVirtualKey <= 255 ? ButtonIndex((BYTE)nVirtualKey) : -1;
    if (pPoint == nullptr || nButton < 0 || !pbSeen[nButton].load())
        return FALSE;
    Unpack(pPos[nButton].load(), pPoint);
    return TRUE;
}

} // namespace

BOOL GetButtonDownPos(int nVirtualKey, POINT* pPoint)
{
    return ButtonPos(nVirtualKey, s_abButtonPressed, s_aButtonDown, pPoint);
}

BOOL GetButtonUpPos(int nVirtualKey, POINT* pPoint)
{
    return ButtonPos(nVirtualKey, s_abButtonReleased, s_aButtonUp, pPoint);
}

int TakeButtonPresses(int nVirtualKey)
{
    const int nButton = nVirtualKey >= 0 && nVirtualKey <= 255 ? ButtonIndex((BYTE)nVirtualKey) : -1;
    return nButton < 0 ? 0 : s_anButtonPresses[nButton].exchange(0);
}

UINT GetDoubleClickTime()
{
    return 500;
}

void RecordKeyTransition(BYTE nVirtualKey, BOOL bDown)
{
    // The key itself moves first, because the test of both sides below must see its new state. On
    // a press of a sided key this queues two entries, its own and then the common one.
    Move(nVirtualKey, bDown);
    BYTE nCommon = GenericVirtualKey(nVirtualKey);
    if (nCommon == nVirtualKey)
        return;
    // The common key is down while either side is.
    BYTE nLeft = nCommon == VK_SHIFT ? VK_LSHIFT : (nCommon == VK_CONTROL ? VK_LCONTROL : VK_LMENU);
    // Each right-hand code follows its left-hand one. With both Shifts down, releasing the left
    // keeps VK_SHIFT down; releasing the right then lifts it.
    BOOL bEither = ((s_aKeys[nLeft].load() | s_aKeys[nLeft + 1].load()) & INPUT_DOWN) != 0;
    if (bDown || !bEither)
        Move(nCommon, bDown);
}

int TakeKeyPresses(CKeyPress* pPresses, int nMax)
{
    std::lock_guard<std::mutex> lock(s_pressMutex);
    int nTaken = 0;
    for (; nTaken < nMax && !s_presses.empty(); ++nTaken) {
        pPresses[nTaken] = s_presses.front();
        s_presses.pop_front();
    }
    return nTaken;
}

void DropKeyPresses()
{
    std::lock_guard<std::mutex> lock(s_pressMutex);
    s_presses.clear();
}

void RecordKeyToggle(BYTE nVirtualKey, BOOL bOn)
{
    if (bOn)
        s_aKeys[nVirtualKey].fetch_or(INPUT_TOGGLED);
    else
        s_aKeys[nVirtualKey].fetch_and((BYTE)~INPUT_TOGGLED);
}

void RecordCursorPos(int x, int y)
{
    // The cast to 32 bits comes before the widening; a negative x would otherwise fill the half
    // that holds y.
    s_nCursor.store((uint64_t)(uint32_t)x | ((uint64_t)(uint32_t)y << 32));
}

// The cursor and the button positions keep their values; the cleared flags hide the latter.
void ResetAsyncKeyStates()
{
    for (std::atomic<BYTE>& key : s_aKeys)
        key.store(0);
    for (std::atomic<bool>& bPressed : s_abButtonPressed)
        bPressed.store(false);
    for (std::atomic<bool>& bReleased : s_abButtonReleased)
        bReleased.store(false);
    for (std::atomic<int>& nPresses : s_anButtonPresses)
        nPresses.store(0);
    DropKeyPresses();
}
