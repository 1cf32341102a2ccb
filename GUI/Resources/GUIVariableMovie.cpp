/*
 * Plays a video file into a texture and tracks how far playback has got. Setting the value stores
 * the file name and runs reload, which drops the current video, creates another and tries to open
 * the file; Play, Update and Stop then change the status. The video belongs to this class, and
 * movieTexture only borrows the pointer, so it is cleared whenever the video goes away. Each
 * delivered frame raises one counter shared by all movies, and exclusive mode waits on that
 * counter.
 */
#include "GUI/Resources/GUIVariableMovie.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "GUI/Library/Services.h"
#include "GUI/Script/GUIParser.h"
#include "GUI/Variables/GUIVariableString.h"
#include "Interfaces/RenderVideoTexture.h"
#include "Platform/Strings.h"

const char* const GUIVariableMovie::mGUI_VARIABLE_TYPE = "MovieTexture";

namespace {
// Counts frames delivered by the renderer's video callback, possibly from another thread.
std::atomic<uint32_t> frameCounter{0};

// TRUE and FALSE in exact case; anything else leaves the setting as it is.
void readFlag(GUIParser* parser, bool* flag) {
    // The token after the keyword is consumed even when it is neither TRUE nor FALSE.
    const char* value = parser ? parser->getNextToken() : nullptr;
    if (!value) return;
    if (StringsIdentical(value, "TRUE")) {
        *flag = true;
    } else if (StringsIdentical(value, "FALSE")) {
        *flag = false;
    }
}
}  // namespace

GUIVariableMovie::GUIVariableMovie() = default;

GUIVariableMovie::~GUIVariableMovie() {
    movieTexture.setTexture(nullptr);
    if (video) {
        stopVideo();
        releaseVideo();
    }
    status = STATUS_NONE;
}

GUIVariable* GUIVariableMovie::create(GUIResourceManager*) { return new GUIVariableMovie(); }

uint32_t GUIVariableMovie::getFrameCounter() { return frameCounter.load(); }

void GUIVariableMovie::onVideoFrame(void*) { frameCounter.fetch_add(1); }

bool GUIVariableMovie::isOfType(const char* type) const {
    if (type && StringsIdenticalInsensitive(type, mGUI_VARIABLE_TYPE)) return true;
    return GUIVariableTextureAPI::isOfType(type);
}

bool GUIVariableMovie::processToken(const char* token, GUIParser* parser) {
    if (!token) return false;
    if (StringsIdentical(token, "TEXTURE")) {
        const char* value = parser ? parser->getNextToken() : nullptr;
        if (value) setVariableValue(value);
        return true;
    }
    if (StringsIdentical(token, "LOOPING")) {
        readFlag(parser, &looping);
        // An existing video gets the setting at once; otherwise it waits in the field until Play
        // passes it on.
        if (video) video->setLooping(looping);
        return true;
    }
    if (StringsIdentical(token, "AUDIO")) {
        readFlag(parser, &audio);
        if (video) video->setAudio(audio);
        return true;
    }
    if (StringsIdentical(token, "EXCLUSIVE")) {
        readFlag(parser, &exclusive);
        return true;
    }
    return GUIVariableTextureAPI::processToken(token, parser);
}

void GUIVariableMovie::setVariableValue(const char* text) {
    storeTextureName(text);
    reload();
}

void GUIVariableMovie::setVariableToVariable(const GUIVariable* source) {
    if (!source) return;
    if (source->isOfType(mGUI_VARIABLE_TYPE)) {
        const GUIVariableMovie* movie = static_cast<const GUIVariableMovie*>(source);
        // The flags are taken over before the file is opened; exclusive keeps its own value. This
        // variable then opens a video of its own and does not share the source's.
        audio = movie->audio;
        looping = movie->looping;
        setVariableValue(movie->textureName);
    } else if (source->isOfType(GUIVariableString::mGUI_VARIABLE_TYPE)) {
        GUIVariableString* text =
            const_cast<GUIVariableString*>(static_cast<const GUIVariableString*>(source));
        setVariableValue(text->getCurrentValue());
    }
}

GUITexture* GUIVariableMovie::GetGUITexture() const { return &movieTexture; }

