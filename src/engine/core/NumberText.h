#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The shortest decimal text that reads back as the same double, with '.' as the
// decimal point and no grouping: 0.0625 gives "0.0625", never "0.062500". Non-finite
// values give "nan", "inf" and "-inf".
std::string ShortestText(double value);

// A decimal number as people and stored files write it: white space around it, a
// leading sign, digits with at most one `decimalSeparator`, and an exponent
// ("e-3") are allowed; anything else (the other separator, grouping, "inf", "nan",
// hexadecimal, a value beyond the double range) is not a number.
std::optional<double> ParseNumber(std::string_view text, char decimalSeparator = '.');

// A whole number of the 64-bit range, with white space around it and a leading sign allowed.
std::optional<int64_t> ParseWholeNumber(std::string_view text);

}  // namespace engine
