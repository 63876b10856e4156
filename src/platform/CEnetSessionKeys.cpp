// Frame keys: crypto_kx gives each direction its own key, which BLAKE2b keyed with the
// password's key turns into the frame key, so a machine that swapped the exchange keys on the
// path still cannot read or forge frames without the password. The nonce is the 64-bit counter
// of the sender, never reused under one key, and the counter travels as associated data.
#include "platform/CEnetSessionKeys.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>

#include "platform/CString.h"

namespace {

// The kind byte, then the sender's counter in eight bytes. The whole header goes out in clear and
// is covered by the tag.
constexpr DWORD ENETSESSIONKEYS_HEADER = 1 + 8;
// How far behind the highest counter a late packet may still be taken. It can't exceed 64, as each
// place is one bit of m_nSeenBelow.
constexpr int ENETSESSIONKEYS_WINDOW = 64;

// Least significant byte first whatever the machine's own order, so both ends agree: 0x0102 is
// written as 02 01 and six zero bytes.
void EnetSessionKeysPutU64(BYTE* p, uint64_t n)
{
    for (int i = 0; i < 8; ++i)
        p[i] = (BYTE)(n >> (8 * i));
}

uint64_t EnetSessionKeysGetU64(const BYTE* p)
{
    uint64_t n = 0;
    for (int i = 7; i >= 0; --i)
        n = (n << 8) | p[i];
    return n;
}

// The counter fills the first eight of the nonce's twelve bytes and the last four stay zero, so
// distinct counters give distinct nonces.
void EnetSessionKeysNonce(uint64_t nCounter, BYTE* pNonce)
{
    std::memset(pNonce, 0, crypto_aead_chacha20poly1305_ietf_NPUBBYTES);
    EnetSessionKeysPutU64(pNonce, nCounter);
}

} // namespace

// These pin our own sizes to libsodium's, since its functions take bare pointers and would read or
// write past a buffer of another size.
static_assert(CENETSESSIONKEYS_OVERHEAD == ENETSESSIONKEYS_HEADER + crypto_aead_chacha20poly1305_ietf_ABYTES);
static_assert(CENETSESSIONKEYS_PUBLIC_BYTES == crypto_kx_PUBLICKEYBYTES);
static_assert(CENETSESSIONKEYS_KEY_BYTES == crypto_kx_SECRETKEYBYTES);
static_assert(CENETSESSIONKEYS_SEED_BYTES == crypto_kx_SEEDBYTES);
static_assert(CDATAGRAMSESSION_GUID_BYTES == crypto_pwhash_SALTBYTES);
static_assert(CENETSESSIONKEYS_MAC_BYTES == crypto_auth_hmacsha256_BYTES);

CEnetSessionKeys::CEnetSessionKeys() = default;

CEnetSessionKeys::~CEnetSessionKeys()
{
    Wipe();
}

CEnetSessionKeys::CEnetSessionKeys(const CEnetSessionKeys& o)
{
    *this = o;
}

// The copy takes over the counters with the keys. Only one of the two may go on sealing, or both
// would use the same nonce under the same key.
CEnetSessionKeys& CEnetSessionKeys::operator=(const CEnetSessionKeys& o)
{
    if (this == &o)
        return *this;
    std::memcpy(m_aPublic, o.m_aPublic, sizeof(m_aPublic));
    std::memcpy(m_aSecret, o.m_aSecret, sizeof(m_aSecret));
    std::memcpy(m_aSendKey, o.m_aSendKey, sizeof(m_aSendKey));
    std::memcpy(m_aReceiveKey, o.m_aReceiveKey, sizeof(m_aReceiveKey));
    m_bAgreed = o.m_bAgreed;
    m_nSent = o.m_nSent;
    m_nHighest = o.m_nHighest;
    m_nSeenBelow = o.m_nSeenBelow;
    m_bAnySeen = o.m_bAnySeen;
    return *this;
}

// Clears the secrets alone; the public key, m_bAgreed and the counters stay as they were.
// sodium_memzero is used because a compiler may drop a plain memset of memory that is not read
// again.
void CEnetSessionKeys::Wipe()
{
    sodium_memzero(m_aSecret, sizeof(m_aSecret));
    sodium_memzero(m_aSendKey, sizeof(m_aSendKey));
    sodium_memzero(m_aReceiveKey, sizeof(m_aReceiveKey));
}

// The result depends on the password, the GUID and the two cost limits, so both ends must use the
// same ones to reach the same key. FALSE usually means that the memory Argon2id needs could not be
// had.
BOOL CEnetSessionKeys::DerivePasswordKey(const CString& sPassword, const CDatagramSessionGuid& guid, BYTE* pKey)
{
    return crypto_pwhash(pKey, CENETSESSIONKEYS_KEY_BYTES, sPassword.GetString(),
                         (unsigned long long)sPassword.GetLength(), guid.aBytes, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                         crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) == 0
               ? TRUE
               : FALSE;
}

