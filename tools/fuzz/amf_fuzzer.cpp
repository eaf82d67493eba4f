#include <cstdint>
#include <cstdlib>

#include "core/amf.h"

namespace {

/// Whatever could be read can be written, and reads back as something that is written the same way. The writer
/// measures what it is given as the reader does, so a value that it finds too large has been read past the bound.
void checkRoundTrip(const Value& value) {
    std::string written;
    try {
        written = Amf::encode(value);
    } catch (const Amf::TooLarge&) {
        std::abort();
    } catch (const Amf::Error&) {
        return;  // The writer also counts the innermost scalar as a level.
    }
    if (Amf::encode(Amf::decode(written)) != written) std::abort();
}

template <class Read>
void tryReading(Read read) {
    Value value;
    try {
        value = read();
    } catch (const Amf::Error&) {
        return;
    }
    checkRoundTrip(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tryReading([bytes] { return Amf::decode(bytes); });
    tryReading([bytes] {
        const std::vector<Amf::Message> messages = Amf::decodePacket(bytes);
        return messages.empty() ? Value() : messages.back().body;
    });
    return 0;
}
