#pragma once
// A stream buffer that passes everything on to another one and keeps a copy
// in a ConsoleRing, so that a crash report can quote the console's last lines.
#include "framework/crash_report.h"

#include <streambuf>

namespace vantreval {

class ConsoleTee : public std::streambuf {
public:
    ConsoleTee(std::streambuf& destination, ConsoleRing& ring)
        : destination_(destination), ring_(ring) {}

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override { return destination_.pubsync(); }

private:
    std::streambuf& destination_;
    ConsoleRing& ring_;
};

} // namespace vantreval
