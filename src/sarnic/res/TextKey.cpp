/*
 * Holds a 64-byte XOR key and uses it to turn marked texts back into plain bytes in place.
 * LoadTextKey chooses the key from the settings, and DescrambleText applies whatever s_aKey holds
 * at that moment, so a text unscrambled before the load gets the built-in key. The key is shared
 * by all callers without a lock.
 */
#include "sarnic/res/TextKey.h"

#include <array>
#include <cstring>

#include "platform/Profile.h"
#include "sarnic/core/SnSettings.h"

namespace {

constexpr std::array<BYTE, TEXTKEY_BYTES> s_aDefaultKey = {
    0x5a, 0x13, 0xc7, 0x8e, 0x21, 0x6b, 0xf4, 0x09, 0x3d, 0xa2, 0x77, 0x1e, 0xe5, 0x40, 0x9c, 0xb8,
    0x62, 0x0f, 0xd1, 0x36, 0x8a, 0x55, 0xec, 0x2b, 0x97, 0x74, 0x18, 0xc3, 0x4e, 0xa9, 0x06, 0xfd,
    0x31, 0x88, 0x5f, 0xe2, 0x1c, 0xb7, 0x6d, 0x93, 0x0a, 0xd6, 0x47, 0x7c, 0xf9, 0x25, 0xbe, 0x50,
    0x83, 0x3a, 0xcf, 0x14, 0x69, 0xa4, 0xdb, 0x07, 0x5c, 0xf0, 0x2e, 0x91, 0x48, 0xe7, 0x7b, 0xb2,
};

// The key in use; the built-in key until LoadTextKey finds a valid setting.
std::array<BYTE, TEXTKEY_BYTES> s_aKey = s_aDefaultKey;

int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

} // namespace

void LoadTextKey(LPCSTR pszIniFile)
{
    // The 8 spare chars let an overlong value show: 130 digits come back as length 130 and are
    // refused, where a tighter buffer would cut them to 128 and let them pass.
    char szValue[TEXTKEY_BYTES * 2 + 8];
    DWORD nLength =
        GetPrivateProfileStringA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_TEXT_KEY, "", szValue, sizeof(szValue), pszIniFile);
    BYTE aKey[TEXTKEY_BYTES];
    // A half-valid key would garble every script, so anything but a whole key keeps the built-in one.
    if (nLength != TEXTKEY_BYTES * 2) {
        s_aKey = s_aDefaultKey;
        return;
    }
    for (int i = 0; i < TEXTKEY_BYTES; ++i) {
        int nHigh = HexDigit(szValue[2 * i]);
        int nLow = HexDigit(szValue[2 * i + 1]);
        if (nHigh < 0 || nLow < 0) {
            s_aKey = s_aDefaultKey;
            return;
        }
        aKey[i] = (BYTE)(nHigh * 16 + nLow);
    }
    std::memcpy(s_aKey.data(), aKey, sizeof(aKey));
}

void GetDefaultTextKey(BYTE* pKey)
{
    std::memcpy(pKey, s_aDefaultKey.data(), s_aDefaultKey.size());
}

BOOL DescrambleText(BYTE* pText, DWORD* pnLength)
{
    if (pText == nullptr || pnLength == nullptr || *pnLength < 2 || pText[0] != TEXTKEY_MARK ||
        pText[1] != TEXTKEY_MARK)
        return FALSE;
    DWORD nLength = *pnLength - 2;
    // Working forward in place is possible because each read is two bytes ahead of its write. With
    // the built-in key, FF FF 1B becomes 41 (1B xor 5A) and the length goes from 3 to 1.
    for (DWORD i = 0; i < nLength; ++i)
        pText[i] = (BYTE)(pText[i + 2] ^ s_aKey[i % TEXTKEY_BYTES]);
    *pnLength = nLength;
    return TRUE;
}

BOOL UnscrambleTextResource(BYTE* pText, DWORD* pnLength)
{
    return DescrambleText(pText, pnLength);
}
