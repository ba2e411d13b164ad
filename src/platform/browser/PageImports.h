#pragma once

#include <cstdint>

// What the page's JavaScript gives the module (import module "tepora"). Texts and
// bytes are passed as a pointer into the module's memory and a length in bytes.
#define TEPORA_PAGE_IMPORT(name) __attribute__((import_module("tepora"), import_name(#name)))

extern "C" {

// Hands a sound clip (mono 16-bit samples at 44.1 kHz) to the page once, under an id.
TEPORA_PAGE_IMPORT(audio_clip) void tepora_audio_clip(int clip, const std::int16_t* samples, int count);
// Starts voice playing clip at a loudness in [0, 1], looping or once.
TEPORA_PAGE_IMPORT(audio_start) void tepora_audio_start(int voice, int clip, float volume, int loop);
// Changes a voice's loudness; unknown or ended voices are ignored.
TEPORA_PAGE_IMPORT(audio_volume) void tepora_audio_volume(int voice, float volume);
// Stops a voice; unknown or ended voices are ignored.
TEPORA_PAGE_IMPORT(audio_stop) void tepora_audio_stop(int voice);

// Copies every stored setting as one JSON object into buffer when it fits; the
// length of that text either way.
TEPORA_PAGE_IMPORT(settings_load) int tepora_settings_load(char* buffer, int capacity);
// Stores one setting (its value as JSON) before returning; 1 when it was stored. With
// keepHigher an integer already stored that is as high or higher stays (a record that
// another tab raised); that counts as stored.
TEPORA_PAGE_IMPORT(settings_put) int tepora_settings_put(const char* key, int keyLength, const char* json,
                                                          int jsonLength, int keepHigher);

// Starts a GET; its outcome comes back through tepora_fetch_done with the same id. A reply
// body past maxBytes is not read further.
TEPORA_PAGE_IMPORT(fetch_start) void tepora_fetch_start(int id, const char* url, int urlLength, int connectMs,
                                                         int totalMs, double maxBytes);
// Gives up a request under way; no outcome comes back for it.
TEPORA_PAGE_IMPORT(fetch_cancel) void tepora_fetch_cancel(int id);

// Opens an address in a new tab.
TEPORA_PAGE_IMPORT(open_url) void tepora_open_url(const char* url, int length);
// Shares a PNG picture with a text (the system's share sheet, or a download).
TEPORA_PAGE_IMPORT(share_image) void tepora_share_image(const std::uint8_t* png, int pngLength, const char* text,
                                                         int textLength);
}
