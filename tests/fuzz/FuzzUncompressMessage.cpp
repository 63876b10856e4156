// A received compressed message, specific or plain, expanded: a length that does not match
// the stream is refused, never trusted. The inflating itself is the system's library, which
// the fuzzer cannot see into, so most inputs are built here into the message a sender makes,
// then spoiled in one chosen way; what the expansion must answer is known for each.
// The input: a form byte (bit 0: specific, bits 1-3: the form below), a parameter byte, then
// the payload. The raw form hands the rest of the input over as it is.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "sarnic/core/SnUtil.h"
#include "sarnic/network/CNetwork.h"

namespace {

enum Form : uint8_t {
    FORM_RAW,       // the rest as the received message
    FORM_WHOLE,     // as sent, at the parameter's level: expands to the payload
    FORM_LENGTH,    // the declared length off by the (non-zero, signed) parameter: refused
    FORM_HUGE,      // a declared length past the largest message: refused
    FORM_CUT,       // the stream cut short by 1 + parameter bytes: refused
    FORM_CHANGED,   // one byte of the stream changed: refused, or exactly the declared length
    FORM_SHORT,     // the head itself cut short: refused
    FORM_TRAILING,  // bytes after the stream's end: expands to the payload, or is refused
};

// The payload repeated (the parameter's high bits), so that long runs of it compress; at most
// 64 KB, which keeps a run fast and holds every kind of block the compression writes.
std::vector<BYTE> PayloadOf(const uint8_t* pData, size_t nSize, uint8_t nParameter)
{
    std::vector<BYTE> aPayload;
    const int nCopies = 1 + (nParameter >> 4) * 16;
    for (int i = 0; i < nCopies && aPayload.size() + nSize <= 65536; ++i)
        aPayload.insert(aPayload.end(), pData, pData + nSize);
    return aPayload;
}

// The message as CNetwork sends it: 0xFF, type, subtype before the length when specific.
std::vector<BYTE> MessageOf(bool bSpecific, DWORD nDeclared, const std::vector<BYTE>& aPayload, int nLevel)
{
    std::vector<BYTE> aMessage;
    if (bSpecific)
        aMessage = {0xFF, 'M', 'X'};
    for (int nShift = 24; nShift >= 0; nShift -= 8)
        aMessage.push_back((BYTE)(nDeclared >> nShift));
    DWORD nCompressed = SnCompressBound((DWORD)aPayload.size());
    std::vector<BYTE> aStream(nCompressed);
    if (SnCompress(aStream.data(), &nCompressed, aPayload.data(), (DWORD)aPayload.size(), nLevel) != 0)
        __builtin_trap(); // our own compression of our own bytes
    aMessage.insert(aMessage.end(), aStream.begin(), aStream.begin() + nCompressed);
    return aMessage;
}

// The expansion of exactly these bytes (a read past them is caught); the size it gives, or
// -1 when refused. An expansion must hold the message's head and then the payload.
long Expand(const std::vector<BYTE>& aMessage, std::vector<BYTE>* pExpanded)
{
    std::vector<BYTE> aExact(aMessage);
    DWORD nLength = (DWORD)aExact.size();
    BYTE* pOut = CNetwork::UncompressMessage(aExact.empty() ? nullptr : aExact.data(), nLength);
    if (pOut == nullptr)
        return -1;
    if (pExpanded != nullptr)
        pExpanded->assign(pOut, pOut + nLength);
    delete[] pOut;
    return (long)nLength;
}

void ExpectPayload(const std::vector<BYTE>& aMessage, bool bSpecific, const std::vector<BYTE>& aPayload)
{
    std::vector<BYTE> aExpanded;
    const size_t nKept = bSpecific ? CNetwork::SPEC_MSG_HEADER_LENGTH : 0;
    if (Expand(aMessage, &aExpanded) != (long)(nKept + aPayload.size()) ||
        std::memcmp(aExpanded.data(), aMessage.data(), nKept) != 0 ||
        (!aPayload.empty() && std::memcmp(aExpanded.data() + nKept, aPayload.data(), aPayload.size()) != 0))
        __builtin_trap();
}

void ExpectRefused(const std::vector<BYTE>& aMessage)
{
    if (Expand(aMessage, nullptr) != -1)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize < 2) {
        Expand(std::vector<BYTE>(pData, pData + nSize), nullptr);
        return 0;
    }
    const bool bSpecific = (pData[0] & 1) != 0;
    const uint8_t nParameter = pData[1];
    if (((pData[0] >> 1) & 7) == FORM_RAW) {
        Expand(std::vector<BYTE>(pData + 1, pData + nSize), nullptr);
        return 0;
    }
    const std::vector<BYTE> aPayload = PayloadOf(pData + 2, nSize - 2, nParameter);
    const DWORD nLength = (DWORD)aPayload.size();
    const size_t nHead = bSpecific ? 7 : 4;
    std::vector<BYTE> aMessage = MessageOf(bSpecific, nLength, aPayload, CNetwork::COMPRESS_LEVEL);
    switch ((pData[0] >> 1) & 7) {
    case FORM_WHOLE:
        ExpectPayload(MessageOf(bSpecific, nLength, aPayload, nParameter % 10), bSpecific, aPayload);
        break;
    case FORM_LENGTH:
        if ((int8_t)nParameter != 0)
            ExpectRefused(MessageOf(bSpecific, nLength + (DWORD)(int8_t)nParameter, aPayload, CNetwork::COMPRESS_LEVEL));
        break;
    case FORM_HUGE:
        ExpectRefused(MessageOf(bSpecific, CNetwork::MAX_MESSAGE_BYTES + 1 + nParameter * 0x10000u, aPayload,
                                CNetwork::COMPRESS_LEVEL));
        break;
    case FORM_CUT:
        aMessage.resize(aMessage.size() - std::min<size_t>(1 + nParameter, aMessage.size() - nHead));
        ExpectRefused(aMessage);
        break;
    case FORM_CHANGED: {
        const size_t nStream = aMessage.size() - nHead;
        aMessage[nHead + nParameter % nStream] ^= (BYTE)(1 + (nSize > 2 ? pData[nSize - 1] % 255 : 0));
        const long nExpanded = Expand(aMessage, nullptr);
        if (nExpanded != -1 && nExpanded != (long)(nHead - 4 + nLength))
            __builtin_trap();
        break;
    }
    case FORM_SHORT:
        aMessage.resize(nParameter % nHead);
        ExpectRefused(aMessage);
        break;
    case FORM_TRAILING: {
        aMessage.insert(aMessage.end(), 1 + nParameter % 16, (BYTE)nParameter);
        std::vector<BYTE> aExpanded;
        const long nExpanded = Expand(aMessage, &aExpanded);
        if (nExpanded != -1 && (nExpanded != (long)(nHead - 4 + nLength) ||
                                (nLength != 0 && std::memcmp(aExpanded.data() + nHead - 4, aPayload.data(), nLength) != 0)))
            __builtin_trap();
        break;
    }
    }
    return 0;
}
