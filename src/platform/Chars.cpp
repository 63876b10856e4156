// One table built once at compile time: the answer must not follow the process's locale.
#include "platform/Chars.h"

#include <array>

namespace {

constexpr bool IsLetterOrDigit1252(int n)
{
    if ((n >= '0' && n <= '9') || (n >= 'A' && n <= 'Z') || (n >= 'a' && n <= 'z'))
        return true;
    switch (n) {
    case 0x83: case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:
    case 0xAA: case 0xB5: case 0xBA:
        return true;
    default:
        break;
    }
    return n >= 0xC0 && n != 0xD7 && n != 0xF7;
}

constexpr std::array<bool, 256> MakeTable()
{
    std::array<bool, 256> aTable{};
    for (int n = 0; n < 256; ++n)
        aTable[n] = IsLetterOrDigit1252(n);
    return aTable;
}

constexpr std::array<bool, 256> s_aAlphaNumeric = MakeTable();

} // namespace

BOOL IsCharAlphaNumericA(char ch)
{
    return s_aAlphaNumeric[(BYTE)ch] ? TRUE : FALSE;
}
