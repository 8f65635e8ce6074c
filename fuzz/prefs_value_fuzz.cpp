// Any stored row: decoding gives a value the game can hold or a reason, and a value written
// back decodes to itself.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/prefs/PrefsRowDecoding.h"

namespace {

// Takes `n` bytes off the front of the input, zero-padded when it runs out.
void Take(const std::uint8_t*& data, std::size_t& size, void* out, std::size_t n) {
    std::memset(out, 0, n);
    const std::size_t k = size < n ? size : n;
    std::memcpy(out, data, k);
    data += k;
    size -= k;
}

bool Same(const pp::PrefsValue& a, const pp::PrefsValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) {
        const float g = std::get<float>(b);
        return (std::isnan(*f) && std::isnan(g)) ||
               (*f == g && std::signbit(*f) == std::signbit(g));
    }
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint8_t type = 0;
    std::uint8_t kindLength = 0;
    pp::StoredCell cell;
    Take(data, size, &type, 1);
    Take(data, size, &cell.integer, sizeof cell.integer);
    Take(data, size, &cell.real, sizeof cell.real);
    Take(data, size, &kindLength, 1);
    cell.type = static_cast<pp::StoredType>(type % 5);
    const std::size_t k = kindLength % 8 < size ? kindLength % 8 : size;
    const std::string_view kind(reinterpret_cast<const char*>(data), k);
    cell.bytes = std::string_view(reinterpret_cast<const char*>(data + k), size - k);

    std::string why;
    const auto value = pp::DecodeStoredValue(kind, cell, why);
    if (!value) {
        if (why.empty()) std::abort();  // a refusal must say why
        return 0;
    }
    const pp::StoredRow row = pp::StoredRowOf(*value);
    std::string again;
    const auto back = pp::DecodeStoredValue(row.kind, row.Cell(), again);
    if (!back || !Same(*back, *value)) std::abort();
    return 0;
}
