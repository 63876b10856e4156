// VirtualKeys.h — the Windows virtual-key codes and the one map from the keyboard's
// scancodes (USB usage numbers, as SDL reports them) to them. Every part of the program that
// names keys (input polling, the key map, the settings program) goes through this map.
#pragma once
#include "platform/WinTypes.h"

constexpr BYTE VK_LBUTTON = 0x01;
constexpr BYTE VK_RBUTTON = 0x02;
constexpr BYTE VK_MBUTTON = 0x04;
constexpr BYTE VK_BACK = 0x08;
constexpr BYTE VK_TAB = 0x09;
constexpr BYTE VK_RETURN = 0x0D;
constexpr BYTE VK_SHIFT = 0x10;
constexpr BYTE VK_CONTROL = 0x11;
constexpr BYTE VK_MENU = 0x12; // Alt
constexpr BYTE VK_PAUSE = 0x13;
constexpr BYTE VK_CAPITAL = 0x14;
constexpr BYTE VK_ESCAPE = 0x1B;
constexpr BYTE VK_SPACE = 0x20;
constexpr BYTE VK_PRIOR = 0x21;
constexpr BYTE VK_NEXT = 0x22;
constexpr BYTE VK_END = 0x23;
constexpr BYTE VK_HOME = 0x24;
constexpr BYTE VK_LEFT = 0x25;
constexpr BYTE VK_UP = 0x26;
constexpr BYTE VK_RIGHT = 0x27;
constexpr BYTE VK_DOWN = 0x28;
constexpr BYTE VK_SNAPSHOT = 0x2C;
constexpr BYTE VK_INSERT = 0x2D;
constexpr BYTE VK_DELETE = 0x2E;
// '0' to '9' and 'A' to 'Z' are their own codes.
constexpr BYTE VK_LWIN = 0x5B;
constexpr BYTE VK_RWIN = 0x5C;
constexpr BYTE VK_APPS = 0x5D;
constexpr BYTE VK_NUMPAD0 = 0x60;
constexpr BYTE VK_MULTIPLY = 0x6A;
constexpr BYTE VK_ADD = 0x6B;
constexpr BYTE VK_SUBTRACT = 0x6D;
constexpr BYTE VK_DECIMAL = 0x6E;
constexpr BYTE VK_DIVIDE = 0x6F;
constexpr BYTE VK_F1 = 0x70; // VK_F1 + n - 1 for F1 to F24
constexpr BYTE VK_F10 = 0x79;
constexpr BYTE VK_NUMLOCK = 0x90;
constexpr BYTE VK_SCROLL = 0x91;
constexpr BYTE VK_LSHIFT = 0xA0;
constexpr BYTE VK_RSHIFT = 0xA1;
constexpr BYTE VK_LCONTROL = 0xA2;
constexpr BYTE VK_RCONTROL = 0xA3;
constexpr BYTE VK_LMENU = 0xA4;
constexpr BYTE VK_RMENU = 0xA5;
constexpr BYTE VK_OEM_1 = 0xBA;      // ;:
constexpr BYTE VK_OEM_PLUS = 0xBB;   // =+
constexpr BYTE VK_OEM_COMMA = 0xBC;
constexpr BYTE VK_OEM_MINUS = 0xBD;
constexpr BYTE VK_OEM_PERIOD = 0xBE;
constexpr BYTE VK_OEM_2 = 0xBF;      // /?
constexpr BYTE VK_OEM_3 = 0xC0;      // `~
constexpr BYTE VK_OEM_4 = 0xDB;      // [{
constexpr BYTE VK_OEM_5 = 0xDC;      // backslash
constexpr BYTE VK_OEM_6 = 0xDD;      // ]}
constexpr BYTE VK_OEM_7 = 0xDE;      // '"
constexpr BYTE VK_OEM_102 = 0xE2;    // the extra key beside left Shift

// The virtual key of a scancode (the numeric keypad always gives its digit keys); 0 for a
// scancode without one.
BYTE ScancodeToVirtualKey(int nScancode);
// The first scancode that gives the virtual key; 0 when none does.
int VirtualKeyToScancode(BYTE nVirtualKey);
// Left and right Shift, Ctrl and Alt as the one key window messages name; others unchanged.
BYTE GenericVirtualKey(BYTE nVirtualKey);