namespace {

// Both ends must lay out the same bytes, so the joiner's key comes before the host's whichever end
// computes. The fields have fixed widths and need no separators. With the two public keys in the
// MAC's input, an answer made for one exchange fails for another.
void EnetSessionKeysAnswerInput(const BYTE* pNonce, const CDatagramSessionGuid& guid, const BYTE* pJoinerPublic,
                                const BYTE* pHostPublic, BYTE* pInput)
{
    BYTE* p = pInput;
    std::memcpy(p, pNonce, CENETSESSIONKEYS_NONCE_BYTES);
    p += CENETSESSIONKEYS_NONCE_BYTES;
    std::memcpy(p, guid.aBytes, CDATAGRAMSESSION_GUID_BYTES);
    p += CDATAGRAMSESSION_GUID_BYTES;
    std::memcpy(p, pJoinerPublic, CENETSESSIONKEYS_PUBLIC_BYTES);
    p += CENETSESSIONKEYS_PUBLIC_BYTES;
    std::memcpy(p, pHostPublic, CENETSESSIONKEYS_PUBLIC_BYTES);
}

constexpr size_t ENETSESSIONKEYS_ANSWER_INPUT =
    CENETSESSIONKEYS_NONCE_BYTES + CDATAGRAMSESSION_GUID_BYTES + 2 * CENETSESSIONKEYS_PUBLIC_BYTES;

} // namespace

void CEnetSessionKeys::ComputeAnswer(const BYTE* pPasswordKey, const BYTE* pNonce, const CDatagramSessionGuid& guid,
                                     const BYTE* pJoinerPublic, const BYTE* pHostPublic, BYTE* pMac)
{
    BYTE aInput[ENETSESSIONKEYS_ANSWER_INPUT];
    EnetSessionKeysAnswerInput(pNonce, guid, pJoinerPublic, pHostPublic, aInput);
    crypto_auth_hmacsha256(pMac, aInput, sizeof(aInput), pPasswordKey);
}

BOOL CEnetSessionKeys::VerifyAnswer(const BYTE* pPasswordKey, const BYTE* pNonce, const CDatagramSessionGuid& guid,
                                    const BYTE* pJoinerPublic, const BYTE* pHostPublic, const BYTE* pMac)
{
    BYTE aInput[ENETSESSIONKEYS_ANSWER_INPUT];
    EnetSessionKeysAnswerInput(pNonce, guid, pJoinerPublic, pHostPublic, aInput);
    // libsodium compares the MACs in constant time, so the time taken does not tell how many bytes
    // matched.
    return crypto_auth_hmacsha256_verify(pMac, aInput, sizeof(aInput), pPasswordKey) == 0 ? TRUE : FALSE;
}

// Starts a new exchange and ends any agreed one: Seal and Open refuse until Agree succeeds. A seed
// of CENETSESSIONKEYS_SEED_BYTES gives the same pair each time, null a random one.
void CEnetSessionKeys::MakeExchangeKeys(const BYTE* pSeed)
{
    Wipe();
    m_bAgreed = FALSE;
    m_nSent = m_nHighest = m_nSeenBelow = 0;
    m_bAnySeen = FALSE;
    if (pSeed != nullptr)
        crypto_kx_seed_keypair(m_aPublic, m_aSecret, pSeed);
    else
        crypto_kx_keypair(m_aPublic, m_aSecret);
}

// One end must pass TRUE and the other FALSE, since the host's sending key is the joiner's
// receiving key.
BOOL CEnetSessionKeys::Agree(BOOL bHost, const BYTE* pOtherPublic, const BYTE* pPasswordKey)
{
    BYTE aReceive[crypto_kx_SESSIONKEYBYTES];
    BYTE aSend[crypto_kx_SESSIONKEYBYTES];
    const int nResult = bHost ? crypto_kx_server_session_keys(aReceive, aSend, m_aPublic, m_aSecret, pOtherPublic)
                              : crypto_kx_client_session_keys(aReceive, aSend, m_aPublic, m_aSecret, pOtherPublic);
    // The secret serves one agreement only, so another call needs MakeExchangeKeys first.
    sodium_memzero(m_aSecret, sizeof(m_aSecret));
    if (nResult != 0) {
        sodium_memzero(aReceive, sizeof(aReceive));
        sodium_memzero(aSend, sizeof(aSend));
        return FALSE;
    }
    crypto_generichash(m_aSendKey, sizeof(m_aSendKey), aSend, sizeof(aSend), pPasswordKey, CENETSESSIONKEYS_KEY_BYTES);
    crypto_generichash(m_aReceiveKey, sizeof(m_aReceiveKey), aReceive, sizeof(aReceive), pPasswordKey,
                       CENETSESSIONKEYS_KEY_BYTES);
    sodium_memzero(aReceive, sizeof(aReceive));
    sodium_memzero(aSend, sizeof(aSend));
    m_bAgreed = TRUE;
    // Counters may start again at 0 because the frame keys are new.
    m_nSent = m_nHighest = m_nSeenBelow = 0;
    m_bAnySeen = FALSE;
    return TRUE;
}

