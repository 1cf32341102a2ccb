#pragma once
// A frame cleared to blue with the GUI's whole space (640 x 480) drawn red over it: wherever blue
// shows, the picture does not reach; red must fill the mode's picture wherever the window puts it.
#include "Interfaces/RenderMaterial.h"
#include "Pictor/PictorRenderer.h"
#include "support/TestQuad.h"

class RedOverBlueFrame {
public:
    explicit RedOverBlueFrame(PictorRenderer* renderer)
        : renderer_(renderer), material_(renderer->createMaterial("solid", "blend none\n")) {
        if (material_ != nullptr) {
            material_->guiOptionA(true);
            quad_.bind(material_);
        }
    }
    ~RedOverBlueFrame() {
        if (material_ != nullptr) material_->release();
    }
    RedOverBlueFrame(const RedOverBlueFrame&) = delete;
    RedOverBlueFrame& operator=(const RedOverBlueFrame&) = delete;

    bool ready() const { return material_ != nullptr; }

    // Begins the frame and draws; the caller may read the frame back before ending it.
    void draw() {
        renderer_->beginFrame(0, 0, 255);
        static_cast<RenderOutput*>(renderer_)->drawMaterial(4, material_);
    }

private:
    PictorRenderer* renderer_;
    RenderMaterial* material_;
    TestQuad quad_{0, 0, 640, 480, RenderColor{0, 0, 255, 255}};
};
