/*
 * Translates SDL scancodes to Windows virtual-key codes and back. ScancodeToVirtualKey works out
 * the regular runs by arithmetic and looks up the rest in s_aKeys. VirtualKeyToScancode has no
 * table of its own but searches through ScancodeToVirtualKey, so a change to the forward map
 * changes both directions. GenericVirtualKey is a separate step on the resulting code, and nothing
 * here keeps state between calls.
 */
#include "platform/VirtualKeys.h"

#include <SDL.h>

namespace {

struct CScancodeKey {
    SDL_Scancode nScancode;
    BYTE nVirtualKey;
};

// Letters, digits and function keys follow their runs and are handled in code below.
const CScancodeKey s_aKeys[] = {
    {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_NONUSHASH, VK_OEM_5},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},
    {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
    {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102},
    {SDL_SCANCODE_APPLICATION, VK_APPS},
    {SDL_SCANCODE_LCTRL, VK_LCONTROL},
    {SDL_SCANCODE_LSHIFT, VK_LSHIFT},
    {SDL_SCANCODE_LALT, VK_LMENU},
    {SDL_SCANCODE_LGUI, VK_LWIN},
    {SDL_SCANCODE_RCTRL, VK_RCONTROL},
    {SDL_SCANCODE_RSHIFT, VK_RSHIFT},
    {SDL_SCANCODE_RALT, VK_RMENU},
    {SDL_SCANCODE_RGUI, VK_RWIN},
};

} // namespace

BYTE ScancodeToVirtualKey(int nScancode)
{
    if (nScancode >= SDL_SCANCODE_A && nScancode <= SDL_SCANCODE_Z)
        return (BYTE)('A' + (nScancode - SDL_SCANCODE_A));
    // Scancodes run from 1 to 9 with 0 after them, while the character codes start at '0', so 0 is
    // handled apart. The keypad digits below follow the same pattern.
    if (nScancode >= SDL_SCANCODE_1 && nScancode <= SDL_SCANCODE_9)
        return (BYTE)('1' + (nScancode - SDL_SCANCODE_1));
    if (nScancode == SDL_SCANCODE_0)
        return '0';
    if (nScancode >= SDL_SCANCODE_F1 && nScancode <= SDL_SCANCODE_F12)
        return (BYTE)(VK_F1 + (nScancode - SDL_SCANCODE_F1));
    // SDL numbers F13 to F24 apart from F1 to F12, but the virtual keys run on: F13 gives 0x70 +
    // 12 = 0x7C.
    if (nScancode >= SDL_SCANCODE_F13 && nScancode <= SDL_SCANCODE_F24)
        return (BYTE)(VK_F1 + 12 + (nScancode - SDL_SCANCODE_F13));
    if (nScancode >= SDL_SCANCODE_KP_1 && nScancode <= SDL_SCANCODE_KP_9)
        return (BYTE)(VK_NUMPAD0 + 1 + (nScancode - SDL_SCANCODE_KP_1));
    if (nScancode == SDL_SCANCODE_KP_0)
        return VK_NUMPAD0;
    for (const CScancodeKey& key : s_aKeys)
        if (key.nScancode == nScancode)
            return key.nVirtualKey;
    return 0;
}

// Tries scancodes upwards, so where two share a key the lower one wins, whatever the order of
// s_aKeys: VK_RETURN gives the main Return key, not the keypad's Enter. Codes the forward map does
// not produce, such as VK_SHIFT or the mouse buttons, give 0.
int VirtualKeyToScancode(BYTE nVirtualKey)
{
    // Without this check, 0 would match the first scancode that has no key, and the search would
    // return that as a result.
    if (nVirtualKey == 0)
        return 0;
    for (int nScancode = 1; nScancode < SDL_NUM_SCANCODES; ++nScancode)
        if (ScancodeToVirtualKey(nScancode) == nVirtualKey)
            return nScancode;
    return 0;
}

// Folds one way only: VK_LSHIFT and VK_RSHIFT both become VK_SHIFT, and the side is lost. Look up
// a scancode with the sided code, before this step. The Windows keys keep their sides.
BYTE GenericVirtualKey(BYTE nVirtualKey)
{
    switch (nVirtualKey) {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return nVirtualKey;
    }
}
