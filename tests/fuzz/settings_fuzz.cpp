// The publisher settings file's text.

#include "fuzz_support.h"
#include "publisher/plugin/publisher_settings.h"

// Loads the input as settings text and, only when that succeeds, runs one ad check against the
// loaded tables and resets.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    if (PublisherSettings::LoadText(fuzz::Text(data, size), "fuzz")) {
        ZepAdCheckValue("0123456789", PublisherSettings::CheckTables());
        PublisherSettings::Reset();
    }
    return 0;
}
