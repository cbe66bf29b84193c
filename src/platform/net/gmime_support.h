// What the files that use GMime share. No header of ours includes this one.
#pragma once

#include <gmime/gmime.h>

#include <memory>

namespace kalvero {

struct GObjectRelease {
    void operator()(void* object) const { g_object_unref(object); }
};

template <typename Object>
using Owned = std::unique_ptr<Object, GObjectRelease>;

struct GTextRelease {
    void operator()(char* text) const { g_free(text); }
};

using OwnedText = std::unique_ptr<char, GTextRelease>;

/// Comes before any other use of GMime.
inline void StartGMime()
{
    [[maybe_unused]] static const bool started = (g_mime_init(), true);
}

} // namespace kalvero
