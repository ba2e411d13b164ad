/*
 * Decides afresh on each update whether the note shows, and does nothing until both note and list
 * are set.
 */
#include "app/EmptyListNote.h"

#include "engine/scene/SceneObject.h"

void EmptyListNote::update() {
    if (!note || !list) return;
    // A missing waiting indicator counts as hidden.
    const bool show = list->childCount() == 0 && !(waiting && waiting->activeSelf());
    if (note->activeSelf() != show) note->setActive(show);
}
