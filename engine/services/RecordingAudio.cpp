/*
 * Forwards an effect start to the ledger, which assigns the id and records it.
 */
#include "services/RecordingAudio.h"

namespace stage {

uint32_t RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                    float gain) {
    return ledger_.playEffect(file, loop, pitch, pan, gain);
}

} // namespace stage
