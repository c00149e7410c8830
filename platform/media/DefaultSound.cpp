/*
 * Presents the linked-in byte array and its length as a span, so callers share the static bytes
 * without a copy.
 */
#include "platform/media/DefaultSound.h"

#include <cstddef>

extern const unsigned char platform_media_default_sound[];
extern const std::size_t platform_media_default_sound_size;

namespace platform::media {

std::span<const std::uint8_t> defaultSound() {
    return {platform_media_default_sound, platform_media_default_sound_size};
}

}  // namespace platform::media