// Needs a non-null video, which callers check first. Only a positive result from stop counts as
// stopped.
void GUIVariableMovie::stopVideo() { status = video->stop() > 0 ? STATUS_STOPPED : STATUS_NONE; }

// Also needs a non-null video. Clearing the pointer and videoOpened together keeps Play from
// acting on a video that is gone.
void GUIVariableMovie::releaseVideo() {
    video->release();
    video = nullptr;
    videoOpened = false;
}

void GUIVariableMovie::reload() {
    if (video) {
        stopVideo();
        releaseVideo();
    }
    movieTexture.setTexture(nullptr);

    video = services.createVideoTexture(services.renderer);
    if (video && textureName[0] != '\0') {
        char path[256];  // the path is cut at 255 characters
        if (strchrx(textureName, '.')) {
            safe_strncpy(path, textureName, sizeof(path));
        } else {
            safe_snprintf(path, sizeof(path), "%s.avi", textureName);
        }
        if (services.resolveFilePath(path, sizeof(path)) && video->open(path)) {
            // Zeroed before the callback is installed, so the reset cannot wipe out frames counted
            // for this video.
            frameCounter.store(0);
            video->setFrameCallback(&GUIVariableMovie::onVideoFrame, this);
            movieTexture.setTexture(video);
            videoOpened = true;
            status = STATUS_OPENED;
            return;
        }
    }
    if (textureName[0] != '\0') services.consolePrintf("MOVIE: Failed to load movie %s\n", textureName);
    // Reached with an empty name or after a failure. A video that was created is kept and shown
    // although no file is open in it; videoOpened stays false, so Play ends in STATUS_NONE.
    movieTexture.setTexture(video);
    status = STATUS_NONE;
}

void GUIVariableMovie::SetAudio(bool value) {
    audio = value;
    if (video) video->setAudio(audio);
}

void GUIVariableMovie::SetLooping(bool value) {
    looping = value;
    if (video) video->setLooping(looping);
}

bool GUIVariableMovie::Play() {
    if (video) {
        // Sent again on every Play because reload creates a new video without passing the settings
        // to it.
        video->setAudio(audio);
        video->setLooping(looping);
        status = videoOpened && video->play() ? STATUS_PLAYING : STATUS_NONE;
    }
    return status == STATUS_PLAYING;
}

bool GUIVariableMovie::Stop() {
    if (video) stopVideo();
    // Without a video the last status answers, so after Free this still tells whether that stop
    // succeeded.
    return status == STATUS_STOPPED;
}

unsigned GUIVariableMovie::Update() {
    // Update never leaves STATUS_NONE or STATUS_FINISHED by itself; an opened or stopped video is
    // still asked for its state.
    if (!video || status == STATUS_NONE || status == STATUS_FINISHED) return status;
    const int result = video->update();
    // The video's result codes match Status only for 0 and 4. A result of 1 means playing and is
    // stored as 2, while any other value, 2 included, is stored as STATUS_STOPPED (3).
    if (result == 0 || result == STATUS_FINISHED) {
        status = static_cast<uint8_t>(result);
    } else if (result != 1) {
        status = STATUS_STOPPED;
    } else {
        status = STATUS_PLAYING;
        if (exclusive) waitForNextFrame();
    }
    return status;
}

// Returns at once if a frame has arrived since the last reset, otherwise polls in 1 ms sleeps: a
// frame arriving during the third sleep ends the wait after three steps. The exchange reads and
// clears in one atomic step, so a frame delivered at that moment is not lost. As the counter is
// shared, a frame of another movie ends the wait too.
void GUIVariableMovie::waitForNextFrame() {
    // Blocks the GUI's thread for up to about 200 ms; a time-out leaves the counter as it is.
    if (frameCounter.exchange(0) != 0) return;
    for (int step = 0; step < mEXCLUSIVE_WAIT_STEPS; ++step) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (frameCounter.load() != 0) {
            frameCounter.store(0);
            return;
        }
    }
}

// The file name and flags survive, and the status keeps the outcome of the stop.
void GUIVariableMovie::Free() {
    if (!video) return;
    stopVideo();
    releaseVideo();
    movieTexture.setTexture(nullptr);
}
