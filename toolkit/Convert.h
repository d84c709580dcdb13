#pragma once
#include <QString>
#include <cstdint>

namespace tk {

// Decimal integer text: an optional sign and decimal digits, nothing else
// (no blanks, no hex). Anything else, or a value beyond 32 bits, throws
// ConvertError naming the text.
int32_t StrToInt(const QString& text);

// Same rule, no exception: false when the text is no integer.
bool TryStrToInt(const QString& text, int32_t& value);

inline QString IntToStr(long long value)
{
    return QString::number(value);
}

// Fields of 8 and 16 bits keep the low bits of a converted integer.
inline uint8_t LowByte(int32_t v)
{
    return static_cast<uint8_t>(static_cast<uint32_t>(v) & 0xFFu);
}
inline int16_t LowWord(int32_t v)
{
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFFu));
}

} // namespace tk
