/*
 * Copies console output into the ring before passing it on; the result returned is the
 * destination's, so text it refuses is in the ring all the same.
 */
#include "framework/console_tee.h"

namespace vantreval {

ConsoleTee::int_type ConsoleTee::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char character = traits_type::to_char_type(c);
    ring_.append({&character, 1});
    return destination_.sputc(character);
}

std::streamsize ConsoleTee::xsputn(const char* text, std::streamsize count) {
    ring_.append({text, static_cast<std::size_t>(count)});
    return destination_.sputn(text, count);
}

} // namespace vantreval
