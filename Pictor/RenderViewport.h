#pragma once
// A viewport of the renderer: only the engine uses viewports, and this engine draws everything
// full-window, so a viewport is an empty object that lets itself go.
class RenderViewport {
public:
    virtual void release() { delete this; }

protected:
    virtual ~RenderViewport() = default;
};
