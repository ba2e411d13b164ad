// A downloaded or cached promotion document: mapping it must give a whole document or
// a logged rejection (never another exception, never a crash), and a mapped one must
// take the orientation step of both screen shapes.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/base/Math.h"
#include "promote/PromoteConfigs.h"
#include "promote/PromoteDocuments.h"

namespace {

template <class Entries>
void orientEvery(Entries& entries) {
    if (!entries) return;
    for (auto& entry : *entries) {
        if (!entry) continue;
        entry->Init(engine::Vec2{800, 1280});
        entry->Init(engine::Vec2{1280, 800});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        if (auto popUp = promote::tryParse<PromoteConfigs>(text)) orientEvery(popUp->app_list);
        if (auto block = promote::tryParse<PromoteIcons>(text)) orientEvery(block->app_list);
    } catch (...) {
        fuzzCheck(false, "mapping a document threw something other than a rejection");
    }
    return 0;
}
