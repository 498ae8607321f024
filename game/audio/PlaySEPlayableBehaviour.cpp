/*
 * Starts the effect with no copy limit, or stays silent without a SoundManager.
 */
#include "game/audio/PlaySEPlayableBehaviour.h"

#include "game/audio/SoundManager.h"
#include "util/Format.h"

void PlaySEPlayableBehaviour::OnBehaviourPlay(Ctx&) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySE(Format("Sounds/SE/{0}", playSEFilename), 0, 1, 1);
}
