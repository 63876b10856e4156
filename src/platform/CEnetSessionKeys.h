// CEnetSessionKeys.h — the keys of one connection of the session service. The password becomes
// a key by Argon2id with the session's instance GUID as salt, so a listing or a captured
// challenge can be tested against guesses only at that cost; the joiner proves it by a MAC
// over the host's fresh nonce and both ends' exchange keys. Once the join is proved, both ends
// agree frame keys by a key exchange mixed with the password's key (a zero key without a
// password), and every later packet travels sealed: a counter, then the packet encrypted and
// authenticated (ChaCha20-Poly1305), one key per direction. A packet that fails its tag, or
// whose counter was seen already, is refused before anything reads it.
//
// Not thread safe: the session service uses it under its service lock.
#pragma once
#include <vector>

#include "platform/CDatagramSession.h"
#include "platform/WinTypes.h"

constexpr int CENETSESSIONKEYS_KEY_BYTES = 32;
constexpr int CENETSESSIONKEYS_PUBLIC_BYTES = 32;
constexpr int CENETSESSIONKEYS_NONCE_BYTES = 32;
constexpr int CENETSESSIONKEYS_MAC_BYTES = 32;
constexpr int CENETSESSIONKEYS_SEED_BYTES = 32;
constexpr BYTE CENETSESSIONKEYS_SEALED_KIND = 'E';
// What sealing adds to a packet: the kind byte, the 64-bit counter and the tag.
constexpr DWORD CENETSESSIONKEYS_OVERHEAD = 1 + 8 + 16;

class CEnetSessionKeys {
public:
    CEnetSessionKeys();
    ~CEnetSessionKeys();
    CEnetSessionKeys(const CEnetSessionKeys& o);
    CEnetSessionKeys& operator=(const CEnetSessionKeys& o);

    // The password's key: Argon2id at the interactive limits, salted with the GUID. FALSE when
    // the derivation cannot have its memory. Costs a tenth of a second or more: once a session.
    static BOOL DerivePasswordKey(const CString& sPassword, const CDatagramSessionGuid& guid, BYTE* pKey);
    // The joiner's answer to a challenge: HMAC-SHA-256 under the password's key over nonce,
    // GUID and the exchange keys of joiner and host, so the answer also vouches for the keys.
    static void ComputeAnswer(const BYTE* pPasswordKey, const BYTE* pNonce, const CDatagramSessionGuid& guid,
                              const BYTE* pJoinerPublic, const BYTE* pHostPublic, BYTE* pMac);
    static BOOL VerifyAnswer(const BYTE* pPasswordKey, const BYTE* pNonce, const CDatagramSessionGuid& guid,
                             const BYTE* pJoinerPublic, const BYTE* pHostPublic, const BYTE* pMac);

    // A fresh exchange key pair; from the seed when one is given (fuzzers and tests only).
    void MakeExchangeKeys(const BYTE* pSeed = nullptr);
    const BYTE* GetPublic() const { return m_aPublic; }
    // Agrees the frame keys with the other end's public key, mixed with the password's key;
    // the secret exchange key is wiped. FALSE for a public key the exchange refuses.
    BOOL Agree(BOOL bHost, const BYTE* pOtherPublic, const BYTE* pPasswordKey);
    BOOL IsAgreed() const { return m_bAgreed; }

    // The packet sealed for the other end; empty before the keys are agreed.
    std::vector<BYTE> Seal(const BYTE* pPlain, DWORD nSize);
    // The packet inside a sealed one. FALSE, and nothing written, for a packet too short, of
    // another kind, failing its tag or replayed; only an authentic packet moves the counter.
    BOOL Open(const BYTE* pData, DWORD nSize, std::vector<BYTE>& aPlain);

private:
    BOOL CounterFresh(uint64_t nCounter) const;
    void MarkCounter(uint64_t nCounter);
    void Wipe();

    BYTE m_aPublic[CENETSESSIONKEYS_PUBLIC_BYTES] = {};
    BYTE m_aSecret[CENETSESSIONKEYS_KEY_BYTES] = {};
    BYTE m_aSendKey[CENETSESSIONKEYS_KEY_BYTES] = {};
    BYTE m_aReceiveKey[CENETSESSIONKEYS_KEY_BYTES] = {};
    BOOL m_bAgreed = FALSE;
    uint64_t m_nSent = 0;
    // Frames on the unreliable channel come out of order: the highest counter seen and a
    // window of the 64 below it.
    uint64_t m_nHighest = 0;
    uint64_t m_nSeenBelow = 0;
    BOOL m_bAnySeen = FALSE;
};
