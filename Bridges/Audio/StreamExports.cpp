// Streams: open, close, play, pause, resume.
#include "Bridges/Audio/AudioDevice.h"
#include "Bridges/Audio/AudioDeviceState.h"
#include "Bridges/Audio/AudioStream.h"
#include "Platform/Memory.h"

namespace {

// The first record whose id (-1 when not loaded) matches.
AudioStream* findStream(int id) {
    LinkedList* streams = audioDevice().streams;
    if (!streams) return nullptr;
    AudioStream* found = nullptr;
    ForwardIterator* iterator = streams->createIterator();
    for (streams->rewindIterator(iterator); iterator->isValid(); iterator->moveForward(1)) {
        auto* stream = static_cast<AudioStream*>(iterator->get());
        if (stream->currentId() == id) {
            found = stream;
            break;
        }
    }
    streams->destroyIterator(iterator);
    return found;
}

}  // namespace

int AudioDeviceStreamOpen(const char* name, int flags) {
    AudioDeviceState& device = audioDevice();
    if (!device.initialized || !name) return -1;
    // The name is not looked up first as it is for sounds: each open makes a new stream.
    auto* stream = newTagged<AudioStream>(AUDIO_TAG);
    device.streams->addToBackOfList(stream);
    // Seconds other than 0 make a decoder's open allocate a PCM buffer to be refilled, where whole
    // sounds pass 0. If the load fails, the stream remains in the list.
    return stream->load(name, 4.0f, flags);
}

void AudioDeviceStreamClose(int id) {
    AudioDeviceState& device = audioDevice();
    if (!device.initialized) return;
    AudioStream* stream = findStream(id);
    if (!stream) return;
    // Stopped and taken off the list before it is deleted, so findStream cannot return a dead
    // stream.
    stream->stopStream();
    device.streams->removeElement(stream);
    deleteTagged(stream);
}

int AudioDeviceSysPlayStream(int id) {
    // -1 has to be refused here, because findStream would match it to a stream that is not loaded.
    if (!audioDevice().initialized || id == -1) return -1;
    AudioStream* stream = findStream(id);
    return stream ? stream->play() : -1;
}

void AudioDeviceSysPauseStream(int id) {
    if (!audioDevice().initialized) return;
    if (AudioStream* stream = findStream(id)) stream->pause();
}

void AudioDeviceSysResumeStream(int id) {
    if (!audioDevice().initialized) return;
    if (AudioStream* stream = findStream(id)) stream->resume();
}

// Device shutdown: every stream, first to last.
void closeAllStreams() {
    AudioDeviceState& device = audioDevice();
    if (!device.streams) return;
    // Takes the front element afresh each time, so no iterator has to survive a removal;
    // removeElement is what brings the loop to its end.
    while (auto* stream = static_cast<AudioStream*>(device.streams->getFrontElement())) {
        stream->stopStream();
        device.streams->removeElement(stream);
        deleteTagged(stream);
    }
}
