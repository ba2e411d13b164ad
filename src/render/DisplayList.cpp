/*
 * Fills and empties the frame's list; items refer to their text by offset, so the shared string
 * may grow freely.
 */
#include "render/DisplayList.h"

namespace render {

void DisplayList::clear() {
    items.clear();
    texts.clear();
}

DrawItem& DisplayList::addText(std::string_view text) {
    // This reference holds only until another item is added.
    DrawItem& item = items.emplace_back();
    item.kind = DrawItem::Kind::Text;
    item.textBegin = static_cast<std::uint32_t>(texts.size());
    item.textSize = static_cast<std::uint32_t>(text.size());
    texts.append(text);
    return item;
}

}  // namespace render
