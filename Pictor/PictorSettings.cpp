/*
 * Ties a settings object to its renderer: it starts with the current mode and stays listed until
 * release.
 */
#include "Pictor/PictorSettings.h"

#include "Pictor/PictorRenderer.h"

PictorSettings::PictorSettings(PictorRenderer* renderer) : mRenderer(renderer) {
    if (mRenderer != nullptr) {
        mMode = mRenderer->currentMode();
        mRenderer->registerSettings(this);
    }
}

void PictorSettings::release() {
    if (mRenderer != nullptr)
        mRenderer->unregisterSettings(this);
    delete this;
}
