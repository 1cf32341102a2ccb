#pragma once
// A texture of the renderer: the decoded picture is kept in memory and uploaded to the display's
// device on first use, so textures survive the display being closed and opened again.
#include <memory>

#include "Interfaces/RenderTexture.h"
#include "Pictor/PictorImage.h"
#include "Pictor/PictorTextureSource.h"

class PictorDeviceTexture;
class PictorRenderer;

class PictorTexture final : public RenderTexture, public PictorTextureSource {
public:
    PictorTexture(PictorRenderer* renderer, PictorImage image);

    void release() override;
    void describe(RenderTextureDescription* description) override;

    // Uploaded when needed; null without a display.
    PictorDeviceTexture* deviceTexture() override;
    void forgetDeviceTexture() override;

    int width() const { return mImage.width; }
    int height() const { return mImage.height; }

private:
    ~PictorTexture();

    PictorRenderer* mRenderer;
    PictorImage mImage;
    std::unique_ptr<PictorDeviceTexture> mTexture;
};
