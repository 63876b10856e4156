// Hands arbitrary bytes to the developer console as a typed line, against a party of three
// with a selected leader and "Cheats" on. The first byte chooses what goes before the rest:
// bit 0 the object word and ":", bit 1 then command word (second byte modulo fifteen), so
// that half the inputs reach the commands. Whatever is typed ends in a message or a command,
// never in a fault, and every character held is let go.
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/ConsoleWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CConsoleWorld* s_pWorld = new CConsoleWorld;
    if (nSize == 0)
        return 0;
    const uint8_t nChoice = pData[0];
    size_t nFirst = 1;
    std::string sLine;
    if ((nChoice & 1) != 0) {
        sLine = ConsoleWord(-1) + ":";
        if ((nChoice & 2) != 0 && nSize > 1) {
            sLine += ConsoleWord(pData[1] % CCONSOLECOMMAND_COUNT);
            nFirst = 2;
        }
    }
    sLine.append((const char*)pData + nFirst, nSize - nFirst);
    s_pWorld->Type(sLine);
    if (s_pWorld->world.Objects().CountHolds() != 0)
        __builtin_trap();
    return 0;
}
