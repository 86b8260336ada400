// SDL2 and SDL2_mixer, loaded at the first sound instead of at start-up. Linked in, they and the
// forty-odd libraries they bring would be mapped and relocated before the window first paints,
// though most starts play nothing for a while; and a machine without them could not start the
// game at all. Loaded here, a missing library only costs the sound.
#pragma once

#include <string>
#include <vector>

#include "core/text.h"

namespace plavendo {

struct AudioLibrary;  // audio_functions.h: for the media player alone

// The library, loaded at the first call; nullptr when it cannot be, for the rest of the run.
const AudioLibrary* LoadAudioLibrary();

// Why the last LoadAudioLibrary found nothing, in the player's words.
const Text& AudioLibraryFailure();

// The files tried, in order, SDL first: the installed names by default. Tests point them
// elsewhere before the first load.
void SetAudioLibraryFiles(std::vector<std::string> files);

}  // namespace plavendo