// Returns an empty vector before the keys are agreed. An empty payload still gives a packet of
// CENETSESSIONKEYS_OVERHEAD bytes.
std::vector<BYTE> CEnetSessionKeys::Seal(const BYTE* pPlain, DWORD nSize)
{
    std::vector<BYTE> aSealed;
    if (!m_bAgreed)
        return aSealed;
    const uint64_t nCounter = m_nSent++;
    aSealed.resize(ENETSESSIONKEYS_HEADER + nSize + crypto_aead_chacha20poly1305_ietf_ABYTES);
    aSealed[0] = CENETSESSIONKEYS_SEALED_KIND;
    EnetSessionKeysPutU64(aSealed.data() + 1, nCounter);
    BYTE aNonce[crypto_aead_chacha20poly1305_ietf_NPUBBYTES];
    EnetSessionKeysNonce(nCounter, aNonce);
    unsigned long long nWritten = 0;
    crypto_aead_chacha20poly1305_ietf_encrypt(aSealed.data() + ENETSESSIONKEYS_HEADER, &nWritten, pPlain, nSize,
                                              aSealed.data(), ENETSESSIONKEYS_HEADER, nullptr, aNonce, m_aSendKey);
    aSealed.resize(ENETSESSIONKEYS_HEADER + (size_t)nWritten);
    return aSealed;
}

// Only looks, and leaves the marking to MarkCounter. With 100 as the highest, 101 is fresh, 100 is
// a repeat, 36 is 64 behind and tested at bit 63, and 35 is too old to tell and refused.
BOOL CEnetSessionKeys::CounterFresh(uint64_t nCounter) const
{
    // Without m_bAnySeen the first packet, counter 0, would equal the initial highest and be
    // refused as a repeat.
    if (!m_bAnySeen || nCounter > m_nHighest)
        return TRUE;
    const uint64_t nBehind = m_nHighest - nCounter;
    if (nBehind == 0 || nBehind > ENETSESSIONKEYS_WINDOW)
        return FALSE;
    return (m_nSeenBelow & (1ull << (nBehind - 1))) == 0 ? TRUE : FALSE;
}

// Call this only for a counter that CounterFresh accepted: the shift at the end needs one that
// lies 1 to 64 below the highest.
void CEnetSessionKeys::MarkCounter(uint64_t nCounter)
{
    if (!m_bAnySeen) {
        m_bAnySeen = TRUE;
        m_nHighest = nCounter;
        m_nSeenBelow = 0;
        return;
    }
    if (nCounter > m_nHighest) {
        // With highest 10 and 9 seen (bits 1), counter 13 shifts by 3: the bits become 3, then 12,
        // which marks 10 and 9 as three and four below 13.
        const uint64_t nShift = nCounter - m_nHighest;
        // The old highest becomes one below the new one.
        m_nSeenBelow = nShift > ENETSESSIONKEYS_WINDOW ? 0 : ((m_nSeenBelow << 1) | 1) << (nShift - 1);
        m_nHighest = nCounter;
        return;
    }
    m_nSeenBelow |= 1ull << (m_nHighest - nCounter - 1);
}

BOOL CEnetSessionKeys::Open(const BYTE* pData, DWORD nSize, std::vector<BYTE>& aPlain)
{
    // The size check also keeps the subtraction for aOut below from wrapping around.
    if (!m_bAgreed || pData == nullptr || nSize < CENETSESSIONKEYS_OVERHEAD || pData[0] != CENETSESSIONKEYS_SEALED_KIND)
        return FALSE;
    const uint64_t nCounter = EnetSessionKeysGetU64(pData + 1);
    if (!CounterFresh(nCounter))
        return FALSE;
    BYTE aNonce[crypto_aead_chacha20poly1305_ietf_NPUBBYTES];
    EnetSessionKeysNonce(nCounter, aNonce);
    std::vector<BYTE> aOut(nSize - CENETSESSIONKEYS_OVERHEAD);
    unsigned long long nWritten = 0;
    if (crypto_aead_chacha20poly1305_ietf_decrypt(aOut.data(), &nWritten, nullptr, pData + ENETSESSIONKEYS_HEADER,
                                                  nSize - ENETSESSIONKEYS_HEADER, pData, ENETSESSIONKEYS_HEADER, aNonce,
                                                  m_aReceiveKey) != 0)
        return FALSE;
    // Marked only once the tag has held; otherwise a forged packet with a huge counter would push
    // the window ahead and shut out the genuine ones. aPlain, too, is left untouched on failure.
    MarkCounter(nCounter);
    aOut.resize((size_t)nWritten);
    aPlain = std::move(aOut);
    return TRUE;
}
