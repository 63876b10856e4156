// Hands the roll-feedback formatter any format text with five integers taken from the input,
// as a talk table's format would reach it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Tarsen/creatures/CGameSpriteFeedback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    int aValues[5] = {};
    size_t nAt = 0;
    for (int& nValue : aValues) {
        for (int nByte = 0; nByte < 4 && nAt < nSize; ++nByte)
            nValue |= (int)((uint32_t)pData[nAt++] << (8 * nByte));
    }
    const std::string sFormat((const char*)pData + nAt, nSize - nAt);
    const CString sText = FormatFeedbackText(CString(sFormat.c_str()), aValues, 5);
    return sText.GetLength() >= 0 ? 0 : 1;
}
