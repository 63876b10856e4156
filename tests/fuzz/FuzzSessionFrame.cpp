// Hands arbitrary bytes to the session service's sealed-packet path: sealed by one end and
// opened by the other (in an order the input picks, for the replay window), they must come
// back whole and then decode as any packet does; as they are, or with a byte changed, they
// must not open at all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/CEnetSessionTest.h"
#include "platform/CEnetSessionKeys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const BYTE aHostSeed[CENETSESSIONKEYS_SEED_BYTES] = {1};
    const BYTE aJoinerSeed[CENETSESSIONKEYS_SEED_BYTES] = {2};
    const BYTE aPasswordKey[CENETSESSIONKEYS_KEY_BYTES] = {3};
    CEnetSessionKeys host;
    CEnetSessionKeys joiner;
    host.MakeExchangeKeys(aHostSeed);
    joiner.MakeExchangeKeys(aJoinerSeed);
    const std::vector<BYTE> aHostPublic(host.GetPublic(), host.GetPublic() + CENETSESSIONKEYS_PUBLIC_BYTES);
    if (!host.Agree(TRUE, joiner.GetPublic(), aPasswordKey) || !joiner.Agree(FALSE, aHostPublic.data(), aPasswordKey))
        abort();
    std::vector<BYTE> aOpened;
    if (host.Open(pData, (DWORD)nSize, aOpened))
        abort(); // nothing but the joiner's own seal opens
    std::vector<std::vector<BYTE>> aSealed;
    for (size_t i = 0; i < 4; ++i)
        aSealed.push_back(joiner.Seal(pData, (DWORD)nSize));
    // The input's first bytes pick the order; a packet opens once at most.
    bool abOpened[4] = {};
    for (size_t i = 0; i < 6; ++i) {
        const size_t n = nSize > i ? pData[i] % 4 : i % 4;
        const BOOL bOpens = host.Open(aSealed[n].data(), (DWORD)aSealed[n].size(), aOpened);
        if (bOpens == (abOpened[n] ? TRUE : FALSE) ||
            (bOpens && aOpened != std::vector<BYTE>(pData, pData + nSize)))
            abort();
        abOpened[n] = abOpened[n] || bOpens;
        if (bOpens) {
            CEnetSessionPacket packet;
            if (CEnetSessionTest::DecodePacket(aOpened.data(), (DWORD)aOpened.size(), packet))
                CEnetSessionTest::EncodePacket(packet);
        }
    }
    std::vector<BYTE> aChanged = joiner.Seal(pData, (DWORD)nSize);
    aChanged[nSize % aChanged.size()] ^= 0x20;
    if (host.Open(aChanged.data(), (DWORD)aChanged.size(), aOpened))
        abort();
    return 0;
}
