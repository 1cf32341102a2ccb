#pragma once
// GUI_VARIABLE_MOVIE: a video file played into a texture of its own. NAME; TEXTURE names the
// file ("intro" opens "intro.avi", a name with a dot is used as it is); LOOPING, AUDIO and
// EXCLUSIVE take TRUE or FALSE. Scripts drive it with GUI_ACTION_MOVIE_VARIABLE and show it
// through a MATERIAL_INFO whose TEXTURE is "@name".
//
// Threads: everything runs on the GUI's thread except the renderer's frame callback, which only
// touches the library-wide frame counter, always atomically.
#include <cstdint>

#include "GUI/Resources/GUITexture.h"
#include "GUI/Resources/GUIVariableTextureAPI.h"

class GUIResourceManager;
class RenderVideoTexture;

class GUIVariableMovie : public GUIVariableTextureAPI {
public:
    static const char* const mGUI_VARIABLE_TYPE;  // "MovieTexture"

    enum Status : uint8_t {
        STATUS_NONE = 0,
        STATUS_OPENED = 1,
        STATUS_PLAYING = 2,
        STATUS_STOPPED = 3,
        STATUS_FINISHED = 4,
    };

    // How often and how long Update waits for a new frame in exclusive mode.
    static constexpr int mEXCLUSIVE_WAIT_STEPS = 201;

    GUIVariableMovie();
    ~GUIVariableMovie() override;

    bool isOfType(const char* type) const override;
    bool processToken(const char* token, GUIParser* parser) override;
    // Stores the file name and opens it anew.
    void setVariableValue(const char* text) override;
    // A "MovieTexture" source gives its audio and looping flags and opens its file anew; a
    // "String" source gives its text as the file name.
    void setVariableToVariable(const GUIVariable* source) override;
    GUITexture* GetGUITexture() const override;

    void SetAudio(bool value);
    void SetLooping(bool value);
    bool Play();
    bool Stop();
    unsigned Status() const { return status; }
    // Advances the video; returns the new status.
    unsigned Update();
    // Stops and releases the video; the variable shows nothing until its value is set again.
    void Free();

    bool getAudio() const { return audio; }
    bool getLooping() const { return looping; }
    bool getExclusive() const { return exclusive; }
    RenderVideoTexture* getVideo() const { return video; }

    // The library-wide count of video frames delivered since the last reset.
    static uint32_t getFrameCounter();

    static GUIVariable* create(GUIResourceManager* resources);

protected:
    void reload() override;

private:
    static void onVideoFrame(void* userData);
    void stopVideo();
    void releaseVideo();
    void waitForNextFrame();

    mutable GUITexture movieTexture;
    RenderVideoTexture* video = nullptr;
    uint8_t status = STATUS_NONE;
    bool audio = true;
    bool looping = false;
    bool exclusive = false;
    // The video accepted the file: a video whose file failed to open is never asked to play.
    bool videoOpened = false;
};
