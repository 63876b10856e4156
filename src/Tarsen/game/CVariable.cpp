/*
 * Holds one named variable with its numbers and text, and moves it between memory and its
 * fixed-size record. Names and texts go through one copy routine on their way in, whether from a
 * string, another variable or a reader, so everything after the first zero is zero and Write can
 * put out whole fields unchanged. Because a full field has no terminator, the text getters bound
 * their search by the field width. Read and Write must keep the same field order and sizes.
 */
#include "Tarsen/game/CVariable.h"

#include <emmintrin.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {

// Copies a whole 32-character field up to its first zero and zero-fills the rest. A game
// file's thousands of variables pass here as they are read, stored and saved, so the zero is
// found and the tail cleared sixteen bytes at a time rather than through calls.
void CopyWholeVariableField(char* pDest, const char* pSource)
{
    static_assert(CVARIABLE_NAME_LENGTH == 32 && CVARIABLE_TEXT_LENGTH == 32);
    const __m128i zero = _mm_setzero_si128();
    // Both halves are loaded before anything is stored, so source and destination may overlap. All
    // 32 source bytes are read, whatever zero comes earlier.
    __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pSource));
    __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pSource + 16));
    // Bit i is set when byte i is zero, the high half supplying bits 16 to 31. For "GOLD" the
    // lowest set bit is 4, so four characters are kept.
    const uint32_t nZeros = (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(low, zero)) |
                            ((uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(high, zero)) << 16);
    const int nKept = nZeros == 0 ? 32 : std::countr_zero(nZeros);
    const __m128i kept = _mm_set1_epi8((char)nKept);
    const __m128i lowPlaces = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i highPlaces = _mm_add_epi8(lowPlaces, _mm_set1_epi8(16));
    // The compare yields all ones where the place is below the kept count, signed bytes being
    // enough for 0 to 32. A count of 20 keeps the whole low half and places 16 to 19 of the high
    // one.
    low = _mm_and_si128(low, _mm_cmpgt_epi8(kept, lowPlaces));
    high = _mm_and_si128(high, _mm_cmpgt_epi8(kept, highPlaces));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pDest), low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pDest + 16), high);
}

// Copies up to the first zero, at most nWidth characters, and zero-fills the rest.
void CopyField(char* pDest, const char* pSource, size_t nSourceLength, size_t nWidth)
{
    if (nSourceLength == CVARIABLE_NAME_LENGTH && nWidth == CVARIABLE_NAME_LENGTH) {
        CopyWholeVariableField(pDest, pSource);
        return;
    }
    // The search stops at the shorter of source and field: a 40-character string fills all 32
    // places and leaves no terminator.
    const size_t nLength = strnlen(pSource, nSourceLength < nWidth ? nSourceLength : nWidth);
    // The move comes before the clearing, so an overlapping source is not wiped before it is
    // copied.
    memmove(pDest, pSource, nLength);
    memset(pDest + nLength, 0, nWidth - nLength);
}

CString FieldText(const char* pField, size_t nWidth)
{
    return CString(pField, (int)strnlen(pField, nWidth));
}

} // namespace

CVariable::CVariable()
    : m_nFirstShort(0), m_nSecondShort(0), m_dwExtraLong(0), m_intValue(0), m_realValue(0.0)
{
    memset(m_name, 0, sizeof(m_name));
    memset(m_text, 0, sizeof(m_text));
}

CVariable& CVariable::operator=(const CVariable& other)
{
    // The copy constructor calls this on a new object whose fields are not yet set, so every field
    // must be assigned here; one added to the class needs its line too.
    if (this == &other)
        return *this;
    CopyField(m_name, other.m_name, sizeof(other.m_name), sizeof(m_name));
    m_nFirstShort = other.m_nFirstShort;
    m_nSecondShort = other.m_nSecondShort;
    m_dwExtraLong = other.m_dwExtraLong;
    m_intValue = other.m_intValue;
    m_realValue = other.m_realValue;
    CopyField(m_text, other.m_text, sizeof(other.m_text), sizeof(m_text));
    return *this;
}

void CVariable::SetName(const CString& sName)
{
    // The characters are stored as given, with no change of case or removal of blanks. An empty
    // string makes IsEmpty true.
    CopyField(m_name, sName.GetString(), (size_t)sName.GetLength(), sizeof(m_name));
}

void CVariable::SetText(const CString& sText)
{
    CopyField(m_text, sText.GetString(), (size_t)sText.GetLength(), sizeof(m_text));
}

CString CVariable::GetName() const
{
    return FieldText(m_name, sizeof(m_name));
}

CString CVariable::GetText() const
{
    return FieldText(m_text, sizeof(m_text));
}

int CVariable::GetNameLength() const
{
    return (int)strnlen(m_name, sizeof(m_name));
}

void CVariable::Read(CByteReader& reader)
{
    char aField[CVARIABLE_NAME_LENGTH];
    // The full width is consumed even when the name ends early, so the numbers that follow are
    // read from their right places.
    reader.ReadBytes(aField, sizeof(aField));                // 0x00
    CopyField(m_name, aField, sizeof(aField), sizeof(m_name));
    m_nFirstShort = reader.ReadU16();                         // 0x20
    m_nSecondShort = reader.ReadU16();                        // 0x22
    m_dwExtraLong = reader.ReadU32();                         // 0x24
    m_intValue = reader.ReadS32();                            // 0x28
    // The double is put together from two 32-bit halves, low half first: 1.0 arrives as 0 and then
    // 0x3FF00000.
    const uint64_t nLow = reader.ReadU32();                   // 0x2C
    const uint64_t nHigh = reader.ReadU32();
    m_realValue = std::bit_cast<double>(nLow | (nHigh << 32));
    reader.ReadBytes(aField, sizeof(aField));                // 0x34
    CopyField(m_text, aField, sizeof(aField), sizeof(m_text));
}

void CVariable::Write(CByteWriter& writer) const
{
    writer.WriteBytes(m_name, sizeof(m_name));
    writer.WriteU16(m_nFirstShort);
    writer.WriteU16(m_nSecondShort);
    writer.WriteU32(m_dwExtraLong);
    writer.WriteS32(m_intValue);
    const uint64_t nBits = std::bit_cast<uint64_t>(m_realValue);
    // The cast keeps the low 32 bits; Read expects them before the high ones. With both names and
    // numbers the record comes to 32 + 2 + 2 + 4 + 4 + 8 + 32 = 84 bytes.
    writer.WriteU32((DWORD)nBits);
    writer.WriteU32((DWORD)(nBits >> 32));
    writer.WriteBytes(m_text, sizeof(m_text));
}
